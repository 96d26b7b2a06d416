// The catalogue commands in the real main dialog, on real windows of another
// process: the lists, "Hide", "Reveal", "Update", the refresh timer and the
// answers to a command given with nothing selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/RowTexts.h"
#include "tests/commands_session.h"
#include "tests/support/HandleEntries.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Pixels.h"

namespace {

using commands::FindRow;
using commands::Press;
using commands::Row;
using commands::Rows;
using commands::Select;
using commands::SelectedRows;
using harness::Entries;
using harness::IndexOf;

// The class of the helper's windows as the lists show it in their Class column; it matches the
// name given to DialogTest.
constexpr wchar_t kClass[] = L"QuellanCommandsTest";

class CatalogueCommands : public commands::DialogTest {
protected:
    CatalogueCommands() : DialogTest("QuellanCommandsTest") {}

    // Selects the visible row titled `title` and presses "Hide".
    static void HideByTitle(CQuellanDlg& dialog, const wchar_t* title)
    {
        // An assertion failure here returns only from this helper; the calling test carries on.
        const int row = FindRow(dialog.VisibleList(), title);
        ASSERT_GE(row, 0) << "no visible row";
        Select(dialog.VisibleList(), {row});
        Press(dialog, IDC_HIDE);
    }

    static std::vector<std::wstring> Titles(const CListCtrl& list)
    {
        std::vector<std::wstring> titles;
        for (const Row& row : Rows(list)) titles.push_back(row.title);
        return titles;
    }
};

TEST_F(CatalogueCommands, ListsShowTheCatalogueAndListTheDialogFromTheSecondRefresh)
{
    HWND window = Create("listed");
    // Rows carry the decimal index of their window in VisibleWindows in the Pos column.
    Run([&](CQuellanDlg& dialog) {
        // The first refresh ran before the dialog was shown.
        EXPECT_EQ(IndexOf(dialog.Resident().Catalogue().VisibleWindows(), dialog), -1);
        const int row = FindRow(dialog.VisibleList(), L"listed");
        ASSERT_GE(row, 0);
        const int index = IndexOf(dialog.Resident().Catalogue().VisibleWindows(), window);
        EXPECT_EQ(Rows(dialog.VisibleList())[row], (Row{L"listed", kClass, std::to_wstring(index)}));
        EXPECT_EQ(dialog.VisibleList().GetItemCount(), dialog.Resident().Catalogue().VisibleWindows().GetCount());
        EXPECT_EQ(dialog.VisibleList().GetColumnWidth(2), 0) << "Pos is hidden";
        EXPECT_EQ(dialog.HiddenList().GetColumnWidth(2), 0);

        // From this refresh on, the dialog is among the catalogued windows, and a row titled
        // "Shortcut Key Setting" appears.
        Press(dialog, IDC_UPDATE);
        EXPECT_NE(IndexOf(dialog.Resident().Catalogue().VisibleWindows(), dialog), -1);
        EXPECT_GE(FindRow(dialog.VisibleList(), L"Shortcut Key Setting"), 0);
        const std::vector<Row> rows = Rows(dialog.VisibleList());
        ASSERT_EQ(rows.size(), static_cast<size_t>(dialog.Resident().Catalogue().VisibleWindows().GetCount()));
        // Each row must equal GetRowTexts for the entry at the same index, so after a refresh list
        // order is catalogue order.
        for (int i = 0; i < dialog.Resident().Catalogue().VisibleWindows().GetCount(); ++i) {
            RowTexts texts = GetRowTexts(dialog.Resident().Catalogue().VisibleWindows()[i], i);
            EXPECT_EQ(rows[i], (Row{texts.title.Str(), texts.className.Str(), texts.pos.Str()})) << "row " << i;
        }
    });
}

// Asks only for the caption (LVCF_TEXT), into a 64-character buffer.
std::wstring ColumnCaption(const CListCtrl& list, int column)
{
    wchar_t text[64] = {};
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT;
    info.pszText = text;
    info.cchTextMax = 64;
    list.SendMessage(LVM_GETCOLUMNW, column, reinterpret_cast<LPARAM>(&info));
    return text;
}

// One list's expected set-up. Only the visible list has saved widths; the hidden list shows 300,
// 200 and 30 as the test expects.
struct ListSetUp {
    int id;
    int widths[3];  // as set up, Pos hidden
    int posWidth;   // Pos shown again
};

TEST_F(CatalogueCommands, ListsAreSetUpWithSavedWidthsAndPosHidden)
{
    // Saved widths for the visible list only: 250, 150, 40.
    commands::WriteProfileText("[ListCtrls]\r\n1151=DAAAAAAAKPAAAAAAGJAAAAAAICAAAAAA\r\n");
    const ListSetUp lists[] = {{IDC_LIST_VISIBLE, {250, 150, 0}, 40}, {IDC_LIST_HIDDEN, {300, 200, 0}, 30}};
    Run([&](CQuellanDlg& dialog) {
        for (const ListSetUp& expected : lists) {
            SCOPED_TRACE(expected.id);
            CSkinListCtrl& list = expected.id == IDC_LIST_VISIBLE ? dialog.VisibleList() : dialog.HiddenList();
            EXPECT_EQ(list.SendMessage(LVM_GETBKCOLOR), static_cast<LRESULT>(RGB(255, 255, 255)));
            EXPECT_EQ(list.SendMessage(LVM_GETTEXTCOLOR), static_cast<LRESULT>(RGB(0, 0, 0)));
            EXPECT_EQ(list.SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE),
                      static_cast<LRESULT>(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP));
            ASSERT_EQ(list.m_nColumns, 3);
            const wchar_t* captions[] = {L"Title", L"Class", L"Pos"};
            for (int column = 0; column < 3; ++column) {
                EXPECT_EQ(ColumnCaption(list, column), captions[column]);
                EXPECT_EQ(list.GetColumnWidth(column), expected.widths[column]) << "column " << column;
            }
            EXPECT_NE(list.m_vertBar.GetSafeHwnd(), nullptr);
            EXPECT_NE(list.m_horzBar.GetSafeHwnd(), nullptr);
            EXPECT_FALSE(list.m_header.m_bResizeLocked);
            // Showing Pos again returns TRUE here because Pos was hidden, and its width comes back
            // as posWidth.
            EXPECT_EQ(list.SetColumnHidden(2, FALSE), TRUE) << "Pos was hidden";
            EXPECT_EQ(list.GetColumnWidth(2), expected.posWidth);
        }
    });
}

