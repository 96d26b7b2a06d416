// The command line of the real Quellan.exe, started from outside with and
// without a running program beside the helper process's windows: what it
// prints, its exit code, the windows it hides and reveals, the running
// dialog's lists and the settings file's records.
#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_person.h"
#include "tests/reliability_support.h"
#include "tests/support/CommandLine.h"
#include "tests/support/Paths.h"
#include "tests/support/PipeLines.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"
#include "tests/support/Xdotool.h"

namespace {

using e2e::kActMs;
using e2e::QuellanProgram;

struct Started {
    DWORD exitCode = 0xFFFFFFFF;
    std::string output;  // lines joined by "\n"
};

// Quellan.exe with these arguments, started suspended, its output read
// through a pipe; Go() lets it run, Finish() waits for its end.
class Launched {
public:
    explicit Launched(const std::vector<std::string>& args)
    {
        const std::wstring exe = harness::BesideTestExe(L"Quellan.exe");
        std::wstring line = L"\"" + exe + L"\"";
        for (const std::string& arg : args) line += L" " + harness::CommandLineArgument(arg);
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        HANDLE writeEnd = nullptr;
        if (!CreatePipe(&m_readEnd, &writeEnd, &inherit, 0)) return;
        SetHandleInformation(m_readEnd, HANDLE_FLAG_INHERIT, 0);
        STARTUPINFOW si{sizeof si};
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdOutput = writeEnd;
        si.hStdError = writeEnd;
        si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        const BOOL started = CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                            nullptr, nullptr, &si, &m_process);
        const DWORD startError = started ? 0 : GetLastError();
        CloseHandle(writeEnd);
        if (!started) {
            // Said in the output, so that a failed start reads as one.
            m_run.output = "could not start Quellan.exe: error " + std::to_string(startError) + "\n";
            return;
        }
        m_reader = std::thread([this] {
            harness::ForEachLine(m_readEnd, [this](std::string l) { m_run.output += l + "\n"; });
        });
    }
    ~Launched()
    {
        if (m_process.hProcess) {
            if (WaitForSingleObject(m_process.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(m_process.hProcess, 99);
            Finish();
            CloseHandle(m_process.hThread);
            CloseHandle(m_process.hProcess);
        }
        if (m_reader.joinable()) m_reader.join();
        if (m_readEnd) CloseHandle(m_readEnd);
    }
    Launched(const Launched&) = delete;
    Launched& operator=(const Launched&) = delete;

    DWORD Pid() const { return m_process.dwProcessId; }
    void Go() const
    {
        if (m_process.hThread) ResumeThread(m_process.hThread);
    }
    // Its exit code and everything it printed, once it has ended (ended by
    // force after a minute).
    const Started& Finish()
    {
        if (!m_process.hProcess || m_finished) return m_run;
        if (harness::WaitForHandle(m_process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(m_process.hProcess, 99);
        GetExitCodeProcess(m_process.hProcess, &m_run.exitCode);
        m_reader.join();
        m_finished = true;
        return m_run;
    }

private:
    HANDLE m_readEnd = nullptr;
    PROCESS_INFORMATION m_process{};
    std::thread m_reader;
    Started m_run;
    bool m_finished = false;
};

// Quellan.exe with these arguments, run to its end.
Started RunQuellan(const std::vector<std::string>& args)
{
    Launched run(args);
    run.Go();
    return run.Finish();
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
        {{"/key"}, "/key needs a name"},
        {{"/key", "hide-front"}, "/key needs a name"},
        {{"/key", "close-all", "Ctrl+H"}, "unknown key name close-all"},
        {{"/key", "menu", "Ctrl+Q+Z"}, "\"Ctrl+Q+Z\" is not a key"},
        {{"/key", "menu", "H"}, "\"H\" would take a key away from typing"},
        {{"/key-list", "all"}, "unexpected all"},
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

// The keys beyond the dialog's two: set by the command line with or without
// a running program, kept in their own section, listed; a running program
// takes a change at once, and real presses hide the window in front and
// bring the last hidden back.
TEST_F(CommandLine, KeysSetByTheCommandLineAreKeptListedAndActAtOnce)
{
    Started run = RunQuellan({"/key", "reveal-last", "ctrl+shift+j"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(Has(m_settings.Contents(), "[MoreKeys]")) << m_settings.Contents();
    EXPECT_TRUE(Has(m_settings.Contents(), "reveal-last=Ctrl+Shift+J")) << m_settings.Contents();

    HWND front = AddWindow("E2E key in front");
    HWND bystander = AddWindow("E2E key bystander");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    run = RunQuellan({"/key", "hide-front", "Ctrl+Shift+H"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_EQ(RunQuellan({"/key-list"}).output, "hide-front\tCtrl+Shift+H\nreveal-last\tCtrl+Shift+J\nmenu\tNone\n");

    const RECT rect = m_helper.Rect(front);
    const POINT inFront{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ASSERT_TRUE(e2e::Click(inFront));
    ASSERT_TRUE(harness::WaitFor([&] { return GetForegroundWindow() == front; }, kActMs)) << "not in front";
    ASSERT_TRUE(e2e::PressKeys(inFront, "ctrl+shift+h"));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(front); }, kActMs)) << "the key did not hide the window in front";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().FindRow(L"E2E key in front") >= 0; }, kActMs));
    EXPECT_EQ(Recorded(), 1u);
    EXPECT_TRUE(Shown(bystander));

    ASSERT_TRUE(e2e::PressKeys(CaptionPoint(), "ctrl+shift+j"));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(front); }, kActMs)) << "the key did not bring it back";
    EXPECT_TRUE(harness::WaitFor([&] { return Recorded() == 0; }, kActMs));

    // The hidden windows at the pointer, chosen with the arrow keys and Enter.
    ASSERT_EQ(RunQuellan({"/key", "menu", "Ctrl+Shift+M"}).exitCode, 0u);
    ASSERT_TRUE(e2e::PressKeys(inFront, "ctrl+shift+h"));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(front); }, kActMs));
    ASSERT_TRUE(e2e::PressKeys(CaptionPoint(), "ctrl+shift+m"));
    ASSERT_TRUE(harness::WaitFor([&] { return Program().FindOwnWindow(L"#32768", L"") != nullptr; }, kActMs))
        << "no menu at the pointer";
    // Typed where the pointer rests, on the menu's corner: a move there
    // would take the highlight off the item.
    for (const char* key : {"Down", "Return"}) ASSERT_EQ(harness::Xdo(std::string("key ") + key), 0) << key;
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(front); }, kActMs)) << "the menu's first item did not reveal it";
    EXPECT_TRUE(Program().Running());
}

