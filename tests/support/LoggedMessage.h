// One message as a MessageLog saw it arrive.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

enum class Decoded { None, Notify, Command };

struct LoggedMessage {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // WM_NOTIFY (and messages logged as such): the NMHDR's code and idFrom;
    // WM_COMMAND: the notification code and the control id. Else 0.
    UINT code = 0;
    UINT_PTR idFrom = 0;
    Decoded decoded = Decoded::None;
    // In a log of several windows, the name of the one it went to; else "".
    std::string window;
};

}  // namespace harness
