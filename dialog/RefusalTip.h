// The "Tip" that names each window Windows did not let Quellan hide or show.
#pragma once
#include "framework/Wnd.h"

#include <vector>

// One line for each window, `format` taking its title; nothing when none.
void TellRefused(CWnd& dialog, const std::vector<HWND>& windows, const wchar_t* format);
