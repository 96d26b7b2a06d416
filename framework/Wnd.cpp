/*
 * Keeps a process-wide map from HWND to the CWnd attached to it and routes window messages through
 * each object's message map. SubclassWindow attaches the object and swaps in AfxWndProc.
 * AfxWndProc looks the object up, records the current message for Default and calls WindowProc.
 * OnWndMsg first offers WM_COMMAND, WM_NOTIFY and WM_DRAWITEM to the sending control as reflected
 * notifications, then searches the map chain from the most derived class. FromHandle hands out
 * cached temporary wrappers for windows with no attached object.
 */
#include "framework/Wnd.h"

#include "framework/AccessibleFace.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace {

// One mutex guards both maps. permanent points at objects it does not own; temporary owns the
// wrappers it made.
struct HandleMaps {
    std::mutex lock;
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
};

HandleMaps& Maps()
{
    // A function-local static, built on first use, so it exists before any window does.
    static HandleMaps maps;
    return maps;
}

}  // namespace

CWnd::~CWnd()
{
    // Temporary wrappers are skipped: they were never entered in the permanent map.
    if (m_hWnd && !m_temporary) {
        // The object goes before its window: stop routing messages to it.
        if (m_pfnSuper) UnsubclassWindow();
        else Detach();
    }
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& maps = Maps();
    std::lock_guard<std::mutex> guard(maps.lock);
    auto it = maps.permanent.find(hwnd);
    return it == maps.permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd) return nullptr;
    auto& maps = Maps();
    std::lock_guard<std::mutex> guard(maps.lock);
    if (auto it = maps.permanent.find(hwnd); it != maps.permanent.end()) return it->second;
    // operator[] inserts an empty slot, so one wrapper is made per handle and reused. Attach of
    // that handle destroys the wrapper, so earlier FromHandle results must not be kept past it.
    auto& slot = maps.temporary[hwnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hwnd;
        slot->m_temporary = true;
    }
    return slot.get();
}

bool CWnd::Attach(HWND hwnd)
{
    // Refuses a null handle and an object already attached. A second object attaching the same
    // handle replaces the first in the map.
    if (!hwnd || m_hWnd) return false;
    auto& maps = Maps();
    std::lock_guard<std::mutex> guard(maps.lock);
    maps.permanent[hwnd] = this;
    maps.temporary.erase(hwnd);
    m_hWnd = hwnd;
    return true;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (hwnd) {
        auto& maps = Maps();
        std::lock_guard<std::mutex> guard(maps.lock);
        auto it = maps.permanent.find(hwnd);
        // Erases only when the entry is still this object, so an object that was replaced leaves
        // the newer owner mapped.
        if (it != maps.permanent.end() && it->second == this) maps.permanent.erase(it);
    }
    m_hWnd = nullptr;
    return hwnd;
}

bool CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd)) return false;
    // PreSubclassWindow runs once the object is mapped but before the window procedure is swapped.
    PreSubclassWindow();
    // The previous procedure is kept in m_pfnSuper so that DefWindowProc passes unhandled messages
    // on.
    m_pfnSuper = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    return true;
}

bool CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow()
{
    if (m_pfnSuper && m_hWnd) ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                    const RECT& rect, CWnd* parent, UINT id)
{
    HWND hwnd = ::CreateWindowExW(exStyle, className, text, style, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    // Subclassing happens after CreateWindowExW returns, so WM_CREATE and other creation messages
    // reach the class procedure, not the message map.
    return hwnd && SubclassWindow(hwnd);
}

bool CWnd::DestroyWindow()
{
    return m_hWnd && ::DestroyWindow(m_hWnd);
}

CString CWnd::GetWindowText() const
{
    CString text;
    int n = ::GetWindowTextLengthW(m_hWnd);
    ::GetWindowTextW(m_hWnd, text.GetBuffer(n + 1), n + 1);
    text.ReleaseBuffer();
    return text;
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    RECT self, area;
    ::GetWindowRect(m_hWnd, &self);
    HWND against = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (!against) against = ::GetDesktopWindow();
    ::GetWindowRect(against, &area);
    // Centres on the other window: for an area 0..1000 and a width of 200, x is 400.
    int x = area.left + ((area.right - area.left) - (self.right - self.left)) / 2;
    int y = area.top + ((area.bottom - area.top) - (self.bottom - self.top)) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CWnd::MessageBox(const wchar_t* text, const wchar_t* caption, UINT type)
{
    return ::MessageBoxW(m_hWnd, text, caption, type);
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    info->cbSize = sizeof(*info);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::GetScrollLimit(int bar) const
{
    int low = 0, high = 0;
    ::GetScrollRange(m_hWnd, bar, &low, &high);
    SCROLLINFO info{};
    // With range 0..100 and a page of 10, the limit is 100 - 9 = 91.
    if (GetScrollInfo(bar, &info, SIF_PAGE) && info.nPage > 1) high -= static_cast<int>(info.nPage) - 1;
    return high;
}

LRESULT CWnd::Default()
{
    // m_current is set by AfxWndProc or DispatchMessageToMap for the message being handled.
    return DefWindowProc(m_current.message, m_current.wp, m_current.lp);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wp, LPARAM lp)
{
    // A subclassed window hands the message to its original procedure.
    if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wp, lp);
    return ::DefWindowProcW(m_hWnd, message, wp, lp);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wp, LPARAM lp)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wp, lp, &result)) result = DefWindowProc(message, wp, lp);
    return result;
}

