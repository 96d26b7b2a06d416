/*
 * Picks the top-level windows a hiding chord hides, in two passes over the same list. The first
 * pass takes visible windows of other processes that are desktop, taskbar or application windows
 * for the actions switched on, in the list's order. The second pass adds windows owned, through
 * their owner chains, by the application windows that were taken. Picker keeps the order of first
 * taking and drops repeats, so a window reached by both passes appears once.
 */
#include "pellix/WindowRules.h"

#include "store/OwnerChain.h"

#include <algorithm>
#include <unordered_set>

namespace pellix {
namespace {

class Picker {
public:
    // insert reports whether the id was new, and only then is it appended, so the result keeps the
    // order of first taking.
    void Take(WindowId id)
    {
        if (m_taken.insert(id).second)
            m_picked.push_back(id);
    }
    bool Taken(WindowId id) const { return m_taken.count(id) != 0; }
    std::vector<WindowId> Result() && { return std::move(m_picked); }

private:
    std::vector<WindowId> m_picked;
    std::unordered_set<WindowId> m_taken;
};

bool Eligible(const WindowFacts& window)
{
    return window.visible && !window.ownProcess;
}

bool IsApplicationWindow(const WindowFacts& window)
{
    return !window.cloaked && !IsShellWindowClass(window.className) && HasTaskbarButton(window);
}

}  // namespace

bool IsDesktopWindow(const WindowFacts& window)
{
    return window.className == L"Progman" || (window.className == L"WorkerW" && window.hostsDesktopView);
}

bool IsTaskbarWindow(const WindowFacts& window)
{
    return window.className == L"Shell_TrayWnd" || window.className == L"Shell_SecondaryTrayWnd";
}

bool IsShellWindowClass(const std::wstring& className)
{
    return className == L"Progman" || className == L"WorkerW" || className == L"Shell_TrayWnd" ||
           className == L"Shell_SecondaryTrayWnd";
}

bool HasTaskbarButton(const WindowFacts& window)
{
    return window.appWindow || (window.owner == 0 && !window.toolWindow);
}

std::vector<WindowId> PickWindows(const std::vector<WindowFacts>& windows, unsigned actions)
{
    Picker picker;
    std::unordered_set<WindowId> applications;
    for (const WindowFacts& window : windows) {
        if (!Eligible(window))
            continue;
        if ((actions & kHideDesktop) && IsDesktopWindow(window))
            picker.Take(window.id);
        else if ((actions & kHideTaskbar) && IsTaskbarWindow(window))
            picker.Take(window.id);
        else if ((actions & kHideApplications) && IsApplicationWindow(window)) {
            picker.Take(window.id);
            // Only application windows seed the ownership pass, so windows owned by the desktop or
            // the taskbar are not taken.
            applications.insert(window.id);
        }
    }
    store::OwnerChains chains;
    // Every window is added, including ones that are not eligible, so an owner chain can run
    // through windows that are not taken themselves.
    for (const WindowFacts& window : windows)
        chains.Add(window.id, window.owner);
    for (const WindowFacts& window : windows) {
        const bool ownedByHidden = chains.TakenOwner(window.id, applications) != 0;
        if (Eligible(window) && ownedByHidden && !window.cloaked && !IsShellWindowClass(window.className))
            picker.Take(window.id);
    }
    return std::move(picker).Result();
}

}  // namespace pellix
