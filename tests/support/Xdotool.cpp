#include "tests/support/Xdotool.h"

#include <cstdlib>
#include <sstream>

#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace harness {
namespace {

// A fresh name in the temporary directory for the marker; no file yet.
std::wstring MarkerPath()
{
    wchar_t dir[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, dir);
    wchar_t file[MAX_PATH] = {};
    GetTempFileNameW(dir, L"xdo", 0, file);  // creates it; the shell makes it again
    DeleteFileW(file);
    return file;
}

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

int ReadStatus(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return -1;
    char text[32] = {};
    DWORD got = 0;
    ReadFile(file, text, sizeof text - 1, &got, nullptr);
    CloseHandle(file);
    return got > 0 ? std::atoi(text) : -1;
}

}  // namespace

int RunXdotool(const std::string& args, DWORD timeoutMs)
{
    const std::wstring marker = MarkerPath();
    const std::string unixMarker = UnixPathOf(marker);
    if (unixMarker.empty())
        return -1;
    std::ostringstream script;
    script << "/usr/bin/xdotool " << args << "; echo $? > '" << unixMarker << ".part' && mv '" << unixMarker
           << ".part' '" << unixMarker << "'";
    std::wstring command = L"/bin/sh -c \"" + FromUtf8(script.str()) + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    // Wine gives no handles for a Unix process; close whatever came.
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);

    if (!PumpMessages(timeoutMs, [&] { return Exists(marker); }))
        return -1;
    const int status = ReadStatus(marker);
    DeleteFileW(marker.c_str());
    return status;
}

}  // namespace harness
