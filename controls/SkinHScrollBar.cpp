#include "controls/SkinHScrollBar.h"

#include "controls/OffscreenDC.h"
#include "controls/ScrollScale.h"
#include "controls/SkinPainter.h"
#include "framework/Dc.h"
#include "res/resource.h"

#include <algorithm>

namespace {

constexpr int kHeight = 12;
constexpr int kHitHeight = 20;       // a release a little below the bar still counts
constexpr int kArrowWidth = 26;
constexpr int kThumbWidth = 26;
constexpr int kThumbMin = 25;        // one pixel over the left arrow
constexpr int kThumbMaxFromRight = 51;  // one pixel over the right arrow
constexpr int kScaleWidth = 75;      // W less this, per scroll unit: one past the travel
constexpr int kPointerToPos = kThumbMin + kThumbWidth / 2;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kDelayTimer = 2;
constexpr UINT kDelayMs = 250;
constexpr UINT kRepeatMs = 50;
constexpr COLORREF kFill = RGB(76, 85, 118);

int ClientWidth(const CWnd& wnd)
{
    RECT rc{};
    wnd.GetClientRect(&rc);
    return rc.right - rc.left;
}

bool Inside(int left, int right, CPoint point)
{
    return point.x >= left && point.x < right && point.y >= 0 && point.y < kHitHeight;
}

// A limit below 1 means there is nothing to scroll.
int ScrollLimit(const CListCtrl* target)
{
    return target ? std::max(0, target->GetScrollLimit(SB_HORZ)) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSkinHScrollBar, CStatic)
    msg::Paint<&CSkinHScrollBar::OnPaint>(),
    msg::LButtonDown<&CSkinHScrollBar::OnLButtonDown>(),
    msg::LButtonUp<&CSkinHScrollBar::OnLButtonUp>(),
    msg::MouseMove<&CSkinHScrollBar::OnMouseMove>(),
    msg::Timer<&CSkinHScrollBar::OnTimer>(),
END_MESSAGE_MAP()

void CSkinHScrollBar::SyncFromTarget()
{
    if (!m_pTarget) return;
    const int w = ClientWidth(*this);
    const int limit = ScrollLimit(m_pTarget);
    if (limit == 0) {
        m_nThumbLeft = kThumbMin;
    } else {
        // At the end of the range this lands one pixel past the travel;
        // ClampThumb pulls it back.
        const int pos = std::clamp(m_pTarget->GetScrollPos(SB_HORZ), 0, limit);
        m_nThumbLeft = ThumbOffsetOf(pos, w - kScaleWidth, limit) + kThumbMin;
    }
    ClampThumb();
    DrawBar();
}

void CSkinHScrollBar::ClampThumb()
{
    const int w = ClientWidth(*this);
    if (m_nThumbLeft + kThumbWidth > w - kArrowWidth) m_nThumbLeft = w - kThumbMaxFromRight;
    if (m_nThumbLeft < kThumbMin) m_nThumbLeft = kThumbMin;
}

void CSkinHScrollBar::LineLeft()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    SyncFromTarget();
}

void CSkinHScrollBar::LineRight()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    SyncFromTarget();
}

void CSkinHScrollBar::PageLeft()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_HSCROLL, SB_PAGELEFT, 0);
    SyncFromTarget();
}

void CSkinHScrollBar::PageRight()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_HSCROLL, SB_PAGERIGHT, 0);
    SyncFromTarget();
}

void CSkinHScrollBar::DrawBar()
{
    // Without a window the client DC would be the whole screen's.
    if (!m_hWnd) return;
    CClientDC dc(this);
    RECT rc{};
    GetClientRect(&rc);
    const int w = rc.right - rc.left;
    COffscreenDC offscreen(dc, rc);
    offscreen.FillSolidRect(rc, kFill);
    CSkinPainter painter(dc, offscreen);
    painter.StampBitmap(IDB_HSCROLL_LEFT, 0, 0, kArrowWidth, kHeight);
    painter.StretchBitmap(IDB_HSCROLL_TRACK, kArrowWidth, 0, w - kArrowWidth, kHeight, 1, kHeight);
    painter.StampBitmap(IDB_HSCROLL_RIGHT, w - kArrowWidth, 0, kArrowWidth, kHeight);
    if (ScrollLimit(m_pTarget) != 0) painter.StampBitmap(IDB_HSCROLL_THUMB, m_nThumbLeft, 0, kThumbWidth, kHeight);
}

void CSkinHScrollBar::OnPaint()
{
    CPaintDC paint(this);
    DrawBar();
}

void CSkinHScrollBar::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    const int w = ClientWidth(*this);
    if (Inside(m_nThumbLeft, m_nThumbLeft + kThumbWidth, point)) m_bThumbHeld = true;
    if (Inside(w - kArrowWidth, w, point)) {
        m_bRightHeld = true;
        SetTimer(kDelayTimer, kDelayMs);
    }
    if (Inside(0, kArrowWidth, point)) {
        m_bLeftHeld = true;
        SetTimer(kDelayTimer, kDelayMs);
    }
    Default();
}

void CSkinHScrollBar::OnTimer(UINT_PTR id)
{
    if (id == kDelayTimer && (m_bRightHeld || m_bLeftHeld)) {
        KillTimer(kDelayTimer);
        SetTimer(kRepeatTimer, kRepeatMs);
    } else if (id == kRepeatTimer) {
        if (m_bRightHeld) LineRight();
        if (m_bLeftHeld) LineLeft();
    }
    Default();
}

// The thumb is not put under the pointer: it moves when the list, repainting
// after the scroll, reports its new position.
void CSkinHScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (m_bThumbHeld && m_pTarget) {
        ScrollToPointer(point.x);
        ClampThumb();
        DrawBar();
    }
    Default();
}

void CSkinHScrollBar::ScrollToPointer(int x)
{
    const int limit = ScrollLimit(m_pTarget);
    const int scale = ClientWidth(*this) - kScaleWidth;
    if (limit == 0 || scale <= 0) return;
    // The pointer stands for the centre of the thumb.
    const int newPos = PositionOfThumb(x - kPointerToPos, scale, limit);
    m_pTarget->Scroll(newPos - m_pTarget->GetScrollPos(SB_HORZ), 0);
}

void CSkinHScrollBar::OnLButtonUp(UINT, CPoint point)
{
    SyncFromTarget();
    KillTimer(kRepeatTimer);
    KillTimer(kDelayTimer);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    const int w = ClientWidth(*this);
    // A release on an arrow steps that way, wherever the press began.
    bool stepped = false;
    if (Inside(0, kArrowWidth, point)) {
        LineLeft();
        stepped = true;
    }
    if (Inside(w - kArrowWidth, w, point)) {
        LineRight();
        stepped = true;
    }
    const bool onThumb = Inside(m_nThumbLeft, m_nThumbLeft + kThumbWidth, point);
    if (!stepped && !onThumb && !m_bThumbHeld) {
        if (point.x > m_nThumbLeft) PageRight();
        else PageLeft();
    }
    m_bRightHeld = false;
    m_bLeftHeld = false;
    m_bThumbHeld = false;
    Default();
}
