// The settings file is replaced whole, never rewritten in place: a program
// killed at any moment of a write leaves the old file or the new one. A
// second process saves a hot key and hides and reveals windows through the
// program's own code, over and over; it is killed at random moments and the
// file is read after each kill.
#include <windows.h>

#include "catalogue/HiddenWindowRecord.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "tests/support/Files.h"
#include "tests/support/IniText.h"
#include "tests/support/Paths.h"
#include "tests/support/Utf8.h"

namespace {

constexpr int kKills = 200;
constexpr wchar_t kReadyEvent[] = L"Local\\QuellanSettingsWriter.Ready";

std::wstring SettingsFile() { return harness::WindowsDirFile(L"QuellanSettingsWriter.INI"); }

// What is wrong with the file as it lies on disk; empty when nothing is.
std::string Inconsistency(const std::string& text)
{
    const auto flags = harness::IniValue(text, "HotKey", "sk");
    const auto key = harness::IniValue(text, "HotKey", "vk");
    if (!flags || !key) return "the hot key is missing";
    if (*flags != *key) return "the flags " + *flags + " and the key " + *key + " come from two Saves";
    std::set<std::uint32_t> handles;
    int n = 0;
    for (const std::string& line : harness::IniSectionLines(text, "HiddenWindows")) {
        const std::string name = "Window" + std::to_string(++n) + "=";
        if (line.rfind(name, 0) != 0) return "line " + std::to_string(n) + " is " + line;
        const auto record = ParseHiddenWindowRecord(harness::FromUtf8(line.substr(name.size())));
        if (!record) return "record " + std::to_string(n) + " does not parse: " + line;
        if (!handles.insert(record->handle).second) return "a window is recorded twice";
    }
    return "";
}

TEST(SettingsReplacedWhole, AKillAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    ::DeleteFileW(SettingsFile().c_str());
    ::DeleteFileW((SettingsFile() + L".new").c_str());
    const std::wstring writer = harness::BesideTestExe(L"QuellanSettingsWriter.exe");
    std::mt19937 random(20261212);
    std::uniform_int_distribution<DWORD> moment(0, 60);
    for (int kill = 0; kill < kKills; ++kill) {
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, kReadyEvent);
        ::ResetEvent(ready);
        STARTUPINFOW si{sizeof si};
        PROCESS_INFORMATION pi{};
        std::wstring line = L"\"" + writer + L"\"";
        ASSERT_TRUE(::CreateProcessW(writer.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            << "cannot start " << harness::ToUtf8(writer);
        const DWORD started = ::WaitForSingleObject(ready, 10000);
        ::Sleep(moment(random));
        ::TerminateProcess(pi.hProcess, 1);
        ::WaitForSingleObject(pi.hProcess, 10000);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);
        ::CloseHandle(ready);
        ASSERT_EQ(started, WAIT_OBJECT_0) << "the writer never wrote";
        const std::string problem = Inconsistency(harness::ReadWholeFile(SettingsFile()));
        ASSERT_EQ(problem, "") << "after kill " << kill + 1;
    }
    ::DeleteFileW(SettingsFile().c_str());
    ::DeleteFileW((SettingsFile() + L".new").c_str());
}

}  // namespace
