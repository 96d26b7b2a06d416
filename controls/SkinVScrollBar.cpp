/*
 * Draws a vertical scroll bar with fixed 96 DPI pieces and drives a list control through it.
 * SyncFromTarget reads the list's position, turns it into the thumb's top, clamps it and repaints.
 * The mouse handlers turn presses into line and page messages to the list or, while the thumb is
 * held, into pixel scrolls through ScrollToThumb. Each line or page step ends in SyncFromTarget,
 * so the thumb follows where the list actually moved. A held arrow goes through a delay timer
 * before the repeat timer takes over.
 */
#include "controls/SkinVScrollBar.h"

#include "controls/OffscreenDC.h"
#include "controls/ScrollScale.h"
#include "controls/SkinPainter.h"
#include "framework/Dc.h"
#include "res/resource.h"

#include <algorithm>

namespace {

constexpr int kWidth = 12;
constexpr int kEndHeight = 11;       // top and bottom end pieces
constexpr int kArrowHeight = 26;
constexpr int kTrackTop = 37;        // below the top end and the up arrow
constexpr int kThumbHeight = 26;
constexpr int kThumbMin = 36;        // the thumb overlaps the up arrow's last row
// For h = 200 the travel is 102 pixels, so thumb tops run from 36 to 138.
constexpr int kFixedHeight = 98;     // H less the thumb's travel
constexpr int kThumbMaxFromBottom = 62;  // the thumb overlaps the down arrow's first row
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kDelayTimer = 2;
constexpr UINT kDelayMs = 250;
constexpr UINT kRepeatMs = 50;
constexpr COLORREF kFill = RGB(74, 82, 107);

int ClientHeight(const CWnd& wnd)
{
    RECT rc{};
    wnd.GetClientRect(&rc);
    return rc.bottom - rc.top;
}

bool Inside(int left, int top, int right, int bottom, CPoint point)
{
    // Half-open: the right and bottom edges lie outside the zone.
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
}

// A limit below 1 means there is nothing to scroll.
int ScrollLimit(const CListCtrl* target)
{
    // No list and a negative limit both count as nothing to scroll.
    return target ? std::max(0, target->GetScrollLimit(SB_VERT)) : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSkinVScrollBar, CStatic)
    msg::Paint<&CSkinVScrollBar::OnPaint>(),
    msg::LButtonDown<&CSkinVScrollBar::OnLButtonDown>(),
    msg::LButtonUp<&CSkinVScrollBar::OnLButtonUp>(),
    msg::MouseMove<&CSkinVScrollBar::OnMouseMove>(),
    msg::Timer<&CSkinVScrollBar::OnTimer>(),
    msg::EraseBkgnd<&CSkinVScrollBar::OnEraseBkgnd>(),
END_MESSAGE_MAP()

void CSkinVScrollBar::SyncFromTarget()
{
    if (!m_pTarget) return;
    const int h = ClientHeight(*this);
    const int limit = ScrollLimit(m_pTarget);
    if (limit == 0) {
        m_nThumbTop = kThumbMin;
    } else {
        const int pos = std::clamp(m_pTarget->GetScrollPos(SB_VERT), 0, limit);
        // Positions 0 to limit are spread over h - 98 pixels of travel and shifted below the up
        // arrow.
        m_nThumbTop = ThumbOffsetOf(pos, h - kFixedHeight, limit) + kThumbMin;
    }
    // Runs before drawing, so an offset past the end of the travel is pulled back to h - 62.
    ClampThumb();
    DrawBar();
}

void CSkinVScrollBar::ClampThumb()
{
    const int h = ClientHeight(*this);
    // Any top past h - 63 becomes h - 62: for h = 200, a top of 140 becomes 138.
    if (m_nThumbTop + kThumbHeight > h - kTrackTop) m_nThumbTop = h - kThumbMaxFromBottom;
    // In a bar too short for any travel the top bound wins.
    if (m_nThumbTop < kThumbMin) m_nThumbTop = kThumbMin;
}

void CSkinVScrollBar::LineUp()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    // The resync shows where the list really went, including not moving at either end.
    SyncFromTarget();
}

void CSkinVScrollBar::LineDown()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    SyncFromTarget();
}

void CSkinVScrollBar::PageUp()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    SyncFromTarget();
}

void CSkinVScrollBar::PageDown()
{
    if (m_pTarget) m_pTarget->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    SyncFromTarget();
}

