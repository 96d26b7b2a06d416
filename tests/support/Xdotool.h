// Real X input for end-to-end tests: xdotool, run from inside the test's Wine
// process on the same display. Coordinates are screen pixels, which on Wine
// without a virtual desktop are the X screen's.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace harness {

struct XdotoolResult {
    int exitCode = -1;   // 124: stopped at the time limit; -1: could not be run
    std::string output;  // stdout and stderr
};

// Runs /usr/bin/xdotool with these arguments and waits for it to finish,
// dispatching this thread's messages meanwhile (so the test's own windows
// take the input as it comes). A leading "mousemove --sync X Y" to where the
// pointer already is loses its --sync (xdotool would wait for ever); anything
// still running at the time limit is stopped and answers 124.
XdotoolResult Xdotool(const std::vector<std::string>& args, DWORD timeoutMs = 10000);

// The same, arguments split at spaces: Xdotool("mousemove 10 20").
XdotoolResult Xdotool(const char* spaceSeparatedArgs, DWORD timeoutMs = 10000);

// Only the exit status, for ASSERT_EQ(harness::Xdo("mousemove " + at), 0).
int Xdo(const std::string& spaceSeparatedArgs, DWORD timeoutMs = 10000);

// Moves the pointer onto a point of a window's client area. With no window
// manager, keyboard input goes to the window under the pointer.
bool MovePointerTo(HWND window, POINT clientPoint);

POINT ScreenPointOf(HWND window, POINT clientPoint);

}  // namespace harness
