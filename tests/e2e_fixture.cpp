#include "tests/e2e_fixture.h"

#include "res/resource.h"
#include "tests/e2e_person.h"
#include "tests/support/Pump.h"
#include "tests/support/WindowClass.h"

namespace e2e {
namespace {

// The dialog comes up centred on the 1280 x 1024 display, about 646 pixels
// wide: the helper's windows stand left of it, the pad right of it. The
// column starts below Wine's tray window (top-left, about 45 pixels high,
// there while the program's icon is), which would take their clicks and keys.
constexpr RECT kWindowColumn{0, 60, 290, 120};  // the first window; the next ones below
constexpr int kWindowPitch = 70;
constexpr RECT kPadPlace{1000, 20, 1260, 140};
constexpr wchar_t kPadClass[] = L"QuellanE2EChordPad";

}  // namespace

ChordPad::ChordPad()
{
    harness::EnsurePlainWindowClass(kPadClass);
    m_window = CreateWindowExW(WS_EX_TOOLWINDOW, kPadClass, L"chord pad", WS_POPUP | WS_BORDER, kPadPlace.left,
                               kPadPlace.top, kPadPlace.right - kPadPlace.left, kPadPlace.bottom - kPadPlace.top,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(m_window, SW_SHOWNOACTIVATE);
}

ChordPad::~ChordPad()
{
    DestroyWindow(m_window);
}

POINT ChordPad::Centre() const
{
    RECT rect{};
    GetWindowRect(m_window, &rect);
    return CentreOf(rect);
}

void EndToEnd::TearDown()
{
    m_hidden.reset();
    m_visible.reset();
    m_program.reset();
}

HWND EndToEnd::AddWindow(const std::string& title)
{
    HWND window = m_helper.Create("QuellanE2EWindow", title, false);
    const int top = kWindowColumn.top + kWindowPitch * m_windowCount++;
    m_helper.Move(window, kWindowColumn.left, top, kWindowColumn.right - kWindowColumn.left,
                  kWindowColumn.bottom - kWindowColumn.top);
    m_helper.Show(window, SW_SHOWNOACTIVATE);
    return window;
}

HWND EndToEnd::AddOwnedWindow(HWND owner, const std::string& title)
{
    HWND window = m_helper.CreateOwned(owner, title);
    const RECT over = m_helper.Rect(owner);
    m_helper.Move(window, over.left, (over.top + over.bottom) / 2, over.right - over.left, (over.bottom - over.top) / 2);
    return window;
}

void EndToEnd::KillProgram()
{
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, Program().Pid());
    ASSERT_TRUE(process);
    TerminateProcess(process, 99);
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
    TearDown();
}

void EndToEnd::StartProgram(const std::wstring& exePath)
{
    m_program = std::make_unique<QuellanProgram>(exePath);
    ASSERT_TRUE(m_program->Dialog()) << "no visible \"Shortcut Key Setting\" dialog of Quellan.exe";
    m_visible = std::make_unique<RemoteListView>(m_program->Control(IDC_LIST_VISIBLE));
    m_hidden = std::make_unique<RemoteListView>(m_program->Control(IDC_LIST_HIDDEN));
    ASSERT_TRUE(m_visible->Ready() && m_hidden->Ready()) << "cannot read the lists of Quellan.exe";
}

void EndToEnd::Press(int controlId)
{
    HWND control = m_program->Control(controlId);
    ASSERT_TRUE(control) << "no control " << controlId;
    ASSERT_TRUE(Click(CentreOf(m_program->ControlOnScreen(controlId))));
}

void EndToEnd::SelectRow(RemoteListView& list, const std::wstring& title)
{
    // A refresh may rebuild the list between finding the row and the click
    // landing; a person would simply click again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int row = list.FindRow(title);
        ASSERT_GE(row, 0) << "no row \"" << std::string(title.begin(), title.end()) << "\"";
        const RECT bounds = list.RowOnScreen(row);
        RECT shown{};
        GetWindowRect(list.Window(), &shown);
        const POINT at{bounds.left + 40, (bounds.top + bounds.bottom) / 2};
        ASSERT_TRUE(PtInRect(&shown, at)) << "row " << row << " is scrolled out of sight";
        ASSERT_TRUE(Click(at));
        auto selected = [&] {
            const int now = list.FindRow(title);
            return now >= 0 && list.Selected() == now;
        };
        if (harness::WaitFor(selected, kActMs)) return;
    }
    FAIL() << "the click did not select";
}

POINT EndToEnd::CaptionPoint() const
{
    const RECT dialog = m_program->DialogOnScreen();
    return {dialog.left + 200, dialog.top + 10};
}

}  // namespace e2e
