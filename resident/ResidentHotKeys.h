// The program's two global hot keys: the stored keys registered at start on
// the background window, a Save that stores and registers one again, and
// the id each press comes with.
#pragma once
#include "catalogue/HotKeyRules.h"
#include "catalogue/MoreKeys.h"
#include "framework/String.h"

class CResidentHotKeys {
public:
    // Registers the stored keys on `window`; answers the "Tip" for those that
    // cannot be used (one line each), empty when every key works.
    CString Start(HWND window);
    // Stores `key` under its section and makes it the one key of its id;
    // answers the "Tip" for what did not succeed. `alsoStored`: whatever the
    // key goes with was kept too.
    CString SaveOwnWindowKey(StoredHotKey key) const;
    CString SaveGroupKey(StoredHotKey key, bool alsoStored) const;
    // The keys beyond the two, as stored, each without auto-repeat; answers
    // the "Tip" lines for those another program holds.
    CString RegisterMoreKeys();
    // Those keys as stored, each with whether it was held elsewhere when
    // last registered.
    MoreKeyStates MoreKeys() const;
    // Stores each key and registers them all again; false when the settings
    // file could not keep them (those it kept stay kept).
    bool SaveMoreKeys(const MoreKeySet& keys);

private:
    CString SaveAndRegister(StoredHotKey key, const wchar_t* section, int registrationId, bool alsoStored) const;

    HWND m_window = nullptr;
    // Which keys beyond the two Windows or another program held at their
    // last registration.
    std::array<bool, std::size(kMoreKeyNames)> m_moreHeld{};
};
