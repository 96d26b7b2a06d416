#include "catalogue/WindowShow.h"

namespace {

// How long the lists wait at most, all windows together, for the other
// threads to have carried out the requests. A thread that does not answer
// in time is not waited for.
constexpr DWORD kSettleBudgetMs = 1000;

}  // namespace

void WaitUntilCarriedOut(const std::vector<HWND>& windows)
{
    const DWORD start = ::GetTickCount();
    for (HWND hwnd : windows) {
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= kSettleBudgetMs) return;
        // Sent after the show request, so answered after it is done.
        DWORD_PTR ignored = 0;
        ::SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kSettleBudgetMs - spent, &ignored);
    }
}

void AskToHide(const std::vector<HWND>& windows)
{
    for (HWND hwnd : windows) ::ShowWindowAsync(hwnd, SW_HIDE);
}

void AskToReveal(HWND hwnd)
{
    // The user's click gave this program the foreground; its window's own
    // program may take it over when it shows the window.
    DWORD process = 0;
    if (::GetWindowThreadProcessId(hwnd, &process) && process) ::AllowSetForegroundWindow(process);
    // A hidden window keeps its maximised or minimised state: SW_SHOW keeps
    // it, where SW_SHOWNORMAL would shrink a maximised window. SW_RESTORE
    // brings a minimised one back to what it was before it was minimised.
    // Both activate the window, which brings it to the front.
    ::ShowWindowAsync(hwnd, ::IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
}

void HideWithoutWaiting(const std::vector<HWND>& windows)
{
    AskToHide(windows);
    WaitUntilCarriedOut(windows);
}
