/*
 * Times the two phases of one refresh done the plain way. The first phase reads the visible
 * top-level windows into reused vectors. The second fills the report list view and paints it. The
 * list fills a borderless visible popup host of the given size.
 */
#include "bench/PlainListFloor.h"

#include <commctrl.h>

#include "bench/Stopwatch.h"
#include "tests/support/WindowClass.h"

namespace bench {
namespace {

constexpr wchar_t kHostClass[] = L"QuellanBenchFloor";

}  // namespace

PlainListFloor::PlainListFloor(const RECT& screenRect, HFONT font)
{
    // The list view class must be registered before WC_LISTVIEWW can be created below.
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
    AddPlainColumns(m_list);
    ::UpdateWindow(m_host);
}

PlainListFloor::~PlainListFloor()
{
    // Destroying the host also destroys its child list.
    if (m_host) ::DestroyWindow(m_host);
}

double PlainListFloor::Enumerate()
{
    const Stopwatch watch;
    ReadVisibleWindows(m_windows, m_rows);
    return watch.ElapsedMs();
}

FloorPass PlainListFloor::Run()
{
    FloorPass pass;
    pass.enumerateMs = Enumerate();
    const Stopwatch fill;
    FillPlainList(m_list, m_rows);
    ::UpdateWindow(m_host);
    pass.fillMs = fill.ElapsedMs();
    pass.rows = static_cast<int>(m_rows.size());
    return pass;
}

}  // namespace bench
