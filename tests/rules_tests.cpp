// Rules in the real main dialog, on real windows of another process: a
// refresh alone applies them (the system's word of new windows is only a
// head start), a window the user reveals is left alone, the notification
// area's pause holds them back and its resume applies them at once; and a
// refresh while the dialog is toggled away touches no list, looks at no
// window unless rules apply, and the lists catch up as the dialog shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/HiddenWindowJournal.h"
#include "catalogue/RuleExemptions.h"
#include "dialog/RowPos.h"
#include "store/SettingsFile.h"
#include "tray/TrayText.h"
#include "tests/commands_session.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

using commands::FindRow;
using commands::Press;

constexpr char kClass[] = "QuellanRulesTest";
constexpr DWORD kActMs = 5000;

int IndexOf(const CHandleArray& windows, HWND hwnd)
{
    for (int i = 0; i < windows.GetCount(); ++i)
        if (windows[i] == hwnd) return i;
    return -1;
}

bool Holds(const CHandleArray& windows, HWND hwnd) { return IndexOf(windows, hwnd) >= 0; }

harness::MessageFilter RowChanges()
{
    return harness::MessageFilter::Only({LVM_INSERTITEMW, LVM_DELETEITEM, LVM_DELETEALLITEMS, LVM_SETITEMW,
                                         LVM_SETITEMTEXTW, LVM_SORTITEMS, WM_SETREDRAW, WM_PAINT});
}

class RulesTest : public commands::DialogTest {
protected:
    RulesTest() : DialogTest(kClass) {}
    static void WriteRule(const char* pattern)
    {
        commands::WriteProfileText(std::string("[HideRules]\r\nRule1=title \"") + pattern + "\"\r\n");
    }
    bool HiddenSoon(HWND hwnd)
    {
        return harness::WaitFor([&] { return !helper.Visible(hwnd); }, kActMs);
    }
    // "Reveal" on the hidden list's row of this window, until it shows.
    void RevealRow(CQuellanDlg& dialog, const wchar_t* title, HWND hwnd)
    {
        const int row = FindRow(dialog.HiddenList(), title);
        ASSERT_GE(row, 0);
        commands::Select(dialog.HiddenList(), {row});
        Press(dialog, IDC_REVEAL);
        EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(hwnd); }, kActMs));
    }
};

TEST_F(RulesTest, ARefreshAloneHidesANewWindowAndLeavesOneTheUserRevealed)
{
    WriteRule("ruled *");
    HWND early = Create("ruled early");
    HWND free = Create("free window");
    Run([&](CQuellanDlg& dialog) {
        EXPECT_TRUE(Holds(dialog.Resident().Catalogue().HiddenWindows(), early)) << "applied at start";
        // No message is handled while the body runs: what hides it is the refresh.
        HWND later = Create("ruled later");
        Press(dialog, IDC_UPDATE);
        EXPECT_TRUE(Holds(dialog.Resident().Catalogue().HiddenWindows(), later));
        EXPECT_GE(FindRow(dialog.HiddenList(), L"ruled later"), 0);
        EXPECT_TRUE(HiddenSoon(later));
        EXPECT_TRUE(commands::ProfileText().find("[HiddenWindows]") != std::string::npos) << "recorded";

        // A refresh while it is hidden: the rules no longer see it among the visible.
        Press(dialog, IDC_UPDATE);
        ASSERT_NO_FATAL_FAILURE(RevealRow(dialog, L"ruled later", later));
        for (int refresh = 0; refresh < 3; ++refresh) {
            Press(dialog, IDC_UPDATE);
            EXPECT_FALSE(Holds(dialog.Resident().Catalogue().HiddenWindows(), later)) << "refresh " << refresh;
            EXPECT_TRUE(Holds(dialog.Resident().Catalogue().VisibleWindows(), later)) << "refresh " << refresh;
        }
        EXPECT_TRUE(helper.Visible(free));
    });
}

TEST_F(RulesTest, PausedTheRulesHideNothingAndResumedTheyApplyAtOnce)
{
    WriteRule("paused *");
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(dialog.Resident().RuleLines(), std::vector<std::wstring>{L"1\ttitle\tpaused *"});
        EXPECT_FALSE(dialog.Resident().RulesPaused());
        EXPECT_TRUE(dialog.Resident().SetRulesPaused(true));
        EXPECT_NE(commands::ProfileText().find("Paused=1"), std::string::npos) << commands::ProfileText();
        HWND window = Create("paused one");
        Press(dialog, IDC_UPDATE);
        EXPECT_TRUE(Holds(dialog.Resident().Catalogue().VisibleWindows(), window));
        EXPECT_FALSE(Holds(dialog.Resident().Catalogue().HiddenWindows(), window));
        EXPECT_TRUE(dialog.Resident().RulesPaused());

        EXPECT_TRUE(dialog.Resident().SetRulesPaused(false));
        EXPECT_TRUE(Holds(dialog.Resident().Catalogue().HiddenWindows(), window)) << "resumed, applied at once";
        EXPECT_TRUE(HiddenSoon(window));
        EXPECT_NE(commands::ProfileText().find("Paused=0"), std::string::npos);
    });
}

