// The main dialog's template as the program's executable carries it: read
// field by field, and created for real to see the windows it yields.
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/res_dialog_template.h"

namespace {

// These combined masks are compared whole against the template's stored style. On created windows
// only the WS_TABSTOP and WS_GROUP bits are compared.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kOwnerDrawn = kChild | BS_OWNERDRAW | WS_TABSTOP;
constexpr DWORD kHotKey = kChild | WS_BORDER | WS_TABSTOP;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kRightText = kChild | SS_RIGHT | WS_GROUP;
constexpr DWORD kLeftText = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
constexpr DWORD kList = kChild | LVS_REPORT | LVS_SINGLESEL | WS_TABSTOP;

// x, y, cx and cy are in dialog units, as the template stores them.
struct ExpectedControl {
    int id;
    const wchar_t* className;
    DWORD style;
    const wchar_t* text;
    int x, y, cx, cy;
};

// In template order, which is the tab order.
constexpr ExpectedControl kControls[] = {
    {IDCANCEL, L"Button", kOwnerDrawn, L"Cancel", 339, 381, 50, 14},
    {IDC_HOTKEY_WINDOW, L"msctls_hotkey32", kHotKey, L"HotKey1", 306, 358, 113, 14},
    {IDC_STATIC, L"Static", kRightText, L"Set HotKey for this window", 195, 361, 107, 8},
    {IDC_SAVE_HOTKEY, L"Button", kOwnerDrawn, L"Save", 222, 381, 50, 14},
    {IDC_CLOSE, L"Button", kOwnerDrawn, L"Close", 385, 0, 36, 14},
    {IDC_HIDE_DESKTOP, L"Button", kCheckBox, L"HideDesktop", 10, 358, 60, 9},
    {IDC_HIDE_TASK, L"Button", kCheckBox, L"HideTask", 71, 358, 49, 9},
    {IDC_CLOSE_WINDOWS, L"Button", kCheckBox, L"Close Windows", 120, 358, 66, 9},
    {IDC_STATIC, L"Static", kLeftText,
     L"Place your mouse \"left click\" and \"right click\" at the same time.,and restore it with the same action.",
     12, 373, 163, 25},
    {IDC_STATIC, L"Button", kGroupBox, L"", 7, 344, 180, 62},
    {IDC_HIDE, L"Button", kOwnerDrawn, L"Hide", 82, 26, 34, 14},
    {IDC_REVEAL, L"Button", kOwnerDrawn, L"Reveal", 78, 205, 34, 14},
    {IDC_STATIC, L"Button", kGroupBox, L"", 7, 16, 418, 327},
    {IDC_LIST_VISIBLE, L"SysListView32", kList, L"List1", 12, 45, 400, 149},
    {IDC_UPDATE, L"Button", kOwnerDrawn, L"Update", 121, 26, 34, 14},
    {IDC_HOTKEY_GROUP, L"msctls_hotkey32", kHotKey, L"HotKey1", 290, 27, 91, 14},
    {IDC_STATIC, L"Static", kRightText, L"Set HotKey for active windows", 167, 30, 120, 8},
    {IDC_STATIC, L"Button", kGroupBox, L"", 191, 344, 234, 62},
    {IDC_SAVE_GROUP_HOTKEY, L"Button", kOwnerDrawn, L"Save", 384, 26, 34, 14},
    {IDC_LIST_HIDDEN, L"SysListView32", kList, L"List1", 12, 221, 400, 107},
    {IDC_STATIC, L"Static", kLeftText, L"Visible Windows", 16, 30, 61, 8},
    {IDC_STATIC, L"Static", kLeftText, L"Hidden Windows", 16, 208, 57, 8},
    {IDC_HELP_BUTTON, L"Button", kOwnerDrawn, L"Help", 346, 0, 36, 14},
};
constexpr size_t kControlCount = sizeof kControls / sizeof kControls[0];

std::string Narrow(const std::wstring& text)
{
    // Each wide character is cut to one byte. These strings only label trace output.
    return std::string(text.begin(), text.end());
}

bool SameClass(const std::wstring& a, const wchar_t* b)
{
    // The comparison is ordinal and ignores case, so a created class reported as "BUTTON" still
    // matches "Button".
    return CompareStringOrdinal(a.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    // Text longer than 255 characters is cut off. The longest expected text is shorter than that.
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring ClassName(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The template's rectangle in pixels of the created dialog. The dialog
// manager scales position and size each on its own, and so does this.
RECT PixelRect(HWND dialog, int x, int y, int cx, int cy)
{
    // Width and height sit in the right and bottom fields, so MapDialogRect converts them as
    // sizes. They are then added to the converted origin, which rounds the way the created
    // controls do.
    RECT scaled{x, y, cx, cy};
    MapDialogRect(dialog, &scaled);
    return RECT{scaled.left, scaled.top, scaled.left + scaled.right, scaled.top + scaled.bottom};
}

RECT RectInParent(HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    // The rectangle is passed as two POINTs, so both corners move from screen to parent-client
    // coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual)
{
    if (EqualRect(&expected, &actual)) return ::testing::AssertionSuccess();
    // The failure message shows both rectangles, so a mismatch is readable without a debugger.
    return ::testing::AssertionFailure()
           << "expected (" << expected.left << ", " << expected.top << ", " << expected.right << ", "
           << expected.bottom << "), got (" << actual.left << ", " << actual.top << ", " << actual.right << ", "
           << actual.bottom << ")";
}

// --- the template as stored ---

class ResourcesDialogTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The null module handle is this test executable, whose resources are the ones being
        // checked.
        m_template = ReadDialogTemplate(GetModuleHandleW(nullptr), IDD_QUELLAN_DIALOG);
        ASSERT_TRUE(m_template.has_value()) << "no readable extended dialog template " << IDD_QUELLAN_DIALOG;
    }
    std::optional<DialogTemplate> m_template;
};

TEST_F(ResourcesDialogTemplate, IsABarePopUpOfItsSizeAndFont)
{
    // An exact match: the style is a bare popup plus a font, with no caption, frame or system-menu
    // bits.
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | DS_SETFONT), m_template->style);
    EXPECT_EQ(0u, m_template->exStyle);
    EXPECT_TRUE(SameRect(RECT{0, 0, 431, 412}, m_template->units));
    EXPECT_EQ(L"", m_template->title);
    EXPECT_EQ(L"", m_template->menu);
    EXPECT_EQ(L"", m_template->className);
    EXPECT_EQ(8, m_template->pointSize);
    EXPECT_EQ(L"MS Sans Serif", m_template->face);
}

TEST_F(ResourcesDialogTemplate, HoldsEveryControlInTabOrder)
{
    // An ASSERT here keeps the index loop below within both arrays.
    ASSERT_EQ(kControlCount, m_template->controls.size());
    for (size_t i = 0; i < kControlCount; ++i) {
        const ExpectedControl& want = kControls[i];
        const TemplateControl& got = m_template->controls[i];
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + Narrow(want.text) + "\"");
        EXPECT_EQ(want.id, got.id);
        EXPECT_TRUE(SameClass(got.className, want.className)) << Narrow(got.className);
        EXPECT_EQ(want.style, got.style) << std::hex << "0x" << got.style;
        EXPECT_EQ(0u, got.exStyle);
        EXPECT_EQ(want.text, got.text);
        EXPECT_TRUE(SameRect(RECT{want.x, want.y, want.x + want.cx, want.y + want.cy}, got.units));
    }
}

