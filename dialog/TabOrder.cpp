/*
 * Restacks a dialog's children, whose stacking order Tab follows. Controls that take a turn go
 * first, in the reading order of their rectangles in client coordinates, then `last` in its given
 * order; the other children end up below them.
 */
#include "dialog/TabOrder.h"

#include "dialog/ReadingOrder.h"

#include <algorithm>

namespace {

bool IsStatic(HWND window)
{
    // A class name longer than 15 characters is cut off, so it never matches "Static".
    wchar_t className[16]{};
    ::GetClassNameW(window, className, 16);
    return ::lstrcmpiW(className, L"Static") == 0;
}

// Tab stops and labels take their turn; the rest (frames, the lists'
// stand-in scroll bars) stays below them.
bool TakesATurn(HWND window)
{
    if (::GetWindowLongPtrW(window, GWL_STYLE) & WS_TABSTOP) return true;
    // A static control counts only when it has text; an empty one is treated like a frame.
    return IsStatic(window) && ::GetWindowTextLengthW(window) > 0;
}

ReadingBox BoxIn(HWND parent, HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

}  // namespace

void ArrangeTabOrder(HWND dialog, const std::vector<HWND>& last)
{
    std::vector<HWND> windows;
    std::vector<ReadingBox> boxes;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // `last` is left out here so that each of its windows is placed once, at the end.
        if (!TakesATurn(child) || std::find(last.begin(), last.end(), child) != last.end()) continue;
        windows.push_back(child);
        boxes.push_back(BoxIn(dialog, child));
    }
    std::vector<HWND> order;
    for (int index : ReadingOrder(boxes)) order.push_back(windows[index]);
    order.insert(order.end(), last.begin(), last.end());
    HWND after = HWND_TOP;
    for (HWND window : order) {
        ::SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
        after = window;
    }
}