RuleCommand Ruled(RuleCommand::Kind kind, const wchar_t* pattern, size_t number = 0)
{
    RuleCommand command;
    command.kind = kind;
    command.target.kind = WindowTarget::Title;
    command.target.text = pattern;
    command.number = number;
    return command;
}

// Whatever changed the rules, the windows visible all along are judged by
// the rules now in force, at once: not only when there are more rules than
// before.
TEST_F(RulesTest, AnyChangeOfTheRulesJudgesTheVisibleWindowsAgain)
{
    struct Change {
        const char* what;
        void (*change)(CQuellanDlg&);
    };
    const Change cases[] = {
        {"replaced in the file by another writer, then listed",
         [](CQuellanDlg& dialog) {
             WriteRule("swapped *");
             dialog.Resident().RunRuleCommand(Ruled(RuleCommand::List, L""));
         }},
        {"removed, then another added",
         [](CQuellanDlg& dialog) {
             dialog.Resident().RunRuleCommand(Ruled(RuleCommand::Remove, L"", 1));
             dialog.Resident().RunRuleCommand(Ruled(RuleCommand::Add, L"swapped *"));
         }},
    };
    for (const Change& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRule("no window has this title");
        HWND window = Create("swapped window");
        Run([&](CQuellanDlg& dialog) {
            Press(dialog, IDC_UPDATE);
            ASSERT_TRUE(Holds(dialog.Resident().Catalogue().VisibleWindows(), window));
            c.change(dialog);
            EXPECT_EQ(dialog.Resident().RuleLines(), std::vector<std::wstring>{L"1\ttitle\tswapped *"});
            EXPECT_TRUE(Holds(dialog.Resident().Catalogue().HiddenWindows(), window)) << "judged again at once";
            EXPECT_TRUE(HiddenSoon(window));
        });
    }
}

// Hidden by a rule and revealed before any other refresh: the user's
// choice still holds when the rules change and every window is judged again.
TEST_F(RulesTest, AWindowRevealedRightAfterARuleHidItIsLeftAloneWhenTheRulesChange)
{
    WriteRule("between *");
    Run([&](CQuellanDlg& dialog) {
        HWND window = Create("between one");
        Press(dialog, IDC_UPDATE);
        ASSERT_NO_FATAL_FAILURE(RevealRow(dialog, L"between one", window));
        dialog.Resident().RunRuleCommand(Ruled(RuleCommand::Add, L"between o*"));
        Press(dialog, IDC_UPDATE);
        EXPECT_FALSE(Holds(dialog.Resident().Catalogue().HiddenWindows(), window));
        EXPECT_TRUE(helper.Visible(window));
        EXPECT_NE(commands::ProfileText().find("[RevealedWindows]"), std::string::npos) << commands::ProfileText();
    });
}

// Each way back from the hidden list records the window as exempt in the
// settings file at once, with no rule in force and before any refresh (no
// pass would notice it then), so that a kill loses nothing.
TEST_F(RulesTest, EveryRevealRecordsItsWindowAsExemptAtOnceWithNoRuleInForce)
{
    Run([&](CQuellanDlg& dialog) {
        const struct {
            const wchar_t* title;
            std::function<void(HWND)> hideAndReveal;
        } ways[] = {
            {L"by the list", [&](HWND hwnd) {
                 ASSERT_TRUE(dialog.Resident().CatalogueToDrive().HideVisibleWindow(IndexOf(dialog.Resident().Catalogue().VisibleWindows(), hwnd)));
                 Press(dialog, IDC_UPDATE);
                 ASSERT_NO_FATAL_FAILURE(RevealRow(dialog, L"by the list", hwnd));
             }},
            {L"by the group", [&](HWND hwnd) {
                 dialog.Resident().CatalogueToDrive().SaveGroup(std::vector<int>{IndexOf(dialog.Resident().Catalogue().VisibleWindows(), hwnd)});
                 ASSERT_TRUE(dialog.Resident().CatalogueToDrive().ToggleGroup()) << "hid";
                 ASSERT_TRUE(dialog.Resident().CatalogueToDrive().ToggleGroup()) << "revealed";
             }},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(harness::ToUtf8(way.title));
            HWND hwnd = Create(harness::ToUtf8(way.title).c_str());
            Press(dialog, IDC_UPDATE);
            ASSERT_NO_FATAL_FAILURE(way.hideAndReveal(hwnd));
            const auto exempt = ParseHiddenWindowSection(
                store::SettingsFile::ReadSectionOf(commands::ProfilePath(), kRuleExemptionsSection));
            EXPECT_TRUE(std::any_of(exempt.begin(), exempt.end(), [&](const HiddenWindowRecord& record) {
                return record == CHiddenWindowJournal::Identify(hwnd);
            })) << commands::ProfileText();
        }
    });
}

