// The real main dialog under test: run modally on the test's thread with the
// test body inside its modal loop, so the body drives it as its own messages
// would; the message boxes it opens; its lists; the settings file.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/QuellanApp.h"
#include "dialog/QuellanDlg.h"

namespace commands {

// The test program's application object, standing in for the program's.
CQuellanApp& App();

// Runs `body` inside the modal loop of `dialog` once its window is shown,
// with the dialog as the application's main window. Unless `bodyEndsDialog`,
// the dialog is ended afterwards without any command of its own. Answers
// DoModal's result. An exception from the body fails the test.
INT_PTR RunDialog(CQuellanDlg& dialog, const std::function<void()>& body, bool bodyEndsDialog = false);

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

std::vector<HWND> Entries(const CHandleArray& windows);
int IndexOf(const CHandleArray& windows, HWND window);

// The settings file, where the program's bare file name puts it.
std::wstring ProfilePath();
void RemoveProfile();
bool ProfileExists();
std::string ProfileText();
void WriteProfileText(const std::string& text);

}  // namespace commands
