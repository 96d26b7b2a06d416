// Modal dialogs from a template: how they end, data exchange, the messages
// that come before WM_INITDIALOG, and the application's dialog colours.
// Each dialog is driven by a message it posts to itself once it is up.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/Dialog.h"
#include "framework/WinApp.h"
#include "tests/support/Pixels.h"
#include "tests/test_resource.h"

namespace {

// OnInitDialog posts this message to the dialog itself. It is handled only once the modal loop
// pumps messages, so the script runs after initialisation has finished.
constexpr UINT WM_RUN_SCRIPT = WM_APP + 10;
constexpr UINT_PTR kWatchdogTimer = 99;
// A result that is neither IDOK nor IDCANCEL, so a dialog ended by the watchdog fails every
// DoModal expectation.
constexpr INT_PTR kWatchdogEnd = -2;

// How End() closes the dialog. Escape and Enter are keystrokes posted to the focused control;
// Close is a WM_CLOSE; the button endings post BM_CLICK to IDOK or IDCANCEL.
enum class Ending { Escape, Enter, Close, OkButton, CancelButton };

class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(IDD_TEST_DIALOG) {}

    // Bound to the check box by DDX_Check. The test sets it before DoModal and reads it afterwards
    // to see whether the box's state was written back.
    BOOL m_bOption = FALSE;
    // Bound to the label by DDX_Control. It holds the label's handle only while the dialog is up.
    CWnd m_label;
    std::function<void(CTestDialog&)> check;  // runs once the dialog is up
    Ending ending = Ending::Escape;

    std::vector<UINT> order;       // WM_SETFONT and WM_INITDIALOG as the object saw them
    std::vector<UINT> passedOn;    // messages handed to the default procedure
    HFONT fontSet = nullptr;
    // Read before the script runs, so it shows what the data exchange put into the box, not the
    // state after a scripted click.
    UINT checkShown = 0;           // the check box when the dialog came up

    // Every message that reaches the default procedure is recorded before being handed on. The
    // font test checks that the first entry is the WM_SETFONT that OnSetFont passes on through
    // Default().
    LRESULT DefWindowProc(UINT message, WPARAM wp, LPARAM lp) override
    {
        passedOn.push_back(message);
        return CDialog::DefWindowProc(message, wp, lp);
    }

protected:
    // One routine serves both directions. The test expects m_bOption to reach the box when the
    // dialog comes up, and to come back only on the OK endings.
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_TEST_LABEL, m_label);
        DDX_Check(dx, IDC_TEST_CHECK, m_bOption);
    }

    BOOL OnInitDialog() override
    {
        // Recorded before the base call, so order shows where WM_INITDIALOG falls relative to
        // WM_SETFONT.
        order.push_back(WM_INITDIALOG);
        CDialog::OnInitDialog();
        PostMessage(WM_RUN_SCRIPT);
        // Only against a hang: a dialog that never ends fails the test.
        SetTimer(kWatchdogTimer, 10000);
        // TRUE lets the dialog manager set the initial focus, which End() uses as the target of
        // its keystrokes.
        return TRUE;
    }

    // wp carries the font handle. Default() passes the same WM_SETFONT on, which is what
    // passedOn's first entry records.
    LRESULT OnSetFont(WPARAM wp, LPARAM)
    {
        order.push_back(WM_SETFONT);
        fontSet = reinterpret_cast<HFONT>(wp);
        return Default();
    }

    LRESULT OnRunScript(WPARAM, LPARAM)
    {
        checkShown = IsDlgButtonChecked(IDC_TEST_CHECK);
        // A null script is skipped, and End() still closes the dialog.
        if (check) check(*this);
        End();
        return 0;
    }

    void OnTimer(UINT_PTR id)
    {
        // Only the watchdog id ends the dialog; any other timer id is ignored.
        if (id == kWatchdogTimer) EndDialog(kWatchdogEnd);
    }

private:
    void End()
    {
        HWND focus = ::GetFocus();
        // Keys go to the focused control, as a real keypress would; the dialog itself is the
        // fallback when nothing has focus.
        HWND keyTarget = focus ? focus : m_hWnd;
        switch (ending) {
        case Ending::Escape: ::PostMessageW(keyTarget, WM_KEYDOWN, VK_ESCAPE, 0); break;
        case Ending::Enter: ::PostMessageW(keyTarget, WM_KEYDOWN, VK_RETURN, 0); break;
        case Ending::Close: PostMessage(WM_CLOSE); break;
        case Ending::OkButton: ::PostMessageW(::GetDlgItem(m_hWnd, IDOK), BM_CLICK, 0, 0); break;
        case Ending::CancelButton: ::PostMessageW(::GetDlgItem(m_hWnd, IDCANCEL), BM_CLICK, 0, 0); break;
        }
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CDialog)
    msg::Message<WM_SETFONT, &CTestDialog::OnSetFont>(),
    msg::Message<WM_RUN_SCRIPT, &CTestDialog::OnRunScript>(),
    msg::Timer<&CTestDialog::OnTimer>(),
END_MESSAGE_MAP()

void ClickCheckBox(CTestDialog& dialog)
{
    ::SendMessageW(::GetDlgItem(dialog.m_hWnd, IDC_TEST_CHECK), BM_CLICK, 0, 0);
}

