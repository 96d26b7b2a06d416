// The main dialog's own frame: caption strip, edges, title and caption
// buttons, all at the sizes of the dialog's DPI, a change of DPI, and
// dragging the window by its surface.
#include "dialog/DialogSkin.h"

#include "dialog/QuellanDlg.h"

#include "controls/Dpi.h"

namespace {

constexpr int kSideEdge = 3;
constexpr int kBottomEdge = 5;
constexpr int kCornerWidth = 5;
constexpr POINT kTitleOrigin{10, 5};
constexpr COLORREF kTitleColor = RGB(255, 255, 255);

struct Piece {
    UINT bitmapId;
    CRect rect;
};

void DrawFrame(CDCHandle dc, int w, int h, UINT dpi)
{
    const int side = ScaleForDpi(kSideEdge, dpi);
    const int bottom = ScaleForDpi(kBottomEdge, dpi);
    const int corner = ScaleForDpi(kCornerWidth, dpi);
    const int caption = ScaleForDpi(kCaptionHeight, dpi);
    const int close = ScaleForDpi(kCloseButtonWidth, dpi);
    // The caption strip stops under the Help button's right edge: the Close
    // button covers the rest of the caption's height.
    const Piece pieces[] = {
        {IDB_FRAME_CAPTION_LEFT, {0, 0, side, caption}},
        {IDB_FRAME_CAPTION, {side, 0, w - close, caption}},
        {IDB_FRAME_BOTTOM_LEFT, {0, h - bottom, corner, h}},
        {IDB_FRAME_BOTTOM, {corner, h - bottom, w - corner, h}},
        {IDB_FRAME_BOTTOM_RIGHT, {w - corner, h - bottom, w, h}},
        {IDB_FRAME_LEFT, {0, caption, side, h - bottom}},
        {IDB_FRAME_RIGHT, {w - side, caption, w, h - bottom}},
    };
    for (const Piece& piece : pieces)
        DrawBitmapPiece(dc, piece.bitmapId, piece.rect, dpi);
}

void DrawTitle(CDCHandle dc, const CString& title, UINT dpi)
{
    CFont font;
    font.CreateFont(ScaleForDpi(13, dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, L"Verdana");
    CSelectObject selected(dc, font.GetSafeHandle());
    if (!selected.Ok())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTitleColor);
    dc.TextOut(ScaleForDpi(kTitleOrigin.x, dpi), ScaleForDpi(kTitleOrigin.y, dpi), title, title.GetLength());
}

// Average character width and height of a font, measured as the dialog
// manager measures them for dialog units.
SIZE DialogBaseUnits(const LOGFONTW& face)
{
    static constexpr wchar_t kAlphabet[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    CFont font;
    CDC dc;
    if (!font.CreateFontIndirect(&face) || !dc.CreateCompatibleDC(nullptr)) return {};
    CSelectObject selected(dc, font.GetSafeHandle());
    TEXTMETRICW metrics{};
    SIZE extent{};
    if (!::GetTextMetricsW(dc, &metrics) || !::GetTextExtentPoint32W(dc, kAlphabet, 52, &extent)) return {};
    return {(extent.cx / 26 + 1) / 2, metrics.tmHeight};
}

}  // namespace

void DrawBitmapPiece(CDCHandle dc, UINT bitmapId, CRect rect, UINT dpi)
{
    if (!dc.GetSafeHdc())
        return;
    CBitmap bitmap;
    bitmap.LoadBitmap(SkinBitmapId(bitmapId, SkinScaleFor(dpi)));
    CDC memory;
    memory.CreateCompatibleDC(dc);
    BITMAP info{};
    if (!bitmap.GetSafeHandle() || !bitmap.GetBitmap(&info))
        return;
    CSelectObject selected(memory, bitmap.GetSafeHandle());
    dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), memory, 0, 0, info.bmWidth, info.bmHeight,
                  SRCCOPY);
}

void CQuellanDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    DrawFrame(dc, client.Width(), client.Height(), m_dpi);
    // The title is whatever the window text is now.
    DrawTitle(dc, GetWindowText(), m_dpi);
}

