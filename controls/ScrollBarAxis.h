// What tells the two skinned scroll bars apart. CSkinScrollBar is the one
// implementation; every deliberate difference between the vertical bar and
// the horizontal one is a field here, and the two descriptions sit side by
// side at the end of this file.
#pragma once
#include "framework/Afx.h"
#include "res/resource.h"

#include <span>

// Both bars are this thick, and their thumbs this long.
constexpr int kScrollBarThickness = 12;
constexpr int kScrollThumbLength = 26;

// A stretch along the bar, [begin, end).
struct AxisSpan {
    int begin;
    int end;
};

// A skin piece placed along the bar: `at` counts from the bar's start, or
// back from its end when fromEnd. A length of 0 stretches a one-pixel slice
// of the bitmap from `at` to the bar's end (the track).
struct AxisPiece {
    UINT bitmap;
    int at;
    bool fromEnd;
    int length;
    int crossAt = 0;
    int crossLength = kScrollBarThickness;
};

struct ScrollBarAxis {
    bool vertical;          // runs along y beside the list; else along x below it
    int bar;                // the list's own bar it stands in for: SB_VERT or SB_HORZ
    UINT scrollMessage;     // WM_VSCROLL or WM_HSCROLL
    COLORREF fill;          // under the pieces
    std::span<const AxisPiece> pieces;  // in paint order; the thumb comes last
    UINT thumbBitmap;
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
};

inline constexpr AxisPiece kVerticalPieces[] = {
    {IDB_VSCROLL_TOP, 0, false, 11},
    {IDB_VSCROLL_UP, 11, false, 26},
    {IDB_VSCROLL_TRACK, 37, false, 0},
    {IDB_VSCROLL_DOWN, 37, true, 26},
    // Column 0 of the bottom end keeps the track.
    {IDB_VSCROLL_BOTTOM, 11, true, 11, 1, kScrollBarThickness - 1},
};

inline constexpr AxisPiece kHorizontalPieces[] = {
    {IDB_HSCROLL_LEFT, 0, false, 26},
    {IDB_HSCROLL_TRACK, 26, false, 0},
    {IDB_HSCROLL_RIGHT, 26, true, 26},
};

inline constexpr ScrollBarAxis kVerticalBar{
    .vertical = true,
    .bar = SB_VERT,
    .scrollMessage = WM_VSCROLL,
    .fill = RGB(74, 82, 107),
    .pieces = kVerticalPieces,
    .thumbBitmap = IDB_VSCROLL_THUMB,
    .crossHit = kScrollBarThickness,
    .backArrow = {11, 37},      // below the top end
    .forwardArrow = {37, 11},   // above the bottom end
    .thumbMin = 36,             // the thumb overlaps the up arrow's last row
    .thumbMaxFromEnd = 62,      // and the down arrow's first row
    .scaleLess = 98,            // the length less this is the thumb's travel
    .releaseStepsOnlyHeldArrow = true,
    .thumbFollowsPointer = true,
    .dragScrollsByRows = true,
};

inline constexpr ScrollBarAxis kHorizontalBar{
    .vertical = false,
    .bar = SB_HORZ,
    .scrollMessage = WM_HSCROLL,
    .fill = RGB(76, 85, 118),
    .pieces = kHorizontalPieces,
    .thumbBitmap = IDB_HSCROLL_THUMB,
    .crossHit = 20,             // a release a little below the bar still counts
    .backArrow = {0, 26},
    .forwardArrow = {26, 0},
    .thumbMin = 25,             // one pixel over the left arrow
    .thumbMaxFromEnd = 51,      // one pixel over the right arrow
    .scaleLess = 75,            // one past the travel: ClampThumb pulls the end back
    .releaseStepsOnlyHeldArrow = false,
    .thumbFollowsPointer = false,
    .dragScrollsByRows = false,
};
