// The skinned list on a real list view in a real window: columns from layout
// texts, hidden columns, saved widths from the settings file, the ownership
// of the row texts (checked by tracking every heap block), the selection
// colours in real paints, and the scroll bars following the list.
#include "framework/WinApp.h"
#include "tests/alloc_check.h"
#include "tests/list_fixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using listtest::ListWindow;
using listtest::Pump;

// One header column as these tests compare it: its text and its width in pixels, compared field by
// field.
struct Column {
    std::wstring name;
    int width;
    bool operator==(const Column&) const = default;
};

// Prints a column in failure messages, cut to 40 characters so the 5000-character name does not
// flood the output.
std::ostream& operator<<(std::ostream& out, const Column& c)
{
    return out << "{\"" << harness::ToUtf8(c.name).substr(0, 40) << "\", " << c.width << "}";
}

std::vector<Column> ColumnsOf(HWND list)
{
    std::vector<Column> columns;
    // Counts the header's items rather than trusting m_nColumns, so the check sees what the list
    // view really holds.
    const int count = static_cast<int>(::SendMessageW(ListView_GetHeader(list), HDM_GETITEMCOUNT, 0, 0));
    // Large enough for the 5000-character name of the layout cases; the same buffer is reused for
    // every column.
    std::vector<wchar_t> text(70000);
    for (int i = 0; i < count; ++i) {
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.pszText = text.data();
        col.cchTextMax = static_cast<int>(text.size());
        // Cleared before each call so a column that returns no text reads as empty instead of
        // keeping the previous column's name.
        text[0] = 0;
        ::SendMessageW(list, LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
        columns.push_back({text.data(), col.cx});
    }
    return columns;
}

// The widths alone, in column order, taken from what ColumnsOf reads back from the list view.
std::vector<int> WidthsOf(HWND list)
{
    std::vector<int> widths;
    for (const Column& c : ColumnsOf(list)) widths.push_back(c.width);
    return widths;
}

// ---------------------------------------------------------------------------
// Column layouts

struct LayoutCase {
    // Label shown by SCOPED_TRACE when a case fails.
    const char* what;
    // The layout text given to ApplyColumnSpec: entries separated by ';', each a name and a width
    // separated by ','.
    std::wstring spec;
    // The columns the list view must hold afterwards, in order.
    std::vector<Column> columns;
    int counted;  // m_nColumns afterwards
};

// The last case has 120 entries C0,0;C1,1;... whose widths cycle through 0..6, so entry 8 is C8
// with width 1.
std::vector<LayoutCase> LayoutCases()
{
    const std::wstring longName(5000, L'x');
    std::wstring many;
    std::vector<Column> manyColumns;
    for (int i = 0; i < 120; ++i) {
        many += L"C" + std::to_wstring(i) + L"," + std::to_wstring(i % 7) + L";";
        manyColumns.push_back({L"C" + std::to_wstring(i), i % 7});
    }
    return {
        {"the dialog's layout", L"Title,300;Class,200;Pos,30", {{L"Title", 300}, {L"Class", 200}, {L"Pos", 30}}, 3},
        {"empty", L"", {}, 0},
        {"no separators at all", L"Title", {}, 0},
        {"trailing entry without a comma is dropped", L"A,10;B", {{L"A", 10}}, 1},
        {"entry without a comma joins the next name", L"A;B,20", {{L"A;B", 20}}, 1},
        {"empty width reads 0", L"A,;B,5", {{L"A", 0}, {L"B", 5}}, 2},
        {"empty entry between", L"A,10;;B,20", {{L"A", 10}, {L";B", 20}}, 2},
        {"empty name", L",5", {{L"", 5}}, 1},
        {"huge width", L"A,99999999999999999999", {{L"A", 32767}}, 1},
        {"negative width", L"A,-40;B,+7", {{L"A", 0}, {L"B", 7}}, 2},
        {"width with blanks and a tail", L"A, 12px;B,x", {{L"A", 12}, {L"B", 0}}, 2},
        {"trailing separator", L"A,1;", {{L"A", 1}}, 1},
        {"very long name", longName + L",40", {{longName, 40}}, 1},
        {"many columns", many, manyColumns, 120},
    };
}

// Each case gets a fresh window, so columns from an earlier case cannot carry over into the next.
TEST(SkinListColumns, FollowTheLayoutInEveryShape)
{
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.what);
        ListWindow window;
        CSkinListCtrl& list = window.list();
        // The spec is accepted in every case, even when it yields no columns at all.
        EXPECT_TRUE(list.ApplyColumnSpec(c.spec));
        EXPECT_EQ(list.m_nColumns, c.counted);
        EXPECT_EQ(ColumnsOf(window.List()), c.columns);
        const auto& states = list.m_header.m_columnStates;
        // An assertion, so the loop below never reads a state that does not exist.
        ASSERT_EQ(states.GetCount(), static_cast<int>(c.columns.size()));
        for (int i = 0; i < states.GetCount(); ++i) {
            LVCOLUMNW col{};
            col.mask = LVCF_FMT;
            ::SendMessageW(window.List(), LVM_GETCOLUMNW, i, reinterpret_cast<LPARAM>(&col));
            // Every column the spec creates is left-aligned, shown, and keeps the width it was
            // created with as its saved width.
            EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_LEFT);
            EXPECT_FALSE(states.GetAt(i).hidden);
            EXPECT_EQ(states.GetAt(i).savedWidth, c.columns[static_cast<size_t>(i)].width);
        }
    }
}

