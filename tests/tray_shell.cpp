/*
 * Reads the tray's icons from outside its process. ShownIcons finds the tray window and its
 * process id, then collects that process's top-level tooltip windows with CollectTooltip. It asks
 * each tooltip for its tools through one RemoteBuffer allocated inside the tray's process, because
 * the tooltip writes its answers to addresses in its own memory. The other helpers check which
 * window is in front, find a visible popup menu, and broadcast TaskbarCreated.
 */
#include "tests/tray_shell.h"

#include <commctrl.h>

namespace traytest {
namespace {

// Layout of the remote buffer: the TTTOOLINFOW at offset 0 and the tip text from kTextOffset,
// where 1022 bytes of text fit well inside the 4096.
constexpr size_t kBufferBytes = 4096;
constexpr size_t kTextOffset = 512;
// Limit for each sent message; a hung tray gives an answer of 0 instead of blocking the test.
constexpr UINT kAnswerMs = 5000;

// Memory inside the tray's process for the tooltip's answers.
class RemoteBuffer {
public:
    // If OpenProcess or VirtualAllocEx fails, m_base stays null and every Put and Get returns
    // false.
    explicit RemoteBuffer(DWORD pid)
    {
        m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
        if (m_process)
            m_base = static_cast<char*>(
                VirtualAllocEx(m_process, nullptr, kBufferBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    }
    ~RemoteBuffer()
    {
        if (m_base) VirtualFreeEx(m_process, m_base, 0, MEM_RELEASE);
        if (m_process) CloseHandle(m_process);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;

    // The address is in the tray's process. It is only passed in messages or to Put and Get, never
    // dereferenced here.
    char* At(size_t offset) const { return m_base + offset; }
    bool Put(size_t offset, const void* data, size_t size) const
    {
        SIZE_T done = 0;
        return m_base && WriteProcessMemory(m_process, At(offset), data, size, &done) && done == size;
    }
    bool Get(size_t offset, void* data, size_t size) const
    {
        SIZE_T done = 0;
        return m_base && ReadProcessMemory(m_process, At(offset), data, size, &done) && done == size;
    }

private:
    HANDLE m_process = nullptr;
    char* m_base = nullptr;
};

struct TooltipSearch {
    DWORD pid;
    std::vector<HWND> found;
};

// Keeps windows of the tray's process whose class is the tooltip class, and returns TRUE so
// enumeration goes on.
BOOL CALLBACK CollectTooltip(HWND window, LPARAM context)
{
    auto& search = *reinterpret_cast<TooltipSearch*>(context);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    if (pid == search.pid && std::wstring(className) == TOOLTIPS_CLASSW) search.found.push_back(window);
    return TRUE;
}

// A timeout and a real answer of 0 both return 0, so callers take 0 as "none".
LRESULT Send(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutW(window, message, wp, lp, SMTO_ABORTIFHUNG, kAnswerMs, &answer)) return 0;
    return static_cast<LRESULT>(answer);
}

void ReadTools(HWND tooltip, const RemoteBuffer& buffer, std::vector<ShownIcon>& icons)
{
    const int count = static_cast<int>(Send(tooltip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TTTOOLINFOW info{};
        // The same V2 size is written and read back, so both sides agree on the layout.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        // Points the tool's text into the remote buffer, so the tray copies the tip there.
        info.lpszText = reinterpret_cast<LPWSTR>(buffer.At(kTextOffset));
        const wchar_t nothing = 0;
        // The zeroed first character keeps a tool with no text from showing the previous tool's
        // tip. A failed write ends this tooltip's loop.
        if (!buffer.Put(0, &info, info.cbSize) || !buffer.Put(kTextOffset, &nothing, sizeof nothing)) return;
        if (!Send(tooltip, TTM_ENUMTOOLSW, i, reinterpret_cast<LPARAM>(buffer.At(0)))) continue;
        wchar_t text[512] = {};
        // Reads 1022 of the 1024 bytes, so text[511] stays 0 as the terminator.
        if (!buffer.Get(0, &info, TTTOOLINFOW_V2_SIZE) || !buffer.Get(kTextOffset, text, sizeof text - 2)) continue;
        RECT rect = info.rect;
        // The tool's rect is in the client coordinates of info.hwnd; mapping its two points gives
        // screen pixels.
        MapWindowPoints(info.hwnd, nullptr, reinterpret_cast<POINT*>(&rect), 2);
        icons.push_back({rect, text});
    }
}

}  // namespace

std::vector<ShownIcon> ShownIcons()
{
    std::vector<ShownIcon> icons;
    HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (!tray) return icons;
    TooltipSearch search{0, {}};
    GetWindowThreadProcessId(tray, &search.pid);
    EnumWindows(CollectTooltip, reinterpret_cast<LPARAM>(&search));
    // One buffer serves every tooltip and is freed when ShownIcons returns.
    RemoteBuffer buffer(search.pid);
    for (HWND tooltip : search.found) ReadTools(tooltip, buffer, icons);
    return icons;
}

std::vector<ShownIcon> ShownIconsWithTip(const std::wstring& prefix)
{
    std::vector<ShownIcon> matching;
    for (const ShownIcon& icon : ShownIcons())
        if (icon.tip.rfind(prefix, 0) == 0) matching.push_back(icon);
    return matching;
}

POINT Centre(const ShownIcon& icon)
{
    // Integer division rounds down: left 10 and right 25 give x 17.
    return {(icon.onScreen.left + icon.onScreen.right) / 2, (icon.onScreen.top + icon.onScreen.bottom) / 2};
}

bool TrayInFront()
{
    wchar_t className[64] = {};
    GetClassNameW(GetForegroundWindow(), className, 64);
    return std::wstring(className) == L"__winex11_standalone_tray";
}

HWND OpenMenu()
{
    HWND found = nullptr;
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            // The first visible menu found is returned; FALSE stops the enumeration.
            if (std::wstring(className) != L"#32768" || !IsWindowVisible(window)) return TRUE;
            *reinterpret_cast<HWND*>(context) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

void BroadcastTaskbarCreated()
{
    DWORD_PTR answer = 0;
    // The answer is ignored; each window gets kAnswerMs before it is skipped as hung.
    SendMessageTimeoutW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0, SMTO_ABORTIFHUNG, kAnswerMs,
                        &answer);
}

}  // namespace traytest
