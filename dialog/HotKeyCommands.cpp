// The two hot keys: loading them into their fields, saving and registering
// them, and what a press does.
#include "dialog/QuellanDlg.h"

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

// The Tip for a Save that did not fully succeed; empty when it did.
CString SaveTip(const std::wstring& name, bool stored, bool conflict)
{
    CString text, line;
    if (!stored)
        text.Format(kTipKeyNotStored, name.c_str());
    if (conflict) {
        line.Format(kTipKeyNotRegistered, name.c_str());
        text = text.IsEmpty() ? line : text + L"\n" + line;
    }
    return text;
}

}  // namespace

void CQuellanDlg::LoadHotKeys()
{
    LoadHotKey(m_hotKeyWindow, kOwnWindowSection);
    LoadHotKey(m_hotKeyGroup, kGroupSection);
}

// Stores the field's key under `section` and registers it on the main window;
// a Save that did not fully succeed is told in a "Tip" box (before anything
// else happens to the dialog).
void CQuellanDlg::SaveAndRegister(const CHotKeyCtrl& field, const wchar_t* section, int registrationId)
{
    StoredHotKey key;
    field.GetHotKey(key.virtualKey, key.flags);
    const bool stored = StoreHotKey(section, key);
    CWnd* main = AfxGetMainWnd();
    const bool registered = m_hotKeyRegistrar.Register(main ? main->GetSafeHwnd() : nullptr, registrationId,
                                                       HotKeyFlagsToModifiers(key.flags), key.virtualKey);
    // An empty field registers nothing worth telling about.
    const bool conflict = !registered && key.virtualKey != 0;
    const CString tip = SaveTip(KeyName(key.virtualKey, key.flags), stored, conflict);
    if (!tip.IsEmpty())
        MessageBox(tip, kTipCaption, MB_OK | MB_ICONINFORMATION);
}

void CQuellanDlg::OnSaveHotKey()
{
    SaveAndRegister(m_hotKeyWindow, kOwnWindowSection, IDHK_OWN_WINDOW);
    CDialog::OnOK();
}

void CQuellanDlg::OnSaveGroupHotKey()
{
    std::vector<int> indices;
    for (int row = m_listVisible.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listVisible.GetNextItem(row, LVNI_SELECTED))
        indices.push_back(RowPos(m_listVisible, row));
    m_catalogue.SaveGroup(indices);
    if (indices.empty()) {
        MessageBox(kTipSelectVisible, kTipCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    SaveAndRegister(m_hotKeyGroup, kGroupSection, IDHK_WINDOW_GROUP);
}

void CQuellanDlg::OnHotKey(int id, UINT, UINT)
{
    if (id == IDHK_OWN_WINDOW) ToggleDialogShown();
    else if (id == IDHK_WINDOW_GROUP) ToggleWindowGroup();
}

void CQuellanDlg::ToggleWindowGroup()
{
    const HideOutcome outcome = m_catalogue.ToggleGroup();
    OnUpdateLists();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
}