// Whoever hid last comes back first, the mouse chord too: its windows when it
// hid after the list's last, the list's window when that came after.
TEST_F(CommandLine, TheLastHiddenKeyTakesTheChordsWindowsInTheirTurn)
{
    ASSERT_EQ(RunQuellan({"/key", "reveal-last", "Ctrl+Shift+L"}).exitCode, 0u);
    HWND listed = AddWindow("E2E last listed");
    HWND chorded = AddWindow("E2E last chorded");
    e2e::ChordPad pad;
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE_WINDOWS));
    HWND box = Program().Control(IDC_CLOSE_WINDOWS);
    ASSERT_TRUE(harness::WaitFor([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, kActMs));
    // Typed as a person would, over the dialog clicked first: the chord's
    // clicks took the keyboard to the pad.
    const auto pressKey = [&] { return e2e::Click(CaptionPoint()) && e2e::PressKeys(CaptionPoint(), "ctrl+shift+l"); };

    ASSERT_EQ(RunQuellan({"/hide", "/title", "E2E last listed"}).exitCode, 0u);
    ASSERT_TRUE(e2e::Chord(pad.Centre()));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(chorded); }, kActMs)) << "the chord hid nothing";
    ASSERT_TRUE(pressKey());
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(chorded); }, kActMs)) << "the chord hid last";
    EXPECT_FALSE(Shown(listed));
    ASSERT_TRUE(pressKey());
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(listed); }, kActMs));

    // The chord first (both windows), then a window of the list.
    ASSERT_TRUE(e2e::Chord(pad.Centre()));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(chorded) && !Shown(listed); }, kActMs));
    HWND later = AddWindow("E2E last later");
    ASSERT_EQ(RunQuellan({"/hide", "/title", "E2E last later"}).exitCode, 0u);
    ASSERT_TRUE(pressKey());
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(later); }, kActMs)) << "the list hid last";
    EXPECT_FALSE(Shown(chorded) || Shown(listed));
    ASSERT_TRUE(pressKey());
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(chorded) && Shown(listed); }, kActMs));
}

