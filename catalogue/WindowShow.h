// Showing and hiding other programs' windows without waiting on them: a
// program that does not answer must not freeze the dialog.
#pragma once
#include "framework/Afx.h"

#include <vector>

// What the system said to a request. Refused: it does not let this program
// act on the window at all, because the window belongs to a program running
// with higher rights (User Interface Privilege Isolation); the request then
// fails with "access denied". Anything else counts as asked: a window that
// has gone meanwhile simply stays gone.
enum class AskAnswer { Asked, Refused };

// The answer from what a request returned and the last error it left.
AskAnswer AnswerOf(bool started, DWORD lastError);

// Asks the window's own thread to hide it; returns at once.
AskAnswer AskToHide(HWND hwnd);

// Asks the window's own thread to show it as it was when hidden (a
// maximised one maximised, a minimised one restored, to maximised where it
// was before) and to bring it to the front; returns at once. A window that
// lies wholly outside every monitor's work area is first moved, at its size,
// onto the nearest one (a maximised one is maximised there).
AskAnswer AskToReveal(HWND hwnd);

// Waits, a second at most for all together, until the windows' threads have
// carried out what they were asked before.
void WaitUntilCarriedOut(const std::vector<HWND>& windows);
