#include "tests/support/Xdotool.h"

#include <cstdlib>
#include <iterator>
#include <sstream>

#include "tests/support/CommandLine.h"
#include "tests/support/Files.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace harness {
namespace {

// Wine starts a host program without a process handle to wait on, and
// without our pipes: a shell around xdotool leaves its output and exit code
// in files, the code last, under a name made whole by one rename. The host's
// own time limit ends an xdotool that would wait for ever (mousemove --sync
// to where the pointer already is).
constexpr const char* kScript =
    R"(limit=$1; shift; timeout -k 1 "$limit" /usr/bin/xdotool "$@" >"$0.out" 2>&1; echo $? >"$0.tmp"; )"
    R"(mv "$0.tmp" "$0.rc")";

std::wstring ResultBase()
{
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    return std::wstring(temp) + L"xdotool-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(++counter);
}

// xdotool's "mousemove --sync" waits for the pointer to move, for ever when
// it is already at the place: leave the wait out then.
std::vector<std::string> WithoutNeedlessSync(std::vector<std::string> args)
{
    if (args.size() < 4 || args[0] != "mousemove" || args[1] != "--sync")
        return args;
    POINT now{};
    GetCursorPos(&now);
    if (std::to_string(now.x) == args[2] && std::to_string(now.y) == args[3])
        args.erase(args.begin() + 1);
    return args;
}

}  // namespace

XdotoolResult Xdotool(const std::vector<std::string>& givenArgs, DWORD timeoutMs)
{
    const std::vector<std::string> args = WithoutNeedlessSync(givenArgs);
    const std::wstring base = ResultBase();
    const DWORD limitSeconds = (timeoutMs + 999) / 1000;
    std::wstring commandLine = L"/bin/sh -c " + CommandLineArgument(kScript) + L" " +
                               CommandLineArgument(UnixPathOf(base)) + L" " + std::to_wstring(limitSeconds);
    for (const std::string& arg : args)
        commandLine += L" " + CommandLineArgument(arg);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return {-1, "cannot start /bin/sh, error " + std::to_string(GetLastError())};
    // For a host program Wine 8 leaves `info` holding stale values, not
    // handles of ours: closing them closed this process's stdout.

    const std::wstring codeFile = base + L".rc", outputFile = base + L".out";
    XdotoolResult result;
    // Past the host's limit, which then answers 124.
    if (PumpMessages(limitSeconds * 1000 + 3000, [&] { return GetFileAttributesW(codeFile.c_str()) != INVALID_FILE_ATTRIBUTES; })) {
        result.exitCode = std::atoi(ReadWholeFile(codeFile).c_str());
        result.output = ReadWholeFile(outputFile);
    }
    DeleteFileW(codeFile.c_str());
    DeleteFileW(outputFile.c_str());
    return result;
}

XdotoolResult Xdotool(const char* spaceSeparatedArgs, DWORD timeoutMs)
{
    std::istringstream words{spaceSeparatedArgs};
    std::vector<std::string> args{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
    return Xdotool(args, timeoutMs);
}

int Xdo(const std::string& spaceSeparatedArgs, DWORD timeoutMs)
{
    return Xdotool(spaceSeparatedArgs.c_str(), timeoutMs).exitCode;
}

POINT ScreenPointOf(HWND window, POINT clientPoint)
{
    ClientToScreen(window, &clientPoint);
    return clientPoint;
}

bool MovePointerTo(HWND window, POINT clientPoint)
{
    const POINT screen = ScreenPointOf(window, clientPoint);
    Xdotool({"mousemove", std::to_string(screen.x), std::to_string(screen.y)});
    return WaitFor([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    });
}

}  // namespace harness