void CQuellanDlg::LayoutCaptionButtons()
{
    CRect client;
    GetClientRect(&client);
    const int height = ScaleForDpi(kCaptionHeight, m_dpi) - client.top;
    const int close = ScaleForDpi(kCloseButtonWidth, m_dpi);
    const int help = ScaleForDpi(kHelpButtonWidth, m_dpi);
    m_btnClose.MoveWindow(client.right - close, client.top, close, height, TRUE);
    m_btnHelp.MoveWindow(client.right - close - help, client.top, help, height, TRUE);
}

void CQuellanDlg::ApplyDpi(UINT dpi)
{
    m_dpi = dpi;
    SetButtonFaces();
    m_listVisible.SetDpi(dpi);
    m_listHidden.SetDpi(dpi);
    LayoutCaptionButtons();
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The system has moved the dialog onto a monitor of another scale. The
// dialog takes the rectangle it is offered, as the system asks, and lays
// out and redraws everything for the new DPI itself: the same on every
// Windows that sends this, and the same where a test sends it.
LRESULT CQuellanDlg::OnDpiChanged(WPARAM wp, LPARAM lp)
{
    const UINT dpi = HIWORD(wp);
    const RECT suggested = *reinterpret_cast<const RECT*>(lp);
    const bool changed = dpi != 0 && dpi != m_dpi;
    if (changed) {
        const int from = static_cast<int>(m_dpi), to = static_cast<int>(dpi);
        ScaleChildren({to, from}, {to, from});
        SetControlsFont(m_dpi, dpi);
    }
    SetWindowPos(nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (changed) ApplyDpi(dpi);
    return 0;
}

// The template lays the dialog out in dialog units, whose size in pixels
// follows the font's metrics, and those do not grow in step with the DPI (at
// 144 DPI a unit came out 17/12 as high as at 96, not 18/12). The layout the
// dialog has at 96 DPI, sized by the scale itself, keeps every control where
// the skin around it expects it.
void CQuellanDlg::FitLayoutToDpi(UINT dpi)
{
    if (dpi == kBaseDpi) return;
    const HFONT shown = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTW face{};
    if (!shown || !::GetObjectW(shown, sizeof face, &face)) return;
    const SIZE now = DialogBaseUnits(face);
    face.lfHeight = ::MulDiv(face.lfHeight, static_cast<int>(kBaseDpi), static_cast<int>(dpi));
    const SIZE base = DialogBaseUnits(face);
    if (now.cx <= 0 || now.cy <= 0) return;
    const int to = static_cast<int>(dpi), from = static_cast<int>(kBaseDpi);
    const LayoutRatio x{base.cx * to, now.cx * from}, y{base.cy * to, now.cy * from};
    ScaleChildren(x, y);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, x.Of(window.Width()), y.Of(window.Height()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
}

// Every control at its place and size times x across and y down.
void CQuellanDlg::ScaleChildren(LayoutRatio x, LayoutRatio y)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        ::SetWindowPos(child, nullptr, x.Of(r.left), y.Of(r.top), x.Of(r.right) - x.Of(r.left),
                       y.Of(r.bottom) - y.Of(r.top), SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The dialog's font made for the new DPI, given to every control but the
// lists, which make their own (their rows follow it).
void CQuellanDlg::SetControlsFont(UINT from, UINT to)
{
    const HFONT shown = m_dpiFont.GetSafeHandle() ? static_cast<HFONT>(m_dpiFont.GetSafeHandle())
                                                  : reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTW face{};
    if (!shown || !::GetObjectW(shown, sizeof face, &face)) return;
    face.lfHeight = ::MulDiv(face.lfHeight, static_cast<int>(to), static_cast<int>(from));
    CFont font;
    if (!font.CreateFontIndirect(&face)) return;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == m_listVisible.m_hWnd || child == m_listHidden.m_hWnd) continue;
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
    }
    // The controls hold the new font before the old one goes.
    m_dpiFont.Attach(font.Detach());
}

// A press on the dialog's own surface moves the window as its caption would.
void CQuellanDlg::OnLButtonDown(UINT, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}
