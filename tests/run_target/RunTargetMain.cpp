// QuellanRunTarget.exe: a program for Quellan.exe /run to start. Its modes:
//   windows TITLE   "TITLE 1" at once; "TITLE 2" once the test sets the
//                   event "Local\QuellanRunTarget.Next"
//   launch N TITLE  starts itself with "launch N-1 TITLE" and waits for it;
//                   at 0 it shows the one window "TITLE"
//   none            makes a window and never shows it
// Each ends when the test sets "Local\QuellanRunTarget.Quit" (or after two
// minutes, so that none outlives a broken run).
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

constexpr wchar_t kNextEvent[] = L"Local\\QuellanRunTarget.Next";
constexpr wchar_t kQuitEvent[] = L"Local\\QuellanRunTarget.Quit";
constexpr DWORD kLongestLifeMs = 120000;

HWND Window(const std::wstring& title, bool show)
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"QuellanRunTarget";
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered) return nullptr;
    // Right of the dialog and clear of Wine's tray window at the top left.
    HWND window = CreateWindowExW(0, L"QuellanRunTarget", title.c_str(), WS_OVERLAPPEDWINDOW, 700, 300, 300, 200,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window && show) ShowWindow(window, SW_SHOWNORMAL);
    return window;
}

HANDLE Event(const wchar_t* name)
{
    return CreateEventW(nullptr, TRUE, FALSE, name);
}

// Pumps this thread's windows until `handle` is set (or the quit event, or
// the time runs out); true when it was `handle`.
bool PumpUntil(HANDLE handle, HANDLE quit, DWORD endTick)
{
    const HANDLE handles[] = {quit, handle};
    for (;;) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(endTick - now) <= 0) return false;
        const DWORD waited =
            MsgWaitForMultipleObjects(handle ? 2 : 1, handles, FALSE, endTick - now, QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0 + 1 && handle) return true;
        if (waited == WAIT_OBJECT_0 || waited == WAIT_TIMEOUT) return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
}

int Launch(int depth, const std::wstring& title, HANDLE quit, DWORD endTick)
{
    if (depth <= 0) {
        Window(title, true);
        PumpUntil(nullptr, quit, endTick);
        return 0;
    }
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(exe) + L"\" launch " + std::to_wstring(depth - 1) + L" \"" + title + L"\"";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(exe, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &child)) return 3;
    CloseHandle(child.hThread);
    PumpUntil(child.hProcess, quit, endTick);
    CloseHandle(child.hProcess);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!argv || count < 2) return 2;
    const std::wstring mode = argv[1];
    const DWORD endTick = GetTickCount() + kLongestLifeMs;
    HANDLE quit = Event(kQuitEvent);
    int result = 0;
    if (mode == L"windows" && count == 3) {
        Window(std::wstring(argv[2]) + L" 1", true);
        HANDLE next = Event(kNextEvent);
        if (PumpUntil(next, quit, endTick)) Window(std::wstring(argv[2]) + L" 2", true);
        PumpUntil(nullptr, quit, endTick);
        CloseHandle(next);
    } else if (mode == L"launch" && count == 4) {
        result = Launch(_wtoi(argv[2]), argv[3], quit, endTick);
    } else if (mode == L"none" && count == 2) {
        Window(L"QuellanRunTarget unseen", false);
        PumpUntil(nullptr, quit, endTick);
    } else {
        result = 2;
    }
    CloseHandle(quit);
    LocalFree(argv);
    return result;
}
