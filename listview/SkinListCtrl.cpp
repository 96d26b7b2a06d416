#include "listview/SkinListCtrl.h"

#include "controls/OffscreenDC.h"
#include "framework/Archive.h"
#include "framework/Dc.h"
#include "framework/MemFile.h"
#include "framework/WinApp.h"
#include "listview/ColumnLayout.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr DWORD kBarStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOTIFY;
constexpr UINT kBarId = 0xFFFF;
constexpr COLORREF kWhite = RGB(255, 255, 255);

wchar_t* CopyText(const wchar_t* text)
{
    if (!text) text = L"";
    const size_t length = std::wcslen(text) + 1;
    auto* copy = new wchar_t[length];
    std::memcpy(copy, text, length * sizeof(wchar_t));
    return copy;
}

void FreeRowData(RowData* data)
{
    for (int i = 0; i < data->count; ++i) delete[] data->texts[i];
    delete[] data->texts;
    delete data;
}

// Appends an item with its text and item data in one insertion.
int InsertRowItem(CListCtrl& list, int row, const wchar_t* text, LPARAM data)
{
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(text);
    item.lParam = data;
    return static_cast<int>(list.SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

// A saved block is a 32-bit column count and that many 32-bit widths; a
// block shorter than its count says is not applied at all.
bool IsWholeWidthBlock(const BYTE* data, UINT bytes)
{
    if (bytes < 4) return false;
    std::int32_t count = 0;
    std::memcpy(&count, data, 4);
    return count >= 0 && static_cast<std::uint64_t>(count) <= (bytes - 4) / 4;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSkinListCtrl, CListCtrl)
    msg::NotifyReflect<&CSkinListCtrl::OnColumnClick>(LVN_COLUMNCLICK),
    msg::NotifyReflect<&CSkinListCtrl::OnCustomDraw>(NM_CUSTOMDRAW),
    msg::NotifyReflect<&CSkinListCtrl::OnGetDispInfo>(LVN_GETDISPINFOW),
    msg::Destroy<&CSkinListCtrl::OnDestroy>(),
    msg::NcCalcSize<&CSkinListCtrl::OnNcCalcSize>(),
    msg::MouseWheel<&CSkinListCtrl::OnMouseWheel>(),
    msg::KeyDown<&CSkinListCtrl::OnKeyDown>(),
    msg::KeyUp<&CSkinListCtrl::OnKeyUp>(),
    msg::EraseBkgnd<&CSkinListCtrl::OnEraseBkgnd>(),
    msg::Paint<&CSkinListCtrl::OnPaint>(),
END_MESSAGE_MAP()

CSkinListCtrl::~CSkinListCtrl() = default;

void CSkinListCtrl::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    if (HWND header = GetHeaderHandle()) m_header.SubclassWindow(header);
}

void CSkinListCtrl::SetupScrollBars()
{
    ::InitializeFlatSB(m_hWnd);
    ::FlatSB_EnableScrollBar(m_hWnd, SB_BOTH, ESB_DISABLE_BOTH);
    CWnd* parent = GetParent();
    if (!parent) return;
    const RECT none{0, 0, 0, 0};
    if (!m_vertBar.m_hWnd) m_vertBar.Create(L"", kBarStyle, none, parent, kBarId);
    if (!m_horzBar.m_hWnd) m_horzBar.Create(L"", kBarStyle, none, parent, kBarId);
    m_vertBar.m_pTarget = this;
    m_horzBar.m_pTarget = this;
    // The font the list was given was made for the DPI it starts at.
    if (m_givenDpi == 0) {
        m_givenDpi = m_fontDpi = DpiOfWindow(m_hWnd);
        const HFONT given = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
        if (!given || !::GetObjectW(given, sizeof m_givenFace, &m_givenFace)) m_givenFace.lfHeight = 0;
    }
    PlaceScrollBars();
}

void CSkinListCtrl::SetDpi(UINT dpi)
{
    m_header.SetDpi(dpi);
    m_vertBar.SetDpi(dpi);
    m_horzBar.SetDpi(dpi);
    if (m_fontDpi != 0 && m_fontDpi != dpi) SetFontForDpi(dpi);
    if (m_hWnd && m_vertBar.m_hWnd) PlaceScrollBars();
}

// Rows are as high as the font: a font made for the new DPI from the one the
// list was given gives rows, header and columns' text their new sizes.
void CSkinListCtrl::SetFontForDpi(UINT dpi)
{
    if (m_givenFace.lfHeight == 0) return;
    LOGFONTW face = m_givenFace;
    face.lfHeight = ::MulDiv(face.lfHeight, static_cast<int>(dpi), static_cast<int>(m_givenDpi));
    CFont font;
    if (!font.CreateFontIndirect(&face)) return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
    // The old font goes only once the list holds the new one.
    m_font.Attach(font.Detach());
    m_fontDpi = dpi;
}

void CSkinListCtrl::PlaceScrollBars()
{
    HWND parent = ::GetParent(m_hWnd);
    RECT rc{};
    GetWindowRect(&rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    const int thickness = m_vertBar.Thickness();
    // The vertical bar also covers the corner below the list's right edge.
    m_vertBar.SetWindowPos(nullptr, rc.right, rc.top, thickness, height + thickness, SWP_NOZORDER | SWP_NOACTIVATE);
    m_horzBar.SetWindowPos(nullptr, rc.left, rc.bottom, width + 1, thickness, SWP_NOZORDER | SWP_NOACTIVATE);
    m_horzBar.SyncFromTarget();
    m_vertBar.SyncFromTarget();
}

BOOL CSkinListCtrl::ApplyColumnSpec(const CString& spec)
{
    for (const ColumnLayoutEntry& entry : ParseColumnLayout(spec.View())) {
        const int column = m_nColumns++;
        if (InsertTrackedColumn(column, entry.name.c_str(), LVCFMT_LEFT, entry.width, -1) < 0) return FALSE;
    }
    return TRUE;
}

int CSkinListCtrl::InsertTrackedColumn(int column, const wchar_t* heading, int format, int width, int subItem)
{
    return InsertTrackedColumn(column, heading, FALSE, format, width, subItem);
}

int CSkinListCtrl::InsertTrackedColumn(int column, const wchar_t* heading, BOOL hidden, int format, int width, int subItem)
{
    const int inserted = InsertColumn(column, heading, format, width, subItem);
    if (inserted < 0) return inserted;
    CRecordArray<ColumnState>& states = m_header.m_columnStates;
    states.Add(ColumnState{FALSE, width});
    if (hidden) SetColumnHidden(column, TRUE);
    // States go by column index; one inserted past the end grows the array.
    if (column >= 0) {
        if (!states.IsIndex(column)) states.SetSize(column + 1);
        states.ElementAt(column).hidden = hidden;
    }
    return inserted;
}

int CSkinListCtrl::SetColumnHidden(int column, BOOL hide)
{
    if (column < 0 || column >= m_header.GetItemCount()) return -1;
    CRecordArray<ColumnState>& states = m_header.m_columnStates;
    if (!states.IsIndex(column)) states.SetSize(column + 1);
    ColumnState& state = states.ElementAt(column);
    const BOOL previous = state.hidden;
    state.hidden = hide;
    if (hide) {
        state.savedWidth = GetColumnWidth(column);
        SetColumnWidth(column, 0);
    } else {
        SetColumnWidth(column, LOWORD(state.savedWidth));
    }
    return previous;
}

void CSkinListCtrl::LoadColumnWidths()
{
    CWinApp* app = AfxGetApp();
    if (!app) return;
    const std::wstring entry = std::to_wstring(GetDlgCtrlID());
    std::optional<std::vector<BYTE>> block = app->GetProfileBinary(L"ListCtrls", entry.c_str());
    if (!block) return;
    const UINT bytes = static_cast<UINT>(block->size());
    if (!IsWholeWidthBlock(block->data(), bytes)) return;
    CMemFile file(block->data(), bytes);
    CArchive archive(&file, CArchive::load);
    m_header.Serialize(archive);
    m_header.Invalidate(TRUE);
}

int CSkinListCtrl::AppendRow(const wchar_t* text0, ...)
{
    // A row copies one text per column: with no columns there is nothing to hold it.
    if (m_nColumns <= 0) return -1;
    // The copies are made first, so that the item takes its RowData in the
    // same insertion: no second message and no change notifications per row.
    auto* data = new RowData{new wchar_t*[m_nColumns], m_nColumns};
    data->texts[0] = CopyText(text0);
    va_list texts;
    va_start(texts, text0);
    for (int i = 1; i < m_nColumns; ++i) data->texts[i] = CopyText(va_arg(texts, const wchar_t*));
    va_end(texts);
    const int row = InsertRowItem(*this, GetItemCount(), data->texts[0], reinterpret_cast<LPARAM>(data));
    if (row < 0) {
        FreeRowData(data);
        return -1;
    }
    for (int i = 1; i < m_nColumns; ++i) SetItemText(row, i, ShownText(i, data->texts[i]));
    return row;
}

int CSkinListCtrl::InsertRow(int row, std::initializer_list<const wchar_t*> texts, long long key)
{
    if (m_nColumns <= 0) return -1;
    auto* data = new RowData{new wchar_t*[m_nColumns], m_nColumns, key};
    const wchar_t* const* text = texts.begin();
    for (int i = 0; i < m_nColumns; ++i, ++text) data->texts[i] = CopyText(text < texts.end() ? *text : nullptr);
    const int inserted = InsertRowItem(*this, row, data->texts[0], reinterpret_cast<LPARAM>(data));
    if (inserted < 0) {
        FreeRowData(data);
        return -1;
    }
    for (int i = 1; i < m_nColumns; ++i) SetItemText(inserted, i, ShownText(i, data->texts[i]));
    return inserted;
}

long long CSkinListCtrl::RowKey(int row) const
{
    const auto* data = reinterpret_cast<const RowData*>(GetItemData(row));
    return data ? data->key : 0;
}

void CSkinListCtrl::SetNumberColumn(int column, std::function<int(long long key)> numberOf)
{
    m_nNumberColumn = column;
    m_numberOf = std::move(numberOf);
}

const wchar_t* CSkinListCtrl::ShownText(int column, const wchar_t* own) const
{
    return IsNumberColumn(column) ? LPSTR_TEXTCALLBACKW : own;
}

// The list asks for the number column's text whenever it shows or hands it
// out; other columns it may ask for too (those never given a text), and
// those are left as they are.
void CSkinListCtrl::OnGetDispInfo(NMHDR* header, LRESULT* result)
{
    *result = 0;
    LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
    if (!(item.mask & LVIF_TEXT) || !IsNumberColumn(item.iSubItem) || !item.pszText || item.cchTextMax <= 0) return;
    std::swprintf(item.pszText, static_cast<size_t>(item.cchTextMax), L"%d", NumberOfKey(RowKey(item.iItem)));
}

void CSkinListCtrl::SetRowText(int row, int column, const wchar_t* text)
{
    auto* data = reinterpret_cast<RowData*>(GetItemData(row));
    if (data && column >= 0 && column < data->count) {
        wchar_t* copy = CopyText(text);
        delete[] data->texts[column];
        data->texts[column] = copy;
    }
    if (!IsNumberColumn(column)) SetItemText(row, column, text);
}

void CSkinListCtrl::DeleteRow(int row)
{
    auto* data = reinterpret_cast<RowData*>(GetItemData(row));
    if (!SendMessage(LVM_DELETEITEM, row)) return;
    if (data) FreeRowData(data);
}

void CSkinListCtrl::ReleaseRow(int row)
{
    auto* data = reinterpret_cast<RowData*>(GetItemData(row));
    if (!data) return;
    FreeRowData(data);
    SetItemData(row, 0);
}

void CSkinListCtrl::ClearRows()
{
    // Every row goes right after, so its item data is not reset one by one:
    // that would cost a message and two change notifications per row.
    const int rows = GetItemCount();
    for (int row = 0; row < rows; ++row) {
        if (auto* data = reinterpret_cast<RowData*>(GetItemData(row))) FreeRowData(data);
    }
    DeleteAllItems();
}

void CSkinListCtrl::OnDestroy()
{
    if (m_bAutoFreeRows) {
        for (int row = 0; row < GetItemCount(); ++row) ReleaseRow(row);
    }
    Default();
}

// The list view paints a selected row in the colours set here only while the
// row does not look selected: both its item state and, for list views that
// read it from there, the draw record's item state are cleared until the
// row's post-paint puts the selection back.
void CSkinListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    *result = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        break;
    case CDDS_ITEMPREPAINT:
        m_drawnRowSelected = (GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
        if (m_drawnRowSelected) {
            draw->clrText = m_crSelText;
            draw->clrTextBk = m_crSelBack;
            SetItemState(item, 0, LVIS_SELECTED);
            draw->nmcd.uItemState &= ~CDIS_SELECTED;
        }
        *result = CDRF_NOTIFYPOSTPAINT;
        break;
    case CDDS_ITEMPOSTPAINT:
        if (m_drawnRowSelected) SetItemState(item, 0xFF, LVIS_SELECTED);
        break;
    default:
        break;
    }
}

void CSkinListCtrl::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*)
{
    UpdateWindow();
    Default();
}