// ---------------------------------------------------------------------------
// Hidden columns

TEST(SkinListColumns, HideAndShowWithTheirSavedWidths)
{
    ListWindow window;
    // The dialog's set-up builds the three columns Title, Class and Pos, as the widths below show.
    window.SetUpLikeDialog();
    CSkinListCtrl& list = window.list();
    const auto& states = list.m_header.m_columnStates;
    // The dialog's set-up hides "Pos".
    EXPECT_EQ(WidthsOf(window.List()), (std::vector<int>{300, 200, 0}));
    EXPECT_TRUE(states.GetAt(2).hidden);
    EXPECT_EQ(states.GetAt(2).savedWidth, 30);

    // result is what SetColumnHidden returns: TRUE when the column was hidden before the call,
    // FALSE when it was shown, -1 for an index outside the columns.
    struct Step { int column; BOOL hide; int result; std::vector<int> widths; };
    const Step steps[] = {
        {2, FALSE, TRUE, {300, 200, 30}},   // shown again at its saved width
        {2, FALSE, FALSE, {300, 200, 30}},  // already shown
        {0, TRUE, FALSE, {0, 200, 30}},
        {0, TRUE, TRUE, {0, 200, 30}},      // hidden twice: the saved width is now 0
        {0, FALSE, TRUE, {0, 200, 30}},     // so it comes back at 0
        {3, TRUE, -1, {0, 200, 30}},        // no such column
        {-1, FALSE, -1, {0, 200, 30}},
        {1, TRUE, FALSE, {0, 0, 30}},
        {1, FALSE, TRUE, {0, 200, 30}},
    };
    // The steps run in order on one list, so each starts from the widths the previous step left.
    for (const Step& s : steps) {
        SCOPED_TRACE("column " + std::to_string(s.column) + (s.hide ? " hide" : " show"));
        EXPECT_EQ(list.SetColumnHidden(s.column, s.hide), s.result);
        EXPECT_EQ(WidthsOf(window.List()), s.widths);
        // A rejected index has no state to check.
        if (s.result != -1) {
            EXPECT_EQ(states.GetAt(s.column).hidden, s.hide);
        }
    }
    // No step adds or drops a state, not even the rejected ones.
    EXPECT_EQ(states.GetCount(), 3);
}

