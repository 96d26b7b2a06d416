/*
 * Keeps the extra hot keys in the MoreKeys profile section as the names HotKeyName writes, reads
 * them back through ParseHotKeyName, and builds the /key and /key-list answers on LoadMoreKey and
 * StoreMoreKey.
 */
#include "catalogue/MoreKeys.h"

#include "framework/WinApp.h"

namespace {

std::wstring NameOf(StoredHotKey key)
{
    return HotKeyName(key.flags, StandardKeyName(key.virtualKey));
}

}  // namespace

StoredHotKey LoadMoreKey(const wchar_t* name)
{
    CWinApp* app = AfxGetApp();
    if (!app) return {};
    const std::optional<NamedHotKey> key = ParseHotKeyName(app->GetProfileString(kMoreKeysSection, name).Str());
    // An entry that does not parse, or names a key TakesKeyFromTyping rejects, loads as the empty
    // key.
    if (!key || TakesKeyFromTyping(key->virtualKey, key->flags)) return {};
    return {static_cast<WORD>(key->virtualKey), static_cast<WORD>(key->flags)};
}

bool StoreMoreKey(const wchar_t* name, StoredHotKey key)
{
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileString(kMoreKeysSection, name, NameOf(key).c_str());
}

CommandAnswer RunKeyCommand(const KeyCommand& command, const std::wstring& tried)
{
    if (command.kind == KeyCommand::List) {
        std::wstring lines;
        // The list goes through LoadMoreKey, so it shows what a load gets rather than the raw
        // entry text.
        for (const wchar_t* name : kMoreKeyNames) lines += std::wstring(name) + L"\t" + NameOf(LoadMoreKey(name)) + L"\n";
        return {kExitDone, lines};
    }
    const StoredHotKey key{static_cast<WORD>(command.virtualKey), static_cast<WORD>(command.flags)};
    if (!StoreMoreKey(command.name.c_str(), key))
        return {kExitNotRecorded, L"The key could not be saved: the settings file cannot be written. Tried: " + tried + L".\n"};
    return {kExitDone, L""};
}
