// Tab as a screen reader sees a dialog: the controls that take a turn (tab
// stops and labels) in reading order, then the caption's buttons.
#pragma once
#include <windows.h>

#include <vector>

// The tab order is the windows' stacking order; a template keeps its own.
// `last` (the caption's buttons) come after every other control, in order.
void ArrangeTabOrder(HWND dialog, const std::vector<HWND>& last);