// A window's owned windows (a Find box) go with it: the hidden list and
// "/list /hidden" show only the owner, "/list" none of them, and "/reveal"
// brings them back above it.
TEST_F(CommandLine, AHiddenWindowTakesItsOwnedWindowsAndOnlyItIsListed)
{
    HWND owner = AddWindow("E2E cmd owner");
    HWND find = AddOwnedWindow(owner, "E2E cmd find box");
    const std::vector<HWND> before = reliability::ZOrderOf({owner, find});
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Started run = RunQuellan({"/list"});
    EXPECT_TRUE(Has(run.output, "\tE2E cmd find box\n")) << "its owner shown, it is listed as any window";

    run = RunQuellan({"/hide", "/title", "E2E cmd owner"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(owner) && !Shown(find); }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 1; }, kActMs));
    EXPECT_EQ(HiddenList().FindRow(L"E2E cmd find box"), -1);
    run = RunQuellan({"/list", "/hidden"});
    EXPECT_TRUE(Has(run.output, "\tE2E cmd owner\n")) << run.output;
    EXPECT_FALSE(Has(run.output, "find box")) << run.output;
    EXPECT_FALSE(Has(RunQuellan({"/list"}).output, "find box"));

    run = RunQuellan({"/reveal", "/title", "E2E cmd owner"});
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(owner) && Shown(find); }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return reliability::ZOrderOf({owner, find}) == before; }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
    EXPECT_TRUE(reliability::OwnedRecordsIn(m_settings.Contents()).empty());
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

std::vector<HWND> QuellanDialogs()
{
    std::vector<HWND> found;
    EnumWindows([](HWND hwnd, LPARAM param) -> BOOL {
        wchar_t className[16] = {}, title[64] = {};
        GetClassNameW(hwnd, className, 16);
        GetWindowTextW(hwnd, title, 64);
        if (lstrcmpW(className, L"#32770") == 0 && lstrcmpW(title, e2e::kDialogTitle) == 0)
            reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

struct RaceLine {
    std::vector<std::string> args;
    DWORD exitCode;
    std::string says;
};

// No program runs; five command lines and a plain start arrive together.
// Whichever takes its turn first, a command runs in its own process or is
// handed to the plain start's dialog: each gets its answer, and one dialog
// comes up.
TEST_F(CommandLine, CommandLinesAndAPlainStartAtOnceEachWaitTheirTurn)
{
    HWND alpha = AddWindow("E2E race alpha"), beta = AddWindow("E2E race beta");
    HWND gamma = AddWindow("E2E race gamma"), delta = AddWindow("E2E race delta");
    ASSERT_EQ(RunQuellan({"/hide", "/title", "E2E race gamma"}).exitCode, 0u);
    ASSERT_TRUE(QuellanDialogs().empty());
    const std::string pid = std::to_string(m_helper.Pid());
    const RaceLine lines[] = {
        {{"/hide", "/title", "E2E race alpha"}, 0, "hidden\t" + Hex(alpha) + "\t" + pid},
        {{"/hide", "/title", "E2E race beta"}, 0, "hidden\t" + Hex(beta) + "\t" + pid},
        {{"/reveal", "/title", "E2E race gamma"}, 0, "revealed\t" + Hex(gamma) + "\t" + pid},
        {{"/hide", "/title", "E2E race nothing"}, 1, ""},
        {{"/list"}, 0, Hex(delta) + "\t" + pid + "\tQuellanTestHelper.exe\t"},
    };
    std::vector<std::unique_ptr<Launched>> runs;
    for (const RaceLine& line : lines) runs.push_back(std::make_unique<Launched>(line.args));
    Launched plain({});
    for (const auto& run : runs) run->Go();
    plain.Go();

    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(lines[i].args[0] + " " + (lines[i].args.size() > 2 ? lines[i].args[2] : ""));
        const Started& run = runs[i]->Finish();
        EXPECT_EQ(run.exitCode, lines[i].exitCode) << run.output;
        EXPECT_TRUE(Has(run.output, lines[i].says)) << run.output;
        EXPECT_FALSE(Has(run.output, "did not answer")) << run.output;
    }
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(alpha) && !Shown(beta) && Shown(gamma); }, kActMs));
    EXPECT_EQ(Recorded(), 2u);

    std::vector<HWND> dialogs;
    EXPECT_TRUE(harness::WaitFor([&] { return !(dialogs = QuellanDialogs()).empty(); }, QuellanProgram::kStartMs));
    ASSERT_EQ(dialogs.size(), 1u);
    DWORD owner = 0;
    GetWindowThreadProcessId(dialogs[0], &owner);
    EXPECT_EQ(owner, plain.Pid());
    PostMessageW(dialogs[0], WM_CLOSE, 0, 0);
    EXPECT_EQ(plain.Finish().exitCode, 0u);
    EXPECT_TRUE(QuellanDialogs().empty());
}

