#include "tests/list_fixture.h"

#include "framework/Dc.h"
#include "framework/Gdi.h"
#include "tests/support/Pump.h"

#include <algorithm>
#include <string>

namespace listtest {
namespace {

constexpr wchar_t kHostClass[] = L"QuellanListTestHost";

void RegisterHostClass()
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        wc.lpszClassName = kHostClass;
        return ::RegisterClassW(&wc) != 0;
    }();
    (void)registered;
}

// The hooked log of the running thread; tests use one at a time.
MessageLog* g_log = nullptr;

}  // namespace

ListWindow::ListWindow(UINT id, RECT listRect)
{
    RegisterHostClass();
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
    if (m_list.m_hWnd) m_list.ClearRows();
    if (m_host.m_hWnd) ::DestroyWindow(m_host.m_hWnd);
}

void ListWindow::SetUpLikeDialog()
{
    m_list.SetBkColor(RGB(255, 255, 255));
    m_list.SetTextColor(RGB(0, 0, 0));
    m_list.SetupScrollBars();
    m_list.ApplyColumnSpec(kDialogSpec);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_list.LoadColumnWidths();
    m_list.SetColumnHidden(2, TRUE);
    m_list.SendMessage(WM_SETREDRAW, TRUE);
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
    m_list.SendMessage(WM_SETREDRAW, TRUE);
    Pump();
}

MessageLog::MessageLog(HWND window, std::vector<UINT> messages)
    : m_window(window), m_messages(std::move(messages)),
      m_hook(::SetWindowsHookExW(WH_CALLWNDPROC, &MessageLog::Hook, nullptr, ::GetCurrentThreadId()))
{
    g_log = this;
}

MessageLog::~MessageLog()
{
    if (m_hook) ::UnhookWindowsHookEx(m_hook);
    g_log = nullptr;
}

LRESULT CALLBACK MessageLog::Hook(int code, WPARAM wp, LPARAM lp)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lp);
    MessageLog* log = g_log;
    if (code == HC_ACTION && log && sent->hwnd == log->m_window &&
        std::find(log->m_messages.begin(), log->m_messages.end(), sent->message) != log->m_messages.end())
        log->m_entries.push_back({sent->message, sent->wParam, sent->lParam});
    return ::CallNextHookEx(nullptr, code, wp, lp);
}

int MessageLog::Count(UINT message, WPARAM wp) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&](const Entry& e) { return e.message == message && e.wp == wp; }));
}

namespace {

// A top-down 32-bit DIB section; bits points at its pixels.
HBITMAP CreateDib(HDC like, int width, int height, void** bits)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return ::CreateDIBSection(like, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

Pixels Pixels::Read(const void* bits, int width, int height)
{
    Pixels picture;
    if (!bits) return picture;
    picture.m_width = width;
    picture.m_height = height;
    const auto* quads = static_cast<const RGBQUAD*>(bits);
    picture.m_pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < picture.m_pixels.size(); ++i)
        picture.m_pixels[i] = RGB(quads[i].rgbRed, quads[i].rgbGreen, quads[i].rgbBlue);
    return picture;
}

Pixels Pixels::Copy(HDC source, int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    void* bits = nullptr;
    CBitmap dib;
    dib.Attach(CreateDib(source, width, height, &bits));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    if (!bits || !memory.m_hDC) return Pixels{};
    {
        CSelectObject selected(memory, dib.GetSafeHandle());
        ::BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    return Read(bits, width, height);
}

Pixels Pixels::OfPrintClient(HWND window)
{
    RECT rc{};
    ::GetClientRect(window, &rc);
    void* bits = nullptr;
    CBitmap dib;
    dib.Attach(CreateDib(nullptr, rc.right, rc.bottom, &bits));
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    if (!bits || !memory.m_hDC) return Pixels{};
    {
        CSelectObject selected(memory, dib.GetSafeHandle());
        ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
    }
    ::GdiFlush();
    return Read(bits, rc.right, rc.bottom);
}

Pixels Pixels::OfWindow(HWND window)
{
    RECT rc{};
    ::GetClientRect(window, &rc);
    HDC dc = ::GetDC(window);
    Pixels picture = Copy(dc, rc.right, rc.bottom);
    ::ReleaseDC(window, dc);
    return picture;
}

Pixels Pixels::OfResource(UINT id)
{
    CBitmap bitmap;
    bitmap.LoadBitmap(id);
    BITMAP size{};
    bitmap.GetBitmap(&size);
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    CSelectObject selected(memory, bitmap.GetSafeHandle());
    return Copy(memory, size.bmWidth, size.bmHeight);
}

bool Pixels::Shows(const Pixels& piece, int x, int y, int w, int h) const
{
    if (x < 0 || y < 0 || x + w > m_width || y + h > m_height || w > piece.m_width || h > piece.m_height) return false;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (At(x + i, y + j) != piece.At(i, j)) return false;
    return true;
}

void Pump(DWORD ms)
{
    harness::PumpMessages(ms);
}

}  // namespace listtest
