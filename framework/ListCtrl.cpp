/*
 * Fills list view structures and sends the matching LVM_ messages, passing item and sub-item
 * indexes as given. GetItemText loops with a growing buffer, because the control reports only how
 * many characters it copied, not how long the text is.
 */
#include "framework/ListCtrl.h"

int CListCtrl::InsertColumn(int column, const wchar_t* heading, int format, int width, int subItem)
{
    LVCOLUMNW col{};
    col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH;
    col.fmt = format;
    col.cx = width;
    col.pszText = const_cast<wchar_t*>(heading);
    // With -1, LVCF_SUBITEM stays out of the mask and iSubItem is not sent.
    if (subItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = subItem;
    }
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&col)));
}

int CListCtrl::InsertItem(int item, const wchar_t* text)
{
    LVITEMW it{};
    it.mask = LVIF_TEXT;
    it.iItem = item;
    it.pszText = const_cast<wchar_t*>(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

BOOL CListCtrl::SetItemText(int item, int subItem, const wchar_t* text)
{
    // LVM_SETITEMTEXTW takes the item in wParam and reads only iSubItem and pszText, so no mask is
    // set.
    LVITEMW it{};
    it.iSubItem = subItem;
    it.pszText = const_cast<wchar_t*>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, item, reinterpret_cast<LPARAM>(&it)));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    // Grow until the text fits: titles can be long.
    for (int size = 260;; size *= 4) {
        CString text;
        LVITEMW it{};
        it.iSubItem = subItem;
        it.cchTextMax = size;
        it.pszText = text.GetBuffer(size);
        int n = static_cast<int>(SendMessage(LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&it)));
        // n counts the characters copied, without the terminator.
        text.ReleaseBuffer(n);
        if (n < size - 1 || size > (1 << 20)) return text;
    }
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    LVITEMW it{};
    it.mask = LVIF_PARAM;
    it.iItem = item;
    it.lParam = static_cast<LPARAM>(data);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it)));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMW it{};
    it.mask = LVIF_PARAM;
    it.iItem = item;
    // A failed query, such as one for a bad index, gives 0, the same as an item whose stored data
    // is 0.
    if (!SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return 0;
    return static_cast<DWORD_PTR>(it.lParam);
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW it{};
    it.state = state;
    it.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&it)));
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect, int code) const
{
    // LVM_GETITEMRECT reads the portion code (LVIR_BOUNDS, LVIR_ICON and so on) from rect->left
    // before it fills the rectangle.
    rect->left = code;
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(rect)));
}
