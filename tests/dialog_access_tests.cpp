// What a screen reader is told of the main dialog's controls, read through
// the system's accessibility interface, from inside the process that owns
// the windows (the only way they answer under Wine).
#include <windows.h>
#include <oleacc.h>

#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialog/ControlNames.h"
#include "tests/program_under_test.h"
#include "framework/AccessibleFace.h"
#include "tests/dialog_driver.h"
#include "tests/support/Utf8.h"

namespace {

using dialogtest::RunDialog;

struct Told {
    HRESULT hr = E_FAIL;
    std::wstring name;
    long role = 0;
    long state = 0;
    std::wstring value;
};

std::wstring TakeString(BSTR text)
{
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

Told Ask(HWND window)
{
    Told told;
    // What the window hands out for its client object. A screen reader gets
    // it through the window's answer to WM_GETOBJECT, marshalled by COM;
    // Wine 8 cannot marshal IAccessible (LresultFromObject answers
    // E_NOINTERFACE, for the system's own objects too), so the test takes
    // the object straight from the window's description.
    IAccessible* accessible = CAccessibleFace::AccessibleOf(window);
    told.hr = accessible ? S_OK : E_NOINTERFACE;
    if (!accessible) return told;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (SUCCEEDED(accessible->get_accName(self, &text))) told.name = TakeString(text);
    VARIANT result{};
    if (SUCCEEDED(accessible->get_accRole(self, &result)) && result.vt == VT_I4) told.role = result.lVal;
    VariantClear(&result);
    if (SUCCEEDED(accessible->get_accState(self, &result)) && result.vt == VT_I4) told.state = result.lVal;
    VariantClear(&result);
    text = nullptr;
    if (SUCCEEDED(accessible->get_accValue(self, &text))) told.value = TakeString(text);
    accessible->Release();
    return told;
}

std::string RoleText(long role)
{
    wchar_t text[64]{};
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    return harness::ToUtf8(text) + " (" + std::to_string(role) + ")";
}

struct NameCase {
    int id;
    const wchar_t* name;
    long role;
};

// Every control that takes the focus, with what a screen reader says of it.
const NameCase kNamed[] = {
    {IDC_HIDE, L"Hide", ROLE_SYSTEM_PUSHBUTTON},
    {IDC_UPDATE, L"Update", ROLE_SYSTEM_PUSHBUTTON},
    {IDC_HOTKEY_GROUP, L"Set HotKey for active windows", ROLE_SYSTEM_HOTKEYFIELD},
    {IDC_SAVE_GROUP_HOTKEY, L"Save", ROLE_SYSTEM_PUSHBUTTON},
    {IDC_LIST_VISIBLE, L"Visible Windows", ROLE_SYSTEM_LIST},
    {IDC_REVEAL, L"Reveal", ROLE_SYSTEM_PUSHBUTTON},
    {IDC_LIST_HIDDEN, L"Hidden Windows", ROLE_SYSTEM_LIST},
    {IDC_HIDE_DESKTOP, L"HideDesktop", ROLE_SYSTEM_CHECKBUTTON},
    {IDC_HIDE_TASK, L"HideTask", ROLE_SYSTEM_CHECKBUTTON},
    {IDC_CLOSE_WINDOWS, L"Close Windows", ROLE_SYSTEM_CHECKBUTTON},
    {IDC_HOTKEY_WINDOW, L"Set HotKey for this window", ROLE_SYSTEM_HOTKEYFIELD},
    {IDC_SAVE_HOTKEY, L"Save", ROLE_SYSTEM_PUSHBUTTON},
    {IDCANCEL, L"Cancel", ROLE_SYSTEM_PUSHBUTTON},
    {IDC_HELP_BUTTON, L"Help", ROLE_SYSTEM_PUSHBUTTON},
    {IDC_CLOSE, L"Close", ROLE_SYSTEM_PUSHBUTTON},
};

// Each control of `table` as a reader is told of it, and no tab stop of
// `dialog` left out of the table.
void ExpectNamed(HWND dialog, std::span<const NameCase> table)
{
    int tabStops = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) ++tabStops;
    EXPECT_EQ(static_cast<int>(table.size()), tabStops) << "a control is missing from the table";
    for (const NameCase& c : table) {
        SCOPED_TRACE("control " + std::to_string(c.id));
        const Told told = Ask(GetDlgItem(dialog, c.id));
        ASSERT_HRESULT_SUCCEEDED(told.hr);
        EXPECT_EQ(harness::ToUtf8(c.name), harness::ToUtf8(told.name));
        EXPECT_EQ(RoleText(c.role), RoleText(told.role));
    }
}

TEST(DialogAccess, EveryControlThatTakesTheFocusHasItsNameAndRole)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [](CQuellanDlg& d) { ExpectNamed(d, kNamed); },
        [](CQuellanDlg& d) { d.EndDialog(IDCANCEL); },
    });
}

