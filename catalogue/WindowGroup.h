// Hiding and revealing the window group of the group hot key as a whole, the
// way "Hide" and "Reveal" treat one window each.
#pragma once
#include "framework/Afx.h"
#include "framework/HandleArray.h"

// Hides every window of `group` that still exists and is visible; each joins
// the end of g_hiddenWindows and is appended to `hidden`, which so holds
// exactly the windows this call hid.
void HideWindowGroup(const CHandleArray& group, CHandleArray& hidden);

// Shows again the windows of `hidden` and removes one entry of each from
// g_hiddenWindows (the latest, which the hiding added). A window that has
// closed, or whose entry is gone because it was revealed from the list in the
// meantime, is skipped. Empties `hidden`.
void RevealWindowGroup(CHandleArray& hidden);