TEST(SkinListColumns, InsertTrackedColumnHiddenKeepsItsWidthForLater)
{
    ListWindow window;
    window.SetUpLikeDialog();
    CSkinListCtrl& list = window.list();
    // The long form takes the hidden flag third and returns the new index; the hidden column gets
    // width 0 while its state keeps 50 for when it is shown.
    EXPECT_EQ(list.InsertTrackedColumn(3, L"Extra", TRUE, LVCFMT_LEFT, 50, -1), 3);
    EXPECT_EQ(WidthsOf(window.List()), (std::vector<int>{300, 200, 0, 0}));
    EXPECT_TRUE(list.m_header.m_columnStates.GetAt(3).hidden);
    EXPECT_EQ(list.m_header.m_columnStates.GetAt(3).savedWidth, 50);
    EXPECT_EQ(list.SetColumnHidden(3, FALSE), TRUE);
    EXPECT_EQ(WidthsOf(window.List()), (std::vector<int>{300, 200, 0, 50}));
    // The short form inserts shown.
    EXPECT_EQ(list.InsertTrackedColumn(4, L"More", LVCFMT_LEFT, 20, -1), 4);
    EXPECT_FALSE(list.m_header.m_columnStates.GetAt(4).hidden);
    EXPECT_EQ(WidthsOf(window.List()).back(), 20);
}

// ---------------------------------------------------------------------------
// Saved widths from the settings file

// The test's own settings file (named after the test executable), put back
// as it was when the test ends.
class SavedWidths : public testing::Test {
protected:
    // Stores the values as raw 4-byte integers in memory order, pads them with extraBytes bytes of
    // 0x7F, and writes the result under the section ListCtrls.
    void WriteBlock(const wchar_t* key, const std::vector<std::int32_t>& values, int extraBytes = 0)
    {
        std::vector<BYTE> bytes(values.size() * 4);
        // memcpy is skipped for an empty vector, whose data() may be null.
        if (!values.empty()) std::memcpy(bytes.data(), values.data(), bytes.size());
        bytes.resize(bytes.size() + static_cast<size_t>(extraBytes), 0x7F);
        app.WriteProfileBinary(L"ListCtrls", key, bytes.data(), static_cast<UINT>(bytes.size()));
    }

    // Declared before ini because members are built in declaration order and ini needs the
    // application's profile name.
    CWinApp app;
    harness::TempIniScope ini{app.m_strProfileName.Str()};
};

