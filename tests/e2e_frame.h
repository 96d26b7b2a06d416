// A window of the test's own with a frame that the system draws, for real
// right clicks on its minimize button and its caption: where they lie is
// asked of the window itself (WM_NCHITTEST along its top edge), never
// assumed, and it counts the right button's messages that reach it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "tests/support/TestWindow.h"

namespace e2e {

class FramedWindow {
public:
    FramedWindow(const std::wstring& title, RECT bounds);

    HWND Handle() const { return m_window; }
    // The middle of the minimize button; none when the frame shows none.
    std::optional<POINT> MinimizeButton() const;
    // A point of the caption a little left of the minimize button.
    std::optional<POINT> CaptionBeside() const;

    int Presses() const { return m_presses; }
    // Releases (the system menu is not opened: it would hold the test in
    // its loop).
    int Releases() const { return m_releases; }

private:
    std::optional<RECT> MinimizeRect() const;

    int m_presses = 0;
    int m_releases = 0;
    harness::TestWindow m_window;
};

// A real right click (X button 3) at a screen point.
bool RightClickAt(POINT at);

}  // namespace e2e
