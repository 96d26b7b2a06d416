// Whether a point is a window's minimize button, as the window itself says
// (WM_NCHITTEST): only its own program knows where its frame's buttons are.
// The asking is a seam: a window of a program with higher rights refuses
// the question on Windows (User Interface Privilege Isolation), which Wine
// never does, and one that hangs gives no answer in time.
#pragma once
#include "framework/Afx.h"

#include <functional>

struct HitAnswer {
    HWND window = nullptr;  // under the point
    HWND root = nullptr;    // its top-level window
    bool answered = false;  // false: refused, hung or gone
    LRESULT hit = 0;        // HT* code, when answered
};

using HitProbe = std::function<HitAnswer(POINT)>;

// The system's: the window under the point, asked without waiting long.
HitAnswer AskHitTest(POINT at);

// The top-level window whose own minimize button the answer names; null for
// anything else (a child window's button, no answer, another part).
HWND MinimizeButtonOwner(const HitAnswer& answer);
