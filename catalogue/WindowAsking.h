// Where the catalogue meets the system about other programs' windows:
// whether the system shows a window at all, and asking a window's program
// to hide or show it. Each is one call of the system; a test puts its own in
// place of one where Wine cannot show what Windows does (Wine cloaks no
// window and refuses none).
#pragma once
#include "catalogue/WindowShow.h"
#include "framework/Afx.h"

#include <functional>

struct WindowAsking {
    std::function<bool(HWND)> isCloaked;
    std::function<AskAnswer(HWND)> hide;
    std::function<AskAnswer(HWND)> reveal;

    // The system's own: store::CloakProbe, AskToHide, AskToReveal.
    static WindowAsking System();
};
