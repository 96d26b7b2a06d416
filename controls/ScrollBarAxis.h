// What tells the two skinned scroll bars apart. CSkinScrollBar is the one
// implementation; every deliberate difference between the vertical bar and
// the horizontal one is a field here, and the two descriptions sit side by
// side at the end of this file, each made for a DPI.
#pragma once
#include "controls/Dpi.h"
#include "framework/Afx.h"
#include "res/resource.h"

#include <array>
#include <cstddef>
#include <span>

// The lengths the bars are made of at one DPI; at 96 DPI both bars are 12
// pixels thick and their thumbs and arrows 26 long.
struct ScrollBarMetrics {
    int thickness;
    int thumb;
    int arrow;
    int cap;       // the vertical bar's end caps
    int line;      // the track's outline, which the bottom cap leaves showing
    int reach;     // how far across the horizontal bar a release still counts
};

constexpr ScrollBarMetrics ScrollBarMetricsFor(UINT dpi)
{
    return {ScaleForDpi(12, dpi), ScaleForDpi(26, dpi), ScaleForDpi(26, dpi),
            ScaleForDpi(11, dpi), ScaleForDpi(1, dpi),  ScaleForDpi(20, dpi)};
}

// A stretch along the bar, [begin, end).
struct AxisSpan {
    int begin;
    int end;
};

// A skin piece placed along the bar: `at` counts from the bar's start, or
// back from its end when fromEnd. A length of 0 stretches a one-pixel slice
// of the bitmap from `at` to the bar's end (the track).
struct AxisPiece {
    UINT bitmap = 0;
    int at = 0;
    bool fromEnd = false;
    int length = 0;
    int crossAt = 0;
    int crossLength = 0;
};

struct ScrollBarAxis {
    bool vertical;          // runs along y beside the list; else along x below it
    int bar;                // the list's own bar it stands in for: SB_VERT or SB_HORZ
    UINT scrollMessage;     // WM_VSCROLL or WM_HSCROLL
    COLORREF fill;          // under the pieces
    int thickness;          // across the bar
    std::array<AxisPiece, 5> pieces;  // in paint order; the thumb comes last
    std::size_t pieceCount;
    UINT thumbBitmap;
    int thumbLength;
    int crossHit;           // how far across the bar a press or release still counts
    AxisSpan backArrow;     // the up or left arrow's hit area, from the start
    AxisSpan forwardArrow;  // the down or right arrow's, counted back from the end
    int thumbMin;           // the thumb's first position, and its rest with nothing to scroll
    int thumbMaxFromEnd;    // its last position, back from the end
    int scaleLess;          // the bar's length less this is k's pixels (ScrollScale.h)
    // A release on an arrow steps only when the press was on that arrow;
    // otherwise a release on either arrow steps, wherever the press began.
    bool releaseStepsOnlyHeldArrow;
    // A drag puts the thumb under the pointer at once; otherwise the thumb
    // waits for the list to report its new position.
    bool thumbFollowsPointer;
    // A drag scrolls by whole rows (item 0's height); otherwise by pixels.
    bool dragScrollsByRows;

    std::span<const AxisPiece> Pieces() const { return {pieces.data(), pieceCount}; }
};

// The thumb overlaps each arrow by one pixel at every scale.
constexpr ScrollBarAxis VerticalBarAt(UINT dpi)
{
    const ScrollBarMetrics m = ScrollBarMetricsFor(dpi);
    const int ends = m.cap + m.arrow;  // cap and arrow at either end
    return {
        .vertical = true,
        .bar = SB_VERT,
        .scrollMessage = WM_VSCROLL,
        .fill = RGB(74, 82, 107),
        .thickness = m.thickness,
        .pieces = {{
            {IDB_VSCROLL_TOP, 0, false, m.cap, 0, m.thickness},
            {IDB_VSCROLL_UP, m.cap, false, m.arrow, 0, m.thickness},
            {IDB_VSCROLL_TRACK, ends, false, 0, 0, m.thickness},
            {IDB_VSCROLL_DOWN, ends, true, m.arrow, 0, m.thickness},
            // The track's outline column stays beside the bottom end.
            {IDB_VSCROLL_BOTTOM, m.cap, true, m.cap, m.line, m.thickness - m.line},
        }},
        .pieceCount = 5,
        .thumbBitmap = IDB_VSCROLL_THUMB,
        .thumbLength = m.thumb,
        .crossHit = m.thickness,
        .backArrow = {m.cap, ends},       // below the top end
        .forwardArrow = {ends, m.cap},    // above the bottom end
        .thumbMin = ends - 1,             // the thumb overlaps the up arrow's last row
        .thumbMaxFromEnd = ends + m.thumb - 1,  // and the down arrow's first row
        .scaleLess = 2 * ends + m.thumb - 2,    // the length less this is the thumb's travel
        .releaseStepsOnlyHeldArrow = true,
        .thumbFollowsPointer = true,
        .dragScrollsByRows = true,
    };
}

constexpr ScrollBarAxis HorizontalBarAt(UINT dpi)
{
    const ScrollBarMetrics m = ScrollBarMetricsFor(dpi);
    return {
        .vertical = false,
        .bar = SB_HORZ,
        .scrollMessage = WM_HSCROLL,
        .fill = RGB(76, 85, 118),
        .thickness = m.thickness,
        .pieces = {{
            {IDB_HSCROLL_LEFT, 0, false, m.arrow, 0, m.thickness},
            {IDB_HSCROLL_TRACK, m.arrow, false, 0, 0, m.thickness},
            {IDB_HSCROLL_RIGHT, m.arrow, true, m.arrow, 0, m.thickness},
        }},
        .pieceCount = 3,
        .thumbBitmap = IDB_HSCROLL_THUMB,
        .thumbLength = m.thumb,
        .crossHit = m.reach,              // a release a little below the bar still counts
        .backArrow = {0, m.arrow},
        .forwardArrow = {m.arrow, 0},
        .thumbMin = m.arrow - 1,          // one pixel over the left arrow
        .thumbMaxFromEnd = m.arrow + m.thumb - 1,  // one pixel over the right arrow
        .scaleLess = 2 * m.arrow + m.thumb - 3,    // one past the travel: ClampThumb pulls the end back
        .releaseStepsOnlyHeldArrow = false,
        .thumbFollowsPointer = false,
        .dragScrollsByRows = false,
    };
}

inline constexpr ScrollBarAxis kVerticalBar = VerticalBarAt(kBaseDpi);
inline constexpr ScrollBarAxis kHorizontalBar = HorizontalBarAt(kBaseDpi);

// The figures the bars have always had at 96 DPI.
static_assert(kVerticalBar.thumbMin == 36 && kVerticalBar.thumbMaxFromEnd == 62 && kVerticalBar.scaleLess == 98);
static_assert(kVerticalBar.pieces[4].at == 11 && kVerticalBar.pieces[4].crossAt == 1 &&
              kVerticalBar.pieces[4].crossLength == 11 && kVerticalBar.pieces[3].at == 37);
static_assert(kHorizontalBar.thumbMin == 25 && kHorizontalBar.thumbMaxFromEnd == 51 &&
              kHorizontalBar.scaleLess == 75 && kHorizontalBar.crossHit == 20);
