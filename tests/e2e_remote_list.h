// Reads a list view of another process from outside, as a screen reader
// would: messages that carry pointers get pointers into a buffer that lives
// in the list's own process, so no message needs marshalling.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace e2e {

class RemoteListView {
public:
    explicit RemoteListView(HWND list);
    ~RemoteListView();
    RemoteListView(const RemoteListView&) = delete;
    RemoteListView& operator=(const RemoteListView&) = delete;

    bool Ready() const { return m_buffer != nullptr; }
    HWND Window() const { return m_list; }

    int Count() const;     // -1 when the list does not answer
    int Selected() const;  // first selected row, -1 for none
    std::wstring Text(int row, int column) const;
    std::vector<std::wstring> Column(int column) const;
    int FindRow(std::wstring_view title) const;  // by the Title column; -1 when absent

    // Rectangles in screen pixels; empty when the list does not answer.
    RECT RowOnScreen(int row) const;
    RECT HeaderItemOnScreen(int column) const;

private:
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT failed = 0) const;
    bool Put(size_t offset, const void* data, size_t size) const;
    bool Get(size_t offset, void* data, size_t size) const;
    LPARAM At(size_t offset) const { return reinterpret_cast<LPARAM>(static_cast<char*>(m_buffer) + offset); }

    HWND m_list;
    HANDLE m_process = nullptr;
    void* m_buffer = nullptr;  // in the list's process
};

}  // namespace e2e
