// The two hot keys: loading them into their fields, registering them at start,
// saving and registering them, and what a press does.
#include "dialog/QuellanDlg.h"

#include "dialog/RefusalTip.h"

#include "catalogue/HotKeyRules.h"
#include "dialog/RowPos.h"
#include "dialog/Tips.h"
#include "framework/WinApp.h"

#include <vector>

namespace {

void LoadHotKey(CHotKeyCtrl& field, const wchar_t* section)
{
    const StoredHotKey key = LoadStoredHotKey(section);
    field.SendMessage(HKM_SETHOTKEY, (key.flags << 8) | key.virtualKey, 0);
}

// Modifiers without a key are no key: stored as 0 and 0.
StoredHotKey KeyIn(const CHotKeyCtrl& field)
{
    StoredHotKey key;
    field.GetHotKey(key.virtualKey, key.flags);
    return key.IsEmpty() ? StoredHotKey{} : key;
}

CString KeyLine(const wchar_t* format, StoredHotKey key)
{
    CString line;
    line.Format(format, KeyName(key.virtualKey, key.flags).c_str());
    return line;
}

void AddLine(CString& text, const CString& line)
{
    text = text.IsEmpty() ? line : text + L"\n" + line;
}

}  // namespace

void CQuellanDlg::LoadHotKeys()
{
    LoadHotKey(m_hotKeyWindow, kOwnWindowSection);
    LoadHotKey(m_hotKeyGroup, kGroupSection);
}

// Each run registers the stored keys itself: a registration ends with the
// window that holds it, and the own-window Save ends the program.
void CQuellanDlg::StartHotKeys()
{
    m_catalogue.RestoreGroup();
    const struct {
        const CHotKeyCtrl& field;
        int id;
    } keys[] = {{m_hotKeyWindow, IDHK_OWN_WINDOW}, {m_hotKeyGroup, IDHK_WINDOW_GROUP}};
    m_startHotKeysTip = CString();
    for (const auto& [field, id] : keys) {
        const StoredHotKey key = KeyIn(field);
        if (TakesKeyFromTyping(key.virtualKey, key.flags))
            AddLine(m_startHotKeysTip, KeyLine(kTipStoredKeyTakesTyping, key));
        else if (!RegisterOnlyKey(GetSafeHwnd(), id, key))
            AddLine(m_startHotKeysTip, KeyLine(kTipKeyNotRegistered, key));
    }
    if (!m_startHotKeysTip.IsEmpty())
        PostMessage(kTellStartHotKeysMessage);
}

// The modal loop would show the dialog once its queue is empty; this message
// comes first, so the dialog is shown here to stand behind its "Tip".
void CQuellanDlg::OnTellStartHotKeys()
{
    if (m_startHotKeysTip.IsEmpty())
        return;
    if (m_bShown && !IsWindowVisible()) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
    }
    const CString tip = m_startHotKeysTip;
    m_startHotKeysTip = CString();
    MessageBox(tip, kTipCaption, MB_OK | MB_ICONINFORMATION);
}

bool CQuellanDlg::AcceptKey(StoredHotKey key)
{
    if (!TakesKeyFromTyping(key.virtualKey, key.flags))
        return true;
    MessageBox(KeyLine(kTipKeyTakesTyping, key), kTipCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

// Stores the key under `section` and makes it the one key of its id on the
// dialog, which answers WM_HOTKEY; a Save that did not fully succeed is told
// in a "Tip" box (before anything else happens to the dialog).
void CQuellanDlg::SaveAndRegister(StoredHotKey key, const wchar_t* section, int registrationId, bool alsoStored)
{
    CString tip;
    if (!StoreHotKey(section, key) || !alsoStored)
        AddLine(tip, KeyLine(kTipKeyNotStored, key));
    if (!RegisterOnlyKey(GetSafeHwnd(), registrationId, key))
        AddLine(tip, KeyLine(kTipKeyNotRegistered, key));
    if (!tip.IsEmpty())
        MessageBox(tip, kTipCaption, MB_OK | MB_ICONINFORMATION);
}

void CQuellanDlg::OnSaveHotKey()
{
    const StoredHotKey key = KeyIn(m_hotKeyWindow);
    if (!AcceptKey(key))
        return;
    SaveAndRegister(key, kOwnWindowSection, IDHK_OWN_WINDOW);
    CDialog::OnOK();
}

void CQuellanDlg::OnSaveGroupHotKey()
{
    const StoredHotKey key = KeyIn(m_hotKeyGroup);
    if (!AcceptKey(key))
        return;
    std::vector<int> indices;
    for (int row = m_listVisible.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listVisible.GetNextItem(row, LVNI_SELECTED))
        indices.push_back(RowPos(m_listVisible, row));
    // Refused: the group saved before stays, in memory as in the file.
    if (indices.empty()) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_catalogue.SaveGroup(indices);
    SaveAndRegister(key, kGroupSection, IDHK_WINDOW_GROUP, m_catalogue.StoreGroup());
}

void CQuellanDlg::OnHotKey(int id, UINT, UINT)
{
    if (id == IDHK_OWN_WINDOW) ToggleDialogShown();
    else if (id == IDHK_WINDOW_GROUP) ToggleWindowGroup();
}

void CQuellanDlg::ToggleWindowGroup()
{
    // A press hides the group unless its last press hid it.
    const bool hiding = m_catalogue.Group().hidden.IsEmpty();
    const HideOutcome outcome = m_catalogue.ToggleGroup();
    OnUpdateLists();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
    TellRefused(*this, m_catalogue.Refused(), hiding ? kTipNotHiddenHigherRights : kTipNotRevealedHigherRights);
}