TEST_F(SavedWidths, AreReadByControlIdAndAppliedOnlyWhenWhole)
{
    struct Case {
        const char* what;
        std::vector<std::int32_t> block;  // empty: nothing written
        int extraBytes;
        std::vector<int> widths;          // after the dialog's set-up, "Pos" hidden
        // The saved width expected for the hidden Pos column.
        int posSaved;
    };
    // Going by these cases, a block is a count followed by that many widths; it is applied only
    // when the count equals the list's three columns and all three widths are present, and bytes
    // after them are ignored.
    const Case cases[] = {
        {"no entry", {}, 0, {300, 200, 0}, 30},
        {"three widths", {3, 111, 122, 133}, 0, {111, 122, 0}, 133},
        {"three widths and trailing bytes", {3, 111, 122, 133}, 4, {111, 122, 0}, 133},
        {"count of another list", {2, 111, 122}, 0, {300, 200, 0}, 30},
        {"short: count 3, two widths", {3, 111, 122}, 0, {300, 200, 0}, 30},
        {"short by two bytes", {3, 111, 122}, 2, {300, 200, 0}, 30},
        {"count far beyond the block", {0x7FFFFFFF, 111, 122, 133}, 0, {300, 200, 0}, 30},
        {"negative count", {-3, 111, 122, 133}, 0, {300, 200, 0}, 30},
        {"count only", {3}, 0, {300, 200, 0}, 30},
        {"three bytes", {}, 3, {300, 200, 0}, 30},
        // A hand-edited file: widths a header cannot hold are brought within 0..32767.
        {"negative widths", {3, -50, 122, -1}, 0, {0, 122, 0}, 0},
        {"huge widths", {3, 0x7FFFFFFF, 122, 40000}, 0, {32767, 122, 0}, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty file, so no earlier block is read.
        ini.Remove();
        // Nothing is written for "no entry"; "three bytes" writes only three padding bytes.
        if (!c.block.empty() || c.extraBytes) WriteBlock(L"1151", c.block, c.extraBytes);
        // The window's control id, 1151, is the key its widths are read from.
        ListWindow window(1151);
        window.SetUpLikeDialog();
        EXPECT_EQ(WidthsOf(window.List()), c.widths);
        EXPECT_EQ(window.list().m_header.m_columnStates.GetAt(2).savedWidth, c.posSaved);
    }
}

TEST_F(SavedWidths, BelongToTheirOwnListAndSurviveOddTexts)
{
    // Two lists' blocks side by side; each list must read only the key of its own id.
    WriteBlock(L"1151", {3, 111, 122, 133});
    WriteBlock(L"1152", {3, 51, 52, 53});
    {
        ListWindow hidden(1152);
        hidden.SetUpLikeDialog();
        EXPECT_EQ(WidthsOf(hidden.List()), (std::vector<int>{51, 52, 0}));
    }
    {
        // Id 1153 has no entry, so the dialog's defaults stay.
        ListWindow other(1153);
        other.SetUpLikeDialog();
        EXPECT_EQ(WidthsOf(other.List()), (std::vector<int>{300, 200, 0}));
    }
    // Texts that are no byte block at all.
    for (const wchar_t* text : {L"", L"Z", L"not a block", L"DAAAAAAA!"}) {
        SCOPED_TRACE(harness::ToUtf8(text));
        // Replaces the key's value with a plain string, so each pass overwrites the previous text.
        app.WriteProfileString(L"ListCtrls", L"1151", text);
        ListWindow window(1151);
        window.SetUpLikeDialog();
        EXPECT_EQ(WidthsOf(window.List()), (std::vector<int>{300, 200, 0}));
    }
    // The file holds what the program never writes itself: check the encoding.
    WriteBlock(L"1151", {3, 0x2C, 1, 2});
    wchar_t text[64]{};
    ::GetPrivateProfileStringW(L"ListCtrls", L"1151", L"", text, 64, ini.Path().c_str());
    // Pins the exact text stored for this block, so a change to the encoding on either side fails
    // here.
    EXPECT_STREQ(text, L"DAAAAAAAMCAAAAAABAAAAAAACAAAAAAA");
}

// ---------------------------------------------------------------------------
// Row texts: owned copies, released exactly once

TEST(SkinListRows, OwnCopiesOfTheirTextsAndReleaseThemOnce)
{
    ListWindow window;
    window.SetUpLikeDialog();
    CSkinListCtrl& list = window.list();
    // The scope starts after the set-up, so only blocks the rows allocate are counted.
    alloccheck::Scope heap;
    wchar_t title[] = L"a";
    // AppendRow returns the new row's index.
    EXPECT_EQ(list.AppendRow(title, L"b", L"0"), 0);
    title[0] = L'z';  // the row keeps its own copy
    EXPECT_EQ(list.AppendRow(L"second", L"class", L"1"), 1);
    // A null title is stored as an empty string, checked below on row 2.
    EXPECT_EQ(list.AppendRow(nullptr, L"", L"2"), 2);
    // Per row: the record, its array and one string per column.
    EXPECT_EQ(heap.Live(), 3 * (2 + 3));

    // The item data is the row's RowData record.
    const auto* row0 = reinterpret_cast<const RowData*>(list.GetItemData(0));
    ASSERT_NE(row0, nullptr);
    EXPECT_TRUE(heap.IsLive(row0));
    EXPECT_TRUE(heap.IsLive(row0->texts));
    ASSERT_EQ(row0->count, 3);
    const wchar_t* expected[] = {L"a", L"b", L"0"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(heap.IsLive(row0->texts[i]));
        EXPECT_STREQ(row0->texts[i], expected[i]);
    }
    // Another address than the caller's buffer, which was changed to 'z' above.
    EXPECT_NE(row0->texts[0], title);
    EXPECT_EQ(list.GetItemText(0, 0), CString(L"a"));
    EXPECT_EQ(list.GetItemText(0, 2), CString(L"0"));
    const auto* row2 = reinterpret_cast<const RowData*>(list.GetItemData(2));
    EXPECT_STREQ(row2->texts[0], L"");

    list.ReleaseRow(1);
    // Releasing frees the row's five blocks and sets its item data to 0, so a second release finds
    // nothing.
    EXPECT_EQ(list.GetItemData(1), 0u);
    EXPECT_EQ(heap.Live(), 2 * 5);
    list.ReleaseRow(1);  // nothing left to release
    // An index past the end is ignored as well.
    list.ReleaseRow(99);
    EXPECT_EQ(heap.DoubleFrees(), 0);

    // Clearing frees the two remaining rows and empties the list; clearing again frees nothing
    // twice.
    list.ClearRows();
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.DoubleFrees(), 0);
    list.ClearRows();
    EXPECT_EQ(heap.DoubleFrees(), 0);
}