TEST_F(ResourcesDialogTemplate, LeavesTheTitleToTheProgram)
{
    for (const TemplateControl& control : m_template->controls)
        EXPECT_NE(L"Shortcut Key Setting", control.text);
    EXPECT_EQ(std::wstring::npos, m_template->title.find(L"Shortcut"));
}

// --- the template created ---

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE for every message leaves all handling to the dialog manager, so only the template
    // shapes the windows.
    return FALSE;
}

struct WindowDestroyer {
    // Lets unique_ptr destroy the dialog at the end of each test, even one that fails early.
    void operator()(HWND window) const { DestroyWindow(window); }
};
using DialogWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

class ResourcesMainDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dialog.reset(CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_QUELLAN_DIALOG), nullptr,
                                          PlainDialogProc, 0));
        ASSERT_NE(nullptr, m_dialog.get()) << "CreateDialogParam failed, error " << GetLastError();
    }
    HWND Dialog() const { return m_dialog.get(); }
    DialogWindow m_dialog;
};

TEST_F(ResourcesMainDialog, HasNoTitleCaptionOrBorder)
{
    EXPECT_EQ(0, GetWindowTextLengthW(Dialog()));
    const LONG style = GetWindowLongW(Dialog(), GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    // Each of these bits would add non-client area, which the size checks below would also catch.
    EXPECT_EQ(0, style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME | WS_SYSMENU));

    RECT client{}, window{};
    GetClientRect(Dialog(), &client);
    GetWindowRect(Dialog(), &window);
    EXPECT_TRUE(SameRect(PixelRect(Dialog(), 0, 0, 431, 412), client));
    // Client width equals window width only when there is no frame.
    EXPECT_EQ(client.right, window.right - window.left) << "no frame around the client area";
    EXPECT_EQ(client.bottom, window.bottom - window.top);
}

TEST_F(ResourcesMainDialog, ChildrenAreTheTemplatesControls)
{
    size_t i = 0;
    // The walk is expected to follow template order, so child i is checked against kControls[i].
    for (HWND child = GetWindow(Dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT), ++i) {
        // This stops before kControls is read past its end.
        ASSERT_LT(i, kControlCount) << "more children than controls";
        const ExpectedControl& want = kControls[i];
        SCOPED_TRACE("child " + std::to_string(i) + " \"" + Narrow(want.text) + "\"");
        EXPECT_EQ(want.id, GetDlgCtrlID(child));
        EXPECT_TRUE(SameClass(ClassName(child), want.className)) << Narrow(ClassName(child));
        EXPECT_EQ(want.text, WindowText(child));
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // Only these three bits are compared, because the created window can carry more style bits
        // than the template set.
        EXPECT_EQ(static_cast<LONG>(WS_CHILD | WS_VISIBLE), style & (WS_CHILD | WS_VISIBLE | WS_POPUP));
        EXPECT_EQ(want.style & (WS_TABSTOP | WS_GROUP), static_cast<DWORD>(style) & (WS_TABSTOP | WS_GROUP));
        EXPECT_TRUE(SameRect(PixelRect(Dialog(), want.x, want.y, want.cx, want.cy), RectInParent(child)));
    }
    // This catches a dialog that created fewer children than the template lists.
    EXPECT_EQ(kControlCount, i);
}

TEST_F(ResourcesMainDialog, FirstTabStopIsCancel)
{
    // With a null start, GetNextDlgTabItem gives the first control with WS_TABSTOP. Cancel is
    // first in the template and has it.
    HWND first = GetNextDlgTabItem(Dialog(), nullptr, FALSE);
    EXPECT_EQ(IDCANCEL, GetDlgCtrlID(first));
}

}  // namespace
