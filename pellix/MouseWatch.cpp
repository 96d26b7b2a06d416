#include "pellix/MouseWatch.h"

#include "pellix/Desktop.h"

namespace pellix {
namespace {

// The hook procedure has no context of its own; its calls come on the
// thread that set it, whose watch this is.
thread_local MouseWatch* t_watch = nullptr;

}  // namespace

MouseWatch::MouseWatch(HINSTANCE module, ChordDetector& detector, const std::atomic<unsigned>& actions, HWND target,
                       UINT message)
    : m_detector(detector),
      m_actions(actions),
      m_target(target),
      m_message(message),
      m_hook(WH_MOUSE_LL, &MouseWatch::MouseHook, module, 0)
{
    t_watch = this;
}

MouseWatch::~MouseWatch()
{
    t_watch = nullptr;
}

LRESULT CALLBACK MouseWatch::MouseHook(int code, WPARAM message, LPARAM info)
{
    if (code == HC_ACTION && t_watch)
        t_watch->OnMouse(message);
    return CallNextHookEx(nullptr, code, message, info);
}

void MouseWatch::OnMouse(WPARAM message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const MouseButton button = message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right;
        // Sent without waiting: the chord is handled in turn with what other
        // threads send the worker, before anything posted to it.
        if (m_detector.Press(button, ButtonReallyDown(OtherButton(button))))
            SendNotifyMessageW(m_target, m_message, m_actions.load(), 0);
        break;
    }
    case WM_LBUTTONUP:
        m_detector.Release(MouseButton::Left);
        break;
    case WM_RBUTTONUP:
        m_detector.Release(MouseButton::Right);
        break;
    default:
        break;
    }
}

}  // namespace pellix
