// Running the test thread's message loop while a test waits for something.
#pragma once

#include <windows.h>

#include <functional>

namespace harness {

// Dispatches this thread's messages for `ms` milliseconds.
void PumpMessages(DWORD ms);

// Dispatches messages until `done()` holds or `timeoutMs` passed; answers
// done()'s last value. A WM_QUIT ends the wait early and is posted again.
bool PumpMessages(DWORD timeoutMs, const std::function<bool()>& done);

// The same, for readability at the call: EXPECT_TRUE(WaitFor([&] { ... }));
bool WaitFor(const std::function<bool()>& done, DWORD timeoutMs = 5000);

// Waits for a handle while handling only messages that other threads or
// processes send to this one (so they never dead-lock on us); posted messages
// stay queued. Answers WaitForSingleObject's result.
DWORD WaitForHandle(HANDLE handle, DWORD timeoutMs);

}  // namespace harness
