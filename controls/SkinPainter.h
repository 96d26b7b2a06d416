// Puts skin bitmaps (resources of the program) into an off-screen picture.
// One scratch DC and one bitmap object serve a whole drawing routine; every
// piece is loaded afresh and released right after its copy.
#pragma once
#include "framework/Dc.h"

class CSkinPainter {
public:
    CSkinPainter(CDCHandle target, CDCHandle destination);

    // The piece at its stated size, not read from the bitmap.
    void StampBitmap(UINT id, int x, int y, int w, int h);
    // A srcW x srcH slice stretched over w x h: a track of any length.
    void StretchBitmap(UINT id, int x, int y, int w, int h, int srcW, int srcH);

private:
    template <class Copy> void Draw(UINT id, Copy copy);
    CDC m_scratch;
    CBitmap m_bitmap;
    CDCHandle m_destination;
};
