// Which top-level windows a hiding chord takes. Decided from plain facts
// about each window, so the rule is checked without a desktop.
//
//   desktop      the "Progman" window, and any "WorkerW" that hosts the
//                icon view ("SHELLDLL_DefView")
//   taskbar      "Shell_TrayWnd" and "Shell_SecondaryTrayWnd"
//   applications every window with a taskbar button (WS_EX_APPWINDOW, or
//                neither owned nor a tool window) that is no desktop or
//                taskbar window, plus the windows such a window owns
//                (through any number of owners: store/OwnerChain.h), so no
//                dialog of a hidden program is left floating alone; none
//                that the system keeps out of sight (cloaked), which hiding
//                would not change on screen
//
// Only visible windows are taken, never one of the calling process, and
// none twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pellix {

using WindowId = std::uintptr_t;

enum Action : unsigned {
    kHideDesktop = 1,
    kHideTaskbar = 2,
    kHideApplications = 4,
};

struct WindowFacts {
    WindowId id = 0;
    std::wstring className;
    bool visible = false;
    bool ownProcess = false;
    bool toolWindow = false;        // WS_EX_TOOLWINDOW
    bool appWindow = false;         // WS_EX_APPWINDOW
    WindowId owner = 0;             // 0 when not owned
    bool hostsDesktopView = false;  // has a "SHELLDLL_DefView" child
    bool cloaked = false;           // visible style, but the system shows nothing of it
};

bool IsDesktopWindow(const WindowFacts& window);
bool IsTaskbarWindow(const WindowFacts& window);
bool IsShellWindowClass(const std::wstring& className);
bool HasTaskbarButton(const WindowFacts& window);

// The windows to hide for the actions switched on, topmost first, owned
// windows after the application windows.
std::vector<WindowId> PickWindows(const std::vector<WindowFacts>& windows, unsigned actions);

}  // namespace pellix