TEST_F(CatalogueCommands, HideMovesTheWindowToTheEndOfTheHiddenList)
{
    // Created first, so they stand behind the others and the list stays long.
    Create("stays");
    Create("stays too");
    // Hidden in this order, first gets Pos 0 and second gets Pos 1 at the end of the hidden list.
    HWND first = Create("first"), second = Create("second");
    Run([&](CQuellanDlg& dialog) {
        HideByTitle(dialog, L"first");
        EXPECT_FALSE(helper.Visible(first));
        const int row = FindRow(dialog.VisibleList(), L"second");
        ASSERT_GE(row, 0);
        Select(dialog.VisibleList(), {row});
        Press(dialog, IDC_HIDE);

        EXPECT_FALSE(helper.Visible(second));
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), (std::vector<HWND>{first, second}));
        EXPECT_EQ(Rows(dialog.HiddenList()),
                  (std::vector<Row>{{L"first", kClass, L"0"}, {L"second", kClass, L"1"}}));
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"first"), -1);
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"second"), -1);
        // The selected window left the list: nothing else is selected in its place.
        ASSERT_LT(row, dialog.VisibleList().GetItemCount());
        EXPECT_TRUE(SelectedRows(dialog.VisibleList()).empty());
    });
    // Checked after Run has returned, once the dialog has ended and its resident part has stopped.
    EXPECT_FALSE(helper.Visible(first)) << "hidden windows stay hidden when the dialog ends";
    EXPECT_FALSE(helper.Visible(second));
}

TEST_F(CatalogueCommands, RevealRemovesTheRowAndTheRowsBehindShowPosOneLower)
{
    HWND a = Create("a");
    Create("b");
    Create("c");
    Run([&](CQuellanDlg& dialog) {
        for (const wchar_t* title : {L"a", L"b", L"c"}) HideByTitle(dialog, title);
        ASSERT_EQ(Titles(dialog.HiddenList()), (std::vector<std::wstring>{L"a", L"b", L"c"}));
        Select(dialog.HiddenList(), {0});
        // Revealing Pos 0 moves b and c from Pos 1 and 2 to Pos 0 and 1.
        Press(dialog, IDC_REVEAL);

        EXPECT_TRUE(helper.Visible(a));
        EXPECT_EQ(Rows(dialog.HiddenList()), (std::vector<Row>{{L"b", kClass, L"0"}, {L"c", kClass, L"1"}}));
        EXPECT_GE(FindRow(dialog.VisibleList(), L"a"), 0);
        EXPECT_TRUE(SelectedRows(dialog.HiddenList()).empty()) << "the selected window left the list";
    });
}

