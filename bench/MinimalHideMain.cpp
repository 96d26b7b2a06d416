// QuellanBenchMinimalHide.exe: the floor of the command line's /hide. It
// hides the visible top-level windows whose titles start with "Bench batch "
// the way the program does (the window's own thread asked, then waited for
// until it has done it) and ends; no settings file, no record, no output.
#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

constexpr wchar_t kTitlePrefix[] = L"Bench batch ";
constexpr size_t kTitlePrefixLength = sizeof kTitlePrefix / sizeof kTitlePrefix[0] - 1;
constexpr UINT kAnswerTimeoutMs = 1000;

BOOL CALLBACK CollectMatching(HWND window, LPARAM found)
{
    if (!(::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return TRUE;
    wchar_t title[259];
    ::GetWindowTextW(window, title, 259);
    if (std::wcsncmp(title, kTitlePrefix, kTitlePrefixLength) == 0)
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
    return TRUE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    std::vector<HWND> windows;
    ::EnumWindows(&CollectMatching, reinterpret_cast<LPARAM>(&windows));
    // Asked without waiting on each, as the program asks: a window whose
    // program hangs must not hold up the rest.
    for (HWND window : windows) ::ShowWindowAsync(window, SW_HIDE);
    // Each thread answers only after the hide it was asked before, so the
    // windows are gone when this ends, as they are when the program's /hide ends.
    for (HWND window : windows) {
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kAnswerTimeoutMs, &ignored);
    }
    return windows.empty() ? 1 : 0;
}
