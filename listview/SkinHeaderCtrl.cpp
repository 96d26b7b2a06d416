#include "listview/SkinHeaderCtrl.h"

#include "listview/ColumnLayout.h"

#include "controls/OffscreenDC.h"
#include "controls/SkinPainter.h"
#include "framework/Gdi.h"
#include "res/resource.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace {

constexpr int kTextRoom = 255;      // characters read per caption, terminator included
// At 96 DPI; every length below goes through ScaleForDpi.
constexpr int kPieceHeight = 12;    // height of the three skin bitmaps
constexpr int kBandHeight = 13;     // the background band is stretched one row taller
constexpr int kPieceWidth = 2;      // the left and right pieces
constexpr int kCaptionFont = 12;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Caption text and, where asked, format and screen order of one item.
struct ItemText {
    wchar_t text[kTextRoom + 1] = {};
    HDITEMW item{};
};

ItemText ReadItem(const CHeaderCtrl& header, int index, UINT mask)
{
    ItemText read;
    read.item.mask = mask | HDI_TEXT;
    read.item.pszText = read.text;
    read.item.cchTextMax = kTextRoom;
    header.GetItem(index, &read.item);
    return read;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSkinHeaderCtrl, CHeaderCtrl)
    msg::SetCursor<&CSkinHeaderCtrl::OnSetCursor>(),
    msg::MouseMove<&CSkinHeaderCtrl::OnMouseMove>(),
    msg::Paint<&CSkinHeaderCtrl::OnPaint>(),
    msg::Message<WM_PRINTCLIENT, &CSkinHeaderCtrl::OnPrintClient>(),
    msg::EraseBkgnd<&CSkinHeaderCtrl::OnEraseBkgnd>(),
END_MESSAGE_MAP()

CSkinHeaderCtrl::~CSkinHeaderCtrl()
{
    m_columnStates.RemoveAll();
}

void CSkinHeaderCtrl::SetSortIndicator(int column, BOOL ascending)
{
    m_nSortColumn = column;
    m_bAscending = ascending;
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    // A column that is not there keeps no format to mark.
    if (GetItem(column, &item)) {
        item.fmt |= HDF_OWNERDRAW;
        SetItem(column, &item);
    }
    Invalidate(TRUE);
}

void CSkinHeaderCtrl::Serialize(CArchive& ar)
{
    const int count = GetItemCount();
    if (ar.IsStoring()) {
        if (count == -1) return;
        ar << count;
        for (int i = 0; i < count; ++i) {
            HDITEMW item{};
            item.mask = HDI_WIDTH;
            GetItem(i, &item);
            ar << item.cxy;
        }
        return;
    }
    std::int32_t n = 0;
    if (!ar.Read(n) || n != count || count <= 0) return;
    // A short block must not leave some columns at their new widths and
    // others at their old ones: read everything before applying anything.
    std::vector<std::int32_t> widths(static_cast<size_t>(n));
    for (auto& width : widths)
        if (!ar.Read(width)) return;
    for (int i = 0; i < n; ++i) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = ClampColumnWidth(widths[static_cast<size_t>(i)]);
        SetItem(i, &item);
    }
}

BOOL CSkinHeaderCtrl::OnChildNotify(UINT message, WPARAM wp, LPARAM lp, LRESULT* result)
{
    if (message == WM_NOTIFY) {
        const UINT code = reinterpret_cast<NMHDR*>(lp)->code;
        // The item itself is checked too: the move that sets the flag can
        // arrive after the press when input comes fast.
        if ((code == HDN_BEGINTRACKA || code == HDN_BEGINTRACKW) &&
            (IsDividerGuarded() || IsHiddenItem(reinterpret_cast<NMHEADERW*>(lp)->iItem))) {
            *result = 1;  // refuses the drag
            return TRUE;
        }
    }
    return CHeaderCtrl::OnChildNotify(message, wp, lp, result);
}

BOOL CSkinHeaderCtrl::OnSetCursor(HWND, UINT, UINT)
{
    // The cursor is asked for before the move itself arrives: judge the
    // pointer where it is now, or the split cursor would show on entering.
    CPoint pointer;
    ::GetCursorPos(&pointer);
    ::ScreenToClient(m_hWnd, &pointer);
    m_bOnHiddenDivider = IsOverHiddenDivider(pointer);
    // No split cursor where the divider may not be dragged.
    if (IsDividerGuarded()) return TRUE;
    return static_cast<BOOL>(Default());
}

void CSkinHeaderCtrl::OnMouseMove(UINT, CPoint point)
{
    m_bOnHiddenDivider = IsOverHiddenDivider(point);
    Default();
}

bool CSkinHeaderCtrl::IsHiddenItem(int item) const
{
    return item > 0 && item < GetItemCount() && m_columnStates.IsIndex(item) && m_columnStates.GetAt(item).hidden;
}

BOOL CSkinHeaderCtrl::IsOverHiddenDivider(CPoint point) const
{
    HDHITTESTINFO hit{};
    hit.pt = point;
    HitTest(&hit);
    const int index = hit.iItem;
    // Column 0 stays reachable: with nothing to its left, its drag-open zone
    // is the only way to give it width again.
    return index > 0 && index < m_columnStates.GetCount() && index < GetItemCount()
           && m_columnStates.GetAt(index).hidden && hit.flags == HHT_ONDIVOPEN;
}

BOOL CSkinHeaderCtrl::OnEraseBkgnd(HDC)
{
    return FALSE;  // the paint covers every pixel
}

