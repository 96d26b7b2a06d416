#include "pellix/Desktop.h"

#include <windows.h>

namespace pellix {
namespace {

HWND AsHandle(WindowId id)
{
    return reinterpret_cast<HWND>(id);
}

WindowId AsId(HWND window)
{
    return reinterpret_cast<WindowId>(window);
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

WindowFacts FactsOf(HWND window)
{
    WindowFacts facts;
    facts.id = AsId(window);
    facts.className = ClassOf(window);
    facts.visible = IsWindowVisible(window) != FALSE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    facts.ownProcess = process == GetCurrentProcessId();
    const LONG_PTR exStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    facts.toolWindow = (exStyle & WS_EX_TOOLWINDOW) != 0;
    facts.appWindow = (exStyle & WS_EX_APPWINDOW) != 0;
    facts.owner = AsId(GetWindow(window, GW_OWNER));
    facts.rootOwner = AsId(GetAncestor(window, GA_ROOTOWNER));
    if (facts.className == L"WorkerW")
        facts.hostsDesktopView = FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
    return facts;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

}  // namespace

std::vector<WindowFacts> ScanTopLevelWindows()
{
    std::vector<HWND> handles;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&handles));
    std::vector<WindowFacts> facts;
    facts.reserve(handles.size());
    for (HWND window : handles)
        facts.push_back(FactsOf(window));
    return facts;
}

// Other programs' windows are shown and hidden asynchronously: a program that
// hangs must not freeze the thread that drives the library.
std::vector<HiddenWindow> HideWindows(const std::vector<WindowId>& windows)
{
    std::vector<HiddenWindow> hidden;
    for (WindowId id : windows) {
        const DWORD thread = GetWindowThreadProcessId(AsHandle(id), nullptr);
        if (thread != 0 && ShowWindowAsync(AsHandle(id), SW_HIDE))
            hidden.push_back({id, thread});
    }
    return hidden;
}

// SW_SHOWNA: the windows come back in their own places, sizes and z-order,
// and none of them takes the activation from the window the user is in.
void ShowWindowsAgain(const std::vector<HiddenWindow>& windows)
{
    for (const HiddenWindow& window : windows) {
        if (GetWindowThreadProcessId(AsHandle(window.id), nullptr) == window.thread)
            ShowWindowAsync(AsHandle(window.id), SW_SHOWNA);
    }
}

}  // namespace pellix
