// The lists' refresh in the real main dialog, on real windows of another
// process: after any refresh both lists hold row for row what a full rebuild
// gives (the list's sort applied, the selection kept by window) and show what
// a whole repaint draws, however the windows changed in between; a refresh
// that finds nothing changed leaves the lists alone, and one changed window
// changes only the rows concerned.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "catalogue/RowTexts.h"
#include "dialog/RowPos.h"
#include "tests/commands_session.h"
#include "tests/list_fixture.h"
#include "tests/support/MessageLog.h"
#include "tests/support/Pixels.h"
#include "tests/support/Utf8.h"

namespace {

using commands::Press;

// Rows as "title | class | pos", so a failure shows them.
std::vector<std::string> Rows(const CListCtrl& list)
{
    std::vector<std::string> rows;
    for (const commands::Row& row : commands::Rows(list))
        rows.push_back(harness::ToUtf8(row.title) + " | " + harness::ToUtf8(row.className) + " | " +
                       harness::ToUtf8(row.pos));
    return rows;
}
using commands::SelectedRows;

constexpr char kClass[] = "QuellanRefreshTest";

// The windows of a list's selected rows, by the array its Pos texts index.
std::set<HWND> SelectedWindows(const CListCtrl& list, const CHandleArray& windows)
{
    std::set<HWND> selected;
    for (const int row : SelectedRows(list))
        if (windows.IsIndex(RowPos(list, row))) selected.insert(windows[RowPos(list, row)]);
    return selected;
}

// A list built whole, as a refresh of old did: every entry's row appended in
// entry order, then sorted as the dialog's list is sorted.
class Rebuilt {
public:
    Rebuilt()
    {
        m_window.SetUpLikeDialog();
        // Out of the way of the dialog, and not a window the lists list.
        ::ShowWindow(m_window.Host(), SW_HIDE);
    }

    std::vector<std::string> RowsFor(const CHandleArray& windows, const CSkinListCtrl& shown)
    {
        CSkinListCtrl& list = m_window.list();
        list.ClearRows();
        for (int i = 0; i < windows.GetCount(); ++i) {
            const RowTexts texts = GetRowTexts(windows[i], i);
            list.AppendRow(texts.title.GetString(), texts.className.GetString(), texts.pos.GetString());
        }
        if (shown.m_nSortColumn >= 0) list.SortByColumn(shown.m_nSortColumn, shown.m_bAscending);
        return Rows(list);
    }

private:
    listtest::ListWindow m_window;
};

// The rows whose window is one of `windows`.
std::vector<int> RowsOf(const CListCtrl& list, const CHandleArray& entries, const std::set<HWND>& windows)
{
    std::vector<int> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (entries.IsIndex(RowPos(list, row)) && windows.count(entries[RowPos(list, row)])) rows.push_back(row);
    return rows;
}

class RefreshTest : public commands::DialogTest {
protected:
    RefreshTest() : DialogTest(kClass) {}
};

// Random changes of the helper's windows, and of the dialog's lists, between refreshes.
class Churn {
public:
    Churn(harness::HelperProcess& helper, CQuellanDlg& dialog, unsigned seed)
        : m_helper(helper), m_dialog(dialog), m_random(seed)
    {
    }

    void CreateSome(int count)
    {
        for (int i = 0; i < count; ++i) Create();
    }

    // One to four changes of the windows; now and then a column sort or a
    // hide or reveal through the dialog (which refresh the lists themselves).
    void Step()
    {
        for (int n = Pick(4) + 1; n > 0; --n) ChangeAWindow();
        if (Pick(6) == 0) Sort(Pick(2) ? m_dialog.VisibleList() : m_dialog.HiddenList());
        SelectSome(m_dialog.VisibleList());
        SelectSome(m_dialog.HiddenList());
    }

