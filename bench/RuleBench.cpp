// Rules in the refresh, and what an idle Quellan.exe costs shown, toggled
// away, with rules and without.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "bench/ProgramRun.h"
#include "bench/RefreshBench.h"
#include "bench/Stopwatch.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"

namespace bench {
namespace {

// Rules of every kind, with wildcards, that no window of the desktop matches.
HideRuleBook BenchRules()
{
    HideRuleBook book;
    for (int i = 0; i < kBenchRules; ++i) {
        WindowTarget rule;
        rule.kind = i % 3 == 0 ? WindowTarget::Title : i % 3 == 1 ? WindowTarget::Class : WindowTarget::Process;
        const std::wstring n = std::to_wstring(i);
        rule.text = i % 3 == 0 ? L"No bench window " + n + L" *" : i % 3 == 1 ? L"NoBenchClass?" + n : L"nobench" + n + L"*.exe";
        book.rules.push_back(std::move(rule));
    }
    return book;
}

std::string RulesIni()
{
    const std::wstring block = FormatHideRuleSection(BenchRules());
    std::string text = "[HideRules]\r\n";
    for (wchar_t ch : block) text += ch == L'\0' ? std::string("\r\n") : std::string(1, static_cast<char>(ch));
    return text;
}

constexpr DWORD kToggleMs = 5000;

double OwnCpuMs()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e4;
    };
    return ms(kernel) + ms(user);
}

}  // namespace

// The dialog's rules swapped for ones that have each seen every window once,
// so the refresh judges nothing new: what the rules add to a refresh that
// finds nothing changed.
void RefreshBench::MeasureRules(SizeFigures& figures)
{
    CHideRules ruled, plain;
    ruled.Take(BenchRules());
    for (CHideRules* rules : {&ruled, &plain}) {
        m_dialog.Resident().SwapRules(*rules);
        Refresh();
        m_dialog.Resident().SwapRules(*rules);
    }
    std::vector<double> with, ratio;
    for (int i = 0; i < m_repetitions.refresh; ++i) {
        m_dialog.Resident().SwapRules(plain);
        Settle();
        const double without = TimedRefresh();
        m_dialog.Resident().SwapRules(plain);
        m_dialog.Resident().SwapRules(ruled);
        Settle();
        with.push_back(TimedRefresh());
        m_dialog.Resident().SwapRules(ruled);
        ratio.push_back(with.back() / without);
    }
    figures.rulesUnchangedMs = SpreadOf(with);
    figures.rulesRatio = SpreadOf(ratio);
}

// The program sitting idle, shown and then toggled away by its own key's
// command, first without rules and then with them; each figure from a
// second after the change, for the given seconds, scaled to one minute.
void RefreshBench::MeasureIdle(SizeFigures& figures)
{
    harness::TempIniScope settings(L"Quellan.INI");
    for (const bool rules : {false, true}) {
        if (rules) settings.Write(RulesIni());
        ProgramRun program(L"Quellan.exe", IDC_LIST_VISIBLE);
        const double shown = IdleMinuteMs(program);
        ::PostMessageW(program.Window(), WM_COMMAND, 0, WM_LBUTTONDOWN);
        if (!harness::WaitFor([&] { return !::IsWindowVisible(program.Window()); }, kToggleMs))
            throw std::runtime_error("Quellan.exe's dialog did not toggle away");
        const double away = IdleMinuteMs(program);
        (rules ? figures.idleRulesShownPerMinuteMs : figures.idleCpuPerMinuteMs) = shown;
        (rules ? figures.idleRulesAwayPerMinuteMs : figures.idleAwayPerMinuteMs) = away;
        std::cerr << "  idle program" << (rules ? " with rules" : "") << ": " << shown << " ms a minute shown, " << away
                  << " away\n";
    }
}

double RefreshBench::IdleMinuteMs(const ProgramRun& program)
{
    harness::PumpMessages(1000);
    const double before = program.CpuMs(), ownBefore = OwnCpuMs();
    harness::PumpMessages(static_cast<DWORD>(m_repetitions.idleSeconds) * 1000);
    std::cerr << "    (this benchmark's own process meanwhile: " << (OwnCpuMs() - ownBefore) * 60.0 / m_repetitions.idleSeconds << " ms a minute)\n";
    return (program.CpuMs() - before) * 60.0 / m_repetitions.idleSeconds;
}

}  // namespace bench