TEST(SkinListRows, RefreshCyclesLeaveNothingBehind)
{
    ListWindow window;
    window.SetUpLikeDialog();
    // The skin's pieces are loaded once for the list's life, at their first
    // paint: a fill as long as the longest below paints every one of them.
    window.Fill(24);
    window.list().ClearRows();
    alloccheck::Scope heap;
    // Each cycle clears before it fills, so the live count is just the current fill: 20 rows give
    // 100 blocks, 24 rows give 120.
    for (int cycle = 0; cycle < 5; ++cycle) {
        window.list().ClearRows();
        window.Fill(20 + cycle);
        EXPECT_EQ(heap.Live(), (20 + cycle) * 5);
    }
    window.list().ClearRows();
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.DoubleFrees(), 0);
}

TEST(SkinListRows, NeedColumnsToHoldThem)
{
    ListWindow window;
    alloccheck::Scope heap;
    // A window without the set-up has no columns, so the row is refused with -1 and nothing stays
    // allocated.
    EXPECT_EQ(window.list().AppendRow(L"a", L"b"), -1);
    EXPECT_EQ(window.list().GetItemCount(), 0);
    EXPECT_EQ(heap.Live(), 0);
}

TEST(SkinListRows, AreReleasedWithTheWindowOnlyWhileAutoFreeIsSet)
{
    {
        ListWindow window;
        window.SetUpLikeDialog();
        alloccheck::Scope heap;
        window.Fill(4);
        EXPECT_EQ(heap.Live(), 4 * 5);
        ::DestroyWindow(window.List());
        EXPECT_EQ(heap.Live(), 0);
        EXPECT_EQ(heap.DoubleFrees(), 0);
    }
    // With the flag cleared (as the dialog's set-up leaves it) the rows
    // present at destruction stay allocated.
    ListWindow window;
    window.SetUpLikeDialog();
    window.list().m_bAutoFreeRows = 0;
    std::vector<RowData*> rows;
    // Reserved before the scope starts, so the vector's own block is not counted among the rows'
    // blocks.
    rows.reserve(4);
    alloccheck::Scope heap;
    window.Fill(4);
    for (int i = 0; i < 4; ++i) rows.push_back(reinterpret_cast<RowData*>(window.list().GetItemData(i)));
    ::DestroyWindow(window.List());
    // With the flag cleared, all twenty blocks outlive the window.
    EXPECT_EQ(heap.Live(), 4 * 5);
    // Freed by hand in the shape the count expects: each text and the text array with delete[],
    // the record with delete.
    for (RowData* row : rows) {
        for (int i = 0; i < row->count; ++i) delete[] row->texts[i];
        delete[] row->texts;
        delete row;
    }
    EXPECT_EQ(heap.Live(), 0);
    EXPECT_EQ(heap.DoubleFrees(), 0);
}

// ---------------------------------------------------------------------------
// Selection colours

struct RowColours {
    int selectedBack = 0;   // RGB(10, 36, 106)
    int white = 0;
    int black = 0;
    int highlight = 0;      // the system's own selection colour
};

// Counts four exact colours in the area, clipped to the picture's size; the counts are
// independent, so one pixel can add to more than one of them.
RowColours CountColours(const harness::Capture& picture, const RECT& area)
{
    RowColours counts;
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    for (int y = area.top; y < area.bottom && y < picture.Height(); ++y) {
        for (int x = area.left; x < area.right && x < picture.Width(); ++x) {
            const COLORREF c = picture.At(x, y);
            counts.selectedBack += c == RGB(10, 36, 106);
            counts.white += c == RGB(255, 255, 255);
            counts.black += c == RGB(0, 0, 0);
            counts.highlight += c == highlight;
        }
    }
    return counts;
}

