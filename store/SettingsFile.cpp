#include "store/SettingsFile.h"

#include "store/SettingsLock.h"
#include "store/SettingsName.h"

#include <shlobj.h>

#include <algorithm>
#include <string>

namespace store {
namespace {

std::wstring ExePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size())
            return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

std::wstring AppDataFolder(bool create)
{
    wchar_t folder[MAX_PATH] = {};
    const int csidl = CSIDL_APPDATA | (create ? CSIDL_FLAG_CREATE : 0);
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)) && folder[0])
        return folder;
    const DWORD n = ::GetEnvironmentVariableW(L"APPDATA", folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return {};
    if (create)
        ::CreateDirectoryW(folder, nullptr);
    return folder;
}

bool Exists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Drops the system's cached copy of a profile file, so that the next read
// sees what lies on the disk.
void ForgetCachedProfile(const std::wstring& path)
{
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) {}
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    explicit operator bool() const { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The copy's data on the disk before it takes the file's place: a rename
// that reaches the disk first would leave an empty file after a power cut.
bool FlushToDisk(const std::wstring& path)
{
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    return file && ::FlushFileBuffers(file.Get());
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ::ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0)
        bytes.append(buffer, got);
    return ok;
}

// A new file with these bytes and none of the original's attributes (a
// read-only copy could not be written either).
void WriteNewFile(const std::wstring& path, const std::string& bytes)
{
    bool whole = false;
    {
        FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        if (!file)
            return;
        DWORD written = 0;
        whole = ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size() && ::FlushFileBuffers(file.Get());
    }
    if (!whole)
        ::DeleteFileW(path.c_str());
}

// A reader that has the file open at that moment makes the rename fail (the
// profile functions open it without leave to replace it, and Wine refuses to
// replace any open file): the rename is tried again for a while, since a
// reader keeps the file open only for as long as one read takes.
bool MoveIntoPlace(const std::wstring& copy, const std::wstring& path)
{
    constexpr DWORD kRetryForMs = 2000;
    for (DWORD waited = 0;;) {
        if (::MoveFileExW(copy.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = ::GetLastError();
        if ((error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) || waited >= kRetryForMs)
            return false;
        const DWORD pause = std::min<DWORD>(1 + waited / 10, 20);
        ::Sleep(pause);
        waited += pause;
    }
}

// The change made on a copy beside `path`, which then takes its place.
SettingsFile::Edit ReplaceWhole(const std::wstring& path, const SettingsFile::Editor& edit)
{
    // A copy a killed run left behind is started afresh; under the lock no
    // other writer can be using it.
    const std::wstring copy = path + L".new";
    ::DeleteFileW(copy.c_str());
    if (Exists(path) && !::CopyFileW(path.c_str(), copy.c_str(), FALSE))
        return SettingsFile::Edit::Fail;
    SettingsFile::Edit edited = edit(copy);
    ForgetCachedProfile(copy);
    // Removing what a missing file never held makes no file.
    if (edited == SettingsFile::Edit::Write && !Exists(copy))
        edited = SettingsFile::Edit::Skip;
    const bool replaced = edited == SettingsFile::Edit::Write && FlushToDisk(copy) && MoveIntoPlace(copy, path);
    if (!replaced) {
        ::DeleteFileW(copy.c_str());
        return edited == SettingsFile::Edit::Skip ? edited : SettingsFile::Edit::Fail;
    }
    ForgetCachedProfile(path);
    return edited;
}

SettingsFile::Outcome OutcomeOf(SettingsFile::Edit edit)
{
    switch (edit) {
    case SettingsFile::Edit::Write: return SettingsFile::Outcome::Written;
    case SettingsFile::Edit::Skip: return SettingsFile::Outcome::Unchanged;
    case SettingsFile::Edit::Fail: break;
    }
    return SettingsFile::Outcome::Refused;
}

}  // namespace

SettingsFile::SettingsFile(std::wstring fileName) : m_fileName(std::move(fileName)) {}

SettingsFile SettingsFile::OfThisProcess()
{
    return SettingsFile(SettingsFileName(ExePath()));
}

std::wstring SettingsFile::WindowsDirPath() const
{
    wchar_t dir[MAX_PATH] = {};
    const UINT n = ::GetWindowsDirectoryW(dir, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? std::wstring() : std::wstring(dir) + L"\\" + m_fileName;
}

std::wstring SettingsFile::AppDataPath(bool create) const
{
    const std::wstring folder = AppDataFolder(create);
    return folder.empty() ? folder : folder + L"\\" + m_fileName;
}

std::wstring SettingsFile::ReadPath() const
{
    const std::wstring appData = AppDataPath();
    return !appData.empty() && Exists(appData) ? appData : WindowsDirPath();
}

std::vector<std::wstring> SettingsFile::WritePaths() const
{
    std::vector<std::wstring> paths{ReadPath()};
    const std::wstring appData = AppDataPath();
    if (!appData.empty() && appData != paths.front())
        paths.push_back(appData);
    return paths;
}

std::wstring SettingsFile::ReadSection(const wchar_t* section) const
{
    return ReadSectionOf(ReadPath(), section);
}

std::wstring SettingsFile::ReadSectionOf(const std::wstring& path, const wchar_t* section)
{
    std::wstring buffer(4096, L'\0');
    for (;;) {
        const DWORD n =
            ::GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()), path.c_str());
        // A block that did not fit comes back as the buffer's size less 2.
        if (n + 2 < buffer.size() || buffer.size() >= (1u << 22)) {
            buffer.resize(std::min<size_t>(n, buffer.size()));
            return buffer;
        }
        buffer.resize(buffer.size() * 4);
    }
}

SettingsFile::Edit SettingsFile::WriteSectionOf(const std::wstring& copy, const wchar_t* section,
                                              const wchar_t* block)
{
    const BOOL written = block ? ::WritePrivateProfileSectionW(section, block, copy.c_str())
                               : ::WritePrivateProfileStringW(section, nullptr, nullptr, copy.c_str());
    return written ? Edit::Write : Edit::Fail;
}

SettingsFile::Outcome SettingsFile::Change(const Editor& edit, DWORD lockWaitMs) const
{
    SettingsLock lock(m_fileName, lockWaitMs);
    if (!lock.Held())
        return Outcome::Busy;
    // Chosen under the lock: another writer may just have moved the file.
    const std::wstring path = ReadPath();
    const std::wstring appData = AppDataPath();
    const Edit first = path.empty() ? Edit::Fail : ReplaceWhole(path, edit);
    if (first != Edit::Fail || path == appData)
        return OutcomeOf(first);
    const std::wstring created = AppDataPath(true);
    if (created.empty())
        return Outcome::Refused;
    // Everything else the Windows directory's file holds comes along.
    std::string bytes;
    if (ReadWholeFile(path, bytes))
        WriteNewFile(created, bytes);
    return OutcomeOf(ReplaceWhole(created, edit));
}

}  // namespace store
