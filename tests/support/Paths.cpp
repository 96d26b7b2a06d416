/*
 * Finds where the test executable and the prefix's Windows directory are, and on Wine maps Windows
 * paths to host paths through exports that only Wine's system DLLs provide; each lookup is made
 * afresh on every call.
 */
#include "tests/support/Paths.h"

#include <windows.h>

namespace harness {

std::wstring TestExeDir()
{
    std::wstring path(MAX_PATH, L'\0');
    // GetModuleFileNameW answers the full buffer size when it truncates, so the buffer doubles
    // until the answer fits: a 300-character path gives 260 on the first call, then 300 from a
    // 520-character buffer.
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    // With no separator find_last_of gives npos, and the whole path comes back.
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring BesideTestExe(const std::wstring& fileName)
{
    return TestExeDir() + L"\\" + fileName;
}

std::wstring WinePrefixWindowsDir()
{
    wchar_t dir[MAX_PATH] = {};
    GetWindowsDirectoryW(dir, MAX_PATH);
    return dir;
}

std::wstring WindowsDirFile(const std::wstring& fileName)
{
    return WinePrefixWindowsDir() + L"\\" + fileName;
}

std::string UnixPathOf(const std::wstring& windowsPath)
{
    using ToUnix = char* (CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    // Outside Wine kernel32 has no such export, hence the empty answer.
    if (!toUnix)
        return {};
    char* unixPath = toUnix(windowsPath.c_str());
    if (!unixPath)
        return {};
    std::string result = unixPath;
    // The host path comes back allocated on the process heap and is freed once copied.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

bool RunningOnWine()
{
    // Only Wine's ntdll exports this name.
    return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

}  // namespace harness
