// QuellanBench.exe [N ...]: the program's window-list refresh in its real main
// dialog, against the platform's floor, with N windows of a helper process on
// the desktop (100, 1000 and 5000 unless given). Prints one table.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <vector>

#include "bench/DialogSession.h"
#include "bench/RefreshBench.h"
#include "bench/Report.h"
#include "tests/support/HelperProcess.h"

namespace {

// The program's application object, as Quellan.exe has its own. Its profile
// is QuellanBench.INI, which nothing writes: the lists keep their default widths.
CQuellanApp g_app;

constexpr int kResourceWindows = 100;
constexpr int kResourceRefreshes = 1000;

std::string WineVersion()
{
    using Version = const char*(CDECL*)();
    const auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return version ? version() : "";
}

std::vector<int> Sizes(int argc, wchar_t** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = static_cast<int>(std::wcstol(argv[i], nullptr, 10)); n > 0) sizes.push_back(n);
    if (sizes.empty()) sizes = {100, 1000, 5000};
    return sizes;
}

bench::Figures Run(const std::vector<int>& sizes)
{
    const bench::Repetitions repetitions;
    bench::Figures figures;
    figures.wine = WineVersion();
    figures.repetitions = repetitions.refresh;
    figures.paintRepetitions = repetitions.paint;
    figures.drawBarRepetitions = repetitions.drawBar;
    harness::HelperProcess helper;
    bench::RunInDialog(g_app, [&](CQuellanDlg& dialog) {
        bench::RefreshBench bench(dialog, helper, repetitions);
        figures.listWidth = bench.ListWidth();
        figures.listHeight = bench.ListHeight();
        for (const int n : sizes) {
            std::cerr << "measuring at N = " << n << "\n";
            figures.sizes.push_back(bench.MeasureAt(n));
            if (n == kResourceWindows) figures.resources = bench.MeasureResources(kResourceRefreshes);
        }
    });
    helper.Quit();
    return figures;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    try {
        const bench::Figures figures = Run(Sizes(argc, argv));
        bench::PrintReport(std::cout, figures);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "QuellanBench: " << error.what() << "\n";
        return 1;
    }
}
