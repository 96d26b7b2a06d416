// Real input on the virtual display: xdotool, a Unix program, run from a test
// under Wine.
//
// How: CreateProcessW with a Unix path as the program ("/bin/sh ...") makes
// Wine 8 fork and exec it directly, with the test's environment (DISPLAY
// included). Wine then answers success but no process handle (NULL, id 0),
// so the end cannot be waited for; `start /unix` runs nothing useful either.
// The shell therefore writes xdotool's exit status into a marker file, under
// a temporary name renamed into place, and the test waits for that file.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// Runs `xdotool <args>` and waits until it has ended, dispatching this
// thread's messages meanwhile: a low-level hook of this thread is called from
// them, and the X events reach this process only while it pumps. `args` must
// hold no quote characters. Answers xdotool's exit status, or -1 when it did
// not start or did not end within `timeoutMs`.
int RunXdotool(const std::string& args, DWORD timeoutMs = 10000);

}  // namespace harness
