// Device contexts. A CDCHandle only borrows its DC; a CDC owns one and
// deletes it; CPaintDC and CClientDC give theirs back to the window.
// CSelectObject and CSaveDC undo a selection or a state change at the end of
// their scope.
#pragma once
#include "framework/Afx.h"
#include "framework/Gdi.h"
#include "framework/Types.h"

class CWnd;

// A DC someone else releases: copying or dropping one never touches the DC.
class CDCHandle {
public:
    CDCHandle() = default;
    explicit CDCHandle(HDC borrowed) : m_hDC(borrowed) {}

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
    void FillSolidRect(const RECT& rect, COLORREF color);
    BOOL BitBlt(int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
    {
        return ::BitBlt(m_hDC, x, y, w, h, src, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop)
    {
        return ::StretchBlt(m_hDC, x, y, w, h, src, sx, sy, sw, sh, rop);
    }
    BOOL TextOut(int x, int y, const wchar_t* text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
    int DrawText(const wchar_t* text, int length, RECT* rect, UINT format) { return ::DrawTextW(m_hDC, text, length, rect, format); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    BOOL SetViewportOrg(int x, int y) { return ::SetViewportOrgEx(m_hDC, x, y, nullptr); }
    int GetClipBox(RECT* rect) const { return ::GetClipBox(m_hDC, rect); }
    int ExcludeClipRect(const RECT& r) { return ::ExcludeClipRect(m_hDC, r.left, r.top, r.right, r.bottom); }
    int IntersectClipRect(const RECT& r) { return ::IntersectClipRect(m_hDC, r.left, r.top, r.right, r.bottom); }
    BOOL MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    // The system's dotted focus frame, drawn by inverting: drawn twice it is gone.
    BOOL DrawFocusRect(const RECT* rect) { return ::DrawFocusRect(m_hDC, rect); }
};

// A memory DC this object created or was handed: deleted at the end of its
// scope, or when another takes its place.
class CDC : public CDCHandle {
public:
    CDC() = default;
    ~CDC() { DeleteDC(); }
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Compatible with `dc`, or with the screen when null.
    BOOL CreateCompatibleDC(HDC dc);
    BOOL DeleteDC();
    // Takes ownership of `owned`, deleting the DC held before.
    void Attach(HDC owned);
    // Gives the DC up to the caller, who then deletes it.
    HDC Detach();
};

class CPaintDC : public CDCHandle {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;
    PAINTSTRUCT m_ps{};

private:
    HWND m_hWnd;
};

class CClientDC : public CDCHandle {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC();
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

private:
    HWND m_hWnd;
};

// Selects an object into a DC for the length of a scope.
class CSelectObject {
public:
    CSelectObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(object ? ::SelectObject(dc, object) : nullptr) {}
    ~CSelectObject() { if (m_old && m_old != HGDI_ERROR) ::SelectObject(m_dc, m_old); }
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;
    bool Ok() const { return m_old && m_old != HGDI_ERROR; }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Saves a DC's state for the length of a scope.
class CSaveDC {
public:
    explicit CSaveDC(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~CSaveDC() { if (m_saved) ::RestoreDC(m_dc, m_saved); }
    CSaveDC(const CSaveDC&) = delete;
    CSaveDC& operator=(const CSaveDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};
