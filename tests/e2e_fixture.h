// One run of the real program beside a second process's windows, with an
// empty settings file that is put back as it was afterwards. Everything the
// tests do to the program goes through real pointer and key input; what they
// check is read from outside.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/e2e_program.h"
#include "tests/e2e_remote_list.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/TempIniScope.h"

namespace e2e {

inline constexpr DWORD kActMs = 5000;  // how long a click or key may take to show its effect

// A window of the test's own where chords are pressed: a tool window, so
// the chord library (which takes windows with a taskbar button) leaves it.
class ChordPad {
public:
    ChordPad();
    ~ChordPad();
    ChordPad(const ChordPad&) = delete;
    ChordPad& operator=(const ChordPad&) = delete;

    HWND Handle() const { return m_window; }
    POINT Centre() const;

private:
    HWND m_window = nullptr;
};

class EndToEnd : public testing::Test {
protected:
    void TearDown() override;

    // A visible window of the helper process, in a column left of the
    // dialog so that it never covers what the tests click.
    HWND AddWindow(const std::string& title);
    // A visible window of the helper owned by `owner`, over its lower half.
    HWND AddOwnedWindow(HWND owner, const std::string& title);
    bool Shown(HWND window) { return m_helper.Visible(window); }

    // Fatal failure when the dialog does not come up; bin/Quellan.exe unless given.
    void StartProgram(const std::wstring& exePath = {});
    QuellanProgram& Program() { return *m_program; }
    // Ended as by the task manager: nothing of it runs at its exit.
    void KillProgram();
    RemoteListView& VisibleList() { return *m_visible; }
    RemoteListView& HiddenList() { return *m_hidden; }

    void Press(int controlId);  // a click on the centre of a control
    void SelectRow(RemoteListView& list, const std::wstring& title);
    // Where a press lands on the dialog's caption strip, clear of its buttons.
    POINT CaptionPoint() const;

    harness::TempIniScope m_settings{L"Quellan.INI"};
    harness::HelperProcess m_helper;

private:
    std::unique_ptr<QuellanProgram> m_program;
    std::unique_ptr<RemoteListView> m_visible;
    std::unique_ptr<RemoteListView> m_hidden;
    int m_windowCount = 0;
};

}  // namespace e2e
