// Measures the program's refresh in its real main dialog against the floor,
// with the windows of a helper process on the desktop.
#pragma once

#include <memory>

#include "bench/Figures.h"
#include "bench/PlainListFloor.h"
#include "dialog/QuellanDlg.h"
#include "tests/support/HelperProcess.h"

namespace bench {

struct Repetitions {
    int refresh = 7;
    int paint = 15;
    int drawBar = 51;
};

class RefreshBench {
public:
    RefreshBench(CQuellanDlg& dialog, harness::HelperProcess& helper, const Repetitions& repetitions);
    ~RefreshBench();
    RefreshBench(const RefreshBench&) = delete;
    RefreshBench& operator=(const RefreshBench&) = delete;

    // Grows the helper's windows to n, then measures.
    SizeFigures MeasureAt(int n);
    // Resources over `refreshes` refreshes at the current window count.
    ResourceFigures MeasureResources(int refreshes);

    int ListWidth() const;
    int ListHeight() const;

private:
    void PlaceWindows();
    void GrowTo(int n);
    void Settle();
    void Refresh();
    void MeasureRefresh(SizeFigures& figures);
    void CountPaints(SizeFigures& figures);
    void MeasurePaint(SizeFigures& figures);

    CQuellanDlg& m_dialog;
    harness::HelperProcess& m_helper;
    Repetitions m_repetitions;
    std::unique_ptr<PlainListFloor> m_floor;
    int m_helperWindows = 0;
};

}  // namespace bench
