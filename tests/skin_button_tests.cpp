// CSkinButton on real owner-drawn buttons of a real parent window: the mouse
// messages go to the system button procedure underneath, clicks come back as
// the parent's BN_CLICKED, and faces are read back from the painted window.
#include <windows.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls/SkinButton.h"
#include "framework/Dc.h"
#include "res/resource.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/WindowClass.h"

namespace {

using harness::CaptureBitmap;
using harness::CaptureClient;
using harness::CountDifferences;
constexpr auto kOnScreen = harness::PixelSource::Screen;

constexpr COLORREF kEraseColour = RGB(255, 0, 255);
constexpr int kCloseId = 1064;
constexpr int kTextId = 1000;
constexpr int kBareId = 1001;

// A parent routed through the framework, as the dialog is: it gives the
// buttons their WM_DRAWITEM back, counts clicks and erases owner-drawn buttons
// in a colour no face has.
class CButtonHost : public CWnd {
public:
    CButtonHost() : m_eraseBrush(kEraseColour) {}
    ~CButtonHost() override { DestroyWindow(); }

    std::vector<int> m_clicked;  // control ids of BN_CLICKED, in order

    BOOL OnCommand(WPARAM wp, LPARAM lp) override
    {
        if (HIWORD(wp) == BN_CLICKED) m_clicked.push_back(LOWORD(wp));
        return CWnd::OnCommand(wp, lp);
    }

protected:
    LRESULT OnCtlColorButton(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_eraseBrush.GetSafeHandle()); }
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_eraseBrush;
};

BEGIN_MESSAGE_MAP(CButtonHost, CWnd)
    msg::Message<WM_CTLCOLORBTN, &CButtonHost::OnCtlColorButton>(),
END_MESSAGE_MAP()

const wchar_t* HostClass()
{
    constexpr const wchar_t* kName = L"QuellanSkinButtonHost";
    return harness::EnsureWindowClass(kName, COLOR_BTNFACE) ? kName : nullptr;
}

LPARAM At(int x, int y)
{
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

class SkinButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Keep the real pointer away, so only the messages sent here move it.
        SetCursorPos(1270, 1010);
        ASSERT_TRUE(m_host.CreateEx(0, HostClass(), L"buttons", WS_POPUP | WS_VISIBLE, CRect(20, 20, 320, 120), nullptr, 0));
        // Close: its faces' own size, drawn bare; Hide: wider and taller than
        // its face, stretched with the caption; a button with no faces.
        Make(m_close, L"Close", kCloseId, CRect(10, 10, 35, 31));
        Make(m_text, L"Hide", kTextId, CRect(60, 10, 150, 34));
        Make(m_bare, L"Bare", kBareId, CRect(170, 10, 230, 31));
        m_close.SetBitmaps(IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED, IDB_CLOSE_HOVER);
        m_text.m_bDrawCaption = TRUE;
        m_text.SetBitmaps(IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER);
        // As Windows keeps a window used with the mouse: no keyboard cues
        // (Wine would show them always).
        for (CSkinButton* button : {&m_close, &m_text, &m_bare})
            button->m_keyboardCuesShown = [this](HWND) { return m_cuesShown; };
        RedrawWindow(m_host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    }

    void Make(CSkinButton& button, const wchar_t* text, int id, const CRect& rect)
    {
        HWND hwnd = CreateWindowExW(0, L"Button", text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect.left, rect.top,
                                    rect.Width(), rect.Height(), m_host, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                    GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(hwnd);
        ASSERT_TRUE(button.SubclassWindow(hwnd));
    }

    bool m_cuesShown = false;
    CButtonHost m_host;
    CSkinButton m_close;
    CSkinButton m_text;
    CSkinButton m_bare;
};

// One mouse message and what must hold right after it. Hover changes repaint
// at once; the system button's BM_SETSTATE repaints on Windows at once and on
// Wine with the next WM_PAINT, so after a button message the pending paint
// runs before the face is read.
struct Step {
    UINT message;
    int x, y;
    int state;       // m_nState afterwards
    UINT face;       // the face on screen afterwards
    bool capture;    // the button holds the mouse capture
    int clicks;      // BN_CLICKED so far
    const char* what;
};

void RunSequence(CSkinButton& button, CButtonHost& host, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        button.SendMessage(step.message, step.message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, At(step.x, step.y));
        if (step.message != WM_MOUSEMOVE) harness::PumpMessages(0);
        EXPECT_EQ(button.m_nState, step.state);
        EXPECT_EQ(GetCapture() == button.m_hWnd, step.capture);
        EXPECT_EQ(static_cast<int>(host.m_clicked.size()), step.clicks);
        std::string first;
        EXPECT_EQ(CountDifferences(CaptureClient(button, kOnScreen), CaptureBitmap(step.face), &first), 0)
            << "face " << step.face << " expected; first difference " << first;
    }
    for (int id : host.m_clicked) EXPECT_EQ(id, button.GetDlgCtrlID());
}

