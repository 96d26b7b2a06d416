#include "bench/PlainListFloor.h"

#include <commctrl.h>

#include <cwchar>

#include "bench/Stopwatch.h"
#include "tests/support/WindowClass.h"

namespace bench {
namespace {

constexpr wchar_t kHostClass[] = L"QuellanBenchFloor";

void AddColumn(HWND list, int column, const wchar_t* heading, int width)
{
    LVCOLUMNW col{};
    col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    col.fmt = LVCFMT_LEFT;
    col.cx = width;
    col.pszText = const_cast<wchar_t*>(heading);
    ::SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&col));
}

void SetSubItemText(HWND list, int row, int column, wchar_t* text)
{
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    ::SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM windows)
{
    if (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)
        reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

}  // namespace

PlainListFloor::PlainListFloor(const RECT& screenRect, HFONT font)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    harness::EnsurePlainWindowClass(kHostClass);
    const int width = screenRect.right - screenRect.left;
    const int height = screenRect.bottom - screenRect.top;
    m_host = ::CreateWindowExW(0, kHostClass, L"Quellan bench floor", WS_POPUP | WS_VISIBLE, screenRect.left,
                               screenRect.top, width, height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    m_list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL, 0, 0, width,
                               height, m_host, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    ::SendMessageW(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    AddColumn(m_list, 0, L"Title", 300);
    AddColumn(m_list, 1, L"Class", 200);
    AddColumn(m_list, 2, L"Pos", 0);
    ::UpdateWindow(m_host);
}

PlainListFloor::~PlainListFloor()
{
    if (m_host) ::DestroyWindow(m_host);
}

FloorPass PlainListFloor::Run()
{
    FloorPass pass;
    const Stopwatch enumerate;
    Enumerate();
    pass.enumerateMs = enumerate.ElapsedMs();
    const Stopwatch fill;
    Fill();
    pass.fillMs = fill.ElapsedMs();
    pass.rows = static_cast<int>(m_rows.size());
    return pass;
}

void PlainListFloor::Enumerate()
{
    m_windows.clear();
    ::EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&m_windows));
    m_rows.resize(m_windows.size());
    for (size_t i = 0; i < m_windows.size(); ++i) {
        Row& row = m_rows[i];
        ::GetWindowTextW(m_windows[i], row.title, 259);
        ::GetClassNameW(m_windows[i], row.className, 259);
        std::swprintf(row.pos, 12, L"%d", static_cast<int>(i));
    }
}

// As any program fills a list in bulk: no redraw per row, one paint at the end.
void PlainListFloor::Fill()
{
    ::SendMessageW(m_list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = m_rows[i].title;
        const int row = static_cast<int>(::SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        SetSubItemText(m_list, row, 1, m_rows[i].className);
        SetSubItemText(m_list, row, 2, m_rows[i].pos);
    }
    ::SendMessageW(m_list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(m_list, nullptr, TRUE);
    ::UpdateWindow(m_host);
}

}  // namespace bench
