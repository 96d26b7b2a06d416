// Showing and hiding other programs' windows without waiting on them: a
// program that does not answer must not freeze the dialog.
#pragma once
#include "framework/Afx.h"

#include <vector>

// Hides the windows; each window's own thread carries it out.
void HideWithoutWaiting(const std::vector<HWND>& windows);

// Shows a hidden window as it was when hidden (a maximised one maximised, a
// minimised one restored, to maximised where it was before) and brings it
// to the front.
void RevealWithoutWaiting(HWND hwnd);
