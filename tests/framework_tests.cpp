// The framework's window layer on real windows: message maps, reflection of
// control notifications, subclassing with Default(), and the handle map.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Wnd.h"
#include "tests/support/WindowClass.h"

namespace {

constexpr UINT kButtonId = 101;
constexpr UINT kListId = 102;
constexpr UINT WM_PROBE = WM_APP + 1;
constexpr UINT WM_PROBE_DERIVED = WM_APP + 2;
constexpr UINT WM_THROW = WM_APP + 3;

// Registers the class through the harness and returns its name, or null when registration fails.
// In that case the parent's CreateEx fails and the first test's handle check catches it.
const wchar_t* PlainClass()
{
    constexpr const wchar_t* kName = L"QuellanFrameworkTestWindow";
    return harness::EnsurePlainWindowClass(kName) ? kName : nullptr;
}

// A parent window that logs what its map hands it.
class CProbeWnd : public CWnd {
public:
    std::vector<std::string> log;
    // Written to *result by OnColumnClick, so it becomes the return value of the parent's
    // WM_NOTIFY.
    LRESULT notifyResult = 0;

    LRESULT OnProbe(WPARAM wp, LPARAM lp)
    {
        log.push_back("probe");
        // Returning wp + lp lets a test see that SendMessage returns the handler's value: 2 and 3
        // give 5.
        return static_cast<LRESULT>(wp + lp);
    }
    void OnButton() { log.push_back("button command"); }
    void OnColumnClick(NMHDR* header, LRESULT* result)
    {
        log.push_back("column click from " + std::to_string(header->idFrom));
        *result = notifyResult;
    }
    // The test expects the throw to end at the window procedure, with SendMessage returning 0 and
    // the window still answering later messages.
    LRESULT OnThrow(WPARAM, LPARAM) { throw std::runtime_error("handler failure"); }

    DECLARE_MESSAGE_MAP()
};

// The Command entry matches WM_COMMAND from kButtonId. The Notify entry matches only
// LVN_COLUMNCLICK from kListId.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    msg::Message<WM_PROBE, &CProbeWnd::OnProbe>(),
    msg::Message<WM_THROW, &CProbeWnd::OnThrow>(),
    msg::Command<&CProbeWnd::OnButton>(kButtonId),
    msg::Notify<&CProbeWnd::OnColumnClick>(kListId, LVN_COLUMNCLICK),
END_MESSAGE_MAP()

// A derived map: its own entries first, then the base class's.
class CDerivedProbeWnd : public CProbeWnd {
public:
    LRESULT OnDerived(WPARAM, LPARAM)
    {
        log.push_back("derived");
        return 42;
    }
    DECLARE_MESSAGE_MAP()
};

// Only WM_PROBE_DERIVED is listed here; WM_PROBE is found by falling back to CProbeWnd's map,
// giving 1 + 1 = 2.
BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CProbeWnd)
    msg::Message<WM_PROBE_DERIVED, &CDerivedProbeWnd::OnDerived>(),
END_MESSAGE_MAP()

// Controls that handle their own notifications.
class CReflectingButton : public CWnd {
public:
    int clicks = 0;
    void OnClicked() { ++clicks; }
    DECLARE_MESSAGE_MAP()
};

// The BN_CLICKED that the button sends to its parent is routed back to this map once the button is
// subclassed.
BEGIN_MESSAGE_MAP(CReflectingButton, CWnd)
    msg::CommandReflect<&CReflectingButton::OnClicked>(BN_CLICKED),
END_MESSAGE_MAP()