BOOL CSkinListCtrl::OnMouseWheel(UINT, short, CPoint)
{
    m_vertBar.SyncFromTarget();
    m_horzBar.SyncFromTarget();
    return static_cast<BOOL>(Default());
}

void CSkinListCtrl::OnKeyDown(UINT, UINT, UINT)
{
    m_vertBar.SyncFromTarget();
    m_horzBar.SyncFromTarget();
    Default();
}

void CSkinListCtrl::OnKeyUp(UINT, UINT, UINT)
{
    m_vertBar.SyncFromTarget();
    m_horzBar.SyncFromTarget();
    Default();
}

// Nothing is erased: the paint covers the whole client area off-screen.
BOOL CSkinListCtrl::OnEraseBkgnd(HDC)
{
    if (m_vertBar.m_hWnd) m_vertBar.SyncFromTarget();
    if (m_horzBar.m_hWnd) m_horzBar.SyncFromTarget();
    return FALSE;
}

void CSkinListCtrl::OnPaint()
{
    CPaintDC dc(this);
    RECT rc{};
    GetClientRect(&rc);
    COffscreenDC offscreen(dc, rc);
    // The header paints itself; the copy back must leave it alone.
    if (HWND header = ::GetDlgItem(m_hWnd, 0)) {
        RECT headerRect{};
        ::GetWindowRect(header, &headerRect);
        ScreenToClient(&headerRect);
        dc.ExcludeClipRect(headerRect);
    }
    RECT box{};
    offscreen.GetClipBox(&box);
    offscreen.FillSolidRect(box, kWhite);
    SetTextBkColor(kWhite);
    m_vertBar.SyncFromTarget();
    m_horzBar.SyncFromTarget();
    DefWindowProc(WM_PAINT, reinterpret_cast<WPARAM>(offscreen.m_hDC), 0);
}
