// The window catalogue on real top-level windows of another process: which
// windows the enumeration admits, hiding and revealing them, the order and
// duplicates of the hidden array, the row texts, and the window group.
#include "catalogue/RowTexts.h"
#include "catalogue/WindowCatalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/HandleEntries.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

using harness::Entries;
using harness::HelperProcess;
using harness::IndexOf;

// The helper process owns the windows under test, so the catalogue acts on another program's
// windows. The catalogue is built after the helper.
class Catalogue : public testing::Test {
protected:
    // Rebuilds the visible array; the window's entry in it, or -1.
    int Rebuild(HWND window)
    {
        // Always rebuilds first, so the index returned is valid for the array as it now stands.
        catalogue.RebuildVisibleWindows();
        return IndexOf(catalogue.VisibleWindows(), window);
    }

    // Hides a window the way "Hide" does: by its entry in a fresh rebuild.
    void Hide(HWND window)
    {
        const int index = Rebuild(window);
        // ASSERT_* ends only this helper, not the calling test, which goes on after a failure
        // here.
        ASSERT_GE(index, 0) << "window not admitted";
        ASSERT_TRUE(catalogue.HideVisibleWindow(index));
    }

    HWND Create(const char* title, bool shown = true) { return helper.Create("QuellanCatalogueTest", title, shown); }

    HelperProcess helper;
    CWindowCatalogue catalogue;
};

TEST_F(Catalogue, AdmitsVisibleWindowsOfAnotherProcessInEnumerationOrder)
{
    HWND shown = Create("shown");
    HWND hidden = Create("never shown", false);
    catalogue.RebuildVisibleWindows();
    // A window never shown is not admitted. The whole array equals the visible top-level windows
    // the harness lists, in the same order.
    EXPECT_NE(IndexOf(catalogue.VisibleWindows(), shown), -1);
    EXPECT_EQ(IndexOf(catalogue.VisibleWindows(), hidden), -1);
    EXPECT_EQ(Entries(catalogue.VisibleWindows()), harness::VisibleTopLevelWindows());

    // Between two rebuilds the array does not follow the desktop.
    helper.Show(hidden, SW_SHOWNOACTIVATE);
    // Shown now, yet absent until the next rebuild.
    EXPECT_EQ(IndexOf(catalogue.VisibleWindows(), hidden), -1);
    EXPECT_NE(Rebuild(hidden), -1);
}

TEST_F(Catalogue, AdmitsThisProcesssOwnVisibleWindow)
{
    // A popup of this very process, created without WS_VISIBLE: left out until it is shown, then
    // admitted like any other.
    HWND own = ::CreateWindowExW(0, L"STATIC", L"own", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Rebuild(own), -1);
    ::ShowWindow(own, SW_SHOWNOACTIVATE);
    EXPECT_NE(Rebuild(own), -1);
    ::DestroyWindow(own);
}

TEST_F(Catalogue, RowTextsAreReadAfreshWithTheGivenPos)
{
    HWND window = Create("first title");
    // The pos text is the number passed in, formatted; it does not come from the window.
    RowTexts row = GetRowTexts(window, 7);
    EXPECT_EQ(row.title.Str(), L"first title");
    EXPECT_EQ(row.className.Str(), L"QuellanCatalogueTest");
    EXPECT_EQ(row.pos.Str(), L"7");

    helper.SetTitle(window, "");
    // The title is read again at each call: empty, then the new text, whatever pos is given.
    EXPECT_EQ(GetRowTexts(window, 0).title.Str(), L"");
    helper.SetTitle(window, "second title");
    EXPECT_EQ(GetRowTexts(window, 12345).title.Str(), L"second title");
    EXPECT_EQ(GetRowTexts(window, 12345).pos.Str(), L"12345");
}

struct TitleCut {
    const char* what;
    std::wstring title;
    std::wstring expected;
};

TEST_F(Catalogue, TitleIsCutAt258CharactersWithoutSplittingAPair)
{
    const std::wstring face = L"\U0001F600";  // a surrogate pair in UTF-16
    const std::wstring a256(256, L'a'), a257(257, L'a'), a258(258, L'a');
    // The cut keeps at most 258 UTF-16 units. With 257 letters the pair would take units 258 and
    // 259, so both halves go and 257 remain. With 256 letters the pair ends at unit 258 and stays.
    const TitleCut cuts[] = {
        {"258 characters stay whole", a258, a258},
        {"259 characters lose the last", a258 + L"b", a258},
        {"300 characters", std::wstring(300, L'x'), std::wstring(258, L'x')},
        {"pair across the cut is dropped whole", a257 + face + L"tail", a257},
        {"pair ending at the cut is kept", a256 + face + L"tail", a256 + face},
        {"pair just past the cut", a258 + face, a258},
    };
    HWND window = Create("");
    for (const auto& cut : cuts) {
        SCOPED_TRACE(cut.what);
        // The helper takes titles as UTF-8, so the wide text is converted on the way.
        helper.SetTitle(window, harness::ToUtf8(cut.title));
        EXPECT_EQ(GetRowTexts(window, 0).title.Str(), cut.expected);
    }
}

