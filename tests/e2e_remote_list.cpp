/*
 * A list view in another process is read by allocating one buffer inside that process, writing a
 * record there, sending the list a message whose pointer points into that buffer, and reading the
 * answer back. The buffer holds the record at offset 0 and item text from offset 1024. Every
 * message goes through Send with a timeout, so a hung list yields a failure value instead of
 * blocking the test.
 */
#include "tests/e2e_remote_list.h"

#include <commctrl.h>

namespace e2e {
namespace {

constexpr size_t kBufferBytes = 8192;
constexpr size_t kTextOffset = 1024;  // the record first, the text behind it
// (8192 - 1024) / 2 gives 3584 characters behind the record, the limit Text hands the list as
// cchTextMax.
constexpr int kTextChars = static_cast<int>((kBufferBytes - kTextOffset) / sizeof(wchar_t));
constexpr UINT kAnswerMs = 5000;

DWORD ProcessOf(HWND window)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    return pid;
}

RECT ToScreen(HWND window, RECT rect)
{
    // The rect's two corners are passed as two POINTs, so both move from the window's client
    // coordinates to the screen.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

RemoteListView::RemoteListView(HWND list) : m_list(list)
{
    // Operation access serves VirtualAllocEx and VirtualFreeEx, read and write serve Get and Put;
    // when the open fails m_buffer stays null, Ready reports false and every Put and Get fails.
    m_process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, ProcessOf(list));
    if (m_process)
        m_buffer = VirtualAllocEx(m_process, nullptr, kBufferBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteListView::~RemoteListView()
{
    if (m_buffer)
        VirtualFreeEx(m_process, m_buffer, 0, MEM_RELEASE);
    if (m_process)
        CloseHandle(m_process);
}

LRESULT RemoteListView::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT failed) const
{
    DWORD_PTR answer = 0;
    // SMTO_ABORTIFHUNG with the timeout turns a hung or slow window into the caller's failed
    // value.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerMs, &answer))
        return failed;
    return static_cast<LRESULT>(answer);
}

bool RemoteListView::Put(size_t offset, const void* data, size_t size) const
{
    SIZE_T done = 0;
    // A partial write counts as failure, as does having no buffer.
    return m_buffer && WriteProcessMemory(m_process, static_cast<char*>(m_buffer) + offset, data, size, &done) &&
           done == size;
}

bool RemoteListView::Get(size_t offset, void* data, size_t size) const
{
    SIZE_T done = 0;
    return m_buffer && ReadProcessMemory(m_process, static_cast<char*>(m_buffer) + offset, data, size, &done) &&
           done == size;
}

int RemoteListView::Count() const
{
    return static_cast<int>(Send(m_list, LVM_GETITEMCOUNT, 0, 0, -1));
}

int RemoteListView::Selected() const
{
    return static_cast<int>(Send(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED, -1));
}

std::wstring RemoteListView::Text(int row, int column) const
{
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iSubItem = column;
    item.pszText = reinterpret_cast<LPWSTR>(At(kTextOffset));
    item.cchTextMax = kTextChars;
    const wchar_t none = L'\0';
    // The record goes to offset 0 with pszText already pointing at offset 1024 in the list's
    // process, where the list copies the text.
    if (!Put(0, &item, sizeof item) || !Put(kTextOffset, &none, sizeof none))
        return {};
    const LRESULT length = Send(m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), At(0));
    // Zero or a failure gives empty text; a length of 3584 or more may have been cut at the
    // buffer's end, so it gives empty too.
    if (length <= 0 || length >= kTextChars)
        return {};
    // Only the reported characters are read back, so no terminator is copied into the string.
    std::wstring text(static_cast<size_t>(length), L'\0');
    return Get(kTextOffset, text.data(), text.size() * sizeof(wchar_t)) ? text : std::wstring{};
}

std::vector<std::wstring> RemoteListView::Column(int column) const
{
    std::vector<std::wstring> texts;
    for (int row = 0, count = Count(); row < count; ++row)
        texts.push_back(Text(row, column));
    return texts;
}

int RemoteListView::FindRow(std::wstring_view title) const
{
    for (int row = 0, count = Count(); row < count; ++row) {
        if (Text(row, 0) == title)
            return row;
    }
    return -1;
}

RECT RemoteListView::RowOnScreen(int row) const
{
    // LVM_GETITEMRECT reads which part of the item is wanted from the rect's left field, hence
    // LVIR_BOUNDS there.
    RECT rect{LVIR_BOUNDS, 0, 0, 0};
    if (!Put(0, &rect, sizeof rect) || !Send(m_list, LVM_GETITEMRECT, static_cast<WPARAM>(row), At(0)) ||
        !Get(0, &rect, sizeof rect))
        return {};
    return ToScreen(m_list, rect);
}

RECT RemoteListView::HeaderItemOnScreen(int column) const
{
    HWND header = reinterpret_cast<HWND>(Send(m_list, LVM_GETHEADER, 0, 0));
    RECT rect{};
    if (!header || !Put(0, &rect, sizeof rect) || !Send(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), At(0)) ||
        !Get(0, &rect, sizeof rect))
        return {};
    // The header is its own window, so its item rect is mapped from the header's coordinates, not
    // the list's.
    return ToScreen(header, rect);
}

}  // namespace e2e
