// The built Quellan.exe, run as the separate process a user starts, and its
// dialog found from outside by class and title.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

inline constexpr wchar_t kDialogTitle[] = L"Shortcut Key Setting";

class QuellanProgram {
public:
    static constexpr DWORD kStartMs = 15000;

    // Starts the program (bin/Quellan.exe unless given) in its own folder, as
    // Explorer would, and waits until its dialog is visible.
    explicit QuellanProgram(const std::wstring& exePath = {});
    // Ends the program if a test left it running.
    ~QuellanProgram();
    QuellanProgram(const QuellanProgram&) = delete;
    QuellanProgram& operator=(const QuellanProgram&) = delete;

    HWND Dialog() const { return m_dialog; }
    DWORD Pid() const { return m_pid; }
    HWND Control(int id) const { return GetDlgItem(m_dialog, id); }
    RECT ControlOnScreen(int id) const;
    RECT DialogOnScreen() const;

    // The GUI thread's state: which window has the mouse captured, and
    // whether a move loop runs (GUI_INMOVESIZE).
    GUITHREADINFO GuiState() const;

    bool Running() const;
    // The exit code once the process has ended within the time; none otherwise.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = 10000) const;

    // A visible top-level window of the program with this class and title
    // (a message box, say); null when there is none.
    HWND FindOwnWindow(const wchar_t* className, const wchar_t* title) const;

private:
    HANDLE m_process = nullptr;
    DWORD m_pid = 0;
    HWND m_dialog = nullptr;
};

POINT CentreOf(const RECT& rect);

}  // namespace e2e