// Escape, close and Cancel yield IDCANCEL and leave m_bOption as it was. For example, "Escape"
// starts at TRUE and clicks, yet after stays TRUE. Enter and OK yield IDOK and save the box:
// "Enter after a click" goes from TRUE to FALSE.
TEST(FrameworkDialog, EndsWithTheRightResultAndExchangesData)
{
    const struct {
        const char* name;
        Ending ending;
        BOOL initial;
        bool click;
        INT_PTR result;
        BOOL after;
    } cases[] = {
        {"Escape", Ending::Escape, TRUE, true, IDCANCEL, TRUE},
        {"Enter after a click", Ending::Enter, TRUE, true, IDOK, FALSE},
        {"Enter after a click, from unchecked", Ending::Enter, FALSE, true, IDOK, TRUE},
        {"Enter, untouched", Ending::Enter, TRUE, false, IDOK, TRUE},
        {"close request", Ending::Close, FALSE, true, IDCANCEL, FALSE},
        {"OK button", Ending::OkButton, FALSE, true, IDOK, TRUE},
        {"Cancel button", Ending::CancelButton, TRUE, true, IDCANCEL, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDialog dialog;
        dialog.m_bOption = c.initial;
        dialog.ending = c.ending;
        // Without the click, check stays empty, so "Enter, untouched" saves the unchanged TRUE.
        if (c.click) dialog.check = ClickCheckBox;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.checkShown, c.initial ? static_cast<UINT>(BST_CHECKED) : static_cast<UINT>(BST_UNCHECKED))
            << "the member reached the check box";
        EXPECT_EQ(dialog.m_bOption, c.after);
        // Once DoModal returns, the object no longer holds a handle.
        EXPECT_EQ(dialog.m_hWnd, nullptr) << "the object lets go of its window";
    }
}

TEST(FrameworkDialog, ObjectSeesTheFontBeforeInitialisation)
{
    CTestDialog dialog;
    // With no script set, the default Escape ending gives IDCANCEL.
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.order, (std::vector<UINT>{WM_SETFONT, WM_INITDIALOG}));
    EXPECT_NE(dialog.fontSet, nullptr);
    // Default() in that first handler passes on that very message.
    ASSERT_FALSE(dialog.passedOn.empty());
    EXPECT_EQ(dialog.passedOn.front(), static_cast<UINT>(WM_SETFONT));
}

// While the dialog is up, m_label holds the real label handle, and the permanent map resolves that
// handle to m_label; after DoModal the object is empty again.
TEST(FrameworkDialog, ControlBoundByDataExchangeFollowsTheDialog)
{
    CTestDialog dialog;
    HWND seen = nullptr;
    dialog.check = [&](CTestDialog& d) {
        seen = d.m_label.m_hWnd;
        EXPECT_EQ(seen, ::GetDlgItem(d.m_hWnd, IDC_TEST_LABEL));
        EXPECT_EQ(CWnd::FromHandlePermanent(seen), &d.m_label);
    };
    dialog.DoModal();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(dialog.m_label.m_hWnd, nullptr);
}

// The dialog shows itself once its queue is first empty; the script runs
// before that.
void ShowAndPaint(HWND window)
{
    ::ShowWindow(window, SW_SHOWNORMAL);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

TEST(FrameworkDialog, ApplicationColoursTheDialog)
{
    const COLORREF back = RGB(204, 235, 255);
    const COLORREF text = RGB(0, 0, 0);
    CWinApp app;
    app.SetDialogBkColor(back, text);
    CTestDialog dialog;
    dialog.check = [&](CTestDialog& d) {
        // The DC colours are first set to values the application never uses, so the checks see
        // that the handler overwrote them.
        HDC dc = ::GetDC(d.m_hWnd);
        ::SetBkColor(dc, RGB(1, 2, 3));
        // The dialog background message must return the application's brush and set the DC's
        // background colour to back.
        EXPECT_EQ(::SendMessageW(d.m_hWnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(d.m_hWnd)),
                  reinterpret_cast<LRESULT>(app.GetDialogBrush()));
        EXPECT_EQ(::GetBkColor(dc), back);
        HWND label = ::GetDlgItem(d.m_hWnd, IDC_TEST_LABEL);
        ::SetTextColor(dc, RGB(9, 9, 9));
        // For the static label, the answer is the same brush, and the text colour becomes the
        // application's text colour.
        EXPECT_EQ(::SendMessageW(d.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label)),
                  reinterpret_cast<LRESULT>(app.GetDialogBrush()));
        EXPECT_EQ(::GetTextColor(dc), text);
        ::ReleaseDC(d.m_hWnd, dc);

        // Sampled from the screen 3 pixels inside the client area's bottom-right corner after a
        // forced paint.
        ShowAndPaint(d.m_hWnd);
        RECT client{};
        ::GetClientRect(d.m_hWnd, &client);
        EXPECT_EQ(harness::ReadPixel(d.m_hWnd, client.right - 3, client.bottom - 3, harness::PixelSource::Screen),
                  back);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Without SetDialogBkColor, WM_CTLCOLORDLG still returns a nonzero brush, and the painted
// background is the system COLOR_3DFACE.
TEST(FrameworkDialog, WithoutApplicationColoursTheSystemsStay)
{
    CWinApp app;  // no SetDialogBkColor
    CTestDialog dialog;
    dialog.check = [&](CTestDialog& d) {
        HDC dc = ::GetDC(d.m_hWnd);
        const LRESULT brush =
            ::SendMessageW(d.m_hWnd, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(d.m_hWnd));
        EXPECT_NE(brush, 0);
        ::ReleaseDC(d.m_hWnd, dc);
        ShowAndPaint(d.m_hWnd);
        RECT client{};
        ::GetClientRect(d.m_hWnd, &client);
        EXPECT_EQ(harness::ReadPixel(d.m_hWnd, client.right - 3, client.bottom - 3, harness::PixelSource::Screen),
                  ::GetSysColor(COLOR_3DFACE));
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
