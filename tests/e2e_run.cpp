/*
 * Quellan.exe beside the test executable is started with each argument quoted for the command
 * line, its stdout and stderr both sent into one pipe that a thread reads line by line while the
 * caller waits for the process; a run that lasts past a minute is terminated with code 99.
 */
#include "tests/e2e_run.h"

#include <thread>

#include "tests/support/CommandLine.h"
#include "tests/support/Paths.h"
#include "tests/support/PipeLines.h"
#include "tests/support/Pump.h"

namespace e2e {

Ran RunQuellan(const std::vector<std::string>& args)
{
    Ran ran;
    const std::wstring exe = harness::BesideTestExe(L"Quellan.exe");
    std::wstring line = L"\"" + exe + L"\"";
    for (const std::string& arg : args) line += L" " + harness::CommandLineArgument(arg);
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    // On a failed pipe or start, ran keeps exit code 0xFFFFFFFF and no output.
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return ran;
    // Only the write end is inherited, so the child holds no read end.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = writeEnd;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION process{};
    const BOOL started =
        CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &process);
    // The parent's copy of the write end goes now, so the reader meets end of file once the
    // child's handles close.
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return ran;
    }
    // Reading runs during the wait, so a child printing more than the pipe holds never stalls.
    std::thread reader([&] { harness::ForEachLine(readEnd, [&](std::string l) { ran.output += l + "\n"; }); });
    if (harness::WaitForHandle(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 99);
    GetExitCodeProcess(process.hProcess, &ran.exitCode);
    reader.join();
    CloseHandle(readEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ran;
}

}  // namespace e2e
