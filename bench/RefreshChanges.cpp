// The refresh after one window changed, Hide and Reveal, the program's
// start-up and its idle cost.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "bench/MinimalList.h"
#include "bench/PaintCounter.h"
#include "bench/ProgramRun.h"
#include "bench/RefreshBench.h"
#include "bench/Stopwatch.h"
#include "dialog/RowPos.h"
#include "tests/support/HandleEntries.h"
#include "tests/support/Pump.h"

namespace bench {
namespace {

constexpr char kChangeClass[] = "QuellanBenchWindow";
constexpr int kKinds = 3;  // added, retitled, closed
constexpr DWORD kAfterProgramMs = 200;

int RowOfEntry(const CListCtrl& list, int entry)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (RowPos(list, row) == entry) return row;
    return -1;
}

// The lists and their bars painted; the rest of the dialog (its frame
// repainted on losing the activation to a revealed window) is not the lists.
void PaintLists(CQuellanDlg& dialog)
{
    for (CSkinListCtrl* list : {&dialog.VisibleList(), &dialog.HiddenList()}) {
        list->UpdateWindow();
        ::UpdateWindow(list->m_vertBar);
        ::UpdateWindow(list->m_horzBar);
    }
}

void SelectOnly(CListCtrl& list, int row)
{
    list.SetItemState(-1, 0, LVIS_SELECTED);
    if (row >= 0) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

}  // namespace

// In turn: a window added (on top, under the dialog and the floor), its
// title changed, the window closed.
void RefreshBench::ChangeOneWindow(int kind)
{
    const std::string title = "Bench change " + std::to_string(m_changes++);
    if (kind == 0) m_changed = m_helper.Create(kChangeClass, title);
    if (kind == 1) m_helper.SetTitle(m_changed, title);
    if (kind == 2) m_helper.Destroy(m_changed);
    RaiseOwnWindows();
}

void RefreshBench::MeasureChanges(SizeFigures& figures)
{
    std::vector<double> change, ratio;
    for (int i = 0; i < m_repetitions.change; ++i) {
        ChangeOneWindow(i % kKinds);
        Settle();
        const double enumerate = m_floor->Enumerate();
        Settle();
        const Stopwatch watch;
        Refresh();
        change.push_back(watch.ElapsedMs());
        ratio.push_back(change.back() / enumerate);
    }
    // A window added last time round is closed, so the count stays N.
    for (int i = m_repetitions.change; i % kKinds != 0; ++i) ChangeOneWindow(i % kKinds);
    Refresh();
    figures.changeMs = SpreadOf(change);
    figures.changeRatio = SpreadOf(ratio);
    CountChangePaints(figures);
}

void RefreshBench::CountChangePaints(SizeFigures& figures)
{
    for (int kind = 0; kind < kKinds; ++kind) {
        ChangeOneWindow(kind);
        Settle();
        PaintCounter counter;
        Refresh();
        const int visible = counter.Counting() ? counter.Paints(m_dialog.VisibleList()) : -1;
        const int hidden = counter.Counting() ? counter.Paints(m_dialog.HiddenList()) : -1;
        figures.changeVisiblePaints = std::max(figures.changeVisiblePaints, visible);
        figures.changeHiddenPaints = std::max(figures.changeHiddenPaints, hidden);
    }
}

// From the command to both lists updated and painted.
double RefreshBench::TimedHide(HWND target)
{
    SelectOnly(m_dialog.VisibleList(),
               RowOfEntry(m_dialog.VisibleList(), harness::IndexOf(m_dialog.Resident().Catalogue().VisibleWindows(), target)));
    Settle();
    const Stopwatch watch;
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_HIDE, BN_CLICKED), 0);
    PaintLists(m_dialog);
    return watch.ElapsedMs();
}

double RefreshBench::TimedReveal()
{
    SelectOnly(m_dialog.HiddenList(), m_dialog.HiddenList().GetItemCount() - 1);
    Settle();
    const Stopwatch watch;
    m_dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_REVEAL, BN_CLICKED), 0);
    PaintLists(m_dialog);
    return watch.ElapsedMs();
}

// A refresh after the helper changed a window itself, to its paint.
double RefreshBench::TimedRefresh()
{
    Settle();
    const Stopwatch watch;
    Refresh();
    return watch.ElapsedMs();
}

// Each command against the refresh that shows the same change of the visible
// list without it, taken right after: the target hidden, then shown, by its
// own program. What the ratio holds is what the command adds to the refresh
// it ends with. For comparison, also against a refresh after a title change,
// which changes no row count.
void RefreshBench::MeasureCommands(SizeFigures& figures)
{
    HWND target = m_helper.Create(kChangeClass, "Bench hide target");
    RaiseOwnWindows();
    Refresh();
    std::vector<double> hide, reveal, hideRatio, revealRatio, hideTitleRatio, revealTitleRatio;
    for (int i = 0; i < m_repetitions.command; ++i) {
        hide.push_back(TimedHide(target));
        reveal.push_back(TimedReveal());
        // The revealed window came to the front.
        RaiseOwnWindows();
        Refresh();
        m_helper.Show(target, SW_HIDE);
        const double hidden = TimedRefresh();
        m_helper.Show(target, SW_SHOW);
        const double shown = TimedRefresh();
        RaiseOwnWindows();
        Refresh();
        m_helper.SetTitle(target, "Bench hide target " + std::to_string(i));
        const double retitled = TimedRefresh();
        hideRatio.push_back(hide.back() / hidden);
        revealRatio.push_back(reveal.back() / shown);
        hideTitleRatio.push_back(hide.back() / retitled);
        revealTitleRatio.push_back(reveal.back() / retitled);
    }
    m_helper.Destroy(target);
    Refresh();
    figures.hideMs = SpreadOf(hide);
    figures.revealMs = SpreadOf(reveal);
    figures.hideRatio = SpreadOf(hideRatio);
    figures.revealRatio = SpreadOf(revealRatio);
    figures.hideTitleRatio = SpreadOf(hideTitleRatio);
    figures.revealTitleRatio = SpreadOf(revealTitleRatio);
}

// The two programs in turn, each closed before the other starts.
void RefreshBench::MeasureStartUp(SizeFigures& figures)
{
    std::vector<double> program, minimal, ratio;
    for (int i = 0; i < m_repetitions.start; ++i) {
        Settle();
        program.push_back(ProgramRun(L"shipped\\Quellan.exe", IDC_LIST_VISIBLE).StartUpMs());
        harness::PumpMessages(kAfterProgramMs);
        Settle();
        minimal.push_back(ProgramRun(L"shipped\\QuellanBenchMinimal.exe", IDC_MINIMAL_LIST).StartUpMs());
        harness::PumpMessages(kAfterProgramMs);
        ratio.push_back(program.back() / minimal.back());
    }
    figures.startUpMs = SpreadOf(program);
    figures.minimalStartUpMs = SpreadOf(minimal);
    figures.startUpRatio = SpreadOf(ratio);
}

}  // namespace bench
