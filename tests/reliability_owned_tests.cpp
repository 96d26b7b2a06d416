// Windows owned by a hidden window (a Find box, a palette, a message box of
// that box) are hidden, recorded and shown again with it, through the list,
// the group key and a new run; only the owner has a row of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/reliability_fixture.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace reliability {
namespace {

using commands::ProfileText;
using commands::WriteProfileText;
using Titles = std::vector<std::wstring>;
using Owned = std::vector<store::OwnedWindowRecord>;

class OwnedWindowsKept : public DialogRun {
protected:
    void SetUp() override
    {
        DialogRun::SetUp();
        owner = Create("editor");
        palette = helper.CreateOwned(owner, "palette");
        find = helper.CreateOwned(owner, "find box");
        nested = helper.CreateOwned(find, "message of the find box");
        bystander = Create("bystander");
        before = ZOrderOf(Family());
        ASSERT_EQ(before.size(), 4u);
    }

    // The helper makes owned windows of a class of their own.
    HiddenWindowRecord OwnedRecordOf(HWND window)
    {
        HiddenWindowRecord record = RecordOf(window);
        record.className = L"QuellanTestOwned";
        return record;
    }
    std::vector<HWND> Family() const { return {owner, palette, find, nested}; }
    bool AllShown(bool shown)
    {
        for (HWND window : Family())
            if (helper.Visible(window) != shown)
                return false;
        return true;
    }
    bool WaitAll(bool shown)
    {
        return harness::WaitFor([&] { return AllShown(shown); }, 5000);
    }
    Owned OwnedRecordsNow()
    {
        const std::uint32_t handle = RecordOf(owner).handle;
        Owned owned;
        // Topmost first, as the desktop had them.
        for (HWND window : before)
            if (window != owner)
                owned.push_back({OwnedRecordOf(window), handle});
        return owned;
    }
    static bool Listed(CQuellanDlg& dialog, const wchar_t* title)
    {
        return commands::FindRow(dialog.VisibleList(), title) >= 0;
    }

    HWND owner = nullptr, palette = nullptr, find = nullptr, nested = nullptr, bystander = nullptr;
    std::vector<HWND> before;
};

// While the owner is shown the owned windows have rows of their own, as any
// window; hidden, the owner's row stands for them, and a new run finds them
// with it again and brings them back above it in the order they had.
TEST_F(OwnedWindowsKept, GoWithTheirOwnerIntoTheHiddenListAndComeBackInTheirOrderInANewRun)
{
    Run([&](CQuellanDlg& dialog) {
        EXPECT_TRUE(Listed(dialog, L"find box"));
        HideByTitle(dialog, L"editor");
        EXPECT_TRUE(WaitAll(false)) << "an owned window was left on the desktop";
        EXPECT_TRUE(helper.Visible(bystander));
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"editor"});
        commands::Press(dialog, IDC_UPDATE);
        EXPECT_FALSE(Listed(dialog, L"find box"));
        EXPECT_FALSE(Listed(dialog, L"palette"));
        EXPECT_EQ(Recorded(), std::vector<HiddenWindowRecord>{RecordOf(owner)});
        EXPECT_EQ(OwnedRecordsIn(ProfileText()), OwnedRecordsNow());
    });
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"editor"});
        RevealByTitle(dialog, L"editor");
        EXPECT_TRUE(WaitAll(true)) << "an owned window stayed hidden";
        EXPECT_TRUE(harness::WaitFor([&] { return ZOrderOf(Family()) == before; }, 5000)) << "not in their order";
        EXPECT_TRUE(HiddenTitles(dialog).empty());
        EXPECT_TRUE(Recorded().empty());
        EXPECT_TRUE(OwnedRecordsIn(ProfileText()).empty()) << "revealed, so forgotten";
    });
}

// Chosen together, the owner and what it owns make one row, whichever of
// them comes first in the list; an owned window chosen alone takes only
// what it owns itself.
TEST_F(OwnedWindowsKept, AnOwnedWindowChosenWithItsOwnerHasNoRowAndOneChosenAloneTakesItsOwn)
{
    Run([&](CQuellanDlg& dialog) {
        HideByTitle(dialog, L"find box");
        EXPECT_TRUE(harness::WaitFor([&] { return !helper.Visible(find) && !helper.Visible(nested); }, 5000));
        EXPECT_TRUE(helper.Visible(owner) && helper.Visible(palette));
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"find box"});
        RevealByTitle(dialog, L"find box");
        EXPECT_TRUE(WaitAll(true));

        commands::Press(dialog, IDC_UPDATE);
        commands::Select(dialog.VisibleList(), {commands::FindRow(dialog.VisibleList(), L"palette"),
                                                commands::FindRow(dialog.VisibleList(), L"editor")});
        commands::Press(dialog, IDC_HIDE);
        EXPECT_TRUE(WaitAll(false));
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"editor"});
        EXPECT_EQ(Recorded().size(), 1u);
        EXPECT_EQ(OwnedRecordsIn(ProfileText()).size(), 3u);
    });
}

TEST_F(OwnedWindowsKept, TheGroupKeyTakesThemWithItsWindowAndBringsThemBack)
{
    Run([&](CQuellanDlg& dialog) {
        dialog.Resident().CatalogueToDrive().AddToGroup(owner);
        dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, 0);
        EXPECT_TRUE(WaitAll(false));
        EXPECT_EQ(OwnedRecordsIn(ProfileText()), OwnedRecordsNow());
        dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, 0);
        EXPECT_TRUE(WaitAll(true));
        EXPECT_TRUE(harness::WaitFor([&] { return ZOrderOf(Family()) == before; }, 5000));
        EXPECT_TRUE(OwnedRecordsIn(ProfileText()).empty());
    });
}

// No window lost: one recorded with an owner that is shown again (by its own
// program, say) is listed on its own by the next run.
TEST_F(OwnedWindowsKept, OneWhoseOwnerIsNoLongerHiddenIsListedOnItsOwn)
{
    helper.Show(find, SW_HIDE);
    WriteProfileText(SectionText({}) + "Owned1=" +
                     harness::ToUtf8(store::FormatOwnedWindowRecord({OwnedRecordOf(find), RecordOf(owner).handle})) + "\r\n");
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(HiddenTitles(dialog), Titles{L"find box"});
        RevealByTitle(dialog, L"find box");
        EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(find); }, 5000));
    });
}

}  // namespace
}  // namespace reliability
