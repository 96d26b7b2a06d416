// The "Tip" that names each window Windows did not let Quellan hide or show.
#pragma once
#include "framework/String.h"

#include <windows.h>

#include <vector>

// One paragraph for each window, `format` taking its title; empty when none.
CString RefusedText(const std::vector<HWND>& windows, const wchar_t* format);
