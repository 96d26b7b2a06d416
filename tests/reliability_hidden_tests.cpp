// No lost windows: every window the program hides is recorded in the
// settings file and forgotten when revealed, and a new run lists again the
// recorded windows that are still the same window and still hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reliability_fixture.h"
#include "tests/support/HandleEntries.h"

namespace reliability {
namespace {

using commands::ProfileText;
using commands::WriteProfileText;
using harness::Entries;
using Records = std::vector<HiddenWindowRecord>;
using Titles = std::vector<std::wstring>;

// Each test starts with no settings file and hides its helper windows through the real dialog.
class HiddenWindowsKept : public DialogRun {};

TEST_F(HiddenWindowsKept, AHiddenWindowIsRecordedUntilRevealedAndANewRunListsIt)
{
    // Both windows start shown, so each can be hidden through the visible list.
    HWND kept = Create("kept hidden"), back = Create("revealed again");
    Run([&](CQuellanDlg& dialog) {
        HideByTitle(dialog, L"kept hidden");
        EXPECT_EQ(Recorded(), Records{RecordOf(kept)});
        HideByTitle(dialog, L"revealed again");
        EXPECT_EQ(Recorded(), (Records{RecordOf(kept), RecordOf(back)}));
        RevealByTitle(dialog, L"revealed again");
        EXPECT_EQ(Recorded(), Records{RecordOf(kept)});
    });
    // The file is captured after the first run has ended, to prove that the second start writes
    // nothing.
    const std::string settings = ProfileText();
    EXPECT_EQ(settings.find("kept hidden"), std::string::npos) << "no titles in the file";

    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(ProfileText(), settings) << "nothing written at start";
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"kept hidden"});
        // The catalogue holds the very handle from the first run, not merely a row with its title.
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), std::vector<HWND>{kept});
        RevealByTitle(dialog, L"kept hidden");
        EXPECT_TRUE(helper.Visible(kept));
        EXPECT_TRUE(HiddenTitles(dialog).empty());
    });
    EXPECT_FALSE(HasKey(ProfileText(), "HiddenWindows", "Window1")) << "the section goes with its last record";
}

struct Stale {
    const char* what;
    HiddenWindowRecord record;
};

TEST_F(HiddenWindowsKept, OnlyTheSameWindowStillHiddenIsListedAgainAndTheRestIsDroppedAtTheNextWrite)
{
    // All four are created hidden, as windows a prior run would have left behind.
    HWND same = Create("same window", false), shown = Create("shown again", false);
    HWND closed = Create("closed meanwhile", false), changed = Create("changed", false);
    // Each variant below copies this record but differs in pid, start time or class. None of them
    // may match the window `changed`.
    const HiddenWindowRecord real = RecordOf(changed);
    Records records{RecordOf(same), RecordOf(shown), RecordOf(closed)};
    {
        // The window goes with its process at the end of this scope, leaving a record of no
        // window.
        harness::HelperProcess ended;
        HWND gone = ended.Create(kClass, "of an ended process", false);
        records.push_back(RecordOf(gone, ended));
        ended.Quit();
    }
    HiddenWindowRecord otherPid = real, otherStart = real, otherClass = real;
    otherPid.processId += 4;
    otherStart.processStart += 1;
    otherClass.className = L"SomeOtherClass";
    for (const HiddenWindowRecord& r : {otherPid, otherStart, otherClass})
        records.push_back(r);
    // Shown again, it no longer matches "still hidden". Destroyed, it no longer exists.
    helper.Show(shown, SW_SHOWNOACTIVATE);
    helper.Destroy(closed);
    WriteProfileText(SectionText(records));

    HWND fresh = Create("hidden now");
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"same window"});
        HideByTitle(dialog, L"hidden now");
        // The hide rewrites the section, keeping only the record that matched and the new one.
        EXPECT_EQ(Recorded(), (Records{RecordOf(same), RecordOf(fresh)}));
    });
}

TEST_F(HiddenWindowsKept, WindowsThatAnotherRunningInstanceRecordsStayRecorded)
{
    HWND own = Create("own"), others = Create("the other instance's", false);
    Run([&](CQuellanDlg& dialog) {
        // Recorded by another instance after this one started.
        WriteProfileText(SectionText({RecordOf(others)}));
        HideByTitle(dialog, L"own");
        EXPECT_EQ(Recorded(), (Records{RecordOf(own), RecordOf(others)}));
        RevealByTitle(dialog, L"own");
        EXPECT_EQ(Recorded(), Records{RecordOf(others)});
        // Once shown, the other instance's window no longer counts as hidden, so the next write
        // drops its record.
        helper.Show(others, SW_SHOWNOACTIVATE);  // the other instance reveals it
        HideByTitle(dialog, L"own");
        EXPECT_EQ(Recorded(), Records{RecordOf(own)});
    });
}

TEST_F(HiddenWindowsKept, AHiddenWindowThatClosesIsRevealedAsNothingAndItsRecordDropped)
{
    HWND closes = Create("closes while hidden"), stays = Create("stays hidden");
    Run([&](CQuellanDlg& dialog) {
        HideByTitle(dialog, L"closes while hidden");
        HideByTitle(dialog, L"stays hidden");
        helper.Destroy(closes);
        // The refresh finds the handle gone but keeps its row. The row's texts are empty and its
        // last column reads "0".
        commands::Press(dialog, IDC_UPDATE);
        // Its row stays, with empty texts, until it is revealed.
        ASSERT_EQ(dialog.HiddenList().GetItemCount(), 2);
        EXPECT_EQ(commands::Rows(dialog.HiddenList())[0], (commands::Row{L"", L"", L"0"}));
        commands::Select(dialog.HiddenList(), {0});
        commands::Press(dialog, IDC_REVEAL);
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"stays hidden"});
        EXPECT_FALSE(helper.Visible(stays));
        EXPECT_EQ(Recorded(), Records{RecordOf(stays)});
    });
}

TEST_F(HiddenWindowsKept, TheGroupHotKeyRecordsWhatItHidesAndForgetsWhatItRevealsTogether)
{
    HWND a = Create("group a"), b = Create("group b");
    Run([&](CQuellanDlg& dialog) {
        dialog.Resident().CatalogueToDrive().AddToGroup(a);
        dialog.Resident().CatalogueToDrive().AddToGroup(b);
        // The hot key is sent directly to the resident window. The first press hides the group,
        // and the second brings both back and clears both records.
        dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, 0);
        EXPECT_EQ(Recorded(), (Records{RecordOf(a), RecordOf(b)}));
        dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, 0);
        EXPECT_TRUE(Recorded().empty());
    });
}

}  // namespace
}  // namespace reliability
