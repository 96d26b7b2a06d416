// The real main dialog in this process (as tests/commands_session runs it),
// beside a second process's windows, with the settings file of this test
// program in the Windows directory and its namesake in the application-data
// folder both lent to the test.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/HiddenWindowRecord.h"
#include "tests/commands_session.h"
#include "tests/reliability_support.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/TempIniScope.h"

namespace reliability {

inline constexpr char kClass[] = "QuellanReliabilityTest";
inline constexpr wchar_t kWideClass[] = L"QuellanReliabilityTest";

class DialogRun : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    HWND Create(const char* title, bool shown = true) { return helper.Create(kClass, title, shown); }
    INT_PTR Run(const std::function<void(CQuellanDlg&)>& body, bool bodyEndsDialog = false);

    // Each Run is a new run of the program: its dialog's catalogue starts
    // with nothing listed.
    static void HideByTitle(CQuellanDlg& dialog, const wchar_t* title);
    static void RevealByTitle(CQuellanDlg& dialog, const wchar_t* title);
    static std::vector<std::wstring> HiddenTitles(const CQuellanDlg& dialog);

    // The record a window of `process` should have, found without the program's code.
    static HiddenWindowRecord RecordOf(HWND window, harness::HelperProcess& process);
    HiddenWindowRecord RecordOf(HWND window) { return RecordOf(window, helper); }
    // The records in the Windows directory's settings file now.
    static std::vector<HiddenWindowRecord> Recorded();

    // Folders and files that a test may make refuse writes.
    static std::wstring WindowsDir();
    static std::wstring WindowsDirProfile() { return commands::ProfilePath(); }

    harness::HelperProcess helper;
    harness::TempIniScope appData{AppDataFile(commands::App().m_strProfileName.Str())};
};

// The settings file text of records.
std::string SectionText(const std::vector<HiddenWindowRecord>& records);

// The "Tip" boxes of this process while an action runs, each read and closed
// from a second thread; the first one described, with whether the dialog
// (its owner when none is given) was still on screen when it showed.
struct Tip {
    bool shown = false;
    std::wstring text;
    HWND owner = nullptr;
    bool dialogVisible = false;
    int count = 0;
};

// A visible "Tip" box of this process, or null.
HWND FindTip();
// Runs `action` while another thread reads and closes each "Tip" box that
// shows; `boxesSeen`, if given, counts them as they are seen, for an action
// that waits for one.
Tip WatchTip(HWND dialog, const std::function<void()>& action, std::atomic<int>* boxesSeen = nullptr);

}  // namespace reliability
