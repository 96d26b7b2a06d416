// Writing a settings file so that a kill at any moment leaves either the old
// file or the new one, never a file cut short.
#pragma once
#include "framework/Afx.h"

#include <functional>

// Applies `write` (a profile function's write, given the path to write to) to
// a copy of the file beside it, then puts the copy in the file's place in
// one step. False when any step fails; the file is then as it was.
bool WriteReplacingWhole(const wchar_t* path, const std::function<bool(const wchar_t*)>& write);
