// Rules that hide windows as they appear, end to end: Quellan.exe's rule
// commands started from outside, with and without a running program, beside
// the helper process's windows; what is hidden, listed and kept in the
// settings file is read from outside.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/QuellanDlg.h"
#include "res/resource.h"
#include "store/SettingsFile.h"
#include "store/SettingsLock.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_run.h"
#include "tests/reliability_support.h"
#include "tests/support/Pump.h"

namespace {

using e2e::kActMs;
using e2e::Ran;
using e2e::RunQuellan;

// The system's word of a new window makes it sooner; the refresh timer
// catches it at the latest.
constexpr DWORD kRuleActsMs = CQuellanResident::kRefreshIntervalMs + kActMs;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class Rules : public e2e::EndToEnd {
protected:
    size_t Recorded() const { return reliability::HiddenRecordsIn(m_settings.Contents()).size(); }
    bool Listed(e2e::RemoteListView& list, const std::wstring& title) { return list.FindRow(title) >= 0; }
    // A command handed to the running program refreshes its lists and
    // applies its rules before it answers.
    void RefreshByCommand() { ASSERT_EQ(RunQuellan({"/list"}).exitCode, 0u); }
    void AddRule(const std::string& pattern)
    {
        const Ran ran = RunQuellan({"/rule-add", "/title", pattern});
        ASSERT_EQ(ran.exitCode, 0u) << ran.output;
    }
    // Whether the dialog's thread takes a message within a moment.
    bool Answers()
    {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(Program().Dialog(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 200, &result) != 0;
    }
};

TEST_F(Rules, ARuleAddedWhileTheProgramRunsHidesWindowsNowAndAsTheyAppearAndListsThem)
{
    HWND before = AddWindow("E2E rule before");
    HWND other = AddWindow("E2E other window");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const Ran added = RunQuellan({"/rule-add", "/title", "e2e RULE *"});
    EXPECT_EQ(added.exitCode, 0u) << added.output;
    EXPECT_EQ(added.output, "added\t1\ttitle\te2e RULE *\n");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(before); }, kActMs)) << "a visible window, at once";

    HWND later = AddWindow("E2E rule later");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(later); }, kRuleActsMs)) << "a window that appears afterwards";
    EXPECT_TRUE(harness::WaitFor([&] { return Listed(HiddenList(), L"E2E rule later"); }, kRuleActsMs));
    EXPECT_TRUE(Listed(HiddenList(), L"E2E rule before"));
    EXPECT_EQ(Recorded(), 2u);
    const Ran hidden = RunQuellan({"/list", "/hidden"});
    EXPECT_TRUE(Has(hidden.output, "\tE2E rule later\n")) << hidden.output;
    EXPECT_TRUE(Shown(other));
    const Ran list = RunQuellan({"/rule-list"});
    EXPECT_EQ(list.exitCode, 0u);
    EXPECT_EQ(list.output, "1\ttitle\te2e RULE *\n");
}

TEST_F(Rules, AWindowTheUserRevealsStaysShownUntilItCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    AddRule("E2E kept *");
    HWND window = AddWindow("E2E kept one");
    ASSERT_TRUE(harness::WaitFor([&] { return Listed(HiddenList(), L"E2E kept one"); }, kRuleActsMs));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs));
    // A refresh while it is hidden: the rules no longer see it among the visible.
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());

    ASSERT_NO_FATAL_FAILURE(SelectRow(HiddenList(), L"E2E kept one"));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_REVEAL));
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs));
    for (int refresh = 0; refresh < 3; ++refresh) {
        ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));
        ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
        EXPECT_TRUE(Shown(window)) << "refresh " << refresh;
        EXPECT_FALSE(Listed(HiddenList(), L"E2E kept one")) << "refresh " << refresh;
        EXPECT_EQ(Recorded(), 0u) << "refresh " << refresh;
    }
    // Once it has closed, the next window of that title is the rule's again.
    m_helper.Destroy(window);
    HWND next = AddWindow("E2E kept two");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(next); }, kRuleActsMs));
}

