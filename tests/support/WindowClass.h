// A plain window class of this module: the default window procedure, the
// arrow cursor, the window colour behind. What a test or the helper process
// needs for a top-level window of its own.
#pragma once

#include <windows.h>

namespace harness {

// Registers the class unless this module already has one of that name; false
// when it has none and registering failed.
bool EnsurePlainWindowClass(const wchar_t* className);

}  // namespace harness
