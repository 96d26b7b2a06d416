// The keys beyond the dialog's two (hide the window in front, bring back the
// last hidden, the hidden windows at the pointer): kept in a section of
// their own, each entry the key's name as the program writes it, so that a
// file edited by hand reads as it looks.
#pragma once
#include "catalogue/HotKeyRules.h"
#include "catalogue/WindowCommand.h"
#include "catalogue/WindowCommandRun.h"

#include <array>
#include <iterator>
#include <string>

inline constexpr wchar_t kMoreKeysSection[] = L"MoreKeys";

// The key stored for `name` (one of kMoreKeyNames); none when there is none
// or the entry names no key.
StoredHotKey LoadMoreKey(const wchar_t* name);

// Stores `key` for `name` (none clears it); false when the settings file
// could not keep it.
bool StoreMoreKey(const wchar_t* name, StoredHotKey key);

// Each key beyond the two as stored, and whether Windows or another program
// held it when it was last registered.
struct MoreKeyState {
    StoredHotKey key;
    bool held = false;
};
using MoreKeyStates = std::array<MoreKeyState, std::size(kMoreKeyNames)>;
using MoreKeySet = std::array<StoredHotKey, std::size(kMoreKeyNames)>;

// /key NAME KEY stores the key; /key-list tells each, "name<TAB>key" a line.
// `tried` names the settings files, for a key that could not be stored.
CommandAnswer RunKeyCommand(const KeyCommand& command, const std::wstring& tried);
