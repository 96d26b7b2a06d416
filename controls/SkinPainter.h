// Puts skin bitmaps (resources of the program) into an off-screen picture.
// One scratch DC serves a whole drawing routine; the pieces come from the
// owner's cache, so a repaint loads none it has loaded before.
#pragma once
#include "controls/Dpi.h"
#include "controls/SkinPainterBitmaps.h"
#include "framework/Dc.h"

class CSkinPainter {
public:
    // Pieces come from the drawing nearest to `dpi`, kept in `bitmaps`
    // (which outlives the painter); callers give places and sizes already
    // scaled to it.
    CSkinPainter(CDCHandle target, CDCHandle destination, CSkinBitmaps& bitmaps, UINT dpi = kBaseDpi);

    // The whole piece over w x h: copied as it is where its drawing has that
    // size, stretched where the DPI falls between two drawings.
    void StampBitmap(UINT id, int x, int y, int w, int h);
    // A slice of the piece stretched over w x h: a track of any length. A
    // slice of 1 is one pixel of the drawing; any other the piece's whole
    // extent that way (srcW x srcH name the 100 % drawing's).
    void StretchBitmap(UINT id, int x, int y, int w, int h, int srcW, int srcH);

private:
    template <class Copy> void Draw(UINT id, Copy copy);
    CDC m_scratch;
    CSkinBitmaps& m_bitmaps;
    CDCHandle m_destination;
    UINT m_dpi;
    // At 96 DPI every copy is as it always was, whatever the sizes say.
    bool m_atBase;
};
