#include "catalogue/WindowShow.h"

namespace {

// How long the lists wait at most, all windows together, for the other
// threads to have carried out the requests, so that the refresh after a
// command shows the windows' new state. A thread that does not answer in
// time is not waited for: the next refresh shows what it did.
constexpr DWORD kSettleBudgetMs = 1000;

void Settle(const std::vector<HWND>& windows)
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

}  // namespace

void HideWithoutWaiting(const std::vector<HWND>& windows)
{
    for (HWND hwnd : windows) ::ShowWindowAsync(hwnd, SW_HIDE);
    Settle(windows);
}

void RevealWithoutWaiting(HWND hwnd)
{
    // A hidden window keeps its maximised or minimised state: SW_SHOW keeps
    // it, where SW_SHOWNORMAL would shrink a maximised window. SW_RESTORE
    // brings a minimised one back to what it was before it was minimised.
    ::ShowWindowAsync(hwnd, ::IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(hwnd);
    Settle({hwnd});
}
