// The two hot keys: registered at start from the settings file, saved and
// registered again, and what a press does.
#include "resident/QuellanResident.h"

#include "res/resource.h"
#include "resident/Tips.h"

namespace {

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

// Each run registers the stored keys itself: a registration ends with the
// window that holds it. The keys that cannot be used are told in one "Tip"
// once a view is up.
void CQuellanResident::StartHotKeys()
{
    m_catalogue.RestoreGroup();
    const struct {
        const wchar_t* section;
        int id;
    } keys[] = {{kOwnWindowSection, IDHK_OWN_WINDOW}, {kGroupSection, IDHK_WINDOW_GROUP}};
    CString tip;
    for (const auto& [section, id] : keys) {
        const StoredHotKey key = LoadStoredHotKey(section);
        if (TakesKeyFromTyping(key.virtualKey, key.flags))
            AddLine(tip, KeyLine(kTipStoredKeyTakesTyping, key));
        else if (!RegisterOnlyKey(m_hWnd, id, key))
            AddLine(tip, KeyLine(kTipKeyNotRegistered, key));
    }
    Tell(tip);
}

// Stores the key under `section` and makes it the one key of its id; a Save
// that did not fully succeed is told (before anything else happens).
void CQuellanResident::SaveAndRegister(StoredHotKey key, const wchar_t* section, int registrationId, bool alsoStored)
{
    CString tip;
    if (!StoreHotKey(section, key) || !alsoStored) AddLine(tip, KeyLine(kTipKeyNotStored, key));
    if (!RegisterOnlyKey(m_hWnd, registrationId, key)) AddLine(tip, KeyLine(kTipKeyNotRegistered, key));
    Tell(tip);
}

void CQuellanResident::SaveOwnWindowKey(StoredHotKey key)
{
    SaveAndRegister(key, kOwnWindowSection, IDHK_OWN_WINDOW, true);
}

void CQuellanResident::SaveGroupKey(StoredHotKey key, const std::vector<int>& visibleIndices)
{
    m_catalogue.SaveGroup(visibleIndices);
    SaveAndRegister(key, kGroupSection, IDHK_WINDOW_GROUP, m_catalogue.StoreGroup());
}

void CQuellanResident::OnHotKey(int id, UINT, UINT)
{
    if (id == IDHK_OWN_WINDOW && m_view) m_view->ToggleShown();
    if (id == IDHK_WINDOW_GROUP) ToggleWindowGroup();
}

void CQuellanResident::ToggleWindowGroup()
{
    const bool hiding = m_catalogue.Group().hidden.IsEmpty();
    const HideOutcome outcome = m_catalogue.ToggleGroup();
    Refresh();
    if (outcome.kind == HideOutcome::NotRecorded) TellNotRecorded();
    TellRefused(hiding);
}
