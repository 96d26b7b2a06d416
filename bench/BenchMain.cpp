// QuellanBench.exe [--smoke] [N ...]: the program's window-list refresh and
// commands in its real main dialog, against the platform's floors, with N
// windows of a helper process on the desktop (100, 1000 and 5000 unless
// given); its start-up and idle cost as a real process. Prints one table.
// Exit status: 0 all goals met, 2 a goal missed, 3 too noisy to judge, 1 an
// error. --smoke: few runs, no idle measurement, and only an error fails.
// --idle: the idle program's figures alone.
#include <windows.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "bench/DialogSession.h"
#include "bench/RefreshBench.h"
#include "bench/Report.h"
#include "tests/support/HelperProcess.h"

namespace {

// The program's application object, as Quellan.exe has its own. Its profile
// is QuellanBench.INI: the lists keep their default widths.
CQuellanApp g_app;

constexpr int kResourceWindows = 100;
constexpr int kResourceRefreshes = 1000;

struct Options {
    bool smoke = false;
    bool idleOnly = false;
    std::vector<int> sizes;
};

std::string WineVersion()
{
    using Version = const char*(CDECL*)();
    const auto version = reinterpret_cast<Version>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
    return version ? version() : "";
}

Options Parse(int argc, wchar_t** argv)
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::wstring(argv[i]) == L"--smoke") options.smoke = true;
        if (std::wstring(argv[i]) == L"--idle") options.idleOnly = true;
        if (const int n = static_cast<int>(std::wcstol(argv[i], nullptr, 10)); n > 0) options.sizes.push_back(n);
    }
    if (options.sizes.empty()) options.sizes = {100, 1000, 5000};
    return options;
}

// The helper stands for the other programs, whose own work on a hide or a
// show runs on their own processors, not in the program's time: when this
// process is held to some processors, the helper goes to the others.
bool RunApart(const harness::HelperProcess& helper)
{
    DWORD_PTR own = 0, system = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &own, &system)) return false;
    const DWORD_PTR others = system & ~own;
    return others != 0 && ::SetProcessAffinityMask(helper.Process(), others);
}

bench::Repetitions RepetitionsFor(const Options& options)
{
    bench::Repetitions repetitions;
    if (options.smoke) repetitions = {2, 3, 1, 1, 2, 3, 0, 1};
    return repetitions;
}

// The idle cost is taken at these N only: it takes a while.
bool MeasuresIdle(const bench::Repetitions& repetitions, int n)
{
    return repetitions.idleSeconds > 0 && (n == 100 || n == 1000);
}

bench::Figures Run(const Options& options)
{
    const bench::Repetitions repetitions = RepetitionsFor(options);
    bench::Figures figures;
    figures.wine = WineVersion();
    figures.repetitions = repetitions.refresh;
    figures.commandRepetitions = repetitions.command;
    figures.startRepetitions = repetitions.start;
    figures.commandLineRepetitions = repetitions.commandLine;
    figures.paintRepetitions = repetitions.paint;
    figures.drawBarRepetitions = repetitions.drawBar;
    figures.idleSeconds = repetitions.idleSeconds;
    harness::HelperProcess helper;
    figures.helperApart = RunApart(helper);
    int helperWindows = 0;
    bench::RunInDialog(g_app, [&](CQuellanDlg& dialog) {
        bench::RefreshBench bench(dialog, helper, repetitions);
        figures.listWidth = bench.ListWidth();
        figures.listHeight = bench.ListHeight();
        for (const int n : options.sizes) {
            std::cerr << "measuring at N = " << n << "\n";
            if (options.idleOnly) {
                figures.sizes.push_back(bench.MeasureIdleAt(n));
                continue;
            }
            bench::SizeFigures size = bench.MeasureAt(n);
            bench.MeasureStartUp(size);
            bench.MeasureCommandLine(size);
            if (MeasuresIdle(repetitions, n)) bench.MeasureIdle(size);
            figures.sizes.push_back(size);
            if (n == kResourceWindows) figures.resources = bench.MeasureResources(kResourceRefreshes);
        }
        helperWindows = bench.HelperWindows();
    });
    figures.hook = bench::MeasureHookTimes(helper, options.smoke, helperWindows);
    figures.settings = bench::MeasureUnchangedSettingsChange(options.smoke);
    helper.Quit();
    return figures;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    try {
        const Options options = Parse(argc, argv);
        const bench::Figures figures = Run(options);
        bench::PrintReport(std::cout, figures);
        if (options.smoke) return 0;
        if (!bench::NoiseWithinBounds(figures)) return 3;
        return bench::GoalsMet(figures) ? 0 : 2;
    } catch (const std::exception& error) {
        std::cerr << "QuellanBench: " << error.what() << "\n";
        return 1;
    }
}
