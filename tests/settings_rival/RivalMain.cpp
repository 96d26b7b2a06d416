// QuellanSettingsRival.exe: a second writer of the settings file, through the
// program's own application object and hidden-window journal.
//
//   section <file> <section> <count> <start event>
//       writes 1..count as the section's value, as soon as the event is set
//   hide <file> <count> <start event> <done event> <quit event>
//       records a changing subset of three windows of its own as hidden;
//       sets <done> with all three recorded and lives until <quit>, so that
//       its records stay those of a living run
//   hold <file> <section> <held event> <release event>
//       writes the section in one change that holds the file's lock from
//       <held> until <release>
//
// The exit code carries the run's tally (rival::ExitCodeOf); 0 is a clean run.
#include "framework/WinApp.h"
#include "tests/settings_rival/RivalLoops.h"

#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitMs = 60000;
constexpr DWORD kBadArguments = 0xFFFF0000u;

class Event {
public:
    explicit Event(const std::wstring& name) : m_handle(::CreateEventW(nullptr, TRUE, FALSE, name.c_str())) {}
    ~Event()
    {
        if (m_handle) ::CloseHandle(m_handle);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    bool Wait() const { return m_handle && ::WaitForSingleObject(m_handle, kWaitMs) == WAIT_OBJECT_0; }
    void Set() const { ::SetEvent(m_handle); }

private:
    HANDLE m_handle;
};

std::vector<std::wstring> Arguments()
{
    int count = 0;
    wchar_t** list = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(list, list + count);
    ::LocalFree(list);
    return arguments;
}

std::vector<HWND> OwnHiddenWindows()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"QuellanSettingsRivalWindow";
    ::RegisterClassW(&wc);
    std::vector<HWND> windows;
    for (int i = 0; i < 3; ++i)
        windows.push_back(::CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"rival", WS_POPUP, 0, 0, 10, 10,
                                            nullptr, nullptr, wc.hInstance, nullptr));
    return windows;
}

// a: the executable, the mode, the file, then the mode's own arguments.
DWORD WriteSection(CWinApp& app, const std::vector<std::wstring>& a)
{
    if (a.size() != 6) return kBadArguments;
    Event start(a[5]);
    if (!start.Wait()) return kBadArguments;
    return rival::ExitCodeOf(rival::WriteSectionManyTimes(app, a[3], static_cast<unsigned>(std::stoul(a[4]))));
}

DWORD RecordHidden(CWinApp& app, const std::vector<std::wstring>& a)
{
    if (a.size() != 7) return kBadArguments;
    const std::vector<HWND> windows = OwnHiddenWindows();
    Event start(a[4]), done(a[5]), quit(a[6]);
    if (!start.Wait()) return kBadArguments;
    const rival::Tally tally = rival::RecordHiddenManyTimes(app, windows, static_cast<unsigned>(std::stoul(a[3])));
    done.Set();
    quit.Wait();
    return rival::ExitCodeOf(tally);
}

DWORD HoldWhileWriting(CWinApp& app, const std::vector<std::wstring>& a)
{
    if (a.size() != 6) return kBadArguments;
    Event held(a[4]), release(a[5]);
    const BOOL written = app.ChangeProfile([&](const std::wstring& copy) {
        const auto wrote = store::SettingsFile::WriteValueOf(copy, a[3].c_str(), rival::kValueKey, L"held");
        // The first call only looks, without the lock: the lock is held in the second.
        if (wrote != store::SettingsFile::Edit::Write) return wrote;
        held.Set();
        return release.Wait() ? wrote : store::SettingsFile::Edit::Fail;
    });
    return written ? 0 : 1;
}

DWORD Run(CWinApp& app, const std::vector<std::wstring>& a)
{
    if (a.size() < 3) return kBadArguments;
    app.m_strProfileName = a[2];
    if (a[1] == L"section") return WriteSection(app, a);
    if (a[1] == L"hide") return RecordHidden(app, a);
    if (a[1] == L"hold") return HoldWhileWriting(app, a);
    return kBadArguments;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    CWinApp app;
    app.m_hInstance = instance;
    return static_cast<int>(Run(app, Arguments()));
}
