#include "pellix/Desktop.h"

#include "pellix/ChordJournal.h"
#include "pellix/SystemProcesses.h"
#include "store/WindowRecord.h"

#include <windows.h>

#include <map>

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
    wchar_t name[257] = {};
    const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring(name, length > 0 ? static_cast<size_t>(length) : 0);
}

WindowFacts FactsOf(HWND window, const store::CloakProbe& cloak)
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
    facts.cloaked = facts.visible && cloak.IsCloaked(window);
    if (facts.className == L"WorkerW")
        facts.hostsDesktopView = FindWindowExW(window, nullptr, L"SHELLDLL_DefView", nullptr) != nullptr;
    return facts;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Only a running process's start names it: an exited one's id may be
// given to another process at any moment.
std::optional<std::uint64_t> StartOfRunning(DWORD processId)
{
    const OpenedProcess process = SystemProcesses{}.Open(processId);
    if (process.state != OpenedProcess::State::Running)
        return std::nullopt;
    return process.start;
}

// Start times by process id, each looked up once for a pass over many windows.
using ProcessStarts = std::map<DWORD, std::uint64_t>;

std::uint64_t StartOf(DWORD processId, ProcessStarts& starts)
{
    const auto [at, added] = starts.try_emplace(processId, 0);
    if (added)
        at->second = StartOfRunning(processId).value_or(0);
    return at->second;
}

std::optional<HiddenWindow> Identify(WindowId id, ProcessStarts& starts)
{
    HWND window = AsHandle(id);
    DWORD processId = 0;
    if (!IsWindow(window) || !GetWindowThreadProcessId(window, &processId) || processId == 0)
        return std::nullopt;
    std::wstring className = ClassOf(window);
    if (className.empty())
        return std::nullopt;
    return HiddenWindow{id, processId, StartOf(processId, starts), std::move(className)};
}

}  // namespace

std::vector<WindowFacts> ScanTopLevelWindows(const store::CloakProbe& cloak)
{
    std::vector<HWND> handles;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&handles));
    std::vector<WindowFacts> facts;
    facts.reserve(handles.size());
    for (HWND window : handles)
        facts.push_back(FactsOf(window, cloak));
    return facts;
}

std::vector<HiddenWindow> IdentifyWindows(const std::vector<WindowId>& windows)
{
    ProcessStarts starts;
    std::vector<HiddenWindow> identified;
    for (WindowId id : windows) {
        if (auto window = Identify(id, starts))
            identified.push_back(std::move(*window));
    }
    return identified;
}

RunId ThisRun()
{
    return {GetCurrentProcessId(), StartOfRunning(GetCurrentProcessId()).value_or(0)};
}

bool RunLives(const RunId& run)
{
    return RunLives(run, SystemProcesses{});
}

// GetAsyncKeyState reads the physical buttons.
bool ButtonReallyDown(MouseButton logical)
{
    const bool swapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    const int key = PhysicalButton(logical, swapped) == MouseButton::Left ? VK_LBUTTON : VK_RBUTTON;
    return (GetAsyncKeyState(key) & 0x8000) != 0;
}

// Other programs' windows are shown and hidden asynchronously: a program that
// hangs must not freeze the thread that drives the library.
void HideWindows(const std::vector<HiddenWindow>& windows)
{
    for (const HiddenWindow& window : windows)
        ShowWindowAsync(AsHandle(window.id), SW_HIDE);
}

// SW_SHOWNA: the windows come back in their own places, sizes and z-order,
// and none of them takes the activation from the window the user is in.
// A hide asked for by this run may not have been carried out yet; the show
// queues up behind it.
void ShowWindowsAgain(const std::vector<HiddenWindow>& windows, ShowOnly only)
{
    ProcessStarts starts;
    for (const HiddenWindow& window : windows) {
        const auto now = Identify(window.id, starts);
        const bool visible = (GetWindowLongW(AsHandle(window.id), GWL_STYLE) & WS_VISIBLE) != 0;
        if (now && store::SameWindow(ToRecord(window), ToRecord(*now)) && !(only == ShowOnly::SameWindowStillHidden && visible))
            ShowWindowAsync(AsHandle(window.id), SW_SHOWNA);
    }
}

}  // namespace pellix
