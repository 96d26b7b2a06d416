// Showing and hiding other programs' windows without waiting on them: a
// program that does not answer must not freeze the dialog.
#pragma once
#include "framework/Afx.h"

#include <vector>

// Asks each window's own thread to hide it; returns at once.
void AskToHide(const std::vector<HWND>& windows);

// Asks the window's own thread to show it as it was when hidden (a
// maximised one maximised, a minimised one restored, to maximised where it
// was before) and to bring it to the front; returns at once.
void AskToReveal(HWND hwnd);

// Waits, a second at most for all together, until the windows' threads have
// carried out what they were asked before.
void WaitUntilCarriedOut(const std::vector<HWND>& windows);

// AskToHide, then WaitUntilCarriedOut.
void HideWithoutWaiting(const std::vector<HWND>& windows);