const msg::Map* CWnd::GetThisMessageMap()
{
    static const msg::Map map{nullptr, nullptr, nullptr};
    return &map;
}

const msg::Map* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

const msg::Entry* CWnd::FindEntry(UINT message, UINT id, UINT code, bool reflected) const
{
    // Walks from this class's map up through its bases; the first match wins, so derived entries
    // override base ones.
    for (const msg::Map* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const msg::Entry* e = map->first; e != map->last; ++e) {
            if (e->message != message || e->reflected != reflected) continue;
            // Plain message entries match on message alone. Other entries also need the
            // notification code, and the id unless reflected, since a reflected entry lives in the
            // control's own map.
            if (e->kind != msg::Kind::Message && (e->code != code || (!reflected && e->id != id))) continue;
            return e;
        }
    }
    return nullptr;
}

bool CWnd::SendToChild(HWND child, UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    CWnd* control = child ? FromHandlePermanent(child) : nullptr;
    // control != this keeps a window from reflecting to itself.
    return control && control != this && control->OnChildNotify(message, wp, lp, result);
}

BOOL CWnd::OnCommand(WPARAM wp, LPARAM lp)
{
    UINT id = LOWORD(wp), code = HIWORD(wp);
    LRESULT ignored = 0;
    // A nonzero lp names the control that sent the command; menus and accelerators send 0 and go
    // straight to the map.
    if (lp && SendToChild(reinterpret_cast<HWND>(lp), WM_COMMAND, wp, lp, &ignored)) return TRUE;
    const msg::Entry* e = FindEntry(WM_COMMAND, id, code, false);
    if (!e) return FALSE;
    e->thunk(this, wp, lp);
    return TRUE;
}

BOOL CWnd::OnNotify(WPARAM wp, LPARAM lp, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lp);
    if (SendToChild(header->hwndFrom, WM_NOTIFY, wp, lp, result)) return TRUE;
    // WM_NOTIFY entries match on the sender's id and notification code from the header.
    const msg::Entry* e = FindEntry(WM_NOTIFY, static_cast<UINT>(header->idFrom), header->code, false);
    if (!e) return FALSE;
    *result = e->thunk(this, wp, lp);
    return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    return ReflectChildNotify(message, wp, lp, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    UINT code = 0;
    if (message == WM_NOTIFY) code = reinterpret_cast<NMHDR*>(lp)->code;
    else if (message == WM_COMMAND) code = HIWORD(wp);
    else if (message != WM_DRAWITEM) return FALSE;
    const msg::Entry* e = FindEntry(message, 0, code, true);
    if (!e) return FALSE;
    *result = e->thunk(this, wp, lp);
    return TRUE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    switch (message) {
    case WM_COMMAND:
        *result = 0;
        return OnCommand(wp, lp);
    case WM_NOTIFY:
        return OnNotify(wp, lp, result);
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lp);
        // Menu items have no control window to reflect to.
        if (item && item->CtlType != ODT_MENU && SendToChild(item->hwndItem, message, wp, lp, result)) return TRUE;
        break;
    }
    default:
        break;
    }
    // Remaining messages, and WM_DRAWITEM no control took, match plain entries only, with id and
    // code 0.
    const msg::Entry* e = FindEntry(message, 0, 0, false);
    if (!e) return FALSE;
    *result = e->thunk(this, wp, lp);
    return TRUE;
}

BOOL CWnd::DispatchMessageToMap(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    // Saving and restoring m_current lets a nested dispatch inside a handler return Default to the
    // outer message.
    auto saved = m_current;
    m_current = {message, wp, lp};
    BOOL handled = FALSE;
    try {
        handled = OnWndMsg(message, wp, lp, result);
    } catch (...) {
        // An exception must never unwind through user32.
        *result = 0;
        handled = TRUE;
    }
    m_current = saved;
    return handled;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp)
{
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) return ::DefWindowProcW(hwnd, message, wp, lp);
    // WM_GETOBJECT goes to the accessible face before the map; when Answer declines, normal
    // routing follows.
    if (message == WM_GETOBJECT && wnd->m_accessibleFace) {
        LRESULT told = 0;
        if (wnd->m_accessibleFace->Answer(wp, lp, &told)) return told;
    }
    auto saved = wnd->m_current;
    wnd->m_current = {message, wp, lp};
    LRESULT result = 0;
    try {
        result = wnd->WindowProc(message, wp, lp);
    } catch (...) {
        // An exception must never unwind through user32.
        result = 0;
    }
    wnd->m_current = saved;
    // WM_NCDESTROY is a window's last message. Unsubclassing restores the procedure and unmaps the
    // object before PostNcDestroy, which may delete it.
    if (message == WM_NCDESTROY) {
        wnd->UnsubclassWindow();
        wnd->PostNcDestroy();
    }
    return result;
}
