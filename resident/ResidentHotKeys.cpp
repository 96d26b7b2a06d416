/*
 * Registers the program's stored global hot keys on the background window and turns each failure
 * into a Tip line. Start must run first: it records the window that every later registration and
 * Save uses. The two main keys come from their own sections. The three further keys are cleared
 * and registered again together, and m_moreHeld keeps which of them failed, so MoreKeys can report
 * it without registering anything.
 */
#include "resident/ResidentHotKeys.h"

#include "catalogue/MoreKeys.h"
#include "res/resource.h"
#include "resident/Tips.h"

#include <iterator>

namespace {

CString KeyLine(const wchar_t* format, StoredHotKey key)
{
    CString line;
    line.Format(format, KeyName(key.virtualKey, key.flags).c_str());
    return line;
}

void AddLine(CString& text, const CString& line)
{
    // A newline goes only between lines: adding A and then B gives A, a newline, then B.
    text = text.IsEmpty() ? line : text + L"\n" + line;
}

}  // namespace

// Each run registers the stored keys itself: a registration ends with the
// window that holds it.
CString CResidentHotKeys::Start(HWND window)
{
    m_window = window;
    const struct {
        const wchar_t* section;
        int id;
    } keys[] = {{kOwnWindowSection, IDHK_OWN_WINDOW}, {kGroupSection, IDHK_WINDOW_GROUP}};
    CString tip;
    for (const auto& [section, id] : keys) {
        StoredHotKey key = LoadStoredHotKey(section);
        // Modifiers without a key are no key.
        if (key.IsEmpty()) key = StoredHotKey{};
        // A key that takes typed characters is reported and left unregistered.
        if (TakesKeyFromTyping(key.virtualKey, key.flags))
            AddLine(tip, KeyLine(kTipStoredKeyTakesTyping, key));
        else if (!RegisterOnlyKey(m_window, id, key))
            AddLine(tip, KeyLine(kTipKeyNotRegistered, key));
    }
    const CString more = RegisterMoreKeys();
    if (!more.IsEmpty()) AddLine(tip, more);
    return tip;
}

CString CResidentHotKeys::RegisterMoreKeys()
{
    const int ids[] = {IDHK_HIDE_FRONT, IDHK_REVEAL_LAST, IDHK_HIDDEN_MENU};
    static_assert(std::size(ids) == std::size(kMoreKeyNames));
    // Every key goes first: a key moved from one name to another is free
    // for its new name.
    for (const int id : ids) RegisterOnlyKey(m_window, id, StoredHotKey{}, false);
    CString tip;
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        const StoredHotKey key = LoadMoreKey(kMoreKeyNames[i]);
        // True when registration failed; MoreKeys reports it beside the stored key.
        m_moreHeld[i] = !RegisterOnlyKey(m_window, ids[i], key, false);
        if (m_moreHeld[i]) AddLine(tip, KeyLine(kTipMoreKeyNotRegistered, key));
    }
    return tip;
}

MoreKeyStates CResidentHotKeys::MoreKeys() const
{
    MoreKeyStates states;
    for (std::size_t i = 0; i < states.size(); ++i) states[i] = {LoadMoreKey(kMoreKeyNames[i]), m_moreHeld[i]};
    return states;
}

bool CResidentHotKeys::SaveMoreKeys(const MoreKeySet& keys)
{
    bool stored = true;
    // Storing comes before the && so that every key is stored even after one fails.
    for (std::size_t i = 0; i < keys.size(); ++i) stored = StoreMoreKey(kMoreKeyNames[i], keys[i]) && stored;
    // Its Tip lines are dropped here, but m_moreHeld still records which keys are held.
    RegisterMoreKeys();
    return stored;
}

CString CResidentHotKeys::SaveAndRegister(StoredHotKey key, const wchar_t* section, int registrationId,
                                          bool alsoStored) const
{
    CString tip;
    // StoreHotKey always runs first. With alsoStored false, the not-stored line is added even when
    // storing succeeds, and the key is registered either way.
    if (!StoreHotKey(section, key) || !alsoStored) AddLine(tip, KeyLine(kTipKeyNotStored, key));
    if (!RegisterOnlyKey(m_window, registrationId, key)) AddLine(tip, KeyLine(kTipKeyNotRegistered, key));
    return tip;
}

CString CResidentHotKeys::SaveOwnWindowKey(StoredHotKey key) const
{
    return SaveAndRegister(key, kOwnWindowSection, IDHK_OWN_WINDOW, true);
}

CString CResidentHotKeys::SaveGroupKey(StoredHotKey key, bool alsoStored) const
{
    return SaveAndRegister(key, kGroupSection, IDHK_WINDOW_GROUP, alsoStored);
}
