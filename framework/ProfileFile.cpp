#include "framework/ProfileFile.h"

#include <string>

namespace {

// Drops the system's cached copy of a profile file, so that the next read
// sees what lies on the disk.
void ForgetCachedProfile(const wchar_t* path)
{
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path);
}

bool Exists(const wchar_t* path)
{
    return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool WriteReplacingWhole(const wchar_t* path, const std::function<bool(const wchar_t*)>& write)
{
    // A copy a killed run left behind is started afresh.
    const std::wstring copy = std::wstring(path) + L".new";
    ::DeleteFileW(copy.c_str());
    if (Exists(path) && !::CopyFileW(path, copy.c_str(), FALSE))
        return false;
    const bool written = write(copy.c_str());
    ForgetCachedProfile(copy.c_str());
    if (!written || !::MoveFileExW(copy.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ::DeleteFileW(copy.c_str());
        return false;
    }
    ForgetCachedProfile(path);
    return true;
}
