#include "controls/SkinScrollBar.h"

#include "controls/OffscreenDC.h"
#include "controls/ScrollScale.h"
#include "controls/SkinPainter.h"
#include "framework/Dc.h"

#include <algorithm>

namespace {

constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT_PTR kDelayTimer = 2;
constexpr UINT kDelayMs = 250;
constexpr UINT kRepeatMs = 50;

// The codes of a step are the same numbers on both bars.
static_assert(SB_LINEUP == SB_LINELEFT && SB_LINEDOWN == SB_LINERIGHT);
static_assert(SB_PAGEUP == SB_PAGELEFT && SB_PAGEDOWN == SB_PAGERIGHT);

struct Placed {
    int x, y, w, h;
};

// A stretch along the bar and across it, in the bar's client coordinates.
Placed Place(const ScrollBarAxis& axis, int along, int cross, int length, int thickness)
{
    if (axis.vertical) return {cross, along, thickness, length};
    return {along, cross, length, thickness};
}

void PaintPiece(CSkinPainter& painter, const ScrollBarAxis& axis, const AxisPiece& piece, int length)
{
    const int at = piece.fromEnd ? length - piece.at : piece.at;
    if (piece.length == 0) {
        const Placed to = Place(axis, at, piece.crossAt, length - at, piece.crossLength);
        const Placed slice = Place(axis, 0, 0, 1, piece.crossLength);
        painter.StretchBitmap(piece.bitmap, to.x, to.y, to.w, to.h, slice.w, slice.h);
    } else {
        const Placed to = Place(axis, at, piece.crossAt, piece.length, piece.crossLength);
        painter.StampBitmap(piece.bitmap, to.x, to.y, to.w, to.h);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CSkinScrollBar, CStatic)
    msg::Paint<&CSkinScrollBar::OnPaint>(),
    msg::LButtonDown<&CSkinScrollBar::OnLButtonDown>(),
    msg::LButtonUp<&CSkinScrollBar::OnLButtonUp>(),
    msg::MouseMove<&CSkinScrollBar::OnMouseMove>(),
    msg::Timer<&CSkinScrollBar::OnTimer>(),
END_MESSAGE_MAP()

int CSkinScrollBar::Length() const
{
    RECT rc{};
    GetClientRect(&rc);
    return m_axis.vertical ? rc.bottom - rc.top : rc.right - rc.left;
}

bool CSkinScrollBar::Hit(AxisSpan span, CPoint point) const
{
    const int along = Along(point);
    const int cross = m_axis.vertical ? point.x : point.y;
    return along >= span.begin && along < span.end && cross >= 0 && cross < m_axis.crossHit;
}

bool CSkinScrollBar::OnBackArrow(CPoint point) const
{
    return Hit(m_axis.backArrow, point);
}

bool CSkinScrollBar::OnForwardArrow(CPoint point) const
{
    const int length = Length();
    return Hit({length - m_axis.forwardArrow.begin, length - m_axis.forwardArrow.end}, point);
}

bool CSkinScrollBar::OnThumb(CPoint point) const
{
    return Hit({m_nThumb, m_nThumb + m_axis.thumbLength}, point);
}

// A limit below 1 means there is nothing to scroll.
int CSkinScrollBar::ScrollLimit() const
{
    return m_pTarget ? std::max(0, m_pTarget->GetScrollLimit(m_axis.bar)) : 0;
}

void CSkinScrollBar::SyncFromTarget()
{
    if (!m_pTarget) return;
    const int length = Length();
    const int limit = ScrollLimit();
    if (limit == 0) {
        m_nThumb = m_axis.thumbMin;
    } else {
        // On the horizontal bar the end of the range lands a pixel past the
        // travel; ClampThumb pulls it back.
        const int pos = std::clamp(m_pTarget->GetScrollPos(m_axis.bar), 0, limit);
        m_nThumb = ThumbOffsetOf(pos, length - m_axis.scaleLess, limit) + m_axis.thumbMin;
    }
    ClampThumb();
    // A bar out of sight (its dialog not shown yet, or toggled away) is
    // painted whole when it shows: drawn now, it would be drawn twice.
    if (!::IsWindowVisible(m_hWnd)) return;
    if (m_bDrawn && Showing() == m_drawn) return;
    DrawBar();
}

CSkinScrollBar::Drawn CSkinScrollBar::Showing() const
{
    Drawn drawn;
    drawn.thumb = m_nThumb;
    drawn.thumbShown = ScrollLimit() != 0;
    if (m_hWnd) ::GetClientRect(m_hWnd, &drawn.client);
    return drawn;
}

void CSkinScrollBar::ClampThumb()
{
    m_nThumb = std::min(m_nThumb, Length() - m_axis.thumbMaxFromEnd);
    // In a bar too short for any travel the start bound wins.
    m_nThumb = std::max(m_nThumb, m_axis.thumbMin);
}

void CSkinScrollBar::Step(UINT code)
{
    if (m_pTarget) m_pTarget->SendMessage(m_axis.scrollMessage, code, 0);
    SyncFromTarget();
}

void CSkinScrollBar::DrawBar()
{
    // Without a window the client DC would be the whole screen's.
    if (!m_hWnd) return;
    CClientDC dc(this);
    RECT rc{};
    GetClientRect(&rc);
    const int length = m_axis.vertical ? rc.bottom - rc.top : rc.right - rc.left;
    COffscreenDC offscreen(dc, rc);
    offscreen.FillSolidRect(rc, m_axis.fill);
    CSkinPainter painter(dc, offscreen, m_bitmaps, m_dpi);
    for (const AxisPiece& piece : m_axis.Pieces()) PaintPiece(painter, m_axis, piece, length);
    if (ScrollLimit() != 0)
        PaintPiece(painter, m_axis, {m_axis.thumbBitmap, m_nThumb, false, m_axis.thumbLength, 0, m_axis.thickness},
                   length);
    m_drawn = Showing();
    m_bDrawn = true;
}

void CSkinScrollBar::SetDpi(UINT dpi)
{
    if (dpi == m_dpi) return;
    // The thumb keeps its place in the range: the next sync puts it there.
    m_dpi = dpi;
    m_axis = m_axisAt(dpi);
    m_nThumb = m_axis.thumbMin;
    m_bDrawn = false;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CSkinScrollBar::OnPaint()
{
    CPaintDC paint(this);
    DrawBar();
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point)
{
    SetCapture();
    if (OnThumb(point)) m_bThumbHeld = true;
    if (OnForwardArrow(point)) {
        m_bForwardHeld = true;
        SetTimer(kDelayTimer, kDelayMs);
    }
    if (OnBackArrow(point)) {
        m_bBackHeld = true;
        SetTimer(kDelayTimer, kDelayMs);
    }
    Default();
}

void CSkinScrollBar::OnTimer(UINT_PTR id)
{
    if (id == kDelayTimer && (m_bForwardHeld || m_bBackHeld)) {
        KillTimer(kDelayTimer);
        SetTimer(kRepeatTimer, kRepeatMs);
    } else if (id == kRepeatTimer) {
        // The repeat follows the held button, wherever the pointer is.
        if (m_bForwardHeld) Step(SB_LINEDOWN);
        if (m_bBackHeld) Step(SB_LINEUP);
    }
    Default();
}

void CSkinScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (m_bThumbHeld && m_pTarget) {
        // The pointer stands for the centre of the thumb.
        const int thumb = Along(point) - m_axis.thumbLength / 2;
        if (m_axis.thumbFollowsPointer) m_nThumb = thumb;
        ScrollToThumb(thumb);
        ClampThumb();
        DrawBar();
    }
    Default();
}

// Scrolls the list so that the position under the thumb's first pixel comes
// first; the list's own repaint then puts the thumb where the list says.
void CSkinScrollBar::ScrollToThumb(int thumb)
{
    const int limit = ScrollLimit();
    const int pixels = Length() - m_axis.scaleLess;
    if (limit == 0 || pixels <= 0) return;
    if (m_axis.dragScrollsByRows && m_pTarget->GetItemCount() == 0) return;
    const int newPos = PositionOfThumb(thumb - m_axis.thumbMin, pixels, limit);
    int delta = newPos - m_pTarget->GetScrollPos(m_axis.bar);
    if (m_axis.dragScrollsByRows) {
        RECT row{};
        m_pTarget->GetItemRect(0, &row, LVIR_BOUNDS);
        delta *= row.bottom - row.top;
    }
    if (m_axis.vertical) m_pTarget->Scroll(0, delta);
    else m_pTarget->Scroll(delta, 0);
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint point)
{
    SyncFromTarget();
    KillTimer(kRepeatTimer);
    KillTimer(kDelayTimer);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    const bool anyArrow = !m_axis.releaseStepsOnlyHeldArrow;
    bool stepped = false;
    if (OnBackArrow(point) && (anyArrow || m_bBackHeld)) {
        Step(SB_LINEUP);
        stepped = true;
    }
    if (OnForwardArrow(point) && (anyArrow || m_bForwardHeld)) {
        Step(SB_LINEDOWN);
        stepped = true;
    }
    if (!stepped && !OnThumb(point) && !m_bThumbHeld) Step(Along(point) > m_nThumb ? SB_PAGEDOWN : SB_PAGEUP);
    m_bBackHeld = false;
    m_bForwardHeld = false;
    m_bThumbHeld = false;
    Default();
}