// The one before ended without letting go of its turn (killed, say): the
// turn is abandoned, and the next start takes it and runs.
TEST_F(CommandLine, ACommandTakesTheTurnOfAProcessThatDiedHoldingIt)
{
    HWND window = AddWindow("E2E cmd abandoned");
    HANDLE turn = nullptr;
    // A thread that ends holding it; the handle stays open, so the start
    // finds the same, abandoned object.
    std::thread([&] {
        turn = CreateMutexW(nullptr, FALSE, L"Local\\Quellan.Running");
        if (turn) WaitForSingleObject(turn, INFINITE);
    }).join();
    ASSERT_TRUE(turn);
    const Started run = RunQuellan({"/hide", "/title", "E2E cmd abandoned"});
    CloseHandle(turn);
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_TRUE(Has(run.output, "hidden\t" + Hex(window))) << run.output;
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs));
}

// A run with other rights made the turn and lets this start in neither to
// run nor to reach it: it says so at once and changes nothing.
TEST_F(CommandLine, AStartRefusedByTheRunningOnesObjectsSaysSoAtOnceWithCodeFive)
{
    HWND window = AddWindow("E2E cmd refused");
    PSECURITY_DESCRIPTOR nobody = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &nobody, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nobody, FALSE};
    HANDLE turn = CreateMutexW(&attributes, FALSE, L"Local\\Quellan.Running");
    LocalFree(nobody);
    ASSERT_TRUE(turn);
    const Started run = RunQuellan({"/hide", "/title", "E2E cmd refused"});
    CloseHandle(turn);
    EXPECT_EQ(run.exitCode, 5u) << run.output;
    EXPECT_TRUE(Has(run.output, "Windows denied access")) << run.output;
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(Recorded(), 0u);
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

// A settings file kept from changes: the window stays shown, the answer
// names the file and what keeps it, and once that is cleared the hide works.
TEST_F(CommandLine, AFileKeptFromChangesIsNamedWithWhatKeepsItAndNothingIsLeftBehind)
{
    HWND window = AddWindow("E2E cmd kept file");
    const std::wstring windowsDirFile = m_settings.Path();
    harness::TempIniScope appData{reliability::AppDataFile(L"Quellan.INI")};
    const struct {
        const char* what;
        bool usersFile;  // else the Windows directory's file, held open by another program
        const char* told;
    } cases[] = {{"the user's file read-only", true, "(read-only)"},
                 {"the Windows directory's file held without leave to read", false, "(cannot be read)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_settings.Write("[HotKey]\r\nsk=6\r\nvk=81\r\n");
        appData.Remove();
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.usersFile) {
            appData.Write("[HotKey]\r\nsk=6\r\nvk=81\r\n");
            ASSERT_TRUE(SetFileAttributesW(appData.Path().c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            held = CreateFileW(windowsDirFile.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0,
                               nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        const Started refused = RunQuellan({"/hide", "/title", "E2E cmd kept file"});
        EXPECT_EQ(refused.exitCode, 3u) << refused.output;
        EXPECT_TRUE(Has(refused.output, c.told)) << refused.output;
        EXPECT_TRUE(Shown(window));
        EXPECT_EQ(appData.Exists(), c.usersFile) << "no file holding less than the settings";
        for (const std::wstring& copy : {windowsDirFile + L".new", appData.Path() + L".new"})
            EXPECT_EQ(GetFileAttributesW(copy.c_str()), INVALID_FILE_ATTRIBUTES) << harness::ToUtf8(copy);

        if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
        SetFileAttributesW(appData.Path().c_str(), FILE_ATTRIBUTE_NORMAL);
        const Started hidden = RunQuellan({"/hide", "/title", "E2E cmd kept file"});
        EXPECT_EQ(hidden.exitCode, 0u) << hidden.output;
        EXPECT_FALSE(Shown(window));
        const Started revealed = RunQuellan({"/reveal", "/title", "E2E cmd kept file"});
        EXPECT_EQ(revealed.exitCode, 0u) << revealed.output;
    }
}

}  // namespace