void CSkinHeaderCtrl::SetDpi(UINT dpi)
{
    if (dpi == m_dpi) return;
    m_dpi = dpi;
    if (m_hWnd) Invalidate(TRUE);
}

void CSkinHeaderCtrl::OnPaint()
{
    CPaintDC dc(this);
    PaintSkin(dc);
}

LRESULT CSkinHeaderCtrl::OnPrintClient(WPARAM dc, LPARAM)
{
    PaintSkin(CDCHandle(reinterpret_cast<HDC>(dc)));
    return 0;
}

void CSkinHeaderCtrl::PaintSkin(CDCHandle target)
{
    CRect rc;
    GetClientRect(&rc);
    COffscreenDC image(target, rc);
    CSkinPainter painter(target, image, m_bitmaps, m_dpi);
    image.FillSolidRect(rc, kWhite);
    painter.StretchBitmap(IDB_HEADER_BAND, rc.left + Px(kPieceWidth), 0, rc.Width(), Px(kBandHeight), 1, kPieceHeight);
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) PaintItem(image, painter, i);
}

void CSkinHeaderCtrl::PaintItem(CDCHandle image, CSkinPainter& painter, int index)
{
    ItemText read = ReadItem(*this, index, HDI_FORMAT | HDI_ORDER);
    CRect r;
    GetItemRect(index, &r);
    const int piece = Px(kPieceWidth);
    const int height = Px(kPieceHeight);
    if (read.item.iOrder == 0) {
        painter.StampBitmap(IDB_HEADER_LEFT, r.left, r.top, piece, height);
    } else {
        // The separator: the left piece's dark column on the divider pixel,
        // its band column on the column's first pixel.
        const int dark = piece / 2;
        painter.StampBitmap(IDB_HEADER_LEFT, r.left - dark, r.top, piece, height);
        for (int x = r.left + piece - dark; x < r.left + piece; ++x)
            painter.StampBitmap(IDB_HEADER_BAND, x, r.top, 1, height);
    }
    painter.StretchBitmap(IDB_HEADER_BAND, r.left + piece, 0, r.Width() - 2 * piece, Px(1), 1, kPieceHeight);
    painter.StampBitmap(IDB_HEADER_RIGHT, r.right - piece, 0, piece, height);

    GetItemRect(index, &r);
    const bool sorted = index == m_nSortColumn;
    LOGFONTW face{};
    face.lfHeight = Px(kCaptionFont);
    std::wcscpy(face.lfFaceName, L"Sevenet 7");
    CFont font;
    font.CreateFontIndirect(&face);
    {
        CSelectObject selected(image, font.GetSafeHandle());
        image.SetBkMode(TRANSPARENT);
        CRect text = r;
        text.DeflateRect(Px(2), Px(2));
        // The sort arrow keeps the room it has in the owner-drawn item.
        if (sorted) text.right -= 3 * (r.Height() / 4);
        image.DrawText(read.text, -1, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    if (sorted) DrawSortArrow(image, r);
}

void CSkinHeaderCtrl::DrawItem(DRAWITEMSTRUCT* draw)
{
    const CRect item = draw->rcItem;
    CDCHandle dc(draw->hDC);  // the caller releases it
    CSaveDC saved(dc);
    dc.IntersectClipRect(item);
    dc.FillSolidRect(item, ::GetSysColor(COLOR_BTNFACE));

    ItemText read = ReadItem(*this, static_cast<int>(draw->itemID), HDI_FORMAT);
    UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_NOPREFIX | DT_END_ELLIPSIS;
    if (read.item.fmt & HDF_CENTER) flags |= DT_CENTER;
    else if (read.item.fmt & HDF_RIGHT) flags |= DT_RIGHT;

    CRect text = item;
    if (draw->itemState == ODS_SELECTED) {
        text.left += 1;
        text.right += 1;
        text.top += 2;
    }
    const int d = item.Height() / 4;
    const bool sorted = static_cast<int>(draw->itemID) == m_nSortColumn;
    if (sorted) text.right -= 3 * d;
    text.left += d;
    text.right -= d;
    if (text.left < text.right) dc.DrawText(read.text, -1, &text, flags);
    if (sorted) DrawSortArrow(dc, item);
}

// Two lines in the button's light and shadow colours; the apex points up for
// an ascending sort. Each line leaves out its end point.
void CSkinHeaderCtrl::DrawSortArrow(HDC dc, const RECT& item) const
{
    const int d = (item.bottom - item.top) / 4;
    const int x = item.right;
    const int b = item.bottom;
    CPen light(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
    CPen dark(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    if (m_bAscending) {
        {
            CSelectObject pen(dc, light.GetSafeHandle());
            ::MoveToEx(dc, x - 2 * d, d, nullptr);
            ::LineTo(dc, x - d, b - d - 1);
            ::LineTo(dc, x - 3 * d - 2, b - d - 1);
        }
        CSelectObject pen(dc, dark.GetSafeHandle());
        ::MoveToEx(dc, x - 3 * d - 1, b - d - 1, nullptr);
        ::LineTo(dc, x - 2 * d, d - 1);
    } else {
        {
            CSelectObject pen(dc, light.GetSafeHandle());
            ::MoveToEx(dc, x - d - 1, d, nullptr);
            ::LineTo(dc, x - 2 * d - 1, b - d);
        }
        CSelectObject pen(dc, dark.GetSafeHandle());
        ::MoveToEx(dc, x - 2 * d - 2, b - d, nullptr);
        ::LineTo(dc, x - 3 * d - 1, d);
        ::LineTo(dc, x - d - 1, d);
    }
}
