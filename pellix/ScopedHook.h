// A windows hook that is removed when its holder goes out of scope.
#pragma once

#include <windows.h>

namespace pellix {

class ScopedHook {
public:
    ScopedHook(int type, HOOKPROC proc, HINSTANCE module, DWORD thread)
        : m_hook(SetWindowsHookExW(type, proc, module, thread))
    {
    }
    ~ScopedHook()
    {
        if (m_hook)
            UnhookWindowsHookEx(m_hook);
    }
    ScopedHook(const ScopedHook&) = delete;
    ScopedHook& operator=(const ScopedHook&) = delete;

    explicit operator bool() const { return m_hook != nullptr; }

private:
    HHOOK m_hook;
};

}  // namespace pellix
