// The helper's own top-level windows: classes registered by name on first
// use, every created window remembered so it can be destroyed at the end.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace helper {

class HelperWindows {
public:
    HelperWindows() = default;
    HelperWindows(const HelperWindows&) = delete;
    HelperWindows& operator=(const HelperWindows&) = delete;
    ~HelperWindows();

    // Answers nullptr when the class cannot be registered or the window not made.
    HWND Create(const std::wstring& className, const std::wstring& title, bool shown, bool maximised);
    // A shown dialog-like window owned by `owner` (a Find box, a palette).
    HWND CreateOwned(HWND owner, const std::wstring& title);
    bool Destroy(HWND window);
    int DestroyAll();

private:
    std::vector<HWND> m_windows;
};

}  // namespace helper
