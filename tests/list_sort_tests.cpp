// Sorting the skinned list: the comparison of two rows as one table of
// cases, and column clicks on a real list that sort it and reverse it.
#include "tests/list_fixture.h"
#include "tests/support/MessageSequence.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using harness::Any;
using listtest::ListWindow;
using listtest::Pump;

// A row as the list keeps it, for comparing without a window.
class Row {
public:
    explicit Row(const wchar_t* text) : m_texts{const_cast<wchar_t*>(text)}, m_data{m_texts, 1} {}
    LPARAM Param() { return reinterpret_cast<LPARAM>(&m_data); }

private:
    wchar_t* m_texts[1];
    RowData m_data;
};

int Compare(const wchar_t* a, const wchar_t* b, BOOL ascending)
{
    CSkinListCtrl list;
    list.m_nSortColumn = 0;
    list.m_bAscending = ascending;
    Row first(a), second(b);
    return CSkinListCtrl::CompareRows(first.Param(), second.Param(), reinterpret_cast<LPARAM>(&list));
}

int Sign(int value) { return (value > 0) - (value < 0); }

struct SortCase {
    const char* what;
    const wchar_t* first;
    const wchar_t* second;
    int ascending;  // sign of the ascending result
};

const SortCase kSortCases[] = {
    {"numbers, not texts", L"10", L"9", 1},
    {"numbers: 9 before 100", L"9", L"100", -1},
    {"numbers: 10 before 100", L"10", L"100", -1},
    {"fractions", L"1.25", L"1.5", -1},
    {"equal numbers", L"1.5", L"1.50", 0},
    {"a second point makes a text", L"1.2.3", L"1.2.4", -1},
    {"a text in row 1 that starts with a number is a text", L"12abc", L"9", -1},
    {"empty is numeric: 0 against 12abc", L"", L"12abc", -1},
    {"empty is numeric: 0 against abc", L"", L"abc", 0},
    {"numeric row 1 compares numerically: 5 against abc", L"5", L"abc", 1},
    {"text row 1 compares as text: abc against 5", L"abc", L"5", 1},
    {"dates: year first", L"31-12-2006", L"01-01-2007", -1},
    {"dates: month before day", L"05-03-2007", L"04-04-2007", -1},
    {"dates: day last", L"04-04-2007", L"05-04-2007", -1},
    {"equal dates", L"04-04-2007", L"04-04-2007", 0},
    {"date row 1 against a text: its parts read 0", L"05-03-2007", L"abc", 1},
    {"text row 1 against a date", L"abc", L"05-03-2007", 1},
    {"year-first dates are texts", L"2007-01-31", L"2007-01-30", 1},
    {"slashes make a text", L"12/05/2007", L"13/01/2006", -1},
    {"blanks make a text", L"05 03 2007", L"04 04 2007", 1},
    {"texts in the locale's order, not by code", L"a", L"B", -1},
    {"texts, case counts", L"Notepad", L"notepad", 1},
    {"equal texts", L"Explorer", L"Explorer", 0},
    {"a long title reads 0 against a number",
     L"5", L"Untitled - Notepad, a title well over thirty-two characters", 1},
    {"a long title with leading digits reads as its leading number",
     L"5", L"1234567890123456789012345678901234567890 apples", -1},
    {"a long number against a short one", L"3", L"3.000000000000000000000000000000000000001", 0},
    {"a long title in row 1 is a text", L"Untitled - Notepad, a title well over thirty-two characters", L"5", 1},
};

TEST(ListSortCompare, ChoosesTheKindByTheFirstRowAndReversesExactly)
{
    for (const SortCase& c : kSortCases) {
        SCOPED_TRACE(c.what);
        const int up = Compare(c.first, c.second, TRUE);
        const int down = Compare(c.first, c.second, FALSE);
        EXPECT_EQ(Sign(up), c.ascending);
        EXPECT_EQ(down, -up) << "descending is the exact negation";
    }
}

TEST(ListSortCompare, ReadsTheRowsOwnTextsOfTheSortColumn)
{
    wchar_t* texts1[] = {const_cast<wchar_t*>(L"b"), const_cast<wchar_t*>(L"10")};
    wchar_t* texts2[] = {const_cast<wchar_t*>(L"a"), const_cast<wchar_t*>(L"9")};
    RowData row1{texts1, 2}, row2{texts2, 2};
    CSkinListCtrl list;
    const auto compare = [&](int column) {
        list.m_nSortColumn = column;
        return CSkinListCtrl::CompareRows(reinterpret_cast<LPARAM>(&row1), reinterpret_cast<LPARAM>(&row2),
                                          reinterpret_cast<LPARAM>(&list));
    };
    EXPECT_GT(compare(0), 0);
    EXPECT_GT(compare(1), 0);
    // Rows without texts there (a column past theirs, a row without data) read as empty.
    EXPECT_LT(CSkinListCtrl::CompareRows(0, reinterpret_cast<LPARAM>(&row2), reinterpret_cast<LPARAM>(&list)), 0);
    EXPECT_EQ(compare(5), 0);
}

