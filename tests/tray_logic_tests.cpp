// The notification-area icon's words and its menu as built, in-process: the
// tip, the names of hidden windows, and what each item of the menu is.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tray/TrayMenu.h"
#include "tray/TrayText.h"
#include "tests/support/Utf8.h"

namespace {

// Checks the tray's text and menu builders in-process, without showing anything: TrayTip's wording
// of the hidden-window count, MenuItemNames' labels for hidden windows, RuleMenuText's display
// form of a rule line, and BuildTrayMenu's items, ids and states. Menus are compared by reading
// every item back into Item values, so a test states the whole menu as one list. In every menu
// built here the fixed program items come last, appended by Then. The names test is table-driven:
// each NameCase pairs windows with the labels expected for them.
struct TipCase {
    std::size_t hidden;
    const wchar_t* tip;
};

TEST(TrayTip, CountsTheHiddenWindows)
{
    // The wording never drops the plural, so 1 gives "1 windows", and 1000 is written with no
    // digit grouping.
    for (const TipCase& c : {TipCase{0, L"Quellan: 0 windows hidden"}, TipCase{1, L"Quellan: 1 windows hidden"},
                             TipCase{2, L"Quellan: 2 windows hidden"}, TipCase{1000, L"Quellan: 1000 windows hidden"}})
        EXPECT_EQ(c.tip, TrayTip(c.hidden)) << c.hidden;
}

struct NameCase {
    const char* name;
    std::vector<WindowLabel> windows;
    std::vector<std::wstring> names;
};

// Seventy characters is over the cut: the cases show that 60 characters stay whole, and longer
// titles become 57 characters plus "..." for 60 in all.
const std::wstring kLong(70, L'x');

class MenuNames : public testing::TestWithParam<NameCase> {};

TEST_P(MenuNames, AreTheTitlesWithTheProgramWhereTitlesRepeat)
{
    EXPECT_EQ(GetParam().names, MenuItemNames(GetParam().windows));
}

// A label gains " - program" only when another window has exactly the same title, compared with
// case. An empty program leaves the label bare, and ampersands are doubled so the menu shows them
// instead of underlining. Titles are compared after cutting, so kLong+"1" and kLong+"2" both
// become 57 x's plus "..." and are named by their programs.
INSTANTIATE_TEST_SUITE_P(
    Tray, MenuNames,
    testing::Values(
        NameCase{"None", {}, {}},
        NameCase{"DistinctTitlesAlone", {{L"Notes", L"notepad.exe"}, {L"Mail", L"mail.exe"}}, {L"Notes", L"Mail"}},
        NameCase{"RepeatedTitlesNameTheirPrograms",
                 {{L"Untitled", L"notepad.exe"}, {L"Mail", L"mail.exe"}, {L"Untitled", L"paint.exe"}},
                 {L"Untitled - notepad.exe", L"Mail", L"Untitled - paint.exe"}},
        NameCase{"SameProgramTwiceStillNamed",
                 {{L"Untitled", L"notepad.exe"}, {L"Untitled", L"notepad.exe"}},
                 {L"Untitled - notepad.exe", L"Untitled - notepad.exe"}},
        NameCase{"TitlesCompareByCase", {{L"a", L"one.exe"}, {L"A", L"two.exe"}}, {L"a", L"A"}},
        NameCase{"ProgramUnknown", {{L"Same", L""}, {L"Same", L"two.exe"}}, {L"Same", L"Same - two.exe"}},
        NameCase{"EmptyTitle", {{L"", L"a.exe"}}, {L"(no title)"}},
        NameCase{"TwoEmptyTitles", {{L"", L"a.exe"}, {L"", L"b.exe"}}, {L"(no title) - a.exe", L"(no title) - b.exe"}},
        NameCase{"AmpersandShows", {{L"Tom & Jerry", L"a.exe"}}, {L"Tom && Jerry"}},
        NameCase{"AmpersandInProgram", {{L"X", L"a&b.exe"}, {L"X", L"c.exe"}}, {L"X - a&&b.exe", L"X - c.exe"}},
        NameCase{"LongTitleCut", {{kLong, L"a.exe"}}, {std::wstring(57, L'x') + L"..."}},
        NameCase{"TitleAtTheLimitWhole", {{std::wstring(60, L'y'), L"a.exe"}}, {std::wstring(60, L'y')}},
        NameCase{"LongTitlesCutAlikeRepeat",
                 {{kLong + L"1", L"a.exe"}, {kLong + L"2", L"b.exe"}},
                 {std::wstring(57, L'x') + L"... - a.exe", std::wstring(57, L'x') + L"... - b.exe"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One item of a built menu as Windows keeps it.
struct Item {
    // Separators are stored as "-" with id 0 and no states.
    std::wstring text;  // "-" for a separator
    UINT id;
    bool grayed;
    bool checked;
    // The defaulted equality compares all four fields, so text, id, grayed and checked must all
    // match.
    bool operator==(const Item&) const = default;
};

// gtest picks up this PrintTo, so a mismatch prints each item's text, id and states rather than
// raw bytes.
void PrintTo(const Item& item, std::ostream* out)
{
    *out << harness::ToUtf8(item.text) << " #" << item.id << (item.grayed ? " grayed" : "")
         << (item.checked ? " checked" : "");
}

std::vector<Item> Items(HMENU menu)
{
    std::vector<Item> items;
    // Items are read by position, so the vector keeps the menu's order.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
        info.dwTypeData = text;
        // A limit of 255 leaves room for the terminating NUL in the 256-character buffer, and
        // longer text is cut.
        info.cch = 255;
        // The result is not checked; a failed read leaves the zeroed fields and empty text, which
        // then fails the comparison.
        GetMenuItemInfoW(menu, i, TRUE, &info);
        // Wine reports separators as grayed; nothing chooses them anyway.
        if (info.fType & MFT_SEPARATOR) {
            // Every separator becomes the same value, whatever flags it carries.
            items.push_back({L"-", 0, false, false});
            continue;
        }
        items.push_back({text, info.wID, (info.fState & MFS_GRAYED) != 0, (info.fState & MFS_CHECKED) != 0});
    }
    return items;
}

// The program's items open with a separator, which divides them from whatever section comes before
// them.
const std::vector<Item> kProgramItems{{L"-", 0, false, false},
                                      {L"&Show Quellan", kTrayShowDialog, false, false},
                                      {L"Start with &Windows", kTrayStartWithWindows, false, false},
                                      {L"Right-click on &minimize hides", kTrayRightClickMinimize, false, false},
                                      {L"More &keys\u2026", kTrayMoreKeys, false, false},
                                      {L"&Help", kTrayHelp, false, false},
                                      {L"-", 0, false, false},
                                      {L"E&xit", kTrayExit, false, false}};

// first is taken by value, so the shared kProgramItems is never changed.
std::vector<Item> Then(std::vector<Item> first, const std::vector<Item>& next)
{
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

TEST(RuleMenuText, ShowsTheNumberTargetAndQuotedPatternWithoutTabsOrUnderlines)
{
    // Tabs split the number, target and pattern, and any further tab stays inside the quoted
    // pattern ("R&&D\tboard"). Ampersands are doubled, an empty pattern shows as a pair of quotes,
    // and a line without tabs only has its ampersands doubled.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"1\ttitle\tUntitled - *", L"1. title \"Untitled - *\""},
        {L"12\tprocess\tcalc*.exe", L"12. process \"calc*.exe\""},
        {L"2\tclass\tR&D\tboard", L"2. class \"R&&D\tboard\""},
        {L"3\ttitle\t", L"3. title \"\""},
        {L"no tabs & all", L"no tabs && all"},
    };
    for (const auto& [line, text] : cases) EXPECT_EQ(text, RuleMenuText(line));
}

TEST(TrayMenu, ListsTheHiddenWindowsFirstEachWithItsOwnCommand)
{
    TrayMenuContent content;
    content.hiddenWindows = {L"Notes", L"Mail"};
    const CPopupMenu menu = BuildTrayMenu(content);
    // Hidden windows take ids from kFirstHiddenWindow upward in list order, so a chosen id minus
    // kFirstHiddenWindow gives the window's index.
    EXPECT_EQ(Then({{L"Notes", kFirstHiddenWindow, false, false},
                    {L"Mail", kFirstHiddenWindow + 1, false, false},
                    {L"&Reveal all", kTrayRevealAll, false, false}},
                   kProgramItems),
              Items(menu.Handle()));
    // Show Quellan is the menu's default item.
    EXPECT_EQ(static_cast<UINT>(kTrayShowDialog), GetMenuDefaultItem(menu.Handle(), FALSE, 0));
}

TEST(TrayMenu, WithNothingHiddenSaysSoAndRevealAllIsGrayed)
{
    const CPopupMenu menu = BuildTrayMenu({});
    // With nothing hidden, a grayed placeholder with kTrayNone stands in for the list, and Reveal
    // all is grayed too.
    EXPECT_EQ(Then({{L"No hidden windows", kTrayNone, true, false}, {L"&Reveal all", kTrayRevealAll, true, false}},
                   kProgramItems),
              Items(menu.Handle()));
}

// Each check item follows its own switch alone.
TEST(TrayMenu, StartWithWindowsAndRightClickOnMinimizeAreCheckedEachByItsOwnSwitch)
{
    // Each pair turns one switch on and the other off, so an item that followed the wrong switch
    // fails in one of the two passes.
    for (const auto [startWithWindows, rightClickMinimize] : {std::pair{true, false}, std::pair{false, true}}) {
        TrayMenuContent content;
        content.startWithWindows = startWithWindows;
        content.rightClickMinimize = rightClickMinimize;
        const CPopupMenu menu = BuildTrayMenu(content);
        // MF_BYCOMMAND looks the item up by id, independent of its position.
        const auto checked = [&](UINT id) { return (GetMenuState(menu.Handle(), id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
        EXPECT_EQ(startWithWindows, checked(kTrayStartWithWindows));
        EXPECT_EQ(rightClickMinimize, checked(kTrayRightClickMinimize));
    }
}

// The rules section stands between the windows and the program's items: the
// rules as lines that choose nothing, then the switch that pauses them.
TEST(TrayMenu, ShowsTheRulesAsPlainLinesAndTheirSwitch)
{
    for (bool active : {true, false}) {
        TrayMenuContent content;
        content.rules.lines = {L"1\ttitle\tUntitled - *", L"2\tprocess\tcalc.exe"};
        content.rules.active = active;
        const CPopupMenu menu = BuildTrayMenu(content);
        // Rule lines appear as given, tabs and all, rather than in RuleMenuText's form; they are
        // grayed with kTrayNone. Only the switch's check changes with active.
        EXPECT_EQ(Then({{L"No hidden windows", kTrayNone, true, false},
                        {L"&Reveal all", kTrayRevealAll, true, false},
                        {L"-", 0, false, false},
                        {L"1\ttitle\tUntitled - *", kTrayNone, true, false},
                        {L"2\tprocess\tcalc.exe", kTrayNone, true, false},
                        {L"Hide by r&ules", kTrayHideByRules, false, active}},
                       kProgramItems),
                  Items(menu.Handle()))
            << "active " << active;
    }
}

}  // namespace