RECT LabelOf(HWND list, int row)
{
    // LVM_GETITEMRECT takes the wanted part in the rectangle's left field and overwrites the
    // rectangle with the label's bounds in client coordinates.
    RECT rc{LVIR_LABEL, 0, 0, 0};
    ::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

TEST(SkinListPaint, DrawsTheSelectedRowWhiteOnDarkBlueAndKeepsItSelected)
{
    ListWindow window;
    window.SetUpLikeDialog();
    window.Fill(5);
    CSkinListCtrl& list = window.list();
    // Focus and selection go to row 1, then the queue is pumped so the list has handled both
    // before any capture.
    list.SetFocus();
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    Pump();
    // Without this difference the highlight count below could not tell the skin's colour from the
    // system's.
    ASSERT_NE(::GetSysColor(COLOR_HIGHLIGHT), RGB(10, 36, 106));

    struct Paint { const char* what; harness::Capture picture; };
    std::vector<Paint> paints;
    // The first picture comes from printing the client area; the selection must survive that
    // paint.
    paints.push_back({"printed client area", harness::CaptureClient(window.List(), harness::PixelSource::PrintClient)});
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    list.Invalidate();
    list.UpdateWindow();  // the list's own off-screen paint, read back from the screen
    paints.push_back({"painted window", harness::CaptureClient(window.List(), harness::PixelSource::Screen)});
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    // Row 1 is still the first selected row, so row 0 did not take the selection.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);

    // Both pictures must show the same colours.
    for (const Paint& p : paints) {
        SCOPED_TRACE(p.what);
        const RowColours selected = CountColours(p.picture, LabelOf(window.List(), 1));
        EXPECT_GT(selected.selectedBack, 0);
        EXPECT_GT(selected.white, 0) << "white text";
        EXPECT_EQ(selected.black, 0);
        EXPECT_EQ(selected.highlight, 0) << "the system's highlight shows through";
        // The text sits on the background: more background than text.
        EXPECT_GT(selected.selectedBack, selected.white);
        // Row 2 is unselected: no dark blue, black text, and more white than black.
        const RowColours plain = CountColours(p.picture, LabelOf(window.List(), 2));
        EXPECT_EQ(plain.selectedBack, 0);
        EXPECT_GT(plain.black, 0) << "black text";
        EXPECT_GT(plain.white, plain.black) << "on white";
    }
}

TEST(SkinListPaint, CopiesItsPictureAroundTheHeader)
{
    ListWindow window;
    window.SetUpLikeDialog();
    window.Fill(30);
    HWND list = window.List();
    RECT header{};
    ::GetWindowRect(window.list().GetHeaderHandle(), &header);
    ::MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&header), 2);
    ASSERT_GT(header.bottom, header.top);
    // The header freshly painted by itself, so any later overwrite shows.
    HWND headerWindow = window.list().GetHeaderHandle();
    ::InvalidateRect(headerWindow, nullptr, TRUE);
    ::UpdateWindow(headerWindow);
    // The list as it looks with the header just repainted by itself.
    const harness::Capture before = harness::CaptureClient(list, harness::PixelSource::Screen);
    // The list alone repaints; whatever it draws must not reach the header.
    ::InvalidateRect(list, nullptr, FALSE);
    ::UpdateWindow(list);
    const harness::Capture after = harness::CaptureClient(list, harness::PixelSource::Screen);
    int changed = 0, skin = 0;
    for (int y = header.top; y < header.bottom; ++y) {
        for (int x = header.left; x < header.right && x < after.Width(); ++x) {
            // changed counts header pixels that differ between the pictures; skin counts non-white
            // ones, proving the header drew something worth comparing.
            changed += before.At(x, y) != after.At(x, y);
            skin += before.At(x, y) != RGB(255, 255, 255);
        }
    }
    ASSERT_GT(skin, 0) << "the header shows its own picture";
    EXPECT_EQ(changed, 0);
    // Below the header the rows are painted: black text on white.
    RECT rows{0, header.bottom, after.Width(), after.Height()};
    const RowColours colours = CountColours(after, rows);
    EXPECT_GT(colours.black, 0);
    EXPECT_GT(colours.white, colours.black);
}

