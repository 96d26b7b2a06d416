// The main dialog's own frame: caption strip, edges, title and caption
// buttons, and dragging the window by its surface.
#include "dialog/DialogSkin.h"

#include "dialog/QuellanDlg.h"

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

void DrawFrame(CDCHandle dc, int w, int h)
{
    // The caption strip stops under the Help button's right edge: the Close
    // button covers the rest of the caption's height.
    const Piece pieces[] = {
        {IDB_FRAME_CAPTION_LEFT, {0, 0, kSideEdge, kCaptionHeight}},
        {IDB_FRAME_CAPTION, {kSideEdge, 0, w - kCloseButtonWidth, kCaptionHeight}},
        {IDB_FRAME_BOTTOM_LEFT, {0, h - kBottomEdge, kCornerWidth, h}},
        {IDB_FRAME_BOTTOM, {kCornerWidth, h - kBottomEdge, w - kCornerWidth, h}},
        {IDB_FRAME_BOTTOM_RIGHT, {w - kCornerWidth, h - kBottomEdge, w, h}},
        {IDB_FRAME_LEFT, {0, kCaptionHeight, kSideEdge, h - kBottomEdge}},
        {IDB_FRAME_RIGHT, {w - kSideEdge, kCaptionHeight, w, h - kBottomEdge}},
    };
    for (const Piece& piece : pieces)
        DrawBitmapPiece(dc, piece.bitmapId, piece.rect);
}

void DrawTitle(CDCHandle dc, const CString& title)
{
    CFont font;
    font.CreateFont(13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, L"Verdana");
    CSelectObject selected(dc, font.GetSafeHandle());
    if (!selected.Ok())
        return;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kTitleColor);
    dc.TextOut(kTitleOrigin.x, kTitleOrigin.y, title, title.GetLength());
}

}  // namespace

void DrawBitmapPiece(CDCHandle dc, UINT bitmapId, CRect rect)
{
    if (!dc.GetSafeHdc())
        return;
    CBitmap bitmap;
    bitmap.LoadBitmap(bitmapId);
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
    DrawFrame(dc, client.Width(), client.Height());
    // The title is whatever the window text is now.
    DrawTitle(dc, GetWindowText());
}

void CQuellanDlg::LayoutCaptionButtons()
{
    CRect client;
    GetClientRect(&client);
    const int height = kCaptionHeight - client.top;
    m_btnClose.MoveWindow(client.right - kCloseButtonWidth, client.top, kCloseButtonWidth, height, TRUE);
    m_btnHelp.MoveWindow(client.right - kCloseButtonWidth - kHelpButtonWidth, client.top, kHelpButtonWidth, height,
                         TRUE);
}

// A press on the dialog's own surface moves the window as its caption would.
void CQuellanDlg::OnLButtonDown(UINT, CPoint point)
{
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    Default();
}
