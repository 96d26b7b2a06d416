// The names by which every part of Quellan finds the settings file and its
// lock. Platform-free, so the rule is checked without a desktop.
#pragma once

#include <string>
#include <string_view>

namespace store {

// "Quellan.INI" for "C:\Tools\Quellan.exe": the executable's name with its
// extension replaced. The program and Pellix.dll (loaded into it) both take
// the file's name from the running executable, so they name one file.
std::wstring SettingsFileName(std::wstring_view exePath);

// The names of the locks of every change of that file, one per file name,
// whatever folder the file lies in, since a change may move the file from
// one folder to the other. In the global namespace, so that the user's runs
// in every logon session (a remote desktop beside the console, a scheduled
// task in session 0) take the same lock: `user` for the user's own copy,
// with the user's SID (`userSid`, "S-1-5-21-...") in its name; `machine` for
// the one file in the Windows directory that every user of the machine reads.
struct SettingsLockNames {
    std::wstring user;
    std::wstring machine;
};
SettingsLockNames SettingsLockNamesOf(std::wstring_view fileName, std::wstring_view userSid);

// The same name in the session's own namespace, for a process that may not
// make objects in the global one.
std::wstring SessionLockName(std::wstring_view globalName);

}  // namespace store
