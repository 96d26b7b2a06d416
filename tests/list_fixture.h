// A real skinned list in a real top-level test window, set up the way the
// main dialog sets up its lists, plus a log of the scroll messages the list
// receives and a reader of the pixels on screen.
#pragma once
#include "framework/Wnd.h"
#include "listview/SkinListCtrl.h"

#include <windows.h>

#include <vector>

namespace listtest {

constexpr wchar_t kDialogSpec[] = L"Title,300;Class,200;Pos,30";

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

    // The dialog's set-up order: colours, scroll bars, columns, extended
    // styles, saved widths, the hidden "Pos" column.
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

// Messages of some kinds sent to one window, seen by a thread hook.
class MessageLog {
public:
    struct Entry {
        UINT message;
        WPARAM wp;
        LPARAM lp;
        bool operator==(const Entry&) const = default;
    };

    MessageLog(HWND window, std::vector<UINT> messages);
    ~MessageLog();
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    // How many entries of this message with this wParam.
    int Count(UINT message, WPARAM wp) const;
    void Clear() { m_entries.clear(); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wp, LPARAM lp);
    HWND m_window;
    std::vector<UINT> m_messages;
    std::vector<Entry> m_entries;
    HHOOK m_hook;
};

// A picture read back pixel by pixel.
class Pixels {
public:
    // A window's client area as it is on screen now.
    static Pixels OfWindow(HWND window);
    // A bitmap resource of the program.
    static Pixels OfResource(UINT id);
    // What a window paints of its client area when asked to print it.
    static Pixels OfPrintClient(HWND window);

    COLORREF At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Whether the w x h block at (x, y) equals this picture's block at (0, 0).
    bool Shows(const Pixels& piece, int x, int y, int w, int h) const;

private:
    static Pixels Copy(HDC source, int width, int height);
    static Pixels Read(const void* bits, int width, int height);
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_pixels;
};

// Handles pending messages (paints, timers) for a moment.
void Pump(DWORD ms = 50);

}  // namespace listtest
