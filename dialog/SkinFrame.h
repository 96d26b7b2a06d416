// A skinned dialog's frame: bitmap pieces stretched over its edges, its
// title, the caption's buttons, and the places and fonts of its controls at
// every display scale. The main dialog and "More keys" wear the same one.
#pragma once
#include "controls/Dpi.h"
#include "controls/DpiLayout.h"
#include "controls/SkinPainterBitmaps.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

#include <vector>

// Height of the caption strip and sizes of the caption buttons, in pixels
// at 96 DPI.
inline constexpr int kCaptionHeight = 21;
inline constexpr int kCloseButtonWidth = 25;
inline constexpr int kHelpButtonWidth = 17;

// The dialog's children as the dialog manager created them, and the layout
// they make: every scale's layout is made from this one.
struct CreatedLayout {
    std::vector<HWND> children;
    TemplateLayout layout;
    // The DPI the dialog and its font were made for.
    UINT dpi = kBaseDpi;
};

class CSkinFrame {
public:
    // Keeps the children where the dialog manager put them, for every later
    // scale to start from, and lays the dialog out for `dpi`, centred.
    void Fit(CWnd& dialog, UINT dpi);
    UINT Dpi() const { return m_dpi; }
    // WM_DPICHANGED: the controls placed and given a font for the new scale
    // (all but `ownFonts`, which make their own), the window at the system's
    // rectangle. True when the scale changed: the dialog then scales the rest.
    bool TakeDpiChange(CWnd& dialog, WPARAM dpis, LPARAM suggested, const std::vector<HWND>& ownFonts);
    // Frame and title (whatever the window text is now), from WM_PAINT.
    void Paint(CWnd& dialog);
    // The caption's Close button at the right end, Help (if any) beside it.
    void PlaceCaptionButtons(CWnd& dialog, CWnd& close, CWnd* help) const;
    // How many frame pieces were loaded since the frame was made.
    int BitmapLoads() const { return m_bitmaps.Loads(); }

private:
    void ScaleChildren(UINT dpi);
    void SetControlsFont(CWnd& dialog, UINT dpi, const std::vector<HWND>& ownFonts);

    UINT m_dpi = kBaseDpi;
    CreatedLayout m_created;
    // The controls' font after a change of DPI (the first is the dialog's own).
    CFont m_dpiFont;
    // Each scale's pieces, loaded once.
    CSkinBitmaps m_bitmaps;
};
