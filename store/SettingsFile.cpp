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

// A change's own copy; every other path an editor is given is the file
// itself, which it may only look at.
constexpr std::wstring_view kCopySuffix = L".new";

bool IsWorkingCopy(const std::wstring& path)
{
    return path.size() > kCopySuffix.size() && std::wstring_view(path).substr(path.size() - kCopySuffix.size()) == kCopySuffix;
}

// A read-only or system file is the user's or an administrator's word that
// it stays as it is: never replaced, not even by way of a rename.
bool KeptAsItIs(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

// A copy a killed run left behind may carry attributes that refuse a plain delete.
void RemoveCopy(const std::wstring& copy)
{
    ::SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
    ::DeleteFileW(copy.c_str());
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
// read-only copy could not be written either); nothing when it fails.
bool WriteNewFile(const std::wstring& path, const std::string& bytes, bool flush)
{
    bool whole = false;
    {
        FileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
        if (!file)
            return false;
        DWORD written = 0;
        whole = ::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                written == bytes.size() && (!flush || ::FlushFileBuffers(file.Get()));
    }
    if (!whole)
        ::DeleteFileW(path.c_str());
    return whole;
}

// The copy a change edits: the file's bytes alone, never its attributes.
bool CopyWhole(const std::wstring& path, const std::wstring& copy)
{
    std::string bytes;
    if (Exists(path) && !ReadWholeFile(path, bytes))
        return false;
    return WriteNewFile(copy, bytes, false);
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
    const std::wstring copy = path + std::wstring(kCopySuffix);
    RemoveCopy(copy);
    if (KeptAsItIs(path) || !CopyWhole(path, copy))
        return SettingsFile::Edit::Fail;
    SettingsFile::Edit edited = edit(copy);
    ForgetCachedProfile(copy);
    if (edited == SettingsFile::Edit::Differs)
        edited = SettingsFile::Edit::Write;
    // Removing what a missing file never held makes no file.
    if (edited == SettingsFile::Edit::Write && !Exists(copy))
        edited = SettingsFile::Edit::Skip;
    const bool replaced = edited == SettingsFile::Edit::Write && FlushToDisk(copy) && MoveIntoPlace(copy, path);
    if (!replaced) {
        RemoveCopy(copy);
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
    case SettingsFile::Edit::Fail:
    case SettingsFile::Edit::Differs: break;
    }
    return SettingsFile::Outcome::Refused;
}

// The lines of a section block, each "key=value", in order.
std::vector<std::wstring_view> LinesOf(std::wstring_view block)
{
    std::vector<std::wstring_view> lines;
    for (size_t at = 0; at < block.size();) {
        const size_t end = std::min(block.find(L'\0', at), block.size());
        if (end == at)
            break;
        lines.push_back(block.substr(at, end - at));
        at = end + 1;
    }
    return lines;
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

std::wstring SettingsFile::ReadValueOf(const std::wstring& path, const wchar_t* section, const wchar_t* key,
                                      const wchar_t* defaultValue)
{
    std::wstring buffer(256, L'\0');
    for (;;) {
        const DWORD n = ::GetPrivateProfileStringW(section, key, defaultValue, buffer.data(),
                                                   static_cast<DWORD>(buffer.size()), path.c_str());
        // A value that did not fit comes back as the buffer's size less 1.
        if (n + 1 < buffer.size() || buffer.size() >= (1u << 20)) {
            buffer.resize(std::min<size_t>(n, buffer.size()));
            return buffer;
        }
        buffer.resize(buffer.size() * 4);
    }
}

SettingsFile::Edit SettingsFile::WriteSectionOf(const std::wstring& copy, const wchar_t* section,
                                              const wchar_t* block)
{
    if (!IsWorkingCopy(copy)) {
        size_t length = 0;
        while (block && (block[length] || block[length + 1]))
            ++length;
        const std::wstring now = ReadSectionOf(copy, section);
        const bool same = block ? LinesOf(now) == LinesOf(std::wstring_view(block, length)) : now.empty();
        return same ? Edit::Skip : Edit::Differs;
    }
    const BOOL written = block ? ::WritePrivateProfileSectionW(section, block, copy.c_str())
                               : ::WritePrivateProfileStringW(section, nullptr, nullptr, copy.c_str());
    return written ? Edit::Write : Edit::Fail;
}

SettingsFile::Edit SettingsFile::WriteValueOf(const std::wstring& copy, const wchar_t* section, const wchar_t* key,
                                            const wchar_t* value)
{
    if (!IsWorkingCopy(copy)) {
        if (!key)
            return ReadSectionOf(copy, section).empty() ? Edit::Skip : Edit::Differs;
        // No value is written with these two characters: they stand for a missing key.
        constexpr wchar_t kMissing[] = L"\x1F\x1E";
        const std::wstring now = ReadValueOf(copy, section, key, kMissing);
        return now == (value ? value : kMissing) ? Edit::Skip : Edit::Differs;
    }
    return ::WritePrivateProfileStringW(section, key, value, copy.c_str()) ? Edit::Write : Edit::Fail;
}

std::wstring SettingsFile::Hindrance(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return {};
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return L"read-only";
    if (attributes & FILE_ATTRIBUTE_SYSTEM)
        return L"a system file";
    FileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file ? std::wstring() : std::wstring(L"cannot be read");
}

SettingsFile::Outcome SettingsFile::Change(const Editor& edit, DWORD lockWaitMs) const
{
    // The look needs no lock: the file is only ever replaced whole, so it
    // reads one version, and a change that would change nothing in it
    // counts as made at that moment, before any writer that comes later.
    const std::wstring looked = ReadPath();
    if (!looked.empty() && edit(looked) == Edit::Skip)
        return Outcome::Unchanged;
    SettingsLock lock(m_fileName, lockWaitMs);
    if (!lock.Held())
        return lock.Denied() ? Outcome::Refused : Outcome::Busy;
    // Chosen under the lock: another writer may just have moved the file.
    const std::wstring path = ReadPath();
    if (path.empty())
        return Outcome::Refused;
    const Edit first = ReplaceWhole(path, edit);
    if (first != Edit::Fail || path == AppDataPath())
        return OutcomeOf(first);
    return ChangeInUsersCopy(path, edit);
}

// The Windows directory's file refused: a copy of everything it holds, made
// in the user's folder, takes the change and is read first from then on.
// Nothing is made from a file that cannot be read whole.
SettingsFile::Outcome SettingsFile::ChangeInUsersCopy(const std::wstring& path, const Editor& edit) const
{
    std::string bytes;
    if (Exists(path) && !ReadWholeFile(path, bytes))
        return Outcome::Refused;
    const std::wstring created = AppDataPath(true);
    if (created.empty() || !WriteNewFile(created, bytes, true))
        return Outcome::Refused;
    const Edit edited = ReplaceWhole(created, edit);
    if (edited != Edit::Write)
        ::DeleteFileW(created.c_str());
    return OutcomeOf(edited);
}

}  // namespace store