// ---------------------------------------------------------------------------
// Scroll bars in step with the list

class SkinListScrolling : public testing::Test {
protected:
    void SetUp() override
    {
        window.SetUpLikeDialog();
        window.Fill(100);
    }
    // The current position of SB_VERT or SB_HORZ as the list view reports it.
    int Pos(int bar) { return ::GetScrollPos(window.List(), bar); }
    int Limit(int bar)
    {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(window.List(), bar, &info);
        // The highest position the bar can reach: nMax less one page after its first line, so nMax
        // 99 with a page of 10 gives 90.
        return info.nMax - (info.nPage > 1 ? static_cast<int>(info.nPage) - 1 : 0);
    }
    void ExpectInStep()
    {
        CSkinListCtrl& list = window.list();
        RECT v{}, h{};
        ::GetClientRect(list.m_vertBar.m_hWnd, &v);
        ::GetClientRect(list.m_horzBar.m_hWnd, &h);
        // The skin's thumbs must sit where the list's position puts them, scaled linearly and
        // capped; with a bar 400 high, position 0 gives 36 and the full limit gives 338, exactly
        // the cap 400 - 62. Limit must not be 0, which the test asserts first.
        EXPECT_EQ(list.m_vertBar.m_nThumbTop, std::min((v.bottom - 98) * Pos(SB_VERT) / Limit(SB_VERT) + 36, v.bottom - 62));
        EXPECT_EQ(list.m_horzBar.m_nThumbLeft, std::min((h.right - 75) * Pos(SB_HORZ) / Limit(SB_HORZ) + 25, h.right - 51));
    }
    ListWindow window;
};

TEST_F(SkinListScrolling, BarsFollowWheelKeysAndScrolling)
{
    HWND list = window.List();
    // Both ranges must be wide enough for the actions to move the thumbs.
    ASSERT_GT(Limit(SB_VERT), 20);
    ASSERT_GT(Limit(SB_HORZ), 20);
    RECT rc{};
    ::GetWindowRect(list, &rc);
    // WM_MOUSEWHEEL carries the pointer in screen coordinates, so the window's centre on screen is
    // used.
    const LPARAM centre = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    struct Action { const char* what; UINT message; WPARAM wp; LPARAM lp; };
    const Action actions[] = {
        {"wheel down", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), centre},
        {"wheel down again", WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), centre},
        {"page down key", WM_KEYDOWN, VK_NEXT, 1},
        {"end key", WM_KEYDOWN, VK_END, 1},
        {"wheel up", WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), centre},
        {"home key", WM_KEYDOWN, VK_HOME, 1},
        {"the list's own page down", WM_VSCROLL, SB_PAGEDOWN, 0},
        {"the list's own line down", WM_VSCROLL, SB_LINEDOWN, 0},
        {"the list's own page right", WM_HSCROLL, SB_PAGERIGHT, 0},
        {"scrolled by pixels", LVM_SCROLL, 37, 0},
        {"scrolled to the far right", LVM_SCROLL, 5000, 0},
        {"the list's own page left", WM_HSCROLL, SB_PAGELEFT, 0},
    };
    window.list().SetFocus();
    int lastPos = Pos(SB_VERT);
    int moves = 0;
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        ::SendMessageW(list, a.message, a.wp, a.lp);
        // Each key press is followed by its release; 0xC0000001 sets the previous-state and
        // transition bits with a repeat count of 1.
        if (a.message == WM_KEYDOWN) ::SendMessageW(list, WM_KEYUP, a.wp, 0xC0000001);
        Pump();
        // The thumbs are checked after every action, not only at the end.
        ExpectInStep();
        // Only vertical moves are counted; the horizontal actions add nothing here.
        moves += Pos(SB_VERT) != lastPos;
        lastPos = Pos(SB_VERT);
    }
    // At least six of the twelve actions must have moved the vertical position.
    EXPECT_GE(moves, 6) << "the actions really scrolled the list";
}

}  // namespace
