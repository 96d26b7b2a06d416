#include "catalogue/WindowShow.h"

#include "catalogue/MonitorLanding.h"

namespace {

// How long the lists wait at most, all windows together, for the other
// threads to have carried out the requests. A thread that does not answer
// in time is not waited for.
constexpr DWORD kSettleBudgetMs = 1000;

Box BoxOf(const RECT& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas)
{
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoW(monitor, &info)) reinterpret_cast<std::vector<Box>*>(areas)->push_back(BoxOf(info.rcWork));
    return TRUE;
}

std::vector<Box> WorkAreas()
{
    std::vector<Box> areas;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}

// The window rectangle, not GetWindowPlacement's: a hidden window that is
// neither maximised nor minimised is at its normal place, a maximised one
// is where it will show, and the placement of another process's maximised
// window may name the maximised rectangle as the normal one anyway. Screen
// coordinates too, where the placement's are the work area's.
// True when the window was asked to move.
bool MoveOntoAMonitor(HWND hwnd)
{
    RECT rect{};
    if (!::GetWindowRect(hwnd, &rect)) return false;
    const std::optional<Box> place = LandingPlace(BoxOf(rect), WorkAreas());
    if (!place) return false;
    // Queued to the window's own thread ahead of the show, like it.
    return ::SetWindowPos(hwnd, nullptr, place->left, place->top, 0, 0,
                          SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS) != FALSE;
}

AskAnswer ShowAsync(HWND hwnd, int command)
{
    ::SetLastError(ERROR_SUCCESS);
    const bool started = ::ShowWindowAsync(hwnd, command) != FALSE;
    return AnswerOf(started, ::GetLastError());
}

}  // namespace

AskAnswer AnswerOf(bool started, DWORD lastError)
{
    return !started && lastError == ERROR_ACCESS_DENIED ? AskAnswer::Refused : AskAnswer::Asked;
}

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

AskAnswer AskToHide(HWND hwnd)
{
    return ShowAsync(hwnd, SW_HIDE);
}

AskAnswer AskToReveal(HWND hwnd)
{
    // The user's click gave this program the foreground; its window's own
    // program may take it over when it shows the window.
    DWORD process = 0;
    if (::GetWindowThreadProcessId(hwnd, &process) && process) ::AllowSetForegroundWindow(process);
    // A hidden window keeps its maximised or minimised state: SW_SHOW keeps
    // it, where SW_SHOWNORMAL would shrink a maximised window. SW_RESTORE
    // brings a minimised one back to what it was before it was minimised.
    // Both activate the window, which brings it to the front.
    if (::IsIconic(hwnd)) return ShowAsync(hwnd, SW_RESTORE);
    const bool maximised = ::IsZoomed(hwnd) != FALSE;
    // A maximised window moved onto a monitor is maximised again there, to
    // that monitor's size.
    if (MoveOntoAMonitor(hwnd) && maximised) return ShowAsync(hwnd, SW_SHOWMAXIMIZED);
    return ShowAsync(hwnd, SW_SHOW);
}
