// Quellan.exe's command line on many windows at once: /hide of windows of
// their own against /list with the same windows on the desktop, each a whole
// process from its start to its end, as a user's script runs them.
#include <iostream>
#include <string>
#include <vector>

#include "bench/ProgramRun.h"
#include "bench/RefreshBench.h"

namespace bench {
namespace {

constexpr char kBatchClass[] = "QuellanBenchBatch";
constexpr wchar_t kBatchTitles[] = L"/title \"Bench batch *\"";
constexpr DWORD kCreatePerWindowMs = 60;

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

}  // namespace

// The list, then the hide, in turn; the windows are revealed again (outside
// the timing) before the next list.
void RefreshBench::MeasureCommandLine(SizeFigures& figures)
{
    const std::string answer =
        m_helper.Command("many " + std::to_string(kCommandLineWindows) + " " + kBatchClass + " Bench batch ",
                         harness::HelperProcess::kDefaultTimeoutMs + kCreatePerWindowMs * kCommandLineWindows);
    if (answer.rfind("error", 0) == 0) throw harness::HelperError("the helper could not create windows: " + answer);
    RaiseOwnWindows();
    std::vector<double> hide, list, ratio;
    for (int i = 0; i < m_repetitions.commandLine; ++i) {
        Settle();
        list.push_back(RunToEndMs(L"Quellan.exe", L"/list"));
        Settle();
        hide.push_back(RunToEndMs(L"Quellan.exe", std::wstring(L"/hide ") + kBatchTitles));
        ratio.push_back(hide.back() / list.back());
        RunToEndMs(L"Quellan.exe", std::wstring(L"/reveal ") + kBatchTitles);
        // The revealed windows came to the front.
        RaiseOwnWindows();
    }
    for (HWND window : BatchWindowsOf(m_helper.Pid())) m_helper.Destroy(window);
    Settle();
    figures.commandLineHideMs = SpreadOf(hide);
    figures.commandLineListMs = SpreadOf(list);
    figures.commandLineRatio = SpreadOf(ratio);
    std::cerr << "  command line: /hide of " << kCommandLineWindows << " windows " << static_cast<int>(hide.front())
              << " ms, /list " << static_cast<int>(list.front()) << " ms (first run)\n";
}

}  // namespace bench
