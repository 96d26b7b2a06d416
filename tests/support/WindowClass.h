// Window classes of this module for a test's own windows (or the helper
// process's): the arrow cursor, a system colour behind, by default the
// default window procedure.
#pragma once

#include <windows.h>

namespace harness {

// Registers the class unless this module already has one of that name; false
// when it has none and registering failed. `background` is a system colour
// index (COLOR_WINDOW, COLOR_BTNFACE, ...).
bool EnsureWindowClass(const wchar_t* className, int background = COLOR_WINDOW, WNDPROC procedure = DefWindowProcW);

// The plain one: the default procedure on the window colour.
bool EnsurePlainWindowClass(const wchar_t* className);

}  // namespace harness