TEST_F(Rules, WithoutARunningProgramTheFileChangesAndTheNextStartAppliesTheRules)
{
    HWND waiting = AddWindow("E2E start waiting");
    const Ran added = RunQuellan({"/rule-add", "/title", "E2E start *"});
    EXPECT_EQ(added.exitCode, 0u) << added.output;
    EXPECT_TRUE(Has(m_settings.Contents(), "Rule1=title \"E2E start *\"")) << m_settings.Contents();
    EXPECT_TRUE(Shown(waiting)) << "no program ran to apply it";
    EXPECT_EQ(RunQuellan({"/rule-list"}).output, "1\ttitle\tE2E start *\n");

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(waiting); }, kActMs)) << "applied at start";
    HWND fresh = AddWindow("E2E start fresh");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(fresh); }, kRuleActsMs));
    EXPECT_TRUE(harness::WaitFor([&] { return Listed(HiddenList(), L"E2E start fresh"); }, kRuleActsMs));

    const Ran removed = RunQuellan({"/rule-remove", "1"});
    EXPECT_EQ(removed.exitCode, 0u) << removed.output;
    EXPECT_EQ(removed.output, "removed\t1\ttitle\tE2E start *\n");
    EXPECT_EQ(RunQuellan({"/rule-list"}).output, "");
    HWND stays = AddWindow("E2E start stays");
    ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    EXPECT_TRUE(Shown(stays));
    EXPECT_TRUE(Listed(VisibleList(), L"E2E start stays"));
    EXPECT_EQ(Recorded(), 2u) << "the two hidden before, not the one after";
}

// As a person would come to it: windows that were there (and judged) before
// any rule, one created hidden and shown only later, rules added, removed and
// replaced, a window revealed; then a catch-all rule and, a moment later, new
// windows. Each must be hidden by the next refresh at the latest.
TEST_F(Rules, AfterALongSequenceOfRuleChangesTheWindowsThatAppearNextAreHidden)
{
    HWND before = AddWindow("E2E seq before");
    HWND late = m_helper.Create("QuellanE2EWindow", "E2E seq late", false);
    HWND other = AddWindow("E2E other one");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    AddRule("E2E other *");
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(other); }, kActMs));
    ASSERT_EQ(RunQuellan({"/reveal", "/title", "E2E other one"}).exitCode, 0u);
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(other); }, kActMs));
    ASSERT_EQ(RunQuellan({"/rule-remove", "1"}).exitCode, 0u);
    AddRule("E2E nothing *");
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    ASSERT_EQ(RunQuellan({"/rule-remove", "1"}).exitCode, 0u);
    HWND seenFirst = AddWindow("E2E seq seen");
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());

    AddRule("E2E seq *");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(before) && !Shown(seenFirst); }, kActMs));
    harness::PumpMessages(1500);
    HWND first = AddWindow("E2E seq new 1");
    HWND second = AddWindow("E2E seq new 2");
    m_helper.Show(late, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(first) && !Shown(second) && !Shown(late); }, kRuleActsMs))
        << "shown: " << Shown(first) << Shown(second) << Shown(late);
    EXPECT_TRUE(Shown(other)) << "revealed by the user, left alone";
}

TEST_F(Rules, ARevealedWindowStaysExemptAcrossAKillAndARestartUntilItCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    AddRule("E2E exempt *");
    HWND window = AddWindow("E2E exempt one");
    ASSERT_TRUE(harness::WaitFor([&] { return Listed(HiddenList(), L"E2E exempt one"); }, kRuleActsMs));
    ASSERT_EQ(RunQuellan({"/reveal", "/title", "E2E exempt one"}).exitCode, 0u);
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs));
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    EXPECT_TRUE(Has(m_settings.Contents(), "[RevealedWindows]")) << m_settings.Contents();

    ASSERT_NO_FATAL_FAILURE(KillProgram());
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    HWND fresh = AddWindow("E2E exempt fresh");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(fresh); }, kRuleActsMs)) << "the rule still applies";
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    EXPECT_FALSE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "revealed before the kill";
    EXPECT_FALSE(Listed(HiddenList(), L"E2E exempt one"));

    // Closed, its exemption goes: the file forgets it at the next refresh.
    m_helper.Destroy(window);
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    EXPECT_FALSE(Has(m_settings.Contents(), "[RevealedWindows]")) << m_settings.Contents();
}

// Revealed by the command line while no program runs (one by name, one by
// /reveal-all): no refresh judges them then, yet a later start with a rule
// that names them leaves them alone, while it hides a new window it names.
TEST_F(Rules, WindowsTheCommandLineRevealsWithNoProgramRunningStayShownAtTheNextStart)
{
    HWND byName = AddWindow("E2E cli named");
    HWND byAll = AddWindow("E2E cli all");
    ASSERT_EQ(RunQuellan({"/hide", "/title", "E2E cli *"}).exitCode, 0u);
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(byName) && !Shown(byAll); }, kActMs));
    ASSERT_EQ(RunQuellan({"/reveal", "/title", "E2E cli named"}).exitCode, 0u);
    ASSERT_EQ(RunQuellan({"/reveal-all"}).exitCode, 0u);
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(byName) && Shown(byAll); }, kActMs));
    AddRule("E2E cli *");

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    HWND fresh = AddWindow("E2E cli fresh");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(fresh); }, kRuleActsMs)) << "the rule applies";
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    EXPECT_FALSE(harness::WaitFor([&] { return !Shown(byName) || !Shown(byAll); }, kActMs))
        << "revealed by name: " << Shown(byName) << ", by /reveal-all: " << Shown(byAll);
    EXPECT_FALSE(Listed(HiddenList(), L"E2E cli named"));
}

