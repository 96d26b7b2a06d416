// A real skinned list in a real top-level test window, set up the way the
// main dialog sets up its lists, and small helpers around the harness's
// message log.
#pragma once
#include "framework/Wnd.h"
#include "listview/SkinListCtrl.h"
#include "tests/support/MessageLog.h"

#include <windows.h>

#include <memory>

namespace listtest {

constexpr wchar_t kDialogLayout[] = L"Title,300;Class,200;Pos,30";

// The host is routed through the framework, so the list's notifications
// come back to the list as reflected notifications, as in the dialog.
class ListWindow {
public:
    // A list view (report, single selection, no border) with the given
    // control id at the given place in the host's client area.
    explicit ListWindow(UINT id = 1151, RECT listRect = {20, 20, 320, 220});
    ~ListWindow();
    ListWindow(const ListWindow&) = delete;
    ListWindow& operator=(const ListWindow&) = delete;

    // The list control's own set-up of a window list, with the dialog's
    // layout and its hidden "Pos" column.
    void SetUpLikeDialog();
    // Appends rows "Window <i>", "Class<i>", "<i>".
    void Fill(int rows);

    HWND Host() const { return m_host.m_hWnd; }
    HWND List() const { return m_list.m_hWnd; }
    CSkinListCtrl& list() { return m_list; }

private:
    CWnd m_host;
    CSkinListCtrl m_list;
};

// A log of the scroll messages a list receives.
std::unique_ptr<harness::MessageLog> ScrollLog(HWND list);

// How many logged messages are this message with this wParam.
int CountOf(const harness::MessageLog& log, UINT message, WPARAM wp);

// Handles pending messages (paints, timers) for a moment.
void Pump(DWORD ms = 50);

}  // namespace listtest
