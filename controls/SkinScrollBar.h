// Skinned scroll bar standing in for a list's own: a STATIC window beside or
// below the list, 12 pixels thick at 96 DPI, that reads and drives the
// list's scroll position. One implementation for both orientations; what
// differs is the ScrollBarAxis it is made with, for the DPI it is shown at.
#pragma once
#include "controls/ScrollBarAxis.h"
#include "controls/SkinPainterBitmaps.h"
#include "framework/ListCtrl.h"
#include "framework/Static.h"

class CSkinScrollBar : public CStatic {
public:
    using AxisAt = ScrollBarAxis (*)(UINT dpi);
    explicit CSkinScrollBar(AxisAt axisAt) : m_axisAt(axisAt), m_axis(axisAt(kBaseDpi)), m_nThumb(m_axis.thumbMin) {}

    CListCtrl* m_pTarget = nullptr;
    bool m_bThumbHeld = false;

    void SyncFromTarget();
    void ClampThumb();
    void DrawBar();
    // Takes the sizes of `dpi`; the owner places the bar at the new thickness.
    void SetDpi(UINT dpi);
    int Thickness() const { return m_axis.thickness; }
    // How many pieces the bar has loaded since it was made.
    int BitmapLoads() const { return m_bitmaps.Loads(); }

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    AxisAt m_axisAt;
    UINT m_dpi = kBaseDpi;
    ScrollBarAxis m_axis;
    bool m_bBackHeld = false;     // the up or left arrow
    bool m_bForwardHeld = false;  // the down or right arrow
    int m_nThumb;                 // the thumb's first pixel along the bar

private:
    int Length() const;
    int Along(CPoint point) const { return m_axis.vertical ? point.y : point.x; }
    bool Hit(AxisSpan span, CPoint point) const;
    bool OnBackArrow(CPoint point) const;
    bool OnForwardArrow(CPoint point) const;
    bool OnThumb(CPoint point) const;
    int ScrollLimit() const;
    void Step(UINT code);
    void ScrollToThumb(int thumb);

    // What the bar's last drawing showed: a sync that would draw the same
    // again leaves it (the list syncs its bars on every erase and paint).
    struct Drawn {
        int thumb = 0;
        bool thumbShown = false;
        RECT client{};
        bool operator==(const Drawn& other) const
        {
            return thumb == other.thumb && thumbShown == other.thumbShown && ::EqualRect(&client, &other.client);
        }
    };
    Drawn Showing() const;
    bool m_bDrawn = false;
    Drawn m_drawn;
    // Each scale's pieces, loaded at the first paint at that scale.
    CSkinBitmaps m_bitmaps;
};