TEST_F(Catalogue, WindowClosedAfterTheEnumerationGivesEmptyTexts)
{
    HWND window = Create("about to close");
    const int index = Rebuild(window);
    ASSERT_GE(index, 0);
    helper.Destroy(window);
    // The visible array still holds the destroyed window's handle. Its title and class come back
    // empty, while pos still echoes the index passed.
    RowTexts row = GetRowTexts(catalogue.VisibleWindows()[index], index);
    EXPECT_EQ(row.title.Str(), L"");
    EXPECT_EQ(row.className.Str(), L"");
    EXPECT_EQ(row.pos.Str(), std::to_wstring(index));
}

TEST_F(Catalogue, HideAndRevealActOnTheOtherProcesssWindow)
{
    HWND window = Create("hide me");
    const int index = Rebuild(window);
    ASSERT_GE(index, 0);
    const int count = catalogue.VisibleWindows().GetCount();

    ASSERT_TRUE(catalogue.HideVisibleWindow(index));
    EXPECT_FALSE(helper.Visible(window));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{window});
    EXPECT_EQ(catalogue.VisibleWindows().GetCount(), count) << "the visible array changes only at a rebuild";
    // After a rebuild the hidden window is no longer admitted. Revealing hidden entry 0 brings it
    // back and empties the array.
    EXPECT_EQ(Rebuild(window), -1);

    ASSERT_TRUE(catalogue.RevealHiddenWindow(0));
    EXPECT_TRUE(helper.Visible(window));
    EXPECT_TRUE(catalogue.HiddenWindows().IsEmpty());
    EXPECT_NE(Rebuild(window), -1);
}

TEST_F(Catalogue, HiddenArrayKeepsTheOrderOfHidingAndClosesGaps)
{
    HWND a = Create("a"), b = Create("b"), c = Create("c");
    Hide(b);
    Hide(c);
    Hide(a);
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{b, c, a}));

    // Entry 1 is c. Revealing it closes the gap, so a moves up to index 1 and only c is shown
    // again.
    ASSERT_TRUE(catalogue.RevealHiddenWindow(1));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{b, a}));
    EXPECT_TRUE(helper.Visible(c));
    EXPECT_FALSE(helper.Visible(a));
    EXPECT_FALSE(helper.Visible(b));
}

TEST_F(Catalogue, WindowShownByAnotherProgramIsAdmittedAgainAndCanBeHiddenTwice)
{
    HWND window = Create("hidden twice");
    Hide(window);
    // The rebuild that follows a hide lists the window as asked, not waiting
    // for its program; the one after that lists what its program did.
    EXPECT_EQ(Rebuild(window), -1);
    // Another program shows the window, but the catalogue keeps its old hidden entry, so hiding it
    // again adds a second entry for the same handle.
    helper.Show(window, SW_SHOWNOACTIVATE);
    EXPECT_NE(Rebuild(window), -1);
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{window});
    Hide(window);
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{window, window}));
    EXPECT_FALSE(helper.Visible(window));
}

struct ShownState {
    const char* what;
    bool maximised;     // created maximised
    bool minimiseFirst; // then minimised before it is hidden
};

// A window comes back as it was when hidden: maximised stays maximised, a
// minimised one is restored to what it was before it was minimised.
TEST_F(Catalogue, RevealBringsTheWindowBackAsItWasWhenHidden)
{
    const ShownState cases[] = {
        {"normal", false, false},
        {"maximised", true, false},
        {"minimised from normal", false, true},
        {"minimised from maximised", true, true},
    };
    for (const ShownState& c : cases) {
        SCOPED_TRACE(c.what);
        HWND window = helper.Create("QuellanCatalogueTest", c.what, true, c.maximised);
        const RECT before = helper.Rect(window);
        // Normal windows are 400 wide, so a width over 400 tells that the window really started
        // maximised.
        ASSERT_EQ(before.right - before.left > 400, c.maximised) << "the window did not start as asked";
        if (c.minimiseFirst) helper.Show(window, SW_MINIMIZE);
        Hide(window);
        ASSERT_FALSE(helper.Visible(window));
        ASSERT_TRUE(catalogue.RevealHiddenWindow(0));
        EXPECT_TRUE(helper.Visible(window));
        // Even a window minimised before hiding comes back not minimised. A maximised one keeps
        // its earlier size, and a normal one comes back at 400 x 300.
        EXPECT_FALSE(::IsIconic(window));
        EXPECT_EQ(helper.Zoomed(window), c.maximised);
        const RECT after = helper.Rect(window);
        // The helper creates its windows at (100, 100), 400 x 300.
        EXPECT_EQ(after.right - after.left, c.maximised ? before.right - before.left : 400);
        EXPECT_EQ(after.bottom - after.top, c.maximised ? before.bottom - before.top : 300);
        helper.Destroy(window);
    }
}

