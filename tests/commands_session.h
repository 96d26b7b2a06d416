// The real main dialog under test: run modally on the test's thread with the
// test body inside its modal loop, so the body drives it as its own messages
// would; the message boxes it opens; its lists; the settings file.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/QuellanApp.h"
#include "dialog/QuellanDlg.h"
#include "tests/support/HelperProcess.h"

namespace commands {

// The test program's application object, standing in for the program's.
CQuellanApp& App();

// Runs `body` inside the modal loop of `dialog` once its window is shown,
// with the dialog as the application's main window. Unless `bodyEndsDialog`,
// the dialog is ended afterwards without any command of its own. Answers
// DoModal's result. An exception from the body fails the test.
INT_PTR RunDialog(CQuellanDlg& dialog, const std::function<void()>& body, bool bodyEndsDialog = false);

// The main dialog beside windows of a second process, of one window class:
// no catalogue and no settings file before and after each test.
class DialogTest : public testing::Test {
protected:
    explicit DialogTest(const char* windowClass);
    void SetUp() override;
    void TearDown() override { SetUp(); }

    HWND Create(const char* title, bool shown = true) { return helper.Create(m_windowClass, title, shown); }
    // Runs `body` inside a fresh dialog, as RunDialog does.
    INT_PTR Run(const std::function<void(CQuellanDlg&)>& body, bool bodyEndsDialog = false);

    harness::HelperProcess helper;

private:
    const char* m_windowClass;
};

// WM_COMMAND from a dialog control, as the control itself sends it.
void Press(CQuellanDlg& dialog, int id);

struct SeenMessageBox {
    bool found = false;
    HWND owner = nullptr;
    std::wstring caption;
    std::wstring text;
    bool informationIcon = false;
    std::vector<int> buttons;  // ids of the visible buttons
};

// Runs `action` on this thread. A message box that another window of this
// process opens meanwhile is read and closed with OK from a second thread.
SeenMessageBox CloseMessageBoxOf(HWND except, const std::function<void()>& action);

struct Row {
    std::wstring title, className, pos;
    bool operator==(const Row&) const = default;
};
std::vector<Row> Rows(const CListCtrl& list);
// The first row with this title, or -1.
int FindRow(const CListCtrl& list, const std::wstring& title);
std::vector<int> SelectedRows(const CListCtrl& list);
// Selects exactly these rows.
void Select(CListCtrl& list, std::initializer_list<int> rows);
// The template's lists take one row; the commands are walks over all selected rows.
void AllowMultipleSelection(CListCtrl& list);

// The settings file, where the program's bare file name puts it.
std::wstring ProfilePath();
void RemoveProfile();
bool ProfileExists();
std::string ProfileText();
void WriteProfileText(const std::string& text);

}  // namespace commands