TEST_F(CatalogueCommands, WindowShownByAnotherProgramIsInBothListsAndHiddenTwice)
{
    HWND window = Create("comes back");
    Run([&](CQuellanDlg& dialog) {
        HideByTitle(dialog, L"comes back");
        // Shown by the helper, not by the dialog: after the refresh the window is in the visible
        // list while its hidden row stays.
        helper.Show(window, SW_SHOWNOACTIVATE);
        Press(dialog, IDC_UPDATE);
        EXPECT_GE(FindRow(dialog.VisibleList(), L"comes back"), 0);
        EXPECT_EQ(Titles(dialog.HiddenList()), std::vector<std::wstring>{L"comes back"});

        // Hiding it again appends a second entry for the same handle, so the catalogue holds the
        // window twice.
        HideByTitle(dialog, L"comes back");
        EXPECT_FALSE(helper.Visible(window));
        EXPECT_EQ(Rows(dialog.HiddenList()),
                  (std::vector<Row>{{L"comes back", kClass, L"0"}, {L"comes back", kClass, L"1"}}));
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), (std::vector<HWND>{window, window}));
    });
}

TEST_F(CatalogueCommands, RefreshKeepsTheSelectionOnItsWindowOrSelectsNothingOnceItHasGone)
{
    Create("one");
    HWND two = Create("two");
    Create("three");
    Run([&](CQuellanDlg& dialog) {
        CListCtrl& visible = dialog.VisibleList();
        const int before = FindRow(visible, L"two");
        // The selection is kept by window, not by row index, across refreshes.
        Select(visible, {before});
        // A new window stands in front of the others and moves every row down.
        Create("newcomer");
        Press(dialog, IDC_UPDATE);
        const int after = FindRow(visible, L"two");
        EXPECT_NE(after, before) << "the rows did not move; the case proves nothing";
        EXPECT_EQ(SelectedRows(visible), std::vector<int>{after});

        helper.Destroy(two);
        Press(dialog, IDC_UPDATE);
        // Once its window is destroyed, the refresh selects nothing rather than the row that took
        // its place.
        EXPECT_TRUE(SelectedRows(visible).empty());

        HideByTitle(dialog, L"one");
        HideByTitle(dialog, L"three");
        Select(dialog.HiddenList(), {FindRow(dialog.HiddenList(), L"one")});
        Press(dialog, IDC_UPDATE);
        // The hidden list keeps its selection on its window across a refresh in the same way.
        EXPECT_EQ(SelectedRows(dialog.HiddenList()), std::vector<int>{FindRow(dialog.HiddenList(), L"one")});
        Select(dialog.HiddenList(), {FindRow(dialog.HiddenList(), L"three")});
        Press(dialog, IDC_REVEAL);
        EXPECT_EQ(Titles(dialog.HiddenList()), std::vector<std::wstring>{L"one"});
        EXPECT_TRUE(SelectedRows(dialog.HiddenList()).empty()) << "the revealed window left the list";
    });
}