TEST_F(Catalogue, RevealBringsTheWindowToTheFront)
{
    HWND window = Create("to the front");
    Hide(window);
    Create("in front meanwhile");
    ASSERT_TRUE(catalogue.RevealHiddenWindow(0));
    // The foreground changes in the other process's own time, so it is awaited for up to 2000
    // before the check.
    harness::WaitFor([&] { return ::GetForegroundWindow() == window; }, 2000);
    EXPECT_EQ(::GetForegroundWindow(), window);
}

TEST_F(Catalogue, RevealOfAClosedWindowRemovesItsEntryAndShowsNothing)
{
    HWND closed = Create("closes while hidden"), other = Create("stays hidden");
    Hide(closed);
    Hide(other);
    // Closed while hidden: revealing its entry still answers true and drops the entry. The visible
    // array stays as it was, since nothing could be shown.
    helper.Destroy(closed);
    catalogue.RebuildVisibleWindows();
    const std::vector<HWND> before = Entries(catalogue.VisibleWindows());

    ASSERT_TRUE(catalogue.RevealHiddenWindow(0));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{other});
    EXPECT_FALSE(::IsWindow(closed));
    catalogue.RebuildVisibleWindows();
    EXPECT_EQ(Entries(catalogue.VisibleWindows()), before);
    EXPECT_FALSE(helper.Visible(other));
}

TEST_F(Catalogue, IndexNamingNoEntryIsRefusedAndChangesNothing)
{
    HWND window = Create("refused");
    HWND bystander = Create("bystander");
    Hide(window);
    catalogue.RebuildVisibleWindows();
    const std::vector<HWND> visible = Entries(catalogue.VisibleWindows());
    ASSERT_NE(IndexOf(catalogue.VisibleWindows(), bystander), -1);

    const int visibleCount = catalogue.VisibleWindows().GetCount(), hiddenCount = catalogue.HiddenWindows().GetCount();
    // One past the end, negative and extreme indices are each refused, for both arrays.
    for (int index : {visibleCount, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(catalogue.HideVisibleWindow(index));
    }
    for (int index : {hiddenCount, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(catalogue.RevealHiddenWindow(index));
    }
    // After all the refusals, the hidden array and every window are as they were before.
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{window});
    EXPECT_FALSE(helper.Visible(window));
    catalogue.RebuildVisibleWindows();
    EXPECT_EQ(Entries(catalogue.VisibleWindows()), visible) << "no visible window was hidden";
}

TEST_F(Catalogue, GroupHidesItsVisibleWindowsAndRevealsExactlyThose)
{
    HWND a = Create("a"), invisible = Create("invisible", false), closed = Create("closed"), d = Create("d");
    // Destroyed before it joins the group, so hiding the group passes it over, as it does the
    // window that was never shown.
    helper.Destroy(closed);
    for (HWND w : {a, invisible, closed, d}) catalogue.AddToGroup(w);
    const CHandleArray& hidden = catalogue.Group().hidden;

    // Only a and d were visible. They go into the group's own hidden list and into the catalogue's
    // hidden array, in that order.
    catalogue.HideGroup();
    EXPECT_EQ(Entries(hidden), (std::vector<HWND>{a, d}));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{a, d}));
    EXPECT_FALSE(helper.Visible(a));
    EXPECT_FALSE(helper.Visible(d));

    helper.Show(invisible, SW_SHOWNOACTIVATE);  // shown meanwhile: not the group's to hide back
    helper.Destroy(d);
    // The reveal empties the group's list and shows a. d, closed meanwhile, is skipped and keeps
    // its entry in the hidden array, and the window shown meanwhile is left as it is.
    catalogue.RevealGroup();
    EXPECT_TRUE(hidden.IsEmpty());
    EXPECT_TRUE(helper.Visible(a));
    EXPECT_TRUE(helper.Visible(invisible));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{d}) << "a closed window is skipped";
}

TEST_F(Catalogue, GroupRevealRemovesTheEntryItAddedAndSkipsWindowsRevealedMeanwhile)
{
    HWND twice = Create("twice"), revealed = Create("revealed meanwhile");
    Hide(twice);
    helper.Show(twice, SW_SHOWNOACTIVATE);
    catalogue.AddToGroup(twice);
    catalogue.AddToGroup(revealed);
    catalogue.HideGroup();
    // twice already had an entry from the list's Hide, so the group's hide adds a second one,
    // followed by revealed.
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{twice, twice, revealed}));

    // "Reveal" from the list, then another program hides it again.
    ASSERT_TRUE(catalogue.RevealHiddenWindow(2));
    helper.Show(revealed, SW_HIDE);
    // The group reveal shows twice and removes only the entry it added, so the list's earlier
    // entry for it stays.
    catalogue.RevealGroup();
    EXPECT_TRUE(helper.Visible(twice));
    EXPECT_FALSE(helper.Visible(revealed)) << "its entry had gone, so the group left it alone";
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), std::vector<HWND>{twice});
}

}  // namespace
