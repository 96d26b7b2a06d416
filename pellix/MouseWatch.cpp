#include "pellix/MouseWatch.h"

#include "pellix/Desktop.h"

namespace pellix {
namespace {

// The hook procedure has no context of its own; its calls come on the
// thread that set it, whose watch this is.
thread_local MouseWatch* t_watch = nullptr;

// Marks a release this library sent again ("QUEL").
constexpr ULONG_PTR kResentRelease = 0x5155454C;

}  // namespace

void SendRightRelease()
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_RIGHTUP;
    input.mi.dwExtraInfo = kResentRelease;
    SendInput(1, &input, sizeof input);
}

MouseWatch::MouseWatch(HINSTANCE module, ChordDetector& detector, const std::atomic<unsigned>& actions, HWND target,
                       UINT message, RightClickHandOff& rightClicks)
    : m_detector(detector),
      m_actions(actions),
      m_target(target),
      m_message(message),
      m_rightClicks(rightClicks),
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
    if (code == HC_ACTION && t_watch && t_watch->OnMouse(message, *reinterpret_cast<const MSLLHOOKSTRUCT*>(info)))
        return 1;
    return CallNextHookEx(nullptr, code, message, info);
}

bool MouseWatch::OnMouse(WPARAM message, const MSLLHOOKSTRUCT& event)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const MouseButton button = message == WM_LBUTTONDOWN ? MouseButton::Left : MouseButton::Right;
        // Sent without waiting: the chord is handled in turn with what other
        // threads send the worker, before anything posted to it.
        if (m_detector.Press(button, ButtonReallyDown(OtherButton(button))))
            SendNotifyMessageW(m_target, m_message, m_actions.load(), 0);
        else if (button == MouseButton::Right)
            HandOnRightPress(event);
        return false;
    }
    case WM_LBUTTONUP:
        m_detector.Release(MouseButton::Left);
        return false;
    case WM_RBUTTONUP:
        m_detector.Release(MouseButton::Right);
        return event.dwExtraInfo != kResentRelease && m_rightClicks.gate.OnRelease() != RightClickGate::Release::Pass;
    default:
        return false;
    }
}

// Posted, never sent: the hook returns before the program looks at it. The
// press itself always goes on to its window, which does nothing with it in
// the frame (the system menu comes with the release).
void MouseWatch::HandOnRightPress(const MSLLHOOKSTRUCT& event)
{
    const HWND target = m_rightClicks.target.load();
    if (!target) return;
    const std::uint32_t click = m_rightClicks.gate.Press();
    const LPARAM point = MAKELPARAM(static_cast<WORD>(event.pt.x), static_cast<WORD>(event.pt.y));
    if (!PostMessageW(target, m_rightClicks.message.load(), click, point)) m_rightClicks.gate.Answer(click, false);
}

}  // namespace pellix
