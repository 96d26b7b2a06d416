#include "pellix/ChordJournalFile.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

namespace pellix {
namespace {

std::wstring ExePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size())
            return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

std::wstring FileName()
{
    return SettingsFileName(ExePath());
}

std::wstring AppDataFile(bool create)
{
    wchar_t folder[MAX_PATH] = {};
    const int csidl = CSIDL_APPDATA | (create ? CSIDL_FLAG_CREATE : 0);
    if (FAILED(SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)) || !folder[0]) {
        const DWORD n = GetEnvironmentVariableW(L"APPDATA", folder, MAX_PATH);
        if (n == 0 || n >= MAX_PATH)
            return {};
        if (create)
            CreateDirectoryW(folder, nullptr);
    }
    return std::wstring(folder) + L"\\" + FileName();
}

std::wstring ProfilePath()
{
    const std::wstring appData = AppDataFile(false);
    if (!appData.empty() && GetFileAttributesW(appData.c_str()) != INVALID_FILE_ATTRIBUTES)
        return appData;
    return FileName();
}

std::wstring WindowsDirFile()
{
    wchar_t dir[MAX_PATH] = {};
    const UINT n = GetWindowsDirectoryW(dir, MAX_PATH);
    return n == 0 || n >= MAX_PATH ? std::wstring() : std::wstring(dir) + L"\\" + FileName();
}

// A new file with the bytes of `from` (when it can be read), without its
// attributes: a read-only copy would refuse the write as well.
void CopyAsNewFile(const std::wstring& from, const std::wstring& to)
{
    HANDLE source = CreateFileW(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (source == INVALID_HANDLE_VALUE)
        return;
    std::string bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(source, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(source);
    HANDLE target = CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (target == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const BOOL ok = WriteFile(target, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(target);
    if (!ok || written != bytes.size())
        DeleteFileW(to.c_str());
}

bool WriteSection(const std::wstring& path, const std::wstring& block)
{
    return WritePrivateProfileSectionW(kChordSection, block.c_str(), path.c_str()) != FALSE;
}

}  // namespace

std::optional<ChordJournal> ReadChordJournal()
{
    const std::wstring path = ProfilePath();
    std::wstring block(4096, L'\0');
    for (;;) {
        const DWORD n = GetPrivateProfileSectionW(kChordSection, block.data(), static_cast<DWORD>(block.size()),
                                                  path.c_str());
        if (n + 2 < block.size() || block.size() >= (1u << 22)) {
            block.resize(n);
            break;
        }
        block.resize(block.size() * 4);
    }
    return block.empty() ? std::nullopt : ParseChordSection(block);
}

bool WriteChordJournal(const ChordJournal& journal)
{
    const std::wstring block = FormatChordSection(journal);
    const std::wstring path = ProfilePath();
    if (WriteSection(path, block))
        return true;
    const std::wstring appData = AppDataFile(true);
    if (appData.empty() || path == appData)
        return false;
    CopyAsNewFile(WindowsDirFile(), appData);
    return WriteSection(appData, block);
}

void RemoveChordJournal()
{
    WritePrivateProfileStringW(kChordSection, nullptr, nullptr, ProfilePath().c_str());
}

}  // namespace pellix