    // Hide or Reveal of the first selected helper window's row, when there is one.
    int PickCommand()
    {
        const int pick = Pick(8);
        if (pick == 0 && HasHelperRowSelected(m_dialog.VisibleList(), m_dialog.Resident().Catalogue().VisibleWindows()))
            return IDC_HIDE;
        if (pick == 1 && !SelectedRows(m_dialog.HiddenList()).empty()) return IDC_REVEAL;
        return IDC_UPDATE;
    }

private:
    int Pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_random); }

    std::string Title()
    {
        // Few titles, so that rows tie in a sorted column; some numeric.
        static const char* const kTitles[] = {"alpha", "beta", "", "Zeta", "10", "9", "gamma delta", "alpha"};
        const std::string title = kTitles[Pick(8)];
        return Pick(2) ? title : title + " " + std::to_string(m_next++);
    }

    void Create()
    {
        m_windows.push_back(m_helper.Create(kClass, Title(), Pick(5) != 0));
    }

    HWND AnyWindow() { return m_windows[static_cast<size_t>(Pick(static_cast<int>(m_windows.size())))]; }

    void ChangeAWindow()
    {
        const int what = m_windows.size() < 5 ? 0 : Pick(6);
        if (what == 0) return Create();
        HWND window = AnyWindow();
        if (what == 1) {
            m_helper.Destroy(window);
            std::erase(m_windows, window);
        } else if (what == 2) {
            m_helper.SetTitle(window, Title());
        } else if (what == 5) {
            // To the front: the window's entry moves in the system's order.
            m_helper.Command("activate " + harness::HandleText(window));
        } else {
            m_helper.Show(window, what == 3 ? SW_HIDE : SW_SHOWNOACTIVATE);
        }
    }

    void Sort(CSkinListCtrl& list) { list.SortByColumn(Pick(3), Pick(2)); }

    void SelectSome(CListCtrl& list)
    {
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int n = Pick(3); n > 0 && list.GetItemCount() > 0; --n)
            list.SetItemState(Pick(list.GetItemCount()), LVIS_SELECTED, LVIS_SELECTED);
    }

    // Hide acts on the selected rows: never on a window other than the helper's.
    bool HasHelperRowSelected(CListCtrl& list, const CHandleArray& windows)
    {
        const std::vector<int> rows = SelectedRows(list);
        for (const int row : rows)
            if (std::find(m_windows.begin(), m_windows.end(), windows[RowPos(list, row)]) == m_windows.end()) {
                list.SetItemState(-1, 0, LVIS_SELECTED);
                return false;
            }
        return !rows.empty();
    }

    harness::HelperProcess& m_helper;
    CQuellanDlg& m_dialog;
    std::mt19937 m_random;
    std::vector<HWND> m_windows;
    int m_next = 0;
};

void ExpectRebuilt(Rebuilt& rebuilt, CSkinListCtrl& list, const CHandleArray& windows, const std::set<HWND>& selected,
                   const char* which)
{
    SCOPED_TRACE(which);
    EXPECT_EQ(Rows(list), rebuilt.RowsFor(windows, list))
        << "sorted by " << list.m_nSortColumn << (list.m_bAscending ? " ascending" : " descending");
    EXPECT_EQ(SelectedRows(list), RowsOf(list, windows, selected)) << "the selection follows its windows";
}

// A window's whole area as its surface holds it, frame and scroll bars included.
harness::Capture WholeWindow(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    struct WindowDc {
        HWND window;
        HDC dc = ::GetWindowDC(window);
        ~WindowDc() { ::ReleaseDC(window, dc); }
    } dc{window};
    return harness::CaptureDC(dc.dc, rect.right - rect.left, rect.bottom - rect.top);
}

