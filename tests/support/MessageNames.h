// Readable names of window messages and notification codes, for failure output.
#pragma once

#include <windows.h>

#include <string>

namespace harness {

// "WM_SETTEXT", "WM_USER+5", "WM_APP+1", or "0x1234".
std::string MessageName(UINT message);
// "LVN_ITEMCHANGED", "NM_CLICK", or the code as a signed number.
std::string NotifyCodeName(UINT code);

}  // namespace harness