class CReflectingList : public CWnd {
public:
    std::vector<int> columns;
    void OnColumnClick(NMHDR* header, LRESULT* result)
    {
        // iSubItem is the clicked column's index. The 5 written to *result becomes the parent's
        // answer to WM_NOTIFY.
        columns.push_back(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
        *result = 5;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CReflectingList, CWnd)
    msg::NotifyReflect<&CReflectingList::OnColumnClick>(LVN_COLUMNCLICK),
END_MESSAGE_MAP()

// A parent window with a push button and a report list of two columns.
template <class Parent>
class Family {
public:
    Family()
    {
        // A 400x300 popup. The button and list below are its children, placed by their fixed ids
        // so the maps above can match them.
        parent.CreateEx(0, PlainClass(), L"Framework test", WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300}, nullptr, 0);
        button = CreateWindowExW(0, L"Button", L"Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
        list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 50, 300, 200,
                               parent.m_hWnd, reinterpret_cast<HMENU>(kListId), nullptr, nullptr);
        // Two 100-pixel columns, so column 0 spans header x 0–100 and column 1 spans x 100–200.
        for (int i = 0; i < 2; ++i) {
            LVCOLUMNW column{};
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 100;
            column.pszText = const_cast<wchar_t*>(i ? L"Second" : L"First");
            SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&column));
        }
    }
    // Destroying the parent also destroys the button and the list, whose handles are owned by no
    // object.
    ~Family() { parent.DestroyWindow(); }

    // A real click on a column of the list's header.
    void ClickColumn(int column)
    {
        // The list view's header control receives the mouse messages; the list view turns its
        // click into LVN_COLUMNCLICK to the parent.
        HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
        RECT r{};
        SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
        // The centre of the column's header rectangle, for example x = (100 + 200) / 2 = 150 for
        // column 1.
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Both messages are sent synchronously, so the notification has been handled before
        // ClickColumn returns.
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
    }

    Parent parent;
    HWND button = nullptr;
    HWND list = nullptr;
};

TEST(FrameworkMessageMap, DispatchesByMessageAndReturnsTheHandlersResult)
{
    Family<CProbeWnd> f;
    ASSERT_NE(f.parent.m_hWnd, nullptr);
    EXPECT_EQ(SendMessageW(f.parent, WM_PROBE, 2, 3), 5);
    EXPECT_EQ(f.parent.log, std::vector<std::string>{"probe"});
}

TEST(FrameworkMessageMap, DerivedMapFallsBackToItsBase)
{
    Family<CDerivedProbeWnd> f;
    EXPECT_EQ(SendMessageW(f.parent, WM_PROBE_DERIVED, 0, 0), 42);
    EXPECT_EQ(SendMessageW(f.parent, WM_PROBE, 1, 1), 2);
    EXPECT_EQ(f.parent.log, (std::vector<std::string>{"derived", "probe"}));
}

// SetWindowTextW sends WM_SETTEXT, which no map entry names. The text being stored shows it
// reached the window procedure, and the empty log shows no handler ran.
TEST(FrameworkMessageMap, UnmappedMessageGoesToTheWindowProcedure)
{
    Family<CProbeWnd> f;
    SetWindowTextW(f.parent, L"Renamed");
    wchar_t text[32] = {};
    GetWindowTextW(f.parent, text, 32);
    EXPECT_STREQ(text, L"Renamed");
    EXPECT_TRUE(f.parent.log.empty());
}

// After the throw, the window still dispatches: 1 + 0 gives 1.
TEST(FrameworkMessageMap, ExceptionStopsAtTheWindowProcedure)
{
    Family<CProbeWnd> f;
    EXPECT_EQ(SendMessageW(f.parent, WM_THROW, 0, 0), 0);
    EXPECT_EQ(SendMessageW(f.parent, WM_PROBE, 1, 0), 1) << "the window still works";
}

TEST(FrameworkMessageMap, CommandOfAPlainControlReachesTheParent)
{
    Family<CProbeWnd> f;
    SendMessageW(f.button, BM_CLICK, 0, 0);
    EXPECT_EQ(f.parent.log, std::vector<std::string>{"button command"});
}

