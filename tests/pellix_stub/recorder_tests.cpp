// The recording stand-in for Pellix.dll, driven through the same class the
// program uses. This executable lies in bin/stub/, beside the stand-in.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "pellix/Pellix.h"

extern "C" __declspec(dllimport) int PellixRecorder_Log(char* buffer, int size);
extern "C" __declspec(dllimport) void PellixRecorder_Clear();

namespace {

// Reads the whole log in two calls: size 0 first answers its length, then a buffer one longer lets
// the terminating null fit, and pop_back drops that null.
std::string MemoryLog()
{
    std::string text(static_cast<size_t>(PellixRecorder_Log(nullptr, 0)) + 1, '\0');
    PellixRecorder_Log(text.data(), static_cast<int>(text.size()));
    text.pop_back();
    return text;
}

std::wstring TempFile()
{
    wchar_t dir[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, dir);
    wchar_t file[MAX_PATH] = {};
    GetTempFileNameW(dir, L"plx", 0, file);
    DeleteFileW(file);
    return file;
}

std::string FileText(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(no file)";
    std::string text(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
    CloseHandle(file);
    text.resize(got);
    return text;
}

// SetCheck2 and UseForExit are called twice so the log must show every call, repeats included, in
// order.
void DriveAsTheProgramDoes()
{
    CPellix hook;
    hook.starthook();
    hook.SetCheck1(0);
    hook.SetCheck2(1);
    hook.SetCheck3(1);
    hook.SetCheck2(0);
    hook.UseForExit();
    hook.UseForExit();
    hook.stophook();
}

const char kExpected[] =
    "ctor\nstarthook\nSetCheck1 0\nSetCheck2 1\nSetCheck3 1\nSetCheck2 0\nUseForExit\nUseForExit\nstophook\ndtor\n";

TEST(PellixRecorder, RecordsEveryCallInMemoryAndInTheFileNamedByPellixLog)
{
    const std::wstring log = TempFile();
    ASSERT_TRUE(SetEnvironmentVariableW(L"PELLIX_LOG", log.c_str()));
    // The memory log lives in the loaded library for the whole process, so lines from earlier
    // tests are cleared first.
    PellixRecorder_Clear();

    DriveAsTheProgramDoes();

    EXPECT_EQ(kExpected, MemoryLog());
    EXPECT_EQ(kExpected, FileText(log));
    // Unset so later tests write no file.
    SetEnvironmentVariableW(L"PELLIX_LOG", nullptr);
    DeleteFileW(log.c_str());
}

TEST(PellixRecorder, WithoutPellixLogKeepsTheMemoryLogOnlyAndClearEmptiesIt)
{
    SetEnvironmentVariableW(L"PELLIX_LOG", nullptr);
    PellixRecorder_Clear();
    {
        CPellix hook;
    }
    EXPECT_EQ("ctor\ndtor\n", MemoryLog());

    // The log is "ctor\ndtor\n", 10 characters; four bytes take three of them plus the null,
    // giving "cto", while the answer is still 10.
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(10, PellixRecorder_Log(small, sizeof small)) << "the whole length, whatever fits";
    EXPECT_EQ(std::string("cto"), small);

    PellixRecorder_Clear();
    EXPECT_EQ("", MemoryLog());
}

TEST(PellixRecorder, IsLoadedFromBesideThisProgram)
{
    wchar_t exe[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    wchar_t dll[MAX_PATH] = {};
    GetModuleFileNameW(GetModuleHandleW(L"Pellix.dll"), dll, MAX_PATH);
    std::wstring exeDir(exe), dllDir(dll);
    // Each path is cut at its last backslash, leaving the directory to compare.
    exeDir.resize(exeDir.rfind(L'\\'));
    dllDir.resize(dllDir.rfind(L'\\'));
    EXPECT_EQ(exeDir, dllDir);
    EXPECT_NE(nullptr, GetProcAddress(GetModuleHandleW(L"Pellix.dll"), "PellixRecorder_Log"));
}

}  // namespace
