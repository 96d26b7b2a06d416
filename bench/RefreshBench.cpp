#include "bench/RefreshBench.h"

#include <iostream>
#include <string>
#include <vector>

#include "bench/PaintCounter.h"
#include "bench/Stopwatch.h"
#include "tests/support/Pump.h"

namespace bench {
namespace {

constexpr char kWindowClass[] = "QuellanBenchWindow";
// A bound for a busy machine: at N = 5000 a window took 10 ms, and over 22 ms
// while something else ran.
constexpr DWORD kCreatePerWindowMs = 60;
constexpr DWORD kSettleAfterGrowthMs = 300;
constexpr int kSelectedRow = 3;
// Room between the dialog and the floor's list, so neither covers the other.
constexpr int kGap = 16;

RECT ScreenRect(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    return rect;
}

HFONT FontOf(HWND window)
{
    return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
}

void Raise(HWND window)
{
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Every list of the dialog, header included, with its bars.
void RepaintWhole(CSkinListCtrl& list)
{
    ::RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::RedrawWindow(list.m_vertBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    ::RedrawWindow(list.m_horzBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// The dialog moved to a monitor of `dpi`, as the system tells it: the same
// message with the rectangle scaled about its top-left corner.
void ChangeDpi(CQuellanDlg& dialog, UINT dpi)
{
    RECT window{};
    ::GetWindowRect(dialog, &window);
    const int from = static_cast<int>(dialog.Dpi()), to = static_cast<int>(dpi);
    RECT suggested{window.left, window.top, window.left + ::MulDiv(window.right - window.left, to, from),
                   window.top + ::MulDiv(window.bottom - window.top, to, from)};
    dialog.SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace

RefreshBench::RefreshBench(CQuellanDlg& dialog, harness::HelperProcess& helper, const Repetitions& repetitions)
    : m_dialog(dialog), m_helper(helper), m_repetitions(repetitions)
{
    PlaceWindows();
}

RefreshBench::~RefreshBench() = default;

int RefreshBench::ListWidth() const
{
    const RECT rect = ScreenRect(m_dialog.VisibleList());
    return rect.right - rect.left;
}

int RefreshBench::ListHeight() const
{
    const RECT rect = ScreenRect(m_dialog.VisibleList());
    return rect.bottom - rect.top;
}

// The dialog to the top-left corner and the floor's list beside it, level with
// the visible list: both wholly on screen and uncovered.
void RefreshBench::PlaceWindows()
{
    ::SetWindowPos(m_dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    const RECT dialog = ScreenRect(m_dialog);
    const RECT list = ScreenRect(m_dialog.VisibleList());
    const RECT floor{dialog.right + kGap, list.top, dialog.right + kGap + (list.right - list.left), list.bottom};
    m_floor = std::make_unique<PlainListFloor>(floor, FontOf(m_dialog.VisibleList()));
    Settle();
}

void RefreshBench::GrowTo(int n)
{
    const int more = n - m_helperWindows;
    if (more <= 0) return;
    const Stopwatch watch;
    const std::string batch(1, static_cast<char>('a' + (m_helperWindows % 26)));
    const std::string answer = m_helper.Command("many " + std::to_string(more) + " " + kWindowClass + " Bench window " +
                                                    batch,
                                                harness::HelperProcess::kDefaultTimeoutMs + kCreatePerWindowMs * more);
    if (answer.rfind("error", 0) == 0) throw harness::HelperError("the helper could not create windows: " + answer);
    m_helperWindows = n;
    std::cerr << "  the helper made " << more << " more windows in " << static_cast<int>(watch.ElapsedMs()) << " ms\n";
    harness::PumpMessages(kSettleAfterGrowthMs);
    RaiseOwnWindows();
    Settle();
}

// The helper's new windows go on top: the dialog and the floor back above them.
void RefreshBench::RaiseOwnWindows()
{
    Raise(m_dialog);
    Raise(m_floor->Host());
}

// Everything pending done, outside any timing: the helper's queue idle (its
// answer to a ping comes after every message posted to it before), this
// thread's windows painted and its queue empty, and the display idle (a read
// of the screen waits for everything drawn before it).
void RefreshBench::Settle()
{
    m_helper.Command("ping");
    ::UpdateWindow(m_dialog);
    ::UpdateWindow(m_floor->Host());
    harness::PumpMessages(0);
    ::GdiFlush();
    HDC screen = ::GetDC(nullptr);
    ::GetPixel(screen, 0, 0);
    ::ReleaseDC(nullptr, screen);
}

void RefreshBench::Refresh()
{
    m_dialog.Resident().Refresh();
    ::UpdateWindow(m_dialog);
}

SizeFigures RefreshBench::MeasureAt(int n)
{
    GrowTo(n);
    SizeFigures figures;
    figures.helperWindows = n;
    m_dialog.VisibleList().SetItemState(kSelectedRow, LVIS_SELECTED, LVIS_SELECTED);
    // Warm both paths once: the first run pays for caches of the system.
    Settle();
    m_floor->Run();
    Settle();
    Refresh();
    MeasureFloorAndRefresh(figures);
    MeasureUnchanged(figures);
    MeasureChanges(figures);
    MeasureCommands(figures);
    MeasureRules(figures);
    figures.rows = m_dialog.VisibleList().GetItemCount();
    MeasurePaint(figures);
    return figures;
}

SizeFigures RefreshBench::MeasureIdleAt(int n)
{
    GrowTo(n);
    SizeFigures figures;
    figures.helperWindows = n;
    MeasureIdle(figures);
    return figures;
}

// Floor, refresh and floor again in turn: the two floors give the noise, and
// a drift of the machine weighs on floor and refresh alike. The refresh
// starts from empty lists, so it makes every row, as the floor does.
void RefreshBench::MeasureFloorAndRefresh(SizeFigures& figures)
{
    std::vector<double> enumerate, fill, floor, refresh, ratio, noise;
    for (int i = 0; i < m_repetitions.refresh; ++i) {
        Settle();
        const FloorPass pass = m_floor->Run();
        enumerate.push_back(pass.enumerateMs);
        fill.push_back(pass.fillMs);
        floor.push_back(pass.enumerateMs + pass.fillMs);
        m_dialog.VisibleList().ClearRows();
        m_dialog.HiddenList().ClearRows();
        Settle();
        const Stopwatch watch;
        Refresh();
        refresh.push_back(watch.ElapsedMs());
        ratio.push_back(refresh.back() / floor.back());
        Settle();
        const FloorPass again = m_floor->Run();
        noise.push_back(floor.back() / (again.enumerateMs + again.fillMs));
    }
    figures.floorEnumerateMs = SpreadOf(enumerate);
    figures.floorFillMs = SpreadOf(fill);
    figures.floorMs = SpreadOf(floor);
    figures.refreshMs = SpreadOf(refresh);
    figures.refreshRatio = SpreadOf(ratio);
    figures.noise = SpreadOf(noise);
}

// The enumeration alone, then a refresh that finds it all the same.
void RefreshBench::MeasureUnchanged(SizeFigures& figures)
{
    std::vector<double> enumerate, unchanged, ratio;
    for (int i = 0; i < m_repetitions.refresh; ++i) {
        Settle();
        enumerate.push_back(m_floor->Enumerate());
        Settle();
        const Stopwatch watch;
        Refresh();
        unchanged.push_back(watch.ElapsedMs());
        ratio.push_back(unchanged.back() / enumerate.back());
    }
    figures.enumerateMs = SpreadOf(enumerate);
    figures.unchangedMs = SpreadOf(unchanged);
    figures.unchangedRatio = SpreadOf(ratio);
    Settle();
    PaintCounter counter;
    Refresh();
    figures.unchangedVisiblePaints = counter.Counting() ? counter.Paints(m_dialog.VisibleList()) : -1;
    figures.unchangedHiddenPaints = counter.Counting() ? counter.Paints(m_dialog.HiddenList()) : -1;
}

void RefreshBench::MeasurePaint(SizeFigures& figures)
{
    CSkinListCtrl& list = m_dialog.VisibleList();
    const auto settle = [this] { Settle(); };
    figures.listPaintMs = MedianMs(m_repetitions.paint, settle, [&] { RepaintWhole(list); });
    figures.vertDrawBarMs = MedianMs(m_repetitions.drawBar, settle, [&] { list.m_vertBar.DrawBar(); });
    figures.horzDrawBarMs = MedianMs(m_repetitions.drawBar, settle, [&] { list.m_horzBar.DrawBar(); });
    MeasurePaintAt144(figures);
}

// The same full paint with the dialog at 144 DPI (its lists 1.5 times as
// wide and high, the skin drawn at 150 %), then back at 96.
void RefreshBench::MeasurePaintAt144(SizeFigures& figures)
{
    CSkinListCtrl& list = m_dialog.VisibleList();
    const UINT before = m_dialog.Dpi();
    const auto settle = [this] { Settle(); };
    ChangeDpi(m_dialog, 144);
    Settle();
    RECT client{};
    list.GetClientRect(&client);
    figures.list144Width = client.right - client.left;
    figures.list144Height = client.bottom - client.top;
    RepaintWhole(list);
    figures.listPaint144Ms = MedianMs(m_repetitions.paint, settle, [&] { RepaintWhole(list); });
    ChangeDpi(m_dialog, before);
    Settle();
    figures.listPaint96Ms = MedianMs(m_repetitions.paint, settle, [&] { RepaintWhole(list); });
    figures.dpiPaintRatio = figures.listPaint96Ms > 0 ? figures.listPaint144Ms / figures.listPaint96Ms : 0;
}

ResourceFigures RefreshBench::MeasureResources(int refreshes)
{
    constexpr int kWarmUp = 50;
    ResourceFigures figures;
    figures.measured = true;
    figures.refreshes = refreshes;
    figures.helperWindows = m_helperWindows;
    const auto run = [this](int count) {
        for (int i = 0; i < count; ++i) {
            Refresh();
            harness::PumpMessages(0);
        }
    };
    run(kWarmUp);
    figures.start = SampleResources();
    run(refreshes / 2);
    figures.middle = SampleResources();
    run(refreshes - refreshes / 2);
    figures.end = SampleResources();
    return figures;
}

}  // namespace bench