// Revealed in the dialog while no rule is in force (no pass judges it then):
// after a kill, a rule added and a new start, it is still left alone.
TEST_F(Rules, AWindowRevealedWhileNoRuleIsInForceStaysShownAfterAKillAndARuleAdded)
{
    HWND window = AddWindow("E2E norule one");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(RunQuellan({"/hide", "/title", "E2E norule one"}).exitCode, 0u);
    ASSERT_TRUE(harness::WaitFor([&] { return Listed(HiddenList(), L"E2E norule one"); }, kActMs));
    ASSERT_NO_FATAL_FAILURE(SelectRow(HiddenList(), L"E2E norule one"));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_REVEAL));
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs));
    ASSERT_NO_FATAL_FAILURE(KillProgram());

    AddRule("E2E norule *");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    HWND fresh = AddWindow("E2E norule fresh");
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(fresh); }, kRuleActsMs)) << "the rule applies";
    ASSERT_NO_FATAL_FAILURE(RefreshByCommand());
    EXPECT_FALSE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "revealed before the rule";
}

// A window the settings file could not record at once (another writer held
// it for longer than a change waits) stays visible then, and is hidden by a
// later refresh once the file takes it.
TEST_F(Rules, AWindowTheFileCouldNotRecordIsHiddenByALaterRefresh)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    AddRule("E2E busy *");
    HWND window = nullptr;
    {
        store::SettingsLock held(L"Quellan.INI", 0);
        ASSERT_TRUE(held.Held());
        window = AddWindow("E2E busy one");
        // The program waits for the file, then gives up on recording it.
        ASSERT_TRUE(harness::WaitFor([&] { return !Answers(); }, kRuleActsMs)) << "never tried to record it";
        ASSERT_TRUE(harness::WaitFor([&] { return Answers(); }, 4 * store::kSettingsLockWaitMs));
        EXPECT_TRUE(Shown(window)) << "hidden without a record";
    }
    // Tried again at the first refresh after a pause, so that the program
    // answers between tries: two refresh periods at most.
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kRuleActsMs + CQuellanResident::kRefreshIntervalMs));
    EXPECT_TRUE(harness::WaitFor([&] { return Listed(HiddenList(), L"E2E busy one"); }, kActMs));
    EXPECT_EQ(Recorded(), 1u);
}

struct BadRule {
    std::vector<std::string> args;
    const char* says;
};

TEST_F(Rules, ABadRuleExitsTwoWithTheUsageAndLeavesTheFileAsItWas)
{
    HWND window = AddWindow("E2E bad untouched");
    ASSERT_EQ(RunQuellan({"/rule-add", "/class", "NoSuchClassAnywhere"}).exitCode, 0u);
    const BadRule cases[] = {
        {{"/rule-add", "/title", ""}, "/title needs a value"},
        {{"/rule-add", "/title", "E2E\tbad"}, "cannot hold a tab"},
        {{"/rule-add", "/class", "E2E\nbad"}, "line break"},
        {{"/rule-add", "/process", "E2E\x7F" "bad"}, "control character"},
        {{"/rule-add", "/pid", "42"}, "cannot name /pid"},
        {{"/rule-add", "/hwnd", "0001002E"}, "cannot name /hwnd"},
        {{"/rule-add", "/colour", "E2E bad *"}, "unknown window switch /colour"},
        {{"/rule-add"}, "/rule-add needs a window"},
        {{"/rule-remove", "2"}, "there is no rule 2"},
        {{"/rule-remove", "0"}, "not a number from 1"},
        {{"/rule-remove", "one"}, "not a number from 1"},
    };
    const std::string settings = m_settings.Contents();
    for (const bool running : {false, true}) {
        if (running) {
            ASSERT_NO_FATAL_FAILURE(StartProgram());
        }
        for (const BadRule& c : cases) {
            SCOPED_TRACE(std::string(c.says) + (running ? ", a program running" : ", none running"));
            const Ran ran = RunQuellan(c.args);
            EXPECT_EQ(ran.exitCode, 2u);
            EXPECT_TRUE(Has(ran.output, c.says)) << ran.output;
            EXPECT_TRUE(Has(ran.output, "Usage:")) << ran.output;
            EXPECT_EQ(m_settings.Contents(), settings);
        }
    }
    EXPECT_TRUE(Shown(window));
    EXPECT_EQ(RunQuellan({"/rule-list"}).output, "1\tclass\tNoSuchClassAnywhere\n");
}

}  // namespace
