#include "catalogue/WindowAppearEvents.h"

#include <algorithm>

namespace {

// A window created hidden and shown within this many looks is caught early.
constexpr int kTries = 20;

// Out-of-context events come to the thread that set the hook, with no
// pointer of the caller's: where that thread's watch posts them.
struct Target {
    HWND notify = nullptr;
    UINT message = 0;
};
thread_local Target t_target;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    if (object != OBJID_WINDOW || child != CHILDID_SELF || !hwnd || !t_target.notify) return;
    if (::GetAncestor(hwnd, GA_PARENT) != ::GetDesktopWindow()) return;
    ::PostMessageW(t_target.notify, t_target.message, 0, reinterpret_cast<LPARAM>(hwnd));
}

}  // namespace

// The hook, removed with the object that set it.
struct CWindowAppearEvents::Hook {
    HWINEVENTHOOK handle = nullptr;
    Hook(HWND notify, UINT message)
    {
        t_target = {notify, message};
        handle = ::SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_SHOW, nullptr, &OnEvent, 0, 0,
                                   WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    }
    ~Hook()
    {
        if (handle) ::UnhookWinEvent(handle);
        t_target = {};
    }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;
};

CWindowAppearEvents::CWindowAppearEvents() = default;
CWindowAppearEvents::~CWindowAppearEvents() = default;

void CWindowAppearEvents::Start(HWND notify, UINT message)
{
    if (m_hook) return;
    m_hook = std::make_unique<Hook>(notify, message);
    if (!m_hook->handle) m_hook.reset();
}

void CWindowAppearEvents::Stop()
{
    m_hook.reset();
    m_waiting.clear();
}

bool CWindowAppearEvents::Watching() const
{
    return m_hook != nullptr;
}

void CWindowAppearEvents::Note(HWND hwnd)
{
    if (!m_hook) return;
    for (const Waiter& waiter : m_waiting)
        if (waiter.hwnd == hwnd) return;
    m_waiting.push_back({hwnd, 0});
}

std::vector<HWND> CWindowAppearEvents::TakeVisible()
{
    std::vector<HWND> visible;
    std::erase_if(m_waiting, [&](Waiter& waiter) {
        if (!::IsWindow(waiter.hwnd)) return true;
        if (::IsWindowVisible(waiter.hwnd)) {
            visible.push_back(waiter.hwnd);
            return true;
        }
        return ++waiter.tries >= kTries;
    });
    return visible;
}