TEST_F(SkinButtonTest, FacesDifferSoThatPixelsTellThemApart)
{
    const auto normal = CaptureBitmap(IDB_CLOSE_NORMAL);
    ASSERT_EQ(normal.Width(), 25);
    ASSERT_EQ(normal.Height(), 21);
    EXPECT_GT(CountDifferences(normal, CaptureBitmap(IDB_CLOSE_PRESSED)), 0);
    EXPECT_GT(CountDifferences(normal, CaptureBitmap(IDB_CLOSE_HOVER)), 0);
    EXPECT_GT(CountDifferences(CaptureBitmap(IDB_CLOSE_PRESSED), CaptureBitmap(IDB_CLOSE_HOVER)), 0);
}

TEST_F(SkinButtonTest, StartsNormalWithItsNormalFace)
{
    EXPECT_EQ(m_close.m_nState, 0);
    EXPECT_EQ(CountDifferences(CaptureClient(m_close, kOnScreen), CaptureBitmap(IDB_CLOSE_NORMAL)), 0);
}

TEST_F(SkinButtonTest, HoverFollowsThePointerInAndOut)
{
    RunSequence(m_close, m_host, {
        {WM_MOUSEMOVE, 5, 5, 2, IDB_CLOSE_HOVER, true, 0, "pointer enters"},
        {WM_MOUSEMOVE, 20, 15, 2, IDB_CLOSE_HOVER, true, 0, "pointer moves inside"},
        {WM_MOUSEMOVE, 30, 5, 0, IDB_CLOSE_NORMAL, false, 0, "pointer leaves to the right"},
        {WM_MOUSEMOVE, 24, 20, 2, IDB_CLOSE_HOVER, true, 0, "pointer comes back at the corner"},
        {WM_MOUSEMOVE, -1, 5, 0, IDB_CLOSE_NORMAL, false, 0, "pointer leaves to the left"},
    });
}

TEST_F(SkinButtonTest, ClickOverTheButtonSendsOneClickAndHoverComesBackWithTheNextMove)
{
    RunSequence(m_close, m_host, {
        {WM_MOUSEMOVE, 5, 5, 2, IDB_CLOSE_HOVER, true, 0, "pointer enters"},
        {WM_LBUTTONDOWN, 5, 5, 1, IDB_CLOSE_PRESSED, true, 0, "button pressed"},
        {WM_MOUSEMOVE, 8, 9, 1, IDB_CLOSE_PRESSED, true, 0, "moves while pressed change nothing"},
        // Wine paints the released button after the handler, in the normal
        // state (Windows paints it during the release, still pressed).
        {WM_LBUTTONUP, 8, 9, 0, IDB_CLOSE_NORMAL, false, 1, "released over the button: one click"},
        {WM_MOUSEMOVE, 9, 9, 2, IDB_CLOSE_HOVER, true, 1, "next move: hover again"},
        {WM_MOUSEMOVE, 40, 9, 0, IDB_CLOSE_NORMAL, false, 1, "pointer leaves"},
    });
}

TEST_F(SkinButtonTest, PressedWithoutHoverStillClicksOnce)
{
    RunSequence(m_close, m_host, {
        {WM_LBUTTONDOWN, 3, 3, 1, IDB_CLOSE_PRESSED, true, 0, "pressed with no move before"},
        {WM_LBUTTONUP, 3, 3, 0, IDB_CLOSE_NORMAL, false, 1, "released over the button"},
    });
}