// What the refresh left on the screen, the list's own scroll bars and the
// skinned ones included, is what a whole repaint draws. The skinned bars
// overlap each other by a corner: that part is whichever painted last.
void ExpectDrawnWhole(CSkinListCtrl& list, const char* which)
{
    SCOPED_TRACE(which);
    const HWND parts[] = {list.m_hWnd, list.m_vertBar.m_hWnd, list.m_horzBar.m_hWnd};
    const char* const names[] = {"list", "vertical bar", "horizontal bar"};
    RECT vert{}, horz{};
    ::GetWindowRect(parts[1], &vert);
    ::GetWindowRect(parts[2], &horz);
    const int below = std::max<int>(0, vert.bottom - horz.top), beside = std::max<int>(0, horz.right - vert.left);
    const auto own = [&](size_t part) {
        const harness::Capture whole = WholeWindow(parts[part]);
        return whole.Part(0, 0, whole.Width() - (part == 2 ? beside : 0), whole.Height() - (part == 1 ? below : 0));
    };
    std::vector<harness::Capture> left;
    for (size_t i = 0; i < std::size(parts); ++i) {
        ::UpdateWindow(parts[i]);
        left.push_back(own(i));
    }
    for (HWND part : parts) ::RedrawWindow(part, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    for (size_t i = 0; i < std::size(parts); ++i) {
        std::string first;
        EXPECT_EQ(harness::CountDifferences(left[i], own(i), &first), 0) << names[i] << ": " << first;
    }
}

class RefreshChurn : public RefreshTest, public testing::WithParamInterface<unsigned> {};

TEST_P(RefreshChurn, AfterEveryRefreshTheListsHoldAndShowWhatAFullRebuildGives)
{
    constexpr int kRounds = 60;
    const unsigned seed = GetParam();
    Run([&](CQuellanDlg& dialog) {
        Rebuilt rebuilt;
        commands::AllowMultipleSelection(dialog.VisibleList());
        commands::AllowMultipleSelection(dialog.HiddenList());
        Churn churn(helper, dialog, seed);
        churn.CreateSome(22);
        Press(dialog, IDC_UPDATE);
        for (int round = 0; round < kRounds && !HasFailure(); ++round) {
            SCOPED_TRACE("round " + std::to_string(round) + " of seed " + std::to_string(seed));
            churn.Step();
            // Picking a command may drop a selection it must not act on.
            const int command = churn.PickCommand();
            const std::set<HWND> visible = SelectedWindows(dialog.VisibleList(), dialog.Resident().Catalogue().VisibleWindows());
            const std::set<HWND> hidden = SelectedWindows(dialog.HiddenList(), dialog.Resident().Catalogue().HiddenWindows());
            Press(dialog, command);
            ExpectRebuilt(rebuilt, dialog.VisibleList(), dialog.Resident().Catalogue().VisibleWindows(), visible, "visible list");
            ExpectRebuilt(rebuilt, dialog.HiddenList(), dialog.Resident().Catalogue().HiddenWindows(), hidden, "hidden list");
            ExpectDrawnWhole(dialog.VisibleList(), "visible list");
            ExpectDrawnWhole(dialog.HiddenList(), "hidden list");
        }
    });
    helper.DestroyAll();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RefreshChurn, testing::Values(20240611u, 7u, 99991u));

// Messages that change or repaint a list's rows.
harness::MessageFilter RowChanges()
{
    return harness::MessageFilter::Only({LVM_INSERTITEMW, LVM_DELETEITEM, LVM_DELETEALLITEMS, LVM_SETITEMW,
                                         LVM_SETITEMTEXTW, LVM_SORTITEMS, WM_SETREDRAW, WM_PAINT});
}

TEST_F(RefreshTest, ARefreshThatFindsNothingChangedLeavesBothListsAlone)
{
    helper.CreateMany(30, kClass, "steady ");
    Run([&](CQuellanDlg& dialog) {
        // From this refresh on the dialog is listed too.
        Press(dialog, IDC_UPDATE);
        dialog.UpdateWindow();
        dialog.VisibleList().UpdateWindow();
        harness::MessageLog visible(dialog.VisibleList(), "visible", RowChanges());
        harness::MessageLog hidden(dialog.HiddenList(), "hidden", RowChanges());
        Press(dialog, IDC_UPDATE);
        dialog.VisibleList().UpdateWindow();
        dialog.HiddenList().UpdateWindow();
        EXPECT_EQ(visible.Messages().size(), 0u) << visible.Describe();
        EXPECT_EQ(hidden.Messages().size(), 0u) << hidden.Describe();
    });
}

TEST_F(RefreshTest, OneChangedWindowChangesOnlyItsRowsAndPaintsOnce)
{
    helper.CreateMany(30, kClass, "row ");
    HWND retitled = helper.Create(kClass, "before");
    Run([&](CQuellanDlg& dialog) {
        CSkinListCtrl& list = dialog.VisibleList();
        Press(dialog, IDC_UPDATE);
        list.UpdateWindow();
        const auto refresh = [&](const std::function<void()>& change) {
            change();
            auto log = std::make_unique<harness::MessageLog>(list, "visible", RowChanges());
            Press(dialog, IDC_UPDATE);
            list.UpdateWindow();
            return log;
        };
        const auto retitle = refresh([&] { helper.SetTitle(retitled, "after"); });
        EXPECT_EQ(retitle->Count(LVM_SETITEMTEXTW), 1u) << retitle->Describe();
        EXPECT_EQ(retitle->Count(LVM_INSERTITEMW) + retitle->Count(LVM_DELETEITEM), 0u);
        EXPECT_LE(retitle->Count(WM_PAINT), 1u);

        HWND added = nullptr;
        const auto add = refresh([&] { added = helper.Create(kClass, "added"); });
        EXPECT_EQ(add->Count(LVM_INSERTITEMW), 1u) << add->Describe();
        EXPECT_EQ(add->Count(LVM_DELETEITEM) + add->Count(LVM_DELETEALLITEMS), 0u);
        EXPECT_LE(add->Count(WM_PAINT), 1u);

        const auto close = refresh([&] { helper.Destroy(added); });
        EXPECT_EQ(close->Count(LVM_DELETEITEM), 1u) << close->Describe();
        EXPECT_EQ(close->Count(LVM_INSERTITEMW) + close->Count(LVM_DELETEALLITEMS), 0u);
        EXPECT_LE(close->Count(WM_PAINT), 1u);
        EXPECT_EQ(commands::FindRow(list, L"after") >= 0 && commands::FindRow(list, L"added") < 0, true);
    });
}

}  // namespace
