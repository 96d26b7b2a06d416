// Quellan.exe's command line on many windows at once: /hide of windows of
// their own against /list with the same windows on the desktop, and against
// the minimal hide program on the same windows, each a whole process from its
// start to its end, as a user's script runs them.
#include <iostream>
#include <string>
#include <vector>

#include "bench/ProgramRun.h"
#include "bench/RefreshBench.h"
#include "catalogue/WindowShow.h"

namespace bench {
namespace {

constexpr char kBatchClass[] = "QuellanBenchBatch";
constexpr wchar_t kBatchTitles[] = L"/title \"Bench batch *\"";
constexpr DWORD kCreatePerWindowMs = 60;
// As a release ships them, like the start-up's programs.
constexpr wchar_t kShippedQuellan[] = L"shipped\\Quellan.exe";
constexpr wchar_t kShippedMinimalHide[] = L"shipped\\QuellanBenchMinimalHide.exe";

struct ClassSearch {
    DWORD processId;
    std::vector<HWND> found;
};

std::vector<HWND> BatchWindowsOf(DWORD processId)
{
    ClassSearch search{processId, {}};
    ::EnumWindows([](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<ClassSearch*>(param);
        DWORD owner = 0;
        ::GetWindowThreadProcessId(window, &owner);
        wchar_t className[32] = {};
        ::GetClassNameW(window, className, 32);
        if (owner == s->processId && std::wstring(className) == L"QuellanBenchBatch") s->found.push_back(window);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Shown again by the calls /reveal makes: the minimal hide program keeps no
// record that a /reveal could find them by, and a hide costs up to twice as
// much after such a reveal (each window brought to the front) as after its
// own program showed it.
void RevealAsQuellanDoes(const std::vector<HWND>& windows)
{
    for (HWND window : windows) AskToReveal(window);
    WaitUntilCarriedOut(windows);
}

// The helper's windows, hidden and revealed once by the program so that the
// first timed hide finds them as the later ones do.
std::vector<HWND> MakeBatch(harness::HelperProcess& helper)
{
    const std::string answer =
        helper.Command("many " + std::to_string(kCommandLineWindows) + " " + kBatchClass + " Bench batch ",
                       harness::HelperProcess::kDefaultTimeoutMs + kCreatePerWindowMs * kCommandLineWindows);
    if (answer.rfind("error", 0) == 0) throw harness::HelperError("the helper could not create windows: " + answer);
    RunToEndMs(kShippedQuellan, std::wstring(L"/hide ") + kBatchTitles);
    RunToEndMs(kShippedQuellan, std::wstring(L"/reveal ") + kBatchTitles);
    return BatchWindowsOf(helper.Pid());
}

}  // namespace

// The minimal hide, the list, then the hide, in turn; the windows are
// revealed again (outside the timing) after each hide, so that every hide
// finds them as a reveal left them.
void RefreshBench::MeasureCommandLine(SizeFigures& figures)
{
    const std::vector<HWND> batch = MakeBatch(m_helper);
    // The revealed windows came to the front.
    RaiseOwnWindows();
    std::vector<double> minimal, hide, list, ratio, floorRatio;
    for (int i = 0; i < m_repetitions.commandLine; ++i) {
        // Untimed: each hide comes after a reveal and then a /list, so the
        // helper has had the same time to draw the windows it showed.
        Settle();
        RunToEndMs(kShippedQuellan, L"/list");
        Settle();
        minimal.push_back(RunToEndMs(kShippedMinimalHide, L""));
        RevealAsQuellanDoes(batch);
        RaiseOwnWindows();
        Settle();
        list.push_back(RunToEndMs(kShippedQuellan, L"/list"));
        Settle();
        hide.push_back(RunToEndMs(kShippedQuellan, std::wstring(L"/hide ") + kBatchTitles));
        ratio.push_back(hide.back() / list.back());
        floorRatio.push_back(hide.back() / minimal.back());
        RunToEndMs(kShippedQuellan, std::wstring(L"/reveal ") + kBatchTitles);
        RaiseOwnWindows();
    }
    for (HWND window : batch) m_helper.Destroy(window);
    Settle();
    figures.commandLineHideMs = SpreadOf(hide);
    figures.commandLineListMs = SpreadOf(list);
    figures.commandLineMinimalHideMs = SpreadOf(minimal);
    figures.commandLineRatio = SpreadOf(ratio);
    figures.commandLineFloorRatio = SpreadOf(floorRatio);
    std::cerr << "  command line: /hide of " << kCommandLineWindows << " windows " << static_cast<int>(hide.front())
              << " ms, /list " << static_cast<int>(list.front()) << " ms, minimal hide "
              << static_cast<int>(minimal.front()) << " ms (first run)\n";
}

}  // namespace bench