TEST_F(CatalogueCommands, RefreshKeepsTheColumnSortAndTheFirstShownRow)
{
    // Sixty windows make the list long enough to scroll.
    helper.CreateMany(60, "QuellanCommandsTest", "many ");
    Run([&](CQuellanDlg& dialog) {
        CSkinListCtrl& visible = dialog.VisibleList();
        visible.SortByColumn(0, FALSE);
        // Sorted as the list sorts: sorting once more changes nothing.
        const auto descending = [&] {
            const std::vector<Row> rows = Rows(visible);
            visible.SortByColumn(0, FALSE);
            return Rows(visible) == rows;
        };
        ASSERT_TRUE(descending());
        // In report view the scroll amount is in pixels; 20 * 18 scrolls 360 pixels down.
        visible.SendMessage(LVM_SCROLL, 0, 20 * 18);
        const int top = static_cast<int>(visible.SendMessage(LVM_GETTOPINDEX));
        ASSERT_GT(top, 5) << "the list did not scroll";

        Create("late arrival");
        // The timer message is sent straight to the resident window with the refresh id, so the
        // refresh runs at once instead of waiting for the timer.
        dialog.Resident().SendMessage(WM_TIMER, CQuellanResident::kRefreshTimerId);
        EXPECT_TRUE(descending()) << "the refresh fell back to the system's order";
        EXPECT_EQ(visible.m_nSortColumn, 0);
        EXPECT_FALSE(visible.m_bAscending);
        EXPECT_EQ(visible.SendMessage(LVM_GETTOPINDEX), top);

        HideByTitle(dialog, L"late arrival");
        EXPECT_TRUE(descending());
        EXPECT_EQ(visible.SendMessage(LVM_GETTOPINDEX), top);
    });
}

TEST_F(CatalogueCommands, TimerOneRefreshesTheListsAndRuns)
{
    Run([&](CQuellanDlg& dialog) {
        Create("late");
        // An unrelated timer id sent to the dialog must leave the list untouched.
        dialog.SendMessage(WM_TIMER, 2);
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"late"), -1) << "another timer refreshes nothing";
        dialog.Resident().SendMessage(WM_TIMER, CQuellanResident::kRefreshTimerId);
        EXPECT_GE(FindRow(dialog.VisibleList(), L"late"), 0);
        // KillTimer succeeds only if this timer exists on the resident window, which proves the
        // refresh timer was running.
        EXPECT_TRUE(::KillTimer(dialog.Resident(), CQuellanResident::kRefreshTimerId)) << "the refresh timer was not running";
    });
}

// The colour at the right end of a row, where no text reaches.
COLORREF RowColour(CSkinListCtrl& list, int row)
{
    RECT bounds{};
    // The LVIR_BOUNDS code is also set in left, where LVM_GETITEMRECT reads it.
    bounds.left = LVIR_BOUNDS;
    list.GetItemRect(row, &bounds, LVIR_BOUNDS);
    // Samples the screen three pixels in from the row's right edge, at its vertical middle.
    return harness::ReadPixel(list, bounds.right - 3, (bounds.top + bounds.bottom) / 2, harness::PixelSource::Screen);
}

TEST_F(CatalogueCommands, RefreshedListIsPaintedWithItsSelection)
{
    Create("painted one");
    Create("painted two");
    Run([&](CQuellanDlg& dialog) {
        CSkinListCtrl& list = dialog.VisibleList();
        // Paints anything pending so the next pixel read shows a settled list.
        list.UpdateWindow();
        // Selected, but the change is kept off the screen: only a repaint shows it.
        Select(list, {0});
        ::ValidateRect(list, nullptr);
        // ValidateRect has marked the whole list as painted, so the new selection is not drawn yet
        // and the row still reads white.
        ASSERT_EQ(RowColour(list, 0), RGB(255, 255, 255));

        const std::wstring selectedTitle = Rows(list)[0].title;

        Press(dialog, IDC_UPDATE);
        list.UpdateWindow();
        EXPECT_TRUE(::GetWindowLongW(list, GWL_STYLE) & WS_VISIBLE);
        // The selection follows its window, which the dialog (listed from
        // this refresh on) may have moved down a row.
        const int selected = FindRow(list, selectedTitle.c_str());
        ASSERT_GE(selected, 0);
        // m_crSelBack is the list's selection background; the other row must stay white.
        EXPECT_EQ(RowColour(list, selected), list.m_crSelBack);
        EXPECT_EQ(RowColour(list, selected == 0 ? 1 : 0), RGB(255, 255, 255));
    });
}

struct TipCase {
    int command;
    const wchar_t* text;
};

