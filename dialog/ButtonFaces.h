// The skin's button faces, each a set in SetBitmaps' order: normal, pressed,
// hover. Text buttons draw their caption over the face; the caption's
// buttons are pictures.
#pragma once
#include "controls/SkinButton.h"
#include "res/resource.h"

struct ButtonFaces {
    UINT normal, pressed, hover;
    BOOL drawCaption;
};
inline constexpr ButtonFaces kTextButtonFaces{IDB_BUTTON_NORMAL, IDB_BUTTON_PRESSED, IDB_BUTTON_HOVER, TRUE};
inline constexpr ButtonFaces kCloseFaces{IDB_CLOSE_NORMAL, IDB_CLOSE_PRESSED, IDB_CLOSE_HOVER, FALSE};
inline constexpr ButtonFaces kHelpFaces{IDB_HELP_NORMAL, IDB_HELP_PRESSED, IDB_HELP_HOVER, FALSE};

inline void SetFaces(CSkinButton& button, const ButtonFaces& faces, UINT dpi)
{
    button.m_bDrawCaption = faces.drawCaption;
    button.SetBitmaps(faces.normal, faces.pressed, faces.hover, dpi);
}