TEST_F(SkinButtonTest, ReleaseOutsideSendsNoClick)
{
    RunSequence(m_close, m_host, {
        {WM_MOUSEMOVE, 5, 5, 2, IDB_CLOSE_HOVER, true, 0, "pointer enters"},
        {WM_LBUTTONDOWN, 5, 5, 1, IDB_CLOSE_PRESSED, true, 0, "button pressed"},
        {WM_MOUSEMOVE, 60, 40, 1, IDB_CLOSE_PRESSED, true, 0, "dragged off the button"},
        {WM_LBUTTONUP, 60, 40, 0, IDB_CLOSE_NORMAL, false, 0, "released outside: no click"},
        {WM_MOUSEMOVE, 6, 6, 2, IDB_CLOSE_HOVER, true, 0, "back over the button"},
    });
}

// The system's rule for keyboard cues: a focused button shows its cue only
// while the window shows them; the cue is a frame inside the face's rim.
TEST_F(SkinButtonTest, FocusCueFollowsTheFocusAndTheWindowsKeyboardCues)
{
    const auto face = [&] {
        RedrawWindow(m_close, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return CaptureClient(m_close, kOnScreen);
    };
    const harness::Capture plain = CaptureBitmap(IDB_CLOSE_NORMAL);
    m_close.SetFocus();
    EXPECT_EQ(CountDifferences(face(), plain), 0) << "a cue while the window hides keyboard cues";

    m_cuesShown = true;
    const harness::Capture cued = face();
    int ring = 0, elsewhere = 0;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) {
            if (cued.At(x, y) == plain.At(x, y)) continue;
            const int in = std::min({x, y, plain.Width() - 1 - x, plain.Height() - 1 - y});
            (in == 3 ? ring : elsewhere)++;
        }
    EXPECT_GT(ring, plain.Width()) << "no focus cue once keyboard cues show";
    EXPECT_EQ(elsewhere, 0);

    m_text.SetFocus();
    EXPECT_EQ(CountDifferences(face(), plain), 0) << "the cue stayed after the focus left";
}

TEST_F(SkinButtonTest, TwoClicksGiveTwoNotifications)
{
    for (int i = 0; i < 2; ++i) {
        m_close.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(4, 4));
        m_close.SendMessage(WM_LBUTTONUP, 0, At(4, 4));
    }
    EXPECT_EQ(m_host.m_clicked, (std::vector<int>{kCloseId, kCloseId}));
}

TEST_F(SkinButtonTest, SetStatePushesTheSystemButtonAndEnablesIt)
{
    m_close.EnableWindow(FALSE);
    m_close.SetState(1);
    EXPECT_TRUE(IsWindowEnabled(m_close));
    EXPECT_TRUE(m_close.GetState() & BST_PUSHED);
    EXPECT_EQ(CountDifferences(CaptureClient(m_close, kOnScreen), CaptureBitmap(IDB_CLOSE_PRESSED)), 0)
        << "the changed pushed look repaints with the stored state's face";
    m_close.SetState(0);
    EXPECT_FALSE(m_close.GetState() & BST_PUSHED);
    EXPECT_EQ(CountDifferences(CaptureClient(m_close, kOnScreen), CaptureBitmap(IDB_CLOSE_NORMAL)), 0);
}

TEST_F(SkinButtonTest, CaptionButtonDrawsItsFaceBareAtNaturalSize)
{
    // Same face, a bigger button: the face sits at the top left, unstretched,
    // and the rest keeps the erase colour.
    m_close.MoveWindow(10, 10, 40, 30, TRUE);
    m_close.UpdateWindow();
    const auto picture = CaptureClient(m_close, kOnScreen);
    EXPECT_EQ(CountDifferences(picture.Part(0, 0, 25, 21), CaptureBitmap(IDB_CLOSE_NORMAL)), 0);
    EXPECT_EQ(picture.Count(kEraseColour), 40 * 30 - 25 * 21);
}