TEST_F(RulesTest, AwayARefreshTouchesNoListAndWithoutRulesLooksAtNoWindow)
{
    helper.CreateMany(5, kClass, "steady ");
    Run([&](CQuellanDlg& dialog) {
        Press(dialog, IDC_UPDATE);
        dialog.ToggleShown();
        ASSERT_FALSE(::IsWindowVisible(dialog));
        HWND appeared = Create("appeared while away");
        const int listed = dialog.Resident().Catalogue().VisibleWindows().GetCount();
        harness::MessageLog visible(dialog.VisibleList(), "visible", RowChanges());
        harness::MessageLog hidden(dialog.HiddenList(), "hidden", RowChanges());
        dialog.Resident().Refresh();
        EXPECT_EQ(visible.Messages().size(), 0u) << visible.Describe();
        EXPECT_EQ(hidden.Messages().size(), 0u) << hidden.Describe();
        EXPECT_EQ(dialog.Resident().Catalogue().VisibleWindows().GetCount(), listed) << "the windows were enumerated";
        EXPECT_FALSE(Holds(dialog.Resident().Catalogue().VisibleWindows(), appeared));

        dialog.ToggleShown();
        EXPECT_GE(FindRow(dialog.VisibleList(), L"appeared while away"), 0) << "caught up as it showed";
    });
}

TEST_F(RulesTest, AwayTheRulesStillHideAndTheListsCatchUpAsItShows)
{
    WriteRule("away *");
    Run([&](CQuellanDlg& dialog) {
        Press(dialog, IDC_UPDATE);
        dialog.ToggleShown();
        // Nothing left over from the refresh before.
        harness::PumpMessages(0);
        HWND appeared = Create("away one");
        harness::MessageLog visible(dialog.VisibleList(), "visible", RowChanges());
        harness::MessageLog hidden(dialog.HiddenList(), "hidden", RowChanges());
        dialog.Resident().Refresh();
        EXPECT_TRUE(Holds(dialog.Resident().Catalogue().HiddenWindows(), appeared));
        // The icon is what shows the rules' work while the dialog is away.
        const std::wstring tip = TrayTip(dialog.Resident().Catalogue().HiddenWindows().GetSize());
        harness::PumpMessages(0);
        EXPECT_EQ(harness::ToUtf8(tip), harness::ToUtf8(dialog.Resident().IconTip()));
        EXPECT_TRUE(HiddenSoon(appeared));
        EXPECT_EQ(visible.Messages().size() + hidden.Messages().size(), 0u) << visible.Describe() << hidden.Describe();

        dialog.ToggleShown();
        EXPECT_GE(FindRow(dialog.HiddenList(), L"away one"), 0);
        EXPECT_LT(FindRow(dialog.VisibleList(), L"away one"), 0);
    });
}

}  // namespace

struct TimerCase {
    const char* what;
    bool rule;
    int toggles;  // presses of the own-window key
    bool running;
};

// Whether the refresh timer runs, read by taking it away: KillTimer says
// whether there was one.
class RefreshTimer : public RulesTest, public testing::WithParamInterface<TimerCase> {};

TEST_P(RefreshTimer, RunsWhileARefreshHasWork)
{
    if (GetParam().rule) WriteRule("timed *");
    Run([&](CQuellanDlg& dialog) {
        for (int toggle = 0; toggle < GetParam().toggles; ++toggle) dialog.ToggleShown();
        EXPECT_EQ(GetParam().running, ::KillTimer(dialog.Resident(), CQuellanResident::kRefreshTimerId) != FALSE);
    });
}

INSTANTIATE_TEST_SUITE_P(Rules, RefreshTimer,
                         testing::Values(TimerCase{"Shown", false, 0, true}, TimerCase{"AwayWithoutRules", false, 1, false},
                                         TimerCase{"ShownAgain", false, 2, true}, TimerCase{"AwayWithRules", true, 1, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RulesTest, ARuleAddedWhileAwayStartsTheRestingTimer)
{
    Run([&](CQuellanDlg& dialog) {
        dialog.ToggleShown();
        RuleCommand add;
        add.kind = RuleCommand::Add;
        add.target.kind = WindowTarget::Title;
        add.target.text = L"added away *";
        EXPECT_EQ(dialog.Resident().RunRuleCommand(add).exitCode, kExitDone);
        EXPECT_TRUE(::KillTimer(dialog.Resident(), CQuellanResident::kRefreshTimerId));
    });
}
