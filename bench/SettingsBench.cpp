/*
 * Times a settings change that writes a value back as it stands, against a plain read of one
 * section of the same file. A file the size of a typical user's is written to the
 * Windows-directory path. Each repetition drops the system's cached copy before the read and again
 * before the change, so both start cold, and the change's time over the read's is kept per run.
 * The result counts as measured only if every change reports Unchanged and every read returns
 * text; PrintSettingsRows then prints the spreads against kUnchangedSettingsGoal.
 */
#include "bench/SettingsBench.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/Stopwatch.h"
#include "store/SettingsFile.h"

namespace bench {
namespace {

// A file of the size a user with rules and hidden windows has.
constexpr int kRules = 50;
constexpr int kRecords = 100;

void DropCachedProfile(const std::wstring& path)
{
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

// Returns the bytes written, or 0 if the file cannot be created; the caller treats 0 as not
// measured.
int WriteTypicalFile(const store::SettingsFile& file)
{
    std::string text = "[HotKey]\r\nsk=6\r\nvk=81\r\n[HideRules]\r\n";
    for (int i = 1; i <= kRules; ++i)
        text += "Rule" + std::to_string(i) + "=title\t*Window " + std::to_string(i) + " of a program*\r\n";
    text += "[HiddenWindows]\r\n";
    for (int i = 1; i <= kRecords; ++i)
        text += "Window" + std::to_string(i) + "=000100" + std::to_string(10 + i) + ",1234,01DD8A48DFC70F60,Notepad\r\n";
    text += "[Bench]\r\nvalue=7\r\n";
    const std::wstring path = file.WindowsDirPath();
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return 0;
    DWORD written = 0;
    ::WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(handle);
    return static_cast<int>(written);
}

}  // namespace

SettingsFigures MeasureUnchangedSettingsChange(bool smoke)
{
    SettingsFigures figures;
    const store::SettingsFile file(L"QuellanBenchSettings.INI");
    const std::wstring path = file.WindowsDirPath();
    figures.fileBytes = WriteTypicalFile(file);
    // Gives up unmeasured if nothing was written, or if the reader would resolve to another path,
    // in which case the timings would not be of this file.
    if (figures.fileBytes == 0 || file.ReadPath() != path) return figures;
    // A smoke run takes 5 repetitions instead of 201.
    figures.repetitions = smoke ? 5 : 201;
    std::vector<double> read, unchanged, ratio;
    for (int i = 0; i < figures.repetitions; ++i) {
        DropCachedProfile(path);
        Stopwatch readWatch;
        const std::wstring section = file.ReadSection(L"Bench");
        read.push_back(readWatch.ElapsedMs());
        DropCachedProfile(path);
        Stopwatch changeWatch;
        const auto outcome = file.Change([](const std::wstring& copy) {
            return store::SettingsFile::WriteValueOf(copy, L"Bench", L"value", L"7");
        });
        unchanged.push_back(changeWatch.ElapsedMs());
        // Any change that is not Unchanged, or any empty read, ends the run with measured still
        // false.
        if (outcome != store::SettingsFile::Outcome::Unchanged || section.empty()) return figures;
        // For example, a change of 0.30 ms over a read of 0.20 ms gives 1.5, just at the goal.
        ratio.push_back(unchanged.back() / read.back());
    }
    ::DeleteFileW(path.c_str());
    figures.measured = true;
    figures.readMs = SpreadOf(read);
    figures.unchangedMs = SpreadOf(unchanged);
    figures.ratio = SpreadOf(ratio);
    return figures;
}

bool SettingsGoalMet(const SettingsFigures& settings)
{
    // An unmeasured run never meets the goal; the median may equal the goal and still pass.
    return settings.measured && settings.ratio.median <= kUnchangedSettingsGoal;
}

void PrintSettingsRows(std::ostream& out, const SettingsFigures& s)
{
    out << "\nSettings file (" << s.fileBytes << " bytes, read afresh each run; medians (minima) of " << s.repetitions
        << " runs):\n";
    char text[200];
    if (!s.measured) {
        out << "Unchanged settings change / read of the file        NOT measured (the change was not Unchanged)\n";
        return;
    }
    // The "%-52s" width matches the label width used in the rest of the report.
    std::snprintf(text, sizeof text, "%-52s%9.3f (%.3f)\n", "Read of the file, one section, as the program reads (ms)", s.readMs.median,
                  s.readMs.min);
    out << text;
    std::snprintf(text, sizeof text, "%-52s%9.3f (%.3f)\n", "Unchanged settings change (ms)", s.unchangedMs.median,
                  s.unchangedMs.min);
    out << text;
    std::snprintf(text, sizeof text, "%-52s%9.2f (%.2f)   goal: <= %.1f: %s\n",
                  "Unchanged settings change / read of the file", s.ratio.median, s.ratio.min, kUnchangedSettingsGoal,
                  SettingsGoalMet(s) ? "met" : "MISSED");
    out << text;
}

}  // namespace bench
