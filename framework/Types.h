// Value types for points, sizes and rectangles.
#pragma once
#include "framework/Afx.h"

// Derives from POINT so a CPoint passes wherever POINT or POINT* is taken.
class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(POINT p) : POINT(p) {}
    // From a mouse message's lParam: signed 16-bit coordinates.
    static CPoint FromLParam(LPARAM lp) { return CPoint(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))); }
    bool operator==(const CPoint& o) const { return x == o.x && y == o.y; }
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int w, int h) : SIZE{w, h} {}
};

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    // Negative for a rectangle whose right lies left of its left edge.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool PtInRect(POINT p) const { return ::PtInRect(this, p) != FALSE; }
    bool IsRectEmpty() const { return ::IsRectEmpty(this) != FALSE; }
    // Shrinks each edge inward: CRect(0,0,10,10).DeflateRect(2,3) gives (2,3,8,7).
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    // These conversions let a CRect go straight to Win32 calls that take RECT pointers.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
    // Equal only when all four coordinates match.
    bool operator==(const CRect& o) const { return ::EqualRect(this, &o) != FALSE; }
};