// ---------------------------------------------------------------------------
// Column clicks on a real list

std::vector<std::wstring> Column(CSkinListCtrl& list, int column)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < list.GetItemCount(); ++i) texts.push_back(list.GetItemText(i, column).Str());
    return texts;
}

// Presses and releases the mouse on a column's caption in the list's header.
void ClickCaption(CSkinListCtrl& list, int column)
{
    RECT item{};
    HWND header = list.GetHeaderHandle();
    ::SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&item));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(header, WM_MOUSEMOVE, 0, at);
    ::SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(header, WM_LBUTTONUP, 0, at);
    Pump();
}

class ListSortClicks : public testing::Test {
protected:
    void SetUp() override
    {
        window.SetUpLikeDialog();
        CSkinListCtrl& list = window.list();
        list.AppendRow(L"beta", L"Yclass", L"10");
        list.AppendRow(L"Alpha", L"Zclass", L"9");
        list.AppendRow(L"gamma", L"Xclass", L"100");
        // Both visible captions within the list's width.
        list.SetColumnWidth(0, 120);
        list.SetColumnWidth(1, 120);
        Pump();
    }
    ListWindow window;
};

TEST_F(ListSortClicks, SortByTheClickedColumnAndReverseOnTheSecondClick)
{
    CSkinListCtrl& list = window.list();
    EXPECT_EQ(list.m_nSortColumn, -1);
    struct Click { int column; std::vector<std::wstring> titles; BOOL ascending; };
    const Click clicks[] = {
        {0, {L"Alpha", L"beta", L"gamma"}, TRUE},
        {0, {L"gamma", L"beta", L"Alpha"}, FALSE},
        {1, {L"gamma", L"beta", L"Alpha"}, TRUE},   // by class: X, Y, Z
        {1, {L"Alpha", L"beta", L"gamma"}, FALSE},
        {0, {L"Alpha", L"beta", L"gamma"}, TRUE},   // another column starts ascending
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE("column " + std::to_string(c.column));
        ClickCaption(list, c.column);
        EXPECT_EQ(Column(list, 0), c.titles);
        EXPECT_EQ(list.m_nSortColumn, c.column);
        EXPECT_EQ(list.m_bAscending, c.ascending);
        EXPECT_EQ(list.m_header.m_nSortColumn, c.column);
        EXPECT_EQ(list.m_header.m_bAscending, c.ascending);
    }
}

TEST_F(ListSortClicks, ColumnClickNotificationSortsNumbersAsNumbers)
{
    CSkinListCtrl& list = window.list();
    // The hidden "Pos" column cannot be clicked; its notification can.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = window.List();
    click.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(window.List()));
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = 2;
    ::SendMessageW(window.Host(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Column(list, 2), (std::vector<std::wstring>{L"9", L"10", L"100"}));
    ::SendMessageW(window.Host(), WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Column(list, 2), (std::vector<std::wstring>{L"100", L"10", L"9"}));
}

// The host hands the column click back to the list, which sorts while the
// host still handles the notification: one log of both shows the order.
TEST_F(ListSortClicks, ColumnClickReachesTheHostThenSortsTheList)
{
    harness::MessageLog log({{window.Host(), "host"}, {window.List(), "list"}},
                            harness::MessageFilter::Only({WM_NOTIFY, LVM_SORTITEMS}));
    ClickCaption(window.list(), 1);
    EXPECT_MESSAGES_IN_ORDER(log, {
        {"host", WM_NOTIFY, Any, Any, LVN_COLUMNCLICK},
        {"list", LVM_SORTITEMS},
    });
    EXPECT_EQ(log.CountNotify(LVN_COLUMNCLICK), 1u);
}

TEST_F(ListSortClicks, SortTheRowsOwnTextsAndKeepTheStateAcrossRefreshes)
{
    CSkinListCtrl& list = window.list();
    // The list view's own text changes; the row's kept text does not.
    list.SetItemText(0, 0, L"zzz");
    list.SortByColumn(0, TRUE);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"Alpha", L"zzz", L"gamma"}));
    // A refresh appends in order and keeps the last sort: the next click reverses it.
    list.ClearRows();
    list.AppendRow(L"b", L"c", L"1");
    list.AppendRow(L"a", L"c", L"2");
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"b", L"a"}));
    EXPECT_EQ(list.m_nSortColumn, 0);
    ClickCaption(list, 0);
    EXPECT_FALSE(list.m_bAscending);
    EXPECT_EQ(Column(list, 0), (std::vector<std::wstring>{L"b", L"a"}));
}

}  // namespace
