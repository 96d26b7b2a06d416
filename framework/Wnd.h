// Non-owning window wrapper with a handle map, message maps, subclassing and
// reflection of control notifications back to the control.
#pragma once
#include "framework/Afx.h"
#include "framework/MessageMap.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Types.h"

class CAccessibleFace;

class CWnd : public CObject {
public:
    CWnd() = default;
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The object attached to a window, or a temporary non-owning one.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);
    bool Attach(HWND hwnd);
    HWND Detach();
    // Routes the window's messages through this object's message map.
    bool SubclassWindow(HWND hwnd);
    bool SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                  const RECT& rect, CWnd* parent, UINT id);
    bool DestroyWindow();

    // Default processing of the message being handled.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wp, LPARAM lp);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wp, LPARAM lp);
    virtual BOOL OnWndMsg(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wp, LPARAM lp);
    virtual BOOL OnNotify(WPARAM wp, LPARAM lp, LRESULT* result);
    // A notification this control sent to its parent, sent back to it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }

    // Thin calls of user32.
    LRESULT SendMessage(UINT m, WPARAM wp = 0, LPARAM lp = 0) const { return ::SendMessageW(m_hWnd, m, wp, lp); }
    BOOL PostMessage(UINT m, WPARAM wp = 0, LPARAM lp = 0) const { return ::PostMessageW(m_hWnd, m, wp, lp); }
    void SetWindowText(const wchar_t* text) { ::SetWindowTextW(m_hWnd, text); }
    CString GetWindowText() const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    CWnd* GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    void GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
    void GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
    void ScreenToClient(LPRECT rect) const { ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(rect), 2); }
    void ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
    BOOL ShowWindow(int cmd) { return ::ShowWindow(m_hWnd, cmd); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL EnableWindow(BOOL enable = TRUE) { return ::EnableWindow(m_hWnd, enable); }
    void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE) { ::MoveWindow(m_hWnd, x, y, w, h, repaint); }
    BOOL SetWindowPos(HWND after, int x, int y, int cx, int cy, UINT flags) { return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, flags); }
    void Invalidate(BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE) { ::InvalidateRect(m_hWnd, rect, erase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr) { return ::SetTimer(m_hWnd, id, elapse, proc); }
    BOOL KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    void CenterWindow(CWnd* alternateOwner = nullptr);
    int MessageBox(const wchar_t* text, const wchar_t* caption = nullptr, UINT type = MB_OK);
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    BOOL SetWindowContextHelpId(DWORD id) { return ::SetWindowContextHelpId(m_hWnd, id); }
    int GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
    void GetScrollRange(int bar, int* low, int* high) const { ::GetScrollRange(m_hWnd, bar, low, high); }
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    // Highest reachable position: range maximum less (page - 1).
    int GetScrollLimit(int bar) const;
    void CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
    UINT IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }

protected:
    static const msg::Map* GetThisMessageMap();
    virtual const msg::Map* GetMessageMap() const;
    virtual void PreSubclassWindow() {}
    virtual void PostNcDestroy() {}
    void OnDestroy() { Default(); }
    BOOL ReflectChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    // OnWndMsg as the window procedure runs it (Default() knows the message,
    // no exception escapes), for a message that reached the object some
    // other way: a dialog's first message arrives before its subclass.
    BOOL DispatchMessageToMap(UINT message, WPARAM wp, LPARAM lp, LRESULT* result);

    WNDPROC m_pfnSuper = nullptr;

private:
    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend class CAccessibleFace;
    bool SendToChild(HWND child, UINT message, WPARAM wp, LPARAM lp, LRESULT* result);
    const msg::Entry* FindEntry(UINT message, UINT id, UINT code, bool reflected) const;

    struct CurrentMessage { UINT message; WPARAM wp; LPARAM lp; };
    CurrentMessage m_current{0, 0, 0};
    bool m_temporary = false;
    // What answers a screen reader's WM_GETOBJECT for this window, if any.
    CAccessibleFace* m_accessibleFace = nullptr;
};

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp);