TEST_F(SkinButtonTest, TextButtonStretchesItsFaceAndDrawsTheCopiedCaption)
{
    const auto before = CaptureClient(m_text, kOnScreen);
    ASSERT_EQ(before.Width(), 90);
    ASSERT_EQ(before.Height(), 24);
    const auto face = CaptureBitmap(IDB_BUTTON_NORMAL, 90, 24);
    // The caption is the only thing on the face: it sits in the middle, and
    // no pixel outside its line differs from the stretched face.
    RECT text{};
    {
        CClientDC dc(&m_text);
        CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(m_text.SendMessage(WM_GETFONT)));
        dc.DrawText(L"Hide", -1, &text, DT_CALCRECT | DT_SINGLELINE);
    }
    const int textLeft = (90 - text.right) / 2;
    EXPECT_EQ(CountDifferences(before.Part(0, 0, textLeft - 1, 24), face.Part(0, 0, textLeft - 1, 24)), 0);
    EXPECT_EQ(CountDifferences(before.Part(90 - textLeft + 1, 0, textLeft - 1, 24),
                                     face.Part(90 - textLeft + 1, 0, textLeft - 1, 24)),
              0);
    EXPECT_GT(CountDifferences(before, face), 10) << "caption drawn";
    EXPECT_GT(before.Count(GetSysColor(COLOR_WINDOWFRAME)), 0) << "in the window-frame colour";

    // A caption changed later is not shown: the copy is drawn.
    m_text.SetWindowText(L"Reveal all windows");
    m_text.Invalidate();
    m_text.UpdateWindow();
    EXPECT_EQ(CountDifferences(CaptureClient(m_text, kOnScreen), before), 0);
}

TEST_F(SkinButtonTest, ButtonWithoutFacesDrawsNothing)
{
    RedrawWindow(m_bare, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const auto picture = CaptureClient(m_bare, kOnScreen);
    EXPECT_EQ(picture.Count(kEraseColour), picture.Width() * picture.Height());
    // Not even when it hovers or is pressed.
    m_bare.SendMessage(WM_MOUSEMOVE, 0, At(5, 5));
    m_bare.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
    EXPECT_EQ(CaptureClient(m_bare, kOnScreen).Count(kEraseColour), picture.Width() * picture.Height());
    m_bare.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
}

struct FaceLoad {
    UINT normal, pressed, hover;
    BOOL result;
    bool hasNormal, hasPressed, hasHover;
};

TEST_F(SkinButtonTest, SetBitmapsStopsAtTheFirstFaceThatDoesNotLoad)
{
    constexpr UINT kMissing = 9999;
    const FaceLoad cases[] = {
        {IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER, TRUE, true, true, true},
        {IDB_BUTTON_NORMAL, 0, 0, TRUE, true, false, false},
        {kMissing, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER, FALSE, false, false, false},
        {IDB_BUTTON_NORMAL, kMissing, IDB_BUTTON_HOVER, FALSE, true, false, false},
        {IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, kMissing, FALSE, true, true, false},
    };
    for (const FaceLoad& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normal << ", " << c.pressed << ", " << c.hover);
        // Faces of an earlier call are dropped first.
        m_bare.SetBitmaps(IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED, IDB_CLOSE_HOVER);
        EXPECT_EQ(m_bare.SetBitmaps(c.normal, c.pressed, c.hover), c.result);
        EXPECT_EQ(m_bare.m_bmpNormal.GetSafeHandle() != nullptr, c.hasNormal);
        EXPECT_EQ(m_bare.m_bmpPressed.GetSafeHandle() != nullptr, c.hasPressed);
        EXPECT_EQ(m_bare.m_bmpHover.GetSafeHandle() != nullptr, c.hasHover);
    }
}

TEST_F(SkinButtonTest, SetBitmapsCopiesTheCaptionOnlyWhenItIsDrawn)
{
    m_bare.SetBitmaps(IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER);
    EXPECT_TRUE(m_bare.m_strCaption.IsEmpty());
    m_bare.m_bDrawCaption = TRUE;
    m_bare.SetBitmaps(IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER);
    EXPECT_EQ(m_bare.m_strCaption, L"Bare");
}

}  // namespace