// Once the button is subclassed, its BN_CLICKED is handled by its own map and does not also reach
// the parent's Command entry.
TEST(FrameworkMessageMap, ControlHandlesItsOwnReflectedCommand)
{
    Family<CProbeWnd> f;
    CReflectingButton button;
    ASSERT_TRUE(button.SubclassWindow(f.button));
    SendMessageW(f.button, BM_CLICK, 0, 0);
    EXPECT_EQ(button.clicks, 1);
    EXPECT_TRUE(f.parent.log.empty()) << "the reflected command is the control's alone";
}

TEST(FrameworkMessageMap, NotifyOfAPlainControlReachesTheParent)
{
    Family<CProbeWnd> f;
    f.ClickColumn(1);
    EXPECT_EQ(f.parent.log, std::vector<std::string>{"column click from " + std::to_string(kListId)});
}

TEST(FrameworkMessageMap, ControlHandlesItsOwnReflectedNotify)
{
    Family<CProbeWnd> f;
    CReflectingList list;
    ASSERT_TRUE(list.SubclassWindow(f.list));
    f.ClickColumn(1);
    f.ClickColumn(0);
    EXPECT_EQ(list.columns, (std::vector<int>{1, 0}));
    EXPECT_TRUE(f.parent.log.empty());

    // The control's answer is the parent's answer.
    NMLISTVIEW note{};
    // A hand-built notification sent straight to the parent: its answer is the 5 from the
    // control's reflected handler.
    note.hdr = {f.list, kListId, LVN_COLUMNCLICK};
    note.iSubItem = 1;
    EXPECT_EQ(SendMessageW(f.parent, WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&note)), 5);
}

// A subclassed control with an empty map finds no reflected handler, so the parent's Notify entry
// answers with notifyResult and logs once.
TEST(FrameworkMessageMap, ParentAnswersNotifyWhenTheControlHasNoHandler)
{
    Family<CProbeWnd> f;
    CWnd list;  // subclassed, but with an empty map
    ASSERT_TRUE(list.SubclassWindow(f.list));
    f.parent.notifyResult = 9;
    NMLISTVIEW note{};
    note.hdr = {f.list, kListId, LVN_COLUMNCLICK};
    EXPECT_EQ(SendMessageW(f.parent, WM_NOTIFY, kListId, reinterpret_cast<LPARAM>(&note)), 9);
    EXPECT_EQ(f.parent.log.size(), 1u);
}

// A control whose text changes are watched; Default() passes them on.
class CTextSpy : public CWnd {
public:
    // When false, OnSetText returns TRUE without calling Default(), so the original procedure
    // never stores the text.
    bool passOn = true;
    std::vector<std::wstring> seen;
    // Counts PreSubclassWindow calls; one SubclassWindow call is expected to give exactly one.
    int presubclassCalls = 0;