TEST_F(CatalogueCommands, CommandWithNothingSelectedShowsATipAndChangesNothing)
{
    // Each command, given with nothing selected, must show this text and change nothing. The group
    // save refuses too, although a key is typed in the field.
    const TipCase cases[] = {
        {IDC_HIDE, L"Please select the item for the visible window."},
        {IDC_REVEAL, L"Please select the item for the hidden window."},
        {IDC_SAVE_GROUP_HOTKEY, L"Please select the item for the visible window."},
    };
    HWND hidden = Create("hidden before");
    Run([&](CQuellanDlg& dialog) {
        HideByTitle(dialog, L"hidden before");
        Select(dialog.VisibleList(), {});
        Select(dialog.HiddenList(), {});
        // This window is created after the last refresh, so any refresh during a case would change
        // the visible rows.
        Create("after the last refresh");
        // The low byte is the virtual key 'G' and the high byte the Ctrl modifier.
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('G', HOTKEYF_CONTROL));
        const std::vector<Row> visibleRows = Rows(dialog.VisibleList()), hiddenRows = Rows(dialog.HiddenList());
        // The hidden window's record and nothing else.
        const std::string settings = commands::ProfileText();

        for (const TipCase& c : cases) {
            SCOPED_TRACE(c.command);
            // Each case adds the hidden window to the group once, so three cases leave three
            // entries.
            dialog.Resident().CatalogueToDrive().AddToGroup(hidden);
            // The dialog is passed as the window to skip, so the watcher does not take the dialog
            // itself for the message box.
            const commands::SeenMessageBox box = commands::CloseMessageBoxOf(dialog, [&] { Press(dialog, c.command); });
            ASSERT_TRUE(box.found);
            EXPECT_EQ(box.caption, L"Tip");
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.owner, dialog.GetSafeHwnd());
            EXPECT_TRUE(box.informationIcon);
            EXPECT_EQ(box.buttons, std::vector<int>{IDOK});

            EXPECT_EQ(Rows(dialog.VisibleList()), visibleRows) << "no refresh";
            EXPECT_EQ(Rows(dialog.HiddenList()), hiddenRows);
            EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), std::vector<HWND>{hidden});
            EXPECT_FALSE(helper.Visible(hidden));
            EXPECT_EQ(commands::ProfileText(), settings) << "nothing stored";
        }
        // One addition a case, none taken away.
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().Group().windows), std::vector<HWND>(3, hidden))
            << "a refused group Save leaves the group as it was";
        EXPECT_EQ(dialog.Resident().Catalogue().Group().records.GetCount(), 0);
        // Nothing registered: the key is still free.
        EXPECT_TRUE(::RegisterHotKey(nullptr, 1, MOD_CONTROL, 'G'));
        ::UnregisterHotKey(nullptr, 1);
    });
}

// Under Wine a hide or show of another thread's window never waits anyway;
// on Windows it waits for that thread unless it is asked asynchronously.
// What is checked here holds on both: the commands return at once, and once
// the program answers again the lists show what became of its window.
TEST_F(CatalogueCommands, AProgramThatDoesNotAnswerNeverHoldsTheDialog)
{
    // Well under the stall, and under any wait for the program as well.
    constexpr DWORD kStallMs = 5000, kBoundMs = 800;
    // Before each timed command the helper is told to stall for kStallMs; the command itself must
    // return within kBoundMs.
    HWND window = Create("stops answering");
    Run([&](CQuellanDlg& dialog) {
        const auto timed = [&](const std::function<void()>& command) {
            helper.Command("stall " + std::to_string(kStallMs));
            const DWORD start = ::GetTickCount();
            command();
            // Unsigned subtraction gives the right elapsed time even if the tick count wraps.
            return ::GetTickCount() - start;
        };
        EXPECT_LT(timed([&] { HideByTitle(dialog, L"stops answering"); }), kBoundMs);
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), std::vector<HWND>{window});
        // The lists show what was asked while the program has not done it yet.
        EXPECT_TRUE(::IsWindowVisible(window)) << "the program stalls: it has not hidden its window yet";
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"stops answering"), -1);
        EXPECT_GE(FindRow(dialog.HiddenList(), L"stops answering"), 0);
        helper.Command("ping");  // answered once the stall is over
        // The refresh runs after the helper has answered the ping, so the helper has acted on the
        // hide by then.
        Press(dialog, IDC_UPDATE);
        EXPECT_FALSE(helper.Visible(window));
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"stops answering"), -1);

        EXPECT_LT(timed([&] {
                      Select(dialog.HiddenList(), {FindRow(dialog.HiddenList(), L"stops answering")});
                      Press(dialog, IDC_REVEAL);
                  }),
                  kBoundMs);
        EXPECT_EQ(dialog.HiddenList().GetItemCount(), 0);
        EXPECT_FALSE(::IsWindowVisible(window)) << "the program stalls: it has not shown its window yet";
        // A revealed window is put in row 0 of the visible list before its program has shown it.
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"stops answering"), 0) << "a revealed window comes first";
        helper.Command("ping");
        Press(dialog, IDC_UPDATE);
        EXPECT_TRUE(helper.Visible(window));
        EXPECT_GE(FindRow(dialog.VisibleList(), L"stops answering"), 0);
    });
}

