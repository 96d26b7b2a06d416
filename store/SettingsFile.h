// The settings file, found by one rule for the program and Pellix.dll alike:
// "<name>.INI" in the user's application-data folder when a file of that name
// is there, else in the Windows directory. Every change is one
// read-change-replace under the file's lock: a copy of the file as it is now
// is changed beside it, its data flushed to the disk, and then put in the
// file's place in one step, so a kill or a power cut leaves the old file or
// the new one and no writer undoes another's change. When the Windows
// directory refuses the change, the application-data folder gets a copy of
// everything the file held and the change is made there; when the Windows
// directory's file cannot be read whole, nothing is made and the change is
// refused, since a file read first from then on must lose nothing.
//
// A change that changes nothing makes no copy and takes no lock: the editor
// is first given the file itself to look at, where the write helpers below
// only compare. So an editor writes only through WriteSectionOf and
// WriteValueOf, and may be called twice, the first time without the lock.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace store {

// How long a change waits for another to end: longer than any one change
// takes, short enough that a holder that hangs is told.
inline constexpr DWORD kSettingsLockWaitMs = 10000;

class SettingsFile {
public:
    // `fileName` is a bare name: "Quellan.INI".
    explicit SettingsFile(std::wstring fileName);
    // The file of the executable this process runs.
    static SettingsFile OfThisProcess();

    const std::wstring& FileName() const { return m_fileName; }
    // Full paths; empty when the folder is unknown.
    std::wstring WindowsDirPath() const;
    std::wstring AppDataPath(bool create = false) const;
    // The file as it is read now.
    std::wstring ReadPath() const;
    // The files a change tries, in order.
    std::vector<std::wstring> WritePaths() const;

    // A whole section as "key=value" lines, each ended by a NUL; empty when missing.
    std::wstring ReadSection(const wchar_t* section) const;
    static std::wstring ReadSectionOf(const std::wstring& path, const wchar_t* section);
    // One value, of any length; `defaultValue` when the key is missing.
    static std::wstring ReadValueOf(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                                    const wchar_t* defaultValue);

    // Differs: the look at the file itself found that a write would change it.
    enum class Edit { Write, Skip, Fail, Differs };
    // Inside a change: `block` ("key=value" lines, each ended by a NUL, and
    // the block by a second NUL) becomes the whole of `section` in the copy;
    // a null block removes the section.
    static Edit WriteSectionOf(const std::wstring& copy, const wchar_t* section, const wchar_t* block);
    // One value; a null value removes the key.
    static Edit WriteValueOf(const std::wstring& copy, const wchar_t* section, const wchar_t* key,
                             const wchar_t* value);

    // Why the file at `path` cannot take a change, in words for the user
    // ("read-only", "a system file", "cannot be read"); empty when none is seen.
    static std::wstring Hindrance(const std::wstring& path);

    // Refused also when the file's lock belongs to a program that this one
    // may not open (another user's, or one with other rights).
    enum class Outcome { Written, Unchanged, Refused, Busy };
    // `edit` reads and writes the copy whose full path it is given, with the
    // profile functions; Skip leaves the file as it is, Fail refuses.
    using Editor = std::function<Edit(const std::wstring& copy)>;
    Outcome Change(const Editor& edit, DWORD lockWaitMs = kSettingsLockWaitMs) const;

private:
    Outcome ChangeInUsersCopy(const std::wstring& path, const Editor& edit) const;

    std::wstring m_fileName;
};

}  // namespace store
