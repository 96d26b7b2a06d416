// The two hot keys: loading them into their fields, saving and registering
// them, the window group, and what a press does.
#include "dialog/QuellanDlg.h"

#include "catalogue/Catalogue.h"
#include "catalogue/GroupRecords.h"
#include "catalogue/RowPos.h"
#include "catalogue/Tips.h"
#include "catalogue/WindowGroup.h"
#include "framework/WinApp.h"

namespace {

constexpr wchar_t kOwnWindowSection[] = L"HotKey";
constexpr wchar_t kGroupSection[] = L"HotKeyWindow";
constexpr wchar_t kVirtualKeyEntry[] = L"vk";
constexpr wchar_t kFlagsEntry[] = L"sk";

UINT ReadProfileInt(const wchar_t* section, const wchar_t* entry)
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileInt(section, entry, 0) : 0;
}

void WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(section, entry, value);
}

void LoadHotKey(CHotKeyCtrl& field, const wchar_t* section)
{
    const UINT virtualKey = ReadProfileInt(section, kVirtualKeyEntry);
    const UINT flags = ReadProfileInt(section, kFlagsEntry);
    field.SendMessage(HKM_SETHOTKEY, ((flags & 0xFF) << 8) | (virtualKey & 0xFF), 0);
}

// Stores the field's key under `section` and registers it on the main window.
void SaveAndRegister(const CHotKeyCtrl& field, const wchar_t* section, int registrationId)
{
    WORD virtualKey = 0, flags = 0;
    field.GetHotKey(virtualKey, flags);
    WriteProfileInt(section, kFlagsEntry, flags);
    WriteProfileInt(section, kVirtualKeyEntry, virtualKey);
    CWnd* main = AfxGetMainWnd();
    ::RegisterHotKey(main ? main->GetSafeHwnd() : nullptr, registrationId, HotKeyFlagsToModifiers(flags), virtualKey);
}

}  // namespace

UINT HotKeyFlagsToModifiers(UINT flags)
{
    UINT modifiers = 0;
    if (flags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    if (flags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    return modifiers;
}

void CQuellanDlg::LoadHotKeys()
{
    LoadHotKey(m_hotKeyWindow, kOwnWindowSection);
    LoadHotKey(m_hotKeyGroup, kGroupSection);
}

void CQuellanDlg::OnSaveHotKey()
{
    SaveAndRegister(m_hotKeyWindow, kOwnWindowSection, IDHK_OWN_WINDOW);
    CDialog::OnOK();
}

void CQuellanDlg::OnSaveGroupHotKey()
{
    m_groupWindows.RemoveAll();
    g_groupRecords.RemoveAll();
    int row = m_listVisible.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    while (row >= 0) {
        const int next = m_listVisible.GetNextItem(row, LVNI_SELECTED);
        const int index = RowPos(m_listVisible, row);
        if (!g_visibleWindows.IsIndex(index)) break;
        m_groupWindows.Add(g_visibleWindows[index]);
        row = next;
    }
    g_groupRecords.SetSize(m_groupWindows.GetCount());
    SaveAndRegister(m_hotKeyGroup, kGroupSection, IDHK_WINDOW_GROUP);
}

void CQuellanDlg::OnHotKey(int id, UINT, UINT)
{
    if (id == IDHK_OWN_WINDOW) ToggleDialogShown();
    else if (id == IDHK_WINDOW_GROUP) ToggleWindowGroup();
}

// A press hides the group; the next one brings back exactly what it hid. A
// group saved in between takes its turn after that: hidden windows are never
// forgotten.
void CQuellanDlg::ToggleWindowGroup()
{
    if (m_groupHidden.IsEmpty()) HideWindowGroup(m_groupWindows, m_groupHidden);
    else RevealWindowGroup(m_groupHidden);
    OnUpdateLists();
}
