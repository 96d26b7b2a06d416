// The command line of the real Quellan.exe, started from outside with and
// without a running program beside the helper process's windows: what it
// prints, its exit code, the windows it hides and reveals, the running
// dialog's lists and the settings file's records.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/reliability_support.h"
#include "tests/support/CommandLine.h"
#include "tests/support/Paths.h"
#include "tests/support/PipeLines.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

using e2e::kActMs;
using e2e::QuellanProgram;

struct Started {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;  // lines joined by "\n"
};

// Quellan.exe with these arguments, its output read through a pipe.
Started RunQuellan(const std::vector<std::string>& args)
{
    Started run;
    const std::wstring exe = harness::BesideTestExe(L"Quellan.exe");
    std::wstring line = L"\"" + exe + L"\"";
    for (const std::string& arg : args) line += L" " + harness::CommandLineArgument(arg);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    const BOOL started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }
    std::thread reader([&] { harness::ForEachLine(readEnd, [&](std::string l) { run.output += l + "\n"; }); });
    if (harness::WaitForHandle(pi.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    GetExitCodeProcess(pi.hProcess, &run.exitCode);
    reader.join();
    CloseHandle(readEnd);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return run;
}

std::string Hex(HWND window)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class CommandLine : public e2e::EndToEnd {
protected:
    size_t Recorded() const { return reliability::HiddenRecordsIn(m_settings.Contents()).size(); }
};

struct BadLine {
    std::vector<std::string> args;
    const char* says;
};

TEST_F(CommandLine, AWrongCommandLineSaysWhatIsWrongAndTheUsageAndChangesNothing)
{
    HWND window = AddWindow("E2E cmd untouched");
    const BadLine cases[] = {
        {{"/bogus"}, "unknown switch /bogus"},
        {{"/hide"}, "/hide needs a window"},
        {{"/hide", "/title"}, "/title needs a value"},
        {{"/HIDE", "/color", "red"}, "unknown window switch /color"},
        {{"/reveal", "/pid", "12ab"}, "the process id \"12ab\" is not a number"},
        {{"/hide", "/hwnd", "xyz"}, "the window handle \"xyz\" is not a hex number"},
        {{"/hide", "/title", "E2E cmd untouched", "more"}, "unexpected more"},
        {{"/list", "/visible"}, "unexpected /visible"},
        {{"/reveal-all", "now"}, "unexpected now"},
    };
    const std::string settings = m_settings.Contents();
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.says);
        const Started run = RunQuellan(c.args);
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_TRUE(Has(run.output, c.says)) << run.output;
        EXPECT_TRUE(Has(run.output, "Usage:")) << run.output;
        EXPECT_TRUE(Shown(window));
        EXPECT_EQ(m_settings.Contents(), settings);
    }
    const Started usage = RunQuellan({"/?"});
    EXPECT_EQ(usage.exitCode, 0u);
    EXPECT_TRUE(Has(usage.output, "Usage:"));
}

// No program runs: the starting process does the work with the same journal.
TEST_F(CommandLine, WithoutARunningProgramTheStartDoesTheCommandAndOpensNoDialog)
{
    HWND a = AddWindow("E2E cmd alpha"), b = AddWindow("E2E cmd beta");
    AddWindow("E2E other");
    Started run = RunQuellan({"/hide", "/title", "e2e CMD *"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Has(run.output, Hex(a))) << run.output;
    EXPECT_EQ(Recorded(), 2u) << "recorded, so that the next run can reveal them";

    run = RunQuellan({"/list", "/hidden"});
    EXPECT_EQ(run.exitCode, 0u);
    const std::string pid = std::to_string(m_helper.Pid());
    EXPECT_TRUE(Has(run.output, Hex(a) + "\t" + pid + "\tQuellanTestHelper.exe\t")) << run.output;
    EXPECT_TRUE(Has(run.output, "\tE2E cmd beta\n")) << run.output;
    EXPECT_FALSE(Has(run.output, "E2E other")) << run.output;

    run = RunQuellan({"/hide", "/title", "no such window"});
    EXPECT_EQ(run.exitCode, 1u);

    run = RunQuellan({"/reveal", "/title", "E2E cmd alpha"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(a); }, kActMs));
    EXPECT_FALSE(Shown(b));
    EXPECT_EQ(Recorded(), 1u);

    run = RunQuellan({"/reveal-all"});
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(b); }, kActMs));
    EXPECT_EQ(Recorded(), 0u);

    run = RunQuellan({"/list"});
    EXPECT_TRUE(Has(run.output, Hex(a) + "\t" + pid + "\tQuellanTestHelper.exe\t")) << run.output;
    EXPECT_FALSE(Has(run.output, "Shortcut Key Setting")) << "a dialog opened";
}

