// The two hot keys' fields: loaded from the settings file, and their Saves,
// which the background object stores and registers.
#include "dialog/QuellanDlg.h"

#include "catalogue/HotKeyRules.h"
#include "dialog/HotKeyField.h"
#include "dialog/RowPos.h"
#include "resident/Tips.h"

#include <vector>

namespace {

void LoadHotKey(CHotKeyCtrl& field, const wchar_t* section)
{
    const StoredHotKey key = LoadStoredHotKey(section);
    field.SendMessage(HKM_SETHOTKEY, (key.flags << 8) | key.virtualKey, 0);
}

}  // namespace

void CQuellanDlg::LoadHotKeys()
{
    LoadHotKey(m_hotKeyWindow, kOwnWindowSection);
    LoadHotKey(m_hotKeyGroup, kGroupSection);
}

bool CQuellanDlg::AcceptKey(StoredHotKey key)
{
    const CString tip = TypingKeyTip(key);
    if (tip.IsEmpty())
        return true;
    Tell(tip);
    return false;
}

void CQuellanDlg::OnSaveHotKey()
{
    const StoredHotKey key = KeyIn(m_hotKeyWindow);
    if (!AcceptKey(key))
        return;
    m_resident.SaveOwnWindowKey(key);
    CDialog::OnOK();
}

void CQuellanDlg::OnSaveGroupHotKey()
{
    const StoredHotKey key = KeyIn(m_hotKeyGroup);
    if (!AcceptKey(key))
        return;
    const std::vector<int> indices = SelectedPositions(m_listVisible);
    // Refused: the group saved before stays, in memory as in the file.
    if (indices.empty()) {
        Tell(kTipSelectVisible);
        return;
    }
    m_resident.SaveGroupKey(key, indices);
}
