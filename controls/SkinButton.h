// Bitmap push button with normal, hover and pressed faces, optionally
// stretched over the button with its caption centred on it.
#pragma once
#include "controls/Dpi.h"
#include "framework/Button.h"
#include "framework/Dc.h"
#include "framework/Gdi.h"
#include "framework/String.h"

class CSkinButton : public CBitmapButton {
public:
    CSkinButton() = default;
    ~CSkinButton() override = default;

    BOOL m_bDrawCaption = FALSE;
    CString m_strCaption;
    BOOL m_bTracking = FALSE;
    int m_nState = 0;  // 0 normal, 1 pressed, 2 hover
    CBitmap m_bmpPressed;
    CBitmap m_bmpHover;
    CBitmap m_bmpNormal;
    // The DPI the faces were loaded for; at 96 a face is never stretched.
    UINT m_faceDpi = kBaseDpi;

    // The faces as drawn for `dpi` (the nearest drawing of the skin).
    BOOL SetBitmaps(UINT normal, UINT pressed, UINT hover, UINT dpi = kBaseDpi);
    void SetState(int state);
    void BeginHover();
    void EndHover();
    void DrawItem(DRAWITEMSTRUCT* item) override;
    bool ShowsFocusCue(UINT itemState) const;

    // Below this size the focus cue sits closer to the edge.
    static constexpr int kFocusInsetMinWidth = 12;

protected:
    static void DrawFocusCue(CDCHandle dc, CRect rect);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
