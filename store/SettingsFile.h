// The settings file, found by one rule for the program and Pellix.dll alike:
// "<name>.INI" in the user's application-data folder when a file of that name
// is there, else in the Windows directory. Every change is one
// read-change-replace under the file's lock: a copy of the file as it is now
// is changed beside it, its data flushed to the disk, and then put in the
// file's place in one step, so a kill or a power cut leaves the old file or
// the new one and no writer undoes another's change. When the Windows
// directory refuses the change, the application-data folder gets a copy of
// everything the file held and the change is made there.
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

    enum class Edit { Write, Skip, Fail };
    // Inside a change: `block` ("key=value" lines, each ended by a NUL, and
    // the block by a second NUL) becomes the whole of `section` in the copy;
    // a null block removes the section.
    static Edit WriteSectionOf(const std::wstring& copy, const wchar_t* section, const wchar_t* block);

    enum class Outcome { Written, Unchanged, Refused, Busy };
    // `edit` reads and writes the copy whose full path it is given, with the
    // profile functions; Skip leaves the file as it is, Fail refuses.
    using Editor = std::function<Edit(const std::wstring& copy)>;
    Outcome Change(const Editor& edit, DWORD lockWaitMs = kSettingsLockWaitMs) const;

private:
    std::wstring m_fileName;
};

}  // namespace store