    LRESULT OnSetText(WPARAM, LPARAM lp)
    {
        seen.emplace_back(reinterpret_cast<const wchar_t*>(lp));
        // A message handled in between must not change what Default() passes on.
        ::SendMessageW(m_hWnd, WM_GETTEXTLENGTH, 0, 0);
        // Default() must forward the WM_SETTEXT being handled, even though a WM_GETTEXTLENGTH was
        // handled in between.
        return passOn ? Default() : TRUE;
    }

protected:
    void PreSubclassWindow() override { ++presubclassCalls; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTextSpy, CWnd)
    msg::Message<WM_SETTEXT, &CTextSpy::OnSetText>(),
END_MESSAGE_MAP()

std::wstring TextOf(HWND window)
{
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

class FrameworkSubclass : public testing::Test {
protected:
    void SetUp() override
    {
        // A hidden popup static control. Its window procedure is saved before any test subclasses
        // it, so tests can check it is put back.
        label = CreateWindowExW(0, L"Static", L"start", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, nullptr, nullptr);
        original = GetWindowLongPtrW(label, GWLP_WNDPROC);
    }
    void TearDown() override
    {
        // Skipped when a test has already destroyed the window.
        if (IsWindow(label)) DestroyWindow(label);
    }
    HWND label = nullptr;
    LONG_PTR original = 0;
};

TEST_F(FrameworkSubclass, DefaultPassesTheMessageToTheOriginalProcedure)
{
    CTextSpy spy;
    ASSERT_TRUE(spy.SubclassWindow(label));
    EXPECT_EQ(spy.presubclassCalls, 1);
    SetWindowTextW(label, L"passed");
    EXPECT_EQ(TextOf(label), L"passed");
    spy.passOn = false;
    SetWindowTextW(label, L"swallowed");
    EXPECT_EQ(TextOf(label), L"passed");
    EXPECT_EQ(spy.seen, (std::vector<std::wstring>{L"passed", L"swallowed"}));
    // The object already holds label, so a second subclass of it is refused.
    EXPECT_FALSE(spy.SubclassWindow(label)) << "one window per object";
}

TEST_F(FrameworkSubclass, UnsubclassingPutsTheProcedureBack)
{
    CTextSpy spy;
    ASSERT_TRUE(spy.SubclassWindow(label));
    EXPECT_NE(GetWindowLongPtrW(label, GWLP_WNDPROC), original);
    EXPECT_EQ(spy.UnsubclassWindow(), label);
    EXPECT_EQ(GetWindowLongPtrW(label, GWLP_WNDPROC), original);
    // Unsubclassing also removes the handle from the permanent map, so later text changes skip
    // OnSetText.
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
    SetWindowTextW(label, L"after");
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(TextOf(label), L"after");
}

TEST_F(FrameworkSubclass, ObjectGoingFirstLeavesAWorkingWindow)
{
    {
        CTextSpy spy;
        spy.SubclassWindow(label);
    }
    // Destroying a subclassed object restores the original procedure, and the window keeps storing
    // its text.
    EXPECT_EQ(GetWindowLongPtrW(label, GWLP_WNDPROC), original);
    SetWindowTextW(label, L"still here");
    EXPECT_EQ(TextOf(label), L"still here");
}

TEST_F(FrameworkSubclass, WindowGoingFirstLeavesAnEmptyObject)
{
    CTextSpy spy;
    spy.SubclassWindow(label);
    DestroyWindow(label);
    // Destroying the window clears the object's handle and its entry in the permanent map.
    EXPECT_EQ(spy.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
}

TEST_F(FrameworkSubclass, FromHandleFindsTheObjectOrLendsATemporaryOne)
{
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
    // With no object attached, FromHandle lends a temporary CWnd wrapping the handle, and returns
    // the same one on repeated calls.
    CWnd* lent = CWnd::FromHandle(label);
    ASSERT_NE(lent, nullptr);
    EXPECT_EQ(lent->m_hWnd, label);
    EXPECT_EQ(CWnd::FromHandle(label), lent) << "the same temporary object each time";
    EXPECT_EQ(lent->GetWindowText(), CString(L"start"));

    CTextSpy spy;
    spy.SubclassWindow(label);
    EXPECT_EQ(CWnd::FromHandle(label), &spy);
    EXPECT_EQ(CWnd::FromHandlePermanent(label), &spy);
    spy.UnsubclassWindow();
    // After unsubclassing, FromHandle no longer finds spy and falls back to a temporary object.
    EXPECT_NE(CWnd::FromHandle(label), &spy);
}

TEST_F(FrameworkSubclass, AttachMapsWithoutRouting)
{
    CTextSpy spy;
    // Attach only maps the handle to the object; the window procedure is unchanged, so WM_SETTEXT
    // never reaches OnSetText.
    ASSERT_TRUE(spy.Attach(label));
    EXPECT_EQ(CWnd::FromHandlePermanent(label), &spy);
    SetWindowTextW(label, L"direct");
    EXPECT_TRUE(spy.seen.empty());
    EXPECT_EQ(spy.Detach(), label);
    EXPECT_EQ(CWnd::FromHandlePermanent(label), nullptr);
    EXPECT_EQ(GetWindowLongPtrW(label, GWLP_WNDPROC), original);
}

}  // namespace
