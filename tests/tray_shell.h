// Wine's notification area read from outside, as a person sees it: with no
// system tray on the X display, Wine's desktop process shows the icons in a
// small window of its own at the top-left of the screen, each icon with a
// tooltip tool of its own. The tools tell where each icon is and its tip.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace traytest {

struct ShownIcon {
    RECT onScreen;
    std::wstring tip;
};

// Every icon the tray shows now, in its order.
std::vector<ShownIcon> ShownIcons();
// The icons whose tip starts with `prefix`.
std::vector<ShownIcon> ShownIconsWithTip(const std::wstring& prefix);
POINT Centre(const ShownIcon& icon);

// Whether the tray's own window is the foreground window.
bool TrayInFront();

// The popup menu shown now (class #32768), null when none.
HWND OpenMenu();

// TaskbarCreated sent to every top-level window, as a new taskbar does.
void BroadcastTaskbarCreated();

}  // namespace traytest
