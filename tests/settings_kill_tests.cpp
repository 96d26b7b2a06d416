// The settings file is replaced whole, never rewritten in place: a program
// killed at any moment of a write leaves the old file or the new one. A
// second process saves a hot key and hides and reveals windows through the
// program's own code, and records and removes a chord's windows through the
// chord library's own journal code, over and over; it is killed at random
// moments and the file is read after each kill.
#include <windows.h>

#include "catalogue/HiddenWindowRecord.h"
#include "pellix/ChordJournal.h"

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

// The chord's section, when there: its run first, then its windows in
// order, each read alike by the program's parser and the library's, and all
// of the run's own process (the writer records its own windows), so lines of
// two writers' sections never mix.
std::string ChordInconsistency(const std::string& text)
{
    const std::vector<std::string> lines = harness::IniSectionLines(text, "ChordHidden");
    if (lines.empty()) return "";
    if (lines.front().rfind("Run=", 0) != 0) return "the chord's section starts with " + lines.front();
    std::wstring block;
    for (const std::string& line : lines) block += harness::FromUtf8(line) + L'\n';
    const auto journal = pellix::ParseChordSection(block);
    if (!journal) return "the chord's run does not parse: " + lines.front();
    if (journal->windows.size() + 1 != lines.size()) return "a chord's window line does not parse";
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string name = "Window" + std::to_string(n) + "=";
        if (lines[n].rfind(name, 0) != 0) return "chord line " + std::to_string(n) + " is " + lines[n];
        const auto record = ParseHiddenWindowRecord(harness::FromUtf8(lines[n].substr(name.size())));
        if (!record || record->processId != journal->run.processId) return "chord line " + lines[n] + " is of another run";
    }
    return "";
}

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
    return ChordInconsistency(text);
}

TEST(SettingsReplacedWhole, AKillAtAnyMomentLeavesTheOldFileOrTheNewOne)
{
    ::DeleteFileW(SettingsFile().c_str());
    ::DeleteFileW((SettingsFile() + L".new").c_str());
    const std::wstring writer = harness::BesideTestExe(L"QuellanSettingsWriter.exe");
    std::mt19937 random(20261212);
    std::uniform_int_distribution<DWORD> moment(0, 60);
    int chordSections = 0;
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
        const std::string text = harness::ReadWholeFile(SettingsFile());
        ASSERT_EQ(Inconsistency(text), "") << "after kill " << kill + 1;
        chordSections += !harness::IniSectionLines(text, "ChordHidden").empty();
    }
    EXPECT_GT(chordSections, kKills / 4) << "the chord's section was seldom there to check";
    ::DeleteFileW(SettingsFile().c_str());
    ::DeleteFileW((SettingsFile() + L".new").c_str());
}

}  // namespace
