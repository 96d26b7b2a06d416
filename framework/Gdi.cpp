/*
 * Loads or creates bitmaps through Attach, so each new handle replaces the one held before and
 * that one is deleted. DeleteObject releases a handle once and forgets it.
 */
#include "framework/Gdi.h"

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    BOOL ok = ::DeleteObject(m_hObject);
    // Cleared even when deletion fails, so the destructor never deletes the same handle twice.
    m_hObject = nullptr;
    return ok;
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)));
}

BOOL CBitmap::LoadDibBitmap(UINT id)
{
    return Attach(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

BOOL CBitmap::CreateCompatibleBitmap(HDC dc, int width, int height)
{
    return Attach(::CreateCompatibleBitmap(dc, width, height));
}