TEST_F(CatalogueCommands, HideWalksTheSelectedRowsAndStopsAtAPosNamingNoEntry)
{
    HWND a = Create("walk a"), b = Create("walk b"), c = Create("walk c"), d = Create("walk d");
    Run([&](CQuellanDlg& dialog) {
        CSkinListCtrl& list = dialog.VisibleList();
        // The template's list allows only one selected row; the walk needs several.
        commands::AllowMultipleSelection(list);
        std::vector<std::pair<int, HWND>> rows;
        for (auto [title, window] : {std::pair{L"walk a", a}, {L"walk b", b}, {L"walk c", c}, {L"walk d", d}})
            rows.push_back({FindRow(list, title), window});
        // Sorted by row index, so the selected rows are in list order.
        std::sort(rows.begin(), rows.end());
        ASSERT_GE(rows[0].first, 0);
        Select(list, {rows[0].first, rows[1].first, rows[2].first, rows[3].first});
        ASSERT_EQ(SelectedRows(list).size(), 4u);
        // Column 2 is Pos. 99999 names no catalogue entry, so the walk hides the first two windows
        // and stops at the third, leaving the third and fourth shown.
        list.SetItemText(rows[2].first, 2, L"99999");
        Press(dialog, IDC_HIDE);

        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), (std::vector<HWND>{rows[0].second, rows[1].second}));
        EXPECT_FALSE(helper.Visible(rows[0].second));
        EXPECT_FALSE(helper.Visible(rows[1].second));
        EXPECT_TRUE(helper.Visible(rows[2].second));
        EXPECT_TRUE(helper.Visible(rows[3].second)) << "the walk stopped";
        EXPECT_EQ(dialog.HiddenList().GetItemCount(), 2) << "the lists were refreshed";
    });
}

TEST_F(CatalogueCommands, RevealWalkReadsEveryPosAgainstTheHiddenListAsItStood)
{
    const char* titles[] = {"r0", "r1", "r2", "r3"};
    HWND windows[4];
    for (int i = 0; i < 4; ++i) windows[i] = Create(titles[i]);
    // Both sort orders are tried, so the selected rows are walked in opposite orders.
    for (BOOL ascending : {TRUE, FALSE}) {
        SCOPED_TRACE(ascending ? "rows in Pos order" : "rows in reverse Pos order");
        // The previous pass left r0 and r2 hidden, and hidden windows stay hidden after the dialog
        // ends, so every window is shown again first.
        for (HWND w : windows) helper.Show(w, SW_SHOWNOACTIVATE);
        Run([&](CQuellanDlg& dialog) {
            for (const wchar_t* title : {L"r0", L"r1", L"r2", L"r3"}) HideByTitle(dialog, title);
            CSkinListCtrl& list = dialog.HiddenList();
            commands::AllowMultipleSelection(list);
            list.SortByColumn(0, ascending);
            // Revealing r1 first must not shift r3's Pos onto another entry: each Pos is read
            // against the hidden list as it stood before the walk.
            Select(list, {FindRow(list, L"r1"), FindRow(list, L"r3")});
            ASSERT_EQ(SelectedRows(list).size(), 2u);
            Press(dialog, IDC_REVEAL);

            EXPECT_TRUE(helper.Visible(windows[1]));
            EXPECT_TRUE(helper.Visible(windows[3]));
            EXPECT_FALSE(helper.Visible(windows[0]));
            EXPECT_FALSE(helper.Visible(windows[2]));
            EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), (std::vector<HWND>{windows[0], windows[2]}));
            // The list stays sorted as the user sorted it.
            const std::vector<Row> inPosOrder{{L"r0", kClass, L"0"}, {L"r2", kClass, L"1"}};
            EXPECT_EQ(Rows(list), ascending ? inPosOrder : std::vector<Row>(inPosOrder.rbegin(), inPosOrder.rend()));
        });
    }
}

}  // namespace