void CSkinVScrollBar::DrawBar()
{
    // Without a window the client DC would be the whole screen's.
    if (!m_hWnd) return;
    CClientDC dc(this);
    RECT rc{};
    GetClientRect(&rc);
    const int h = rc.bottom - rc.top;
    COffscreenDC offscreen(dc, rc);
    offscreen.FillSolidRect(rc, kFill);
    // With no DPI given, the painter works at 96 DPI with the fixed sizes above.
    CSkinPainter painter(dc, offscreen);
    painter.StampBitmap(IDB_VSCROLL_TOP, 0, 0, kWidth, kEndHeight);
    painter.StampBitmap(IDB_VSCROLL_UP, 0, kEndHeight, kWidth, kArrowHeight);
    // A one-pixel row of the track is stretched from row 37 to the bottom; the down arrow and
    // bottom end drawn after it cover its lower part.
    painter.StretchBitmap(IDB_VSCROLL_TRACK, 0, kTrackTop, kWidth, h - kTrackTop, kWidth, 1);
    painter.StampBitmap(IDB_VSCROLL_DOWN, 0, h - kTrackTop, kWidth, kArrowHeight);
    // Column 0 of the bottom end keeps the track.
    painter.StampBitmap(IDB_VSCROLL_BOTTOM, 1, h - kEndHeight, kWidth - 1, kEndHeight);
    // The thumb goes last, over the rows it shares with the arrows, and only when the list has
    // something to scroll.
    if (ScrollLimit(m_pTarget) != 0) painter.StampBitmap(IDB_VSCROLL_THUMB, 0, m_nThumbTop, kWidth, kThumbHeight);
}

void CSkinVScrollBar::OnPaint()
{
    CPaintDC paint(this);
    DrawBar();
}

BOOL CSkinVScrollBar::OnEraseBkgnd(HDC)
{
    return static_cast<BOOL>(Default());
}

void CSkinVScrollBar::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    const int h = ClientHeight(*this);
    // The zones match DrawBar's layout; the thumb overlaps an arrow by a row, so a press there can
    // set both flags.
    if (Inside(0, m_nThumbTop, kWidth, m_nThumbTop + kThumbHeight, point)) m_bThumbHeld = true;
    if (Inside(0, h - kTrackTop, kWidth, h - kEndHeight, point)) {
        m_bDownHeld = true;
        SetTimer(kDelayTimer, kDelayMs);
    }
    if (Inside(0, kEndHeight, kWidth, kTrackTop, point)) {
        m_bUpHeld = true;
        SetTimer(kDelayTimer, kDelayMs);
    }
    Default();
}

void CSkinVScrollBar::OnTimer(UINT_PTR id)
{
    // The delay timer hands over to the repeat timer only while an arrow is still held.
    if (id == kDelayTimer && (m_bDownHeld || m_bUpHeld)) {
        KillTimer(kDelayTimer);
        SetTimer(kRepeatTimer, kRepeatMs);
    } else if (id == kRepeatTimer) {
        // The repeat follows the held button, wherever the pointer is.
        if (m_bDownHeld) LineDown();
        if (m_bUpHeld) LineUp();
    }
    Default();
}

void CSkinVScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (m_bThumbHeld && m_pTarget) {
        // The thumb is centred on the pointer; ScrollToThumb reads this top before ClampThumb
        // limits it for drawing.
        m_nThumbTop = point.y - kThumbHeight / 2;
        ScrollToThumb();
        ClampThumb();
        DrawBar();
    }
    Default();
}

// Scrolls the list so that the position under the thumb's top edge comes to
// the top; the list's own repaint then puts the thumb where the list says.
void CSkinVScrollBar::ScrollToThumb()
{
    const int limit = ScrollLimit(m_pTarget);
    const int travel = ClientHeight(*this) - kFixedHeight;
    // An empty list is left alone because row 0's height is needed to turn positions into pixels.
    if (limit == 0 || travel <= 0 || m_pTarget->GetItemCount() == 0) return;
    const int newPos = PositionOfThumb(m_nThumbTop - kThumbMin, travel, limit);
    const int delta = newPos - m_pTarget->GetScrollPos(SB_VERT);
    RECT row{};
    m_pTarget->GetItemRect(0, &row, LVIR_BOUNDS);
    // Scroll takes pixels, so the difference in positions is multiplied by row 0's height, which
    // stands for every row.
    m_pTarget->Scroll(0, (row.bottom - row.top) * delta);
}

void CSkinVScrollBar::OnLButtonUp(UINT, CPoint point)
{
    // Syncing first puts the thumb where the list is, so the page test below compares the pointer
    // with the thumb as the list has it.
    SyncFromTarget();
    KillTimer(kRepeatTimer);
    KillTimer(kDelayTimer);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    const int h = ClientHeight(*this);
    bool stepped = false;
    // An arrow steps on release only if the press began on it; a release over the other arrow
    // falls through to the page test.
    if (Inside(0, kEndHeight, kWidth, kTrackTop, point) && m_bUpHeld) {
        LineUp();
        stepped = true;
    }
    if (Inside(0, h - kTrackTop, kWidth, h - kEndHeight, point) && m_bDownHeld) {
        LineDown();
        stepped = true;
    }
    const bool onThumb = Inside(0, m_nThumbTop, kWidth, m_nThumbTop + kThumbHeight, point);
    // A click on the track pages toward the pointer: below the thumb's top pages down, otherwise
    // up. A drag never pages.
    if (!stepped && !onThumb && !m_bThumbHeld) {
        if (point.y > m_nThumbTop) PageDown();
        else PageUp();
    }
    m_bUpHeld = false;
    m_bDownHeld = false;
    m_bThumbHeld = false;
    Default();
}
