/*
 * Creates a visible popup host with a report-style, single-selection list view child and
 * subclasses both, so the list is driven through the skinned list control. Construction pumps
 * messages so both windows are ready; SetUpLikeDialog then applies the dialog's column layout, and
 * Fill appends numbered rows. The destructor clears the rows before destroying the host.
 */
#include "tests/list_fixture.h"

#include "tests/support/Pump.h"
#include "tests/support/WindowClass.h"

#include <algorithm>
#include <string>

namespace listtest {
namespace {

constexpr wchar_t kHostClass[] = L"QuellanListTestHost";

}  // namespace

ListWindow::ListWindow(UINT id, RECT listRect)
{
    harness::EnsureWindowClass(kHostClass, COLOR_BTNFACE);
    HWND host = ::CreateWindowExW(0, kHostClass, L"Quellan list test", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  0, 0, 520, 400, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    m_host.SubclassWindow(host);
    HWND list = ::CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL,
                                  listRect.left, listRect.top, listRect.right - listRect.left,
                                  listRect.bottom - listRect.top, host,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    // As the dialog's data exchange binds its list views.
    m_list.SubclassWindow(list);
    Pump();
}

ListWindow::~ListWindow()
{
    // Rows are cleared while the list still exists, because destroying the host also destroys its
    // child list.
    if (m_list.m_hWnd) m_list.ClearRows();
    if (m_host.m_hWnd) ::DestroyWindow(m_host.m_hWnd);
}

void ListWindow::SetUpLikeDialog()
{
    m_list.SetUpWindowList(kDialogLayout, 2);
    Pump();
}

void ListWindow::Fill(int rows)
{
    // Wine's list view updates its scroll bars at every row, slowly, unless
    // redrawing is off while the rows go in.
    m_list.SendMessage(WM_SETREDRAW, FALSE);
    for (int i = 0; i < rows; ++i) {
        const std::wstring n = std::to_wstring(i);
        m_list.AppendRow((L"Window " + n).c_str(), (L"Class" + n).c_str(), n.c_str());
    }
    // Redrawing is turned back on before pumping, so the pending repaint is handled.
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    Pump();
}

std::unique_ptr<harness::MessageLog> ScrollLog(HWND list)
{
    return std::make_unique<harness::MessageLog>(list, "list",
                                                 harness::MessageFilter::Only({WM_VSCROLL, WM_HSCROLL, LVM_SCROLL}));
}

int CountOf(const harness::MessageLog& log, UINT message, WPARAM wp)
{
    const auto& messages = log.Messages();
    // The wParam must match exactly, so a thumb-drag scroll counts only at the same position,
    // which sits in the high word.
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [&](const harness::LoggedMessage& m) {
        return m.message == message && m.wParam == wp;
    }));
}

void Pump(DWORD ms)
{
    harness::PumpMessages(ms);
}

}  // namespace listtest
