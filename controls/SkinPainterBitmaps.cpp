#include "controls/SkinPainterBitmaps.h"

HBITMAP CSkinBitmaps::At(UINT id, UINT dpi)
{
    const int scale = SkinScaleFor(dpi);
    const auto [it, added] = m_loaded.try_emplace({scale, id});
    if (added) {
        // In the display's format: converted once here, not at every copy.
        it->second.LoadBitmap(SkinBitmapId(id, scale));
        ++m_loads;
    }
    return it->second;
}
