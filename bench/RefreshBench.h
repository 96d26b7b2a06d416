// Measures the program's refresh and commands in its real main dialog
// against their floors, with the windows of a helper process on the desktop.
#pragma once

#include <memory>

#include "bench/Figures.h"
#include "bench/PlainListFloor.h"
#include "bench/ProgramRun.h"
#include "dialog/QuellanDlg.h"
#include "tests/support/HelperProcess.h"

namespace bench {

struct Repetitions {
    int refresh = 9;
    int change = 9;  // three of each kind
    int command = 9;
    // Start-ups move most from run to run on a loaded machine: a pair takes
    // under a second, so the ratio's median is taken over more of them.
    int start = 15;
    int paint = 15;
    int drawBar = 51;
    int idleSeconds = 30;
    int commandLine = 5;
};

class RefreshBench {
public:
    RefreshBench(CQuellanDlg& dialog, harness::HelperProcess& helper, const Repetitions& repetitions);
    ~RefreshBench();
    RefreshBench(const RefreshBench&) = delete;
    RefreshBench& operator=(const RefreshBench&) = delete;

    // Grows the helper's windows to n, then measures everything but the
    // start-up and the idle cost.
    SizeFigures MeasureAt(int n);
    // Grows the helper's windows to n and measures the idle program alone.
    SizeFigures MeasureIdleAt(int n);
    // Resources over `refreshes` refreshes at the current window count.
    ResourceFigures MeasureResources(int refreshes);
    // The program started as a user starts it, against the minimal list program.
    void MeasureStartUp(SizeFigures& figures);
    // Quellan.exe /hide of windows of their own against its /list.
    void MeasureCommandLine(SizeFigures& figures);
    // Processor time of the program sitting idle, scaled to a minute: shown
    // and toggled away, without rules and with them.
    void MeasureIdle(SizeFigures& figures);
    // An unchanged refresh with rules against one without.
    void MeasureRules(SizeFigures& figures);

    int ListWidth() const;
    int ListHeight() const;
    // How many windows the helper shows for the sizes measured so far.
    int HelperWindows() const { return m_helperWindows; }

private:
    void PlaceWindows();
    void GrowTo(int n);
    void RaiseOwnWindows();
    void Settle();
    void Refresh();
    void MeasureFloorAndRefresh(SizeFigures& figures);
    void MeasureUnchanged(SizeFigures& figures);
    void MeasureChanges(SizeFigures& figures);
    void ChangeOneWindow(int kind);
    void CountChangePaints(SizeFigures& figures);
    void MeasureCommands(SizeFigures& figures);
    double TimedHide(HWND target);
    double TimedReveal();
    double TimedRefresh();
    void MeasurePaint(SizeFigures& figures);
    void MeasurePaintAt144(SizeFigures& figures);
    double IdleMinuteMs(const ProgramRun& program);

    CQuellanDlg& m_dialog;
    harness::HelperProcess& m_helper;
    Repetitions m_repetitions;
    std::unique_ptr<PlainListFloor> m_floor;
    int m_helperWindows = 0;
    HWND m_changed = nullptr;  // the window the changes add, retitle and close
    int m_changes = 0;
};

}  // namespace bench