// A program runs: it carries the command out, so its lists show it at once.
TEST_F(CommandLine, WithARunningProgramItCarriesTheCommandOutAndItsListsShowIt)
{
    HWND a = AddWindow("E2E cmd gamma");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Started run = RunQuellan({"/hide", "/class", "QUELLANE2EWINDOW", });
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().FindRow(L"E2E cmd gamma") >= 0; }, kActMs));
    EXPECT_EQ(VisibleList().FindRow(L"E2E cmd gamma"), -1);
    EXPECT_EQ(Recorded(), 1u);

    run = RunQuellan({"/list", "/hidden"});
    EXPECT_TRUE(Has(run.output, "\tE2E cmd gamma\n")) << run.output;

    run = RunQuellan({"/reveal", "/pid", std::to_string(m_helper.Pid())});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(a); }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
    EXPECT_EQ(Recorded(), 0u);
    EXPECT_TRUE(Program().Running());
}

// The program's own dialog and the shell are hidden only when named exactly.
TEST_F(CommandLine, TheProgramsOwnDialogIsHiddenOnlyWhenNamedExactly)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    HWND dialog = Program().Dialog();
    for (const std::vector<std::string>& loose : {std::vector<std::string>{"/hide", "/title", "Shortcut*"},
                                                   {"/hide", "/process", "quellan.exe"},
                                                   {"/hide", "/class", "#3277?"}}) {
        const Started run = RunQuellan(loose);
        EXPECT_EQ(run.exitCode, 1u) << loose[2] << ": " << run.output;
        EXPECT_TRUE(IsWindowVisible(dialog)) << loose[2];
    }
    Started run = RunQuellan({"/hide", "/hwnd", Hex(dialog)});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindowVisible(dialog); }, kActMs));
    run = RunQuellan({"/show"});
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_TRUE(harness::WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }, kActMs));
}

TEST_F(CommandLine, ShowStartsTheProgramWhenNoneRuns)
{
    std::thread starter([] { RunQuellan({"/show"}); });
    HWND dialog = nullptr;
    EXPECT_TRUE(harness::WaitFor([&] { return (dialog = FindWindowW(L"#32770", e2e::kDialogTitle)) != nullptr; },
                                 QuellanProgram::kStartMs));
    if (dialog) PostMessageW(dialog, WM_CLOSE, 0, 0);
    starter.join();
}

TEST_F(CommandLine, AWindowThatCannotBeRecordedIsNotHiddenAndTheExitCodeIsThree)
{
    HWND window = AddWindow("E2E cmd unrecorded");
    harness::TempIniScope appData{reliability::AppDataFile(L"Quellan.INI")};
    reliability::Unwritable locked({harness::WinePrefixWindowsDir(), reliability::AppDataDir()});
    if (!locked.Active()) GTEST_SKIP() << "cannot make the folders refuse writes here: " << locked.Why();
    const Started run = RunQuellan({"/hide", "/title", "E2E cmd unrecorded"});
    EXPECT_EQ(run.exitCode, 3u) << run.output;
    EXPECT_TRUE(Has(run.output, "could not be recorded")) << run.output;
    EXPECT_TRUE(Shown(window));
}

}  // namespace
