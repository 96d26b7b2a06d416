#include "tests/e2e_frame.h"

#include "tests/support/Xdotool.h"

namespace e2e {
namespace {

// How far below the window's top edge the caption's buttons are looked for.
constexpr int kCaptionSearch = 60;

}  // namespace

FramedWindow::FramedWindow(const std::wstring& title, RECT bounds)
    : m_window(title, bounds, true, [this](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
          if (message == WM_NCRBUTTONDOWN || message == WM_RBUTTONDOWN) ++m_presses;
          if (message == WM_NCRBUTTONUP || message == WM_RBUTTONUP) ++m_releases;
          // Wine's own answer to a press on the caption waits in a loop of
          // its own for the release, for ever if none comes: taken here, a
          // lost release fails the test instead of stopping it.
          if (message == WM_NCRBUTTONDOWN || message == WM_CONTEXTMENU) return 0;
          return std::nullopt;
      })
{
}

std::optional<RECT> FramedWindow::MinimizeRect() const
{
    RECT frame{};
    GetWindowRect(m_window, &frame);
    RECT found{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (int y = frame.top; y < frame.top + kCaptionSearch && y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            if (SendMessageW(m_window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != HTMINBUTTON) continue;
            found = {std::min(found.left, LONG(x)), std::min(found.top, LONG(y)), std::max(found.right, LONG(x + 1)),
                     std::max(found.bottom, LONG(y + 1))};
        }
    if (found.left > found.right) return std::nullopt;
    return found;
}

std::optional<POINT> FramedWindow::MinimizeButton() const
{
    const std::optional<RECT> button = MinimizeRect();
    if (!button) return std::nullopt;
    return POINT{(button->left + button->right) / 2, (button->top + button->bottom) / 2};
}

std::optional<POINT> FramedWindow::CaptionBeside() const
{
    const std::optional<RECT> button = MinimizeRect();
    if (!button) return std::nullopt;
    const int y = (button->top + button->bottom) / 2;
    for (int x = button->left - 8; x > button->left - 200; --x)
        if (SendMessageW(m_window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCAPTION) return POINT{x - 8, y};
    return std::nullopt;
}

bool RightClickAt(POINT at)
{
    return harness::Xdo("mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y)) == 0 &&
           harness::Xdo("click 3") == 0;
}

}  // namespace e2e