// "More keys" as a screen reader meets it: its fields named by the labels
// beside them, its buttons by their captions.
TEST(DialogAccess, MoreKeysNamesEveryControlThatTakesTheFocus)
{
    const NameCase named[] = {
        {IDC_KEY_HIDE_FRONT, L"Hide the window in front", ROLE_SYSTEM_HOTKEYFIELD},
        {IDC_KEY_REVEAL_LAST, L"Bring back the last hidden", ROLE_SYSTEM_HOTKEYFIELD},
        {IDC_KEY_MENU, L"Hidden windows at the pointer", ROLE_SYSTEM_HOTKEYFIELD},
        {IDOK, L"Save", ROLE_SYSTEM_PUSHBUTTON},
        {IDCANCEL, L"Cancel", ROLE_SYSTEM_PUSHBUTTON},
        {IDC_HELP_BUTTON, L"Help", ROLE_SYSTEM_PUSHBUTTON},
        {IDC_CLOSE, L"Close", ROLE_SYSTEM_PUSHBUTTON},
    };
    ProgramUnderTest program;
    RunDialog(program.dialog, {
        [](CQuellanDlg& d) { d.Resident().PostMessage(WM_QUELLAN_SHOW, kShowMoreKeys); },
        // Runs in the loop of More keys, which the request opened.
        [&](CQuellanDlg&) {
            HWND keys = FindWindowW(L"#32770", L"More keys");
            ASSERT_TRUE(keys) << "More keys did not open";
            ExpectNamed(keys, named);
            for (const NameCase& c : named)
                if (c.role == ROLE_SYSTEM_HOTKEYFIELD)
                    EXPECT_NE(nullptr, FindWindowExW(keys, nullptr, L"Static", c.name)) << "no such label";
            PostMessageW(keys, WM_COMMAND, IDCANCEL, 0);
        },
        [](CQuellanDlg& d) { d.EndDialog(IDCANCEL); },
    });
}

// A list and a hot-key field are named by the label the dialog shows for
// them: the label is there, with that text.
TEST(DialogAccess, EachNameGivenFromALabelIsALabelOfTheDialog)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [](CQuellanDlg& d) {
            for (const wchar_t* label : {kVisibleListName, kHiddenListName, kGroupHotKeyName, kWindowHotKeyName})
                EXPECT_NE(nullptr, FindWindowExW(d, nullptr, L"Static", label)) << harness::ToUtf8(label);
        },
        [](CQuellanDlg& d) { d.EndDialog(IDCANCEL); },
    });
}

TEST(DialogAccess, ACheckBoxTellsItsCheckAsItChanges)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [](CQuellanDlg& d) {
            HWND box = GetDlgItem(d, IDC_CLOSE_WINDOWS);
            EXPECT_EQ(0, Ask(box).state & STATE_SYSTEM_CHECKED);
            dialogtest::Click(d, IDC_CLOSE_WINDOWS);
            EXPECT_NE(0, Ask(box).state & STATE_SYSTEM_CHECKED);
            dialogtest::Click(d, IDC_CLOSE_WINDOWS);
            EXPECT_EQ(0, Ask(box).state & STATE_SYSTEM_CHECKED);
        },
        [](CQuellanDlg& d) { d.EndDialog(IDCANCEL); },
    });
}

// The lists' stand-in bars speak as scroll bars, with the position of the
// list's own bar; the list's rows stay the list's.
TEST(DialogAccess, TheStandInScrollBarsTellTheirListsPosition)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [](CQuellanDlg& d) {
            CSkinListCtrl& list = d.VisibleList();
            // Enough rows to scroll, whatever else the desktop shows.
            for (int row = 0; row < 200; ++row) list.InsertRow(row, {L"scroll row", L"class", L"0"});
            const int last = static_cast<int>(list.SendMessage(LVM_GETITEMCOUNT)) - 1;
            list.SendMessage(LVM_ENSUREVISIBLE, last, FALSE);
            for (auto [bar, name] : {std::pair{&list.m_vertBar.m_hWnd, kVerticalBarName},
                                     std::pair{&list.m_horzBar.m_hWnd, kHorizontalBarName}}) {
                const Told told = Ask(*bar);
                ASSERT_HRESULT_SUCCEEDED(told.hr);
                EXPECT_EQ(harness::ToUtf8(name), harness::ToUtf8(told.name));
                EXPECT_EQ(RoleText(ROLE_SYSTEM_SCROLLBAR), RoleText(told.role));
            }
            EXPECT_EQ(L"100", Ask(list.m_vertBar).value) << "scrolled to the last row";
            EXPECT_EQ(L"0", Ask(list.m_horzBar).value) << "the columns fit";
            list.SendMessage(LVM_ENSUREVISIBLE, 0, FALSE);
            EXPECT_EQ(L"0", Ask(list.m_vertBar).value) << "back at the first row";
        },
        [](CQuellanDlg& d) { d.EndDialog(IDCANCEL); },
    });
}

struct PercentCase {
    int position, minimum, maximum;
    unsigned page;
    int percent;
};

// The system's scroll bars tell their value as the position in a 0..100
// range of the reachable positions.
TEST(ScrollPercent, TellsThePositionWithinTheReachableRange)
{
    const PercentCase cases[] = {
        {0, 0, 99, 10, 0},      {90, 0, 99, 10, 100},  {45, 0, 99, 10, 50},  {5, 5, 104, 10, 0},
        {0, 0, 9, 10, 0},       {3, 0, 9, 20, 0},      {-4, 0, 99, 10, 0},   {200, 0, 99, 10, 100},
        {1, 0, 100, 0, 1},      {2147483000, 0, 2147483647, 1, 99},
    };
    for (const PercentCase& c : cases)
        EXPECT_EQ(c.percent, ScrollPercent(c.position, c.minimum, c.maximum, c.page))
            << c.position << " in " << c.minimum << ".." << c.maximum << " page " << c.page;
}

}  // namespace
