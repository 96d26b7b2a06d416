#include "dialog/SkinFrame.h"

#include "framework/Dc.h"
#include "res/resource.h"

#include <algorithm>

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

// One bitmap stretched over `rect`; nothing when the program has none.
void DrawBitmapPiece(CDCHandle dc, CDCHandle scratch, HBITMAP bitmap, const CRect& rect)
{
    BITMAP info{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof info, &info)) return;
    CSelectObject selected(scratch, bitmap);
    dc.StretchBlt(rect.left, rect.top, rect.Width(), rect.Height(), scratch, 0, 0, info.bmWidth, info.bmHeight,
                  SRCCOPY);
}

void DrawFrame(CDCHandle dc, int w, int h, UINT dpi, CSkinBitmaps& bitmaps)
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
    if (!dc.GetSafeHdc()) return;
    CDC scratch;
    if (!scratch.CreateCompatibleDC(dc)) return;
    for (const Piece& piece : pieces)
        DrawBitmapPiece(dc, scratch, bitmaps.At(piece.bitmapId, dpi), piece.rect);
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

// How far a layout made with `font` at `dpi` stands from the 96-DPI
// layout's, across and down; where the font cannot be measured the layout
// counts as already made for `dpi`.
struct UnitsToBase {
    LayoutRatio x, y;
};

UnitsToBase UnitsToBaseOf(HFONT font, UINT dpi)
{
    const int created = static_cast<int>(dpi), base = static_cast<int>(kBaseDpi);
    const UnitsToBase asMade{{base, created}, {base, created}};
    LOGFONTW face{};
    if (dpi == kBaseDpi || !font || !::GetObjectW(font, sizeof face, &face)) return asMade;
    const SIZE now = DialogBaseUnits(face);
    face.lfHeight = ::MulDiv(face.lfHeight, base, created);
    const SIZE atBase = DialogBaseUnits(face);
    if (now.cx <= 0 || now.cy <= 0 || atBase.cx <= 0 || atBase.cy <= 0) return asMade;
    return {{atBase.cx, now.cx}, {atBase.cy, now.cy}};
}

CRect RectInParent(HWND child, HWND parent)
{
    CRect r;
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace

void CSkinFrame::Paint(CWnd& dialog)
{
    CPaintDC dc(&dialog);
    CRect client;
    dialog.GetClientRect(&client);
    DrawFrame(dc, client.Width(), client.Height(), m_dpi, m_bitmaps);
    DrawTitle(dc, dialog.GetWindowText(), m_dpi);
}

void CSkinFrame::PlaceCaptionButtons(CWnd& dialog, CWnd& close, CWnd* help) const
{
    CRect client;
    dialog.GetClientRect(&client);
    const int height = ScaleForDpi(kCaptionHeight, m_dpi) - client.top;
    const int closeWidth = ScaleForDpi(kCloseButtonWidth, m_dpi);
    const int helpWidth = ScaleForDpi(kHelpButtonWidth, m_dpi);
    close.MoveWindow(client.right - closeWidth, client.top, closeWidth, height, TRUE);
    if (help) help->MoveWindow(client.right - closeWidth - helpWidth, client.top, helpWidth, height, TRUE);
}

// The system has moved the dialog onto a monitor of another scale. The
// dialog takes the rectangle it is offered, as the system asks, and lays
// out and redraws everything for the new DPI itself: the same on every
// Windows that sends this, and the same where a test sends it.
bool CSkinFrame::TakeDpiChange(CWnd& dialog, WPARAM dpis, LPARAM suggestedRect, const std::vector<HWND>& ownFonts)
{
    const UINT dpi = HIWORD(dpis);
    const RECT suggested = *reinterpret_cast<const RECT*>(suggestedRect);
    const bool changed = dpi != 0 && dpi != m_dpi;
    if (changed) {
        ScaleChildren(dpi);
        SetControlsFont(dialog, dpi, ownFonts);
    }
    dialog.SetWindowPos(nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (changed) m_dpi = dpi;
    return changed;
}

// The template lays the dialog out in dialog units, whose size in pixels
// follows the font's metrics, and those do not grow in step with the DPI (at
// 144 DPI a unit came out 17/12 as high as at 96, not 18/12): the layout the
// dialog has at 96 DPI, sized by the scale itself, keeps every control where
// the skin around it expects it.
void CSkinFrame::Fit(CWnd& dialog, UINT dpi)
{
    m_dpi = dpi;
    m_created.dpi = dpi;
    std::vector<LayoutBox> boxes;
    const HWND window = dialog.m_hWnd;
    for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const CRect r = RectInParent(child, window);
        m_created.children.push_back(child);
        boxes.push_back({r.left, r.top, r.right, r.bottom});
    }
    const UnitsToBase toBase = UnitsToBaseOf(reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT)), dpi);
    m_created.layout = TemplateLayout(boxes, toBase.x, toBase.y);
    if (dpi != kBaseDpi) {
        ScaleChildren(dpi);
        CRect rect;
        dialog.GetWindowRect(&rect);
        const LayoutRatio scale = FromBaseDpi(dpi);
        dialog.SetWindowPos(nullptr, 0, 0, scale.Of(toBase.x.Of(rect.Width())), scale.Of(toBase.y.Of(rect.Height())),
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    dialog.CenterWindow(CWnd::FromHandle(::GetDesktopWindow()));
}

// Every control the dialog was created with at its place and size at `dpi`,
// from the layout as created: never from where an earlier scale left it, so
// rounding cannot add up over moves between monitors. Controls made later
// (the lists' scroll bars) are placed by their owners.
void CSkinFrame::ScaleChildren(UINT dpi)
{
    const std::vector<LayoutBox> boxes = m_created.layout.At(dpi);
    for (size_t i = 0; i < boxes.size() && i < m_created.children.size(); ++i) {
        const LayoutBox& b = boxes[i];
        ::SetWindowPos(m_created.children[i], nullptr, b.left, b.top, b.right - b.left, b.bottom - b.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The dialog's font made for the new DPI from the dialog's own (made for the
// DPI it was created at).
void CSkinFrame::SetControlsFont(CWnd& dialog, UINT dpi, const std::vector<HWND>& ownFonts)
{
    const HFONT own = reinterpret_cast<HFONT>(dialog.SendMessage(WM_GETFONT));
    LOGFONTW face{};
    if (!own || !::GetObjectW(own, sizeof face, &face)) return;
    face.lfHeight = ::MulDiv(face.lfHeight, static_cast<int>(dpi), static_cast<int>(m_created.dpi));
    CFont font;
    if (!font.CreateFontIndirect(&face)) return;
    for (HWND child = ::GetWindow(dialog.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (std::find(ownFonts.begin(), ownFonts.end(), child) != ownFonts.end()) continue;
        ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), FALSE);
    }
    // The controls hold the new font before the old one goes.
    m_dpiFont.Attach(font.Detach());
}
