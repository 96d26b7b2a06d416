#include "tests/support/TempIniScope.h"

#include <windows.h>

#include "tests/support/Paths.h"

namespace harness {
namespace {

// Wine (and Windows) cache profile files per process: drop our copy whenever
// the file changes under the profile functions.
void ForgetCachedProfile(const std::wstring& path)
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

}  // namespace

TempIniScope::TempIniScope(std::wstring fileName, Start start) : m_path(WindowsDirFile(fileName))
{
    // Read before the cache is dropped: dropping it can create an empty file.
    m_existed = Exists();
    m_saved = Contents();
    ForgetCachedProfile(m_path);
    if (start == Start::Empty)
        Remove();
}

TempIniScope::~TempIniScope()
{
    ForgetCachedProfile(m_path);
    if (m_existed)
        Write(m_saved);
    else
        Remove();
}

bool TempIniScope::Exists() const
{
    return GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string TempIniScope::Contents() const
{
    std::string bytes;
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void TempIniScope::Write(std::string_view bytes) const
{
    ForgetCachedProfile(m_path);
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void TempIniScope::Remove() const
{
    ForgetCachedProfile(m_path);
    DeleteFileW(m_path.c_str());
}

}  // namespace harness
