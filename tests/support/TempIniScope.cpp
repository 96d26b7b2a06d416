#include "tests/support/TempIniScope.h"

#include <windows.h>

#include "tests/support/Files.h"
#include "tests/support/Paths.h"

namespace harness {
namespace {

// Wine (and Windows) cache profile files per process: drop our copy whenever
// the file changes under the profile functions.
void ForgetCachedProfile(const std::wstring& path)
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

// As the profile functions place a file: a name without a path is in the
// Windows directory.
std::wstring PathOf(std::wstring file)
{
    return file.find_first_of(L"\\/:") == std::wstring::npos ? WindowsDirFile(file) : file;
}

}  // namespace

TempIniScope::TempIniScope(std::wstring file, Start start) : m_path(PathOf(std::move(file)))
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
    return ReadWholeFile(m_path);
}

void TempIniScope::Write(std::string_view bytes) const
{
    ForgetCachedProfile(m_path);
    WriteWholeFile(m_path, bytes);
}

void TempIniScope::Remove() const
{
    ForgetCachedProfile(m_path);
    DeleteFileW(m_path.c_str());
}

}  // namespace harness
