// Commands on many windows at once, through the command path and the group
// key, on real windows of another process: each records all its windows in
// one write of the settings file, and one that cannot be recorded hides none.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/HiddenWindowRecord.h"
#include "catalogue/WindowCatalogue.h"
#include "catalogue/WindowCommandRun.h"
#include "framework/WinApp.h"
#include "tests/reliability_support.h"
#include "tests/support/HandleEntries.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"

namespace {

using harness::Entries;

// Every helper window of these tests gets this class. HelperWindows compares with the same text,
// and the "/class QuellanBatch*" pattern matches it.
constexpr char kClass[] = "QuellanBatchTest";
constexpr int kMany = 200;

// The helper's windows of the test's class, in the system's order.
std::vector<HWND> HelperWindows(DWORD helperPid)
{
    struct Search {
        DWORD pid;
        std::vector<HWND> found;
    } search{helperPid, {}};
    ::EnumWindows([](HWND hwnd, LPARAM param) -> BOOL {
        // EnumWindows hands the Search back through LPARAM. Returning TRUE for every window lets
        // the walk reach the end, so all matches are collected in the system's order.
        auto* s = reinterpret_cast<Search*>(param);
        DWORD pid = 0;
        ::GetWindowThreadProcessId(hwnd, &pid);
        wchar_t className[64] = {};
        ::GetClassNameW(hwnd, className, 64);
        if (pid == s->pid && std::wstring(className) == L"QuellanBatchTest") s->found.push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    // Only text ended by a newline counts: text "a", newline, "b" yields just "a".
    for (size_t at = 0, end; (end = text.find(L'\n', at)) != std::wstring::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

size_t CountLines(const std::wstring& text, const std::wstring& start)
{
    const std::vector<std::wstring> lines = Lines(text);
    // rfind with position 0 can only match at 0, so this is a prefix test.
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::wstring& line) { return line.rfind(start, 0) == 0; }));
}

// The last field of each line: the window's title.
std::vector<std::wstring> Titles(const std::wstring& text)
{
    std::vector<std::wstring> titles;
    // For a line without a tab, rfind gives npos and npos + 1 wraps to 0, so the whole line is
    // taken as the title.
    for (const std::wstring& line : Lines(text)) titles.push_back(line.substr(line.rfind(L'\t') + 1));
    return titles;
}

class Batch : public testing::Test {
protected:
    // Members are built in declaration order, so app exists and has its profile name before
    // settings reads it.
    Batch() : settings(app.m_strProfileName.Str()) {}

    CommandAnswer Run(const std::vector<std::wstring>& args)
    {
        const ParsedCommand parsed = ParseWindowCommand(args);
        // Text that parses to no command fails the test and yields a default-constructed answer.
        if (!parsed.command) {
            ADD_FAILURE() << "not a command";
            return {};
        }
        // The last argument is the place name that the refusal lines quote, as the
        // unrecordable-batch test checks.
        return RunWindowCommand(catalogue, *parsed.command, ::GetCurrentProcessId(), L"the settings files");
    }

    // The settings file's replacements that `action` made.
    unsigned WritesOf(const std::function<void()>& action)
    {
        const unsigned before = app.ProfileWrites();
        action();
        return app.ProfileWrites() - before;
    }

    size_t Recorded() const { return reliability::HiddenRecordsIn(settings.Contents()).size(); }

    static std::vector<HWND> Shown(const std::vector<HWND>& windows)
    {
        std::vector<HWND> shown;
        std::copy_if(windows.begin(), windows.end(), std::back_inserter(shown), ::IsWindowVisible);
        return shown;
    }

    // Their programs carry the requests out in their own time.
    static bool BecomeShown(const std::vector<HWND>& windows, const std::vector<HWND>& shown)
    {
        // The check is repeated after the wait, so the result holds whether the wait met the
        // condition or ran out.
        harness::WaitFor([&] { return Shown(windows) == shown; }, 10000);
        return Shown(windows) == shown;
    }

    CWinApp app;
    harness::TempIniScope settings;
    harness::HelperProcess helper;
    CWindowCatalogue catalogue;
};

struct BatchCase {
    const char* what;
    std::function<void()> hide, reveal;
};

// Before, each window rewrote the whole file: 200 windows, 200 writes.
TEST_F(Batch, HidingAndRevealingManyWindowsWritesTheSettingsFileOnceEach)
{
    // All 200 windows must exist before the enumeration, which must find exactly that many of this
    // class.
    helper.CreateMany(kMany, kClass, "Batch window ");
    const std::vector<HWND> windows = HelperWindows(helper.Pid());
    ASSERT_EQ(windows.size(), static_cast<size_t>(kMany));
    // Each command must finish with kExitDone and print one line, starting with the given word and
    // a tab, for each of the 200 windows.
    const auto command = [&](std::vector<std::wstring> args, const wchar_t* line) {
        const CommandAnswer answer = Run(args);
        EXPECT_EQ(answer.exitCode, kExitDone);
        EXPECT_EQ(CountLines(answer.output, line), static_cast<size_t>(kMany)) << "one line a window";
    };
    // The cases run one after another on the same windows, so each must leave all windows shown
    // and none recorded for the next case to start from.
    const BatchCase cases[] = {
        {"the command line's /hide and /reveal-all",
         [&] { command({L"/hide", L"/title", L"Batch window *"}, L"hidden\t"); },
         [&] { command({L"/reveal-all"}, L"revealed\t"); }},
        {"the command line's /hide and /reveal by class and title",
         [&] { command({L"/hide", L"/class", L"QuellanBatch*"}, L"hidden\t"); },
         [&] { command({L"/reveal", L"/title", L"Batch window*"}, L"revealed\t"); }},
        {"the group key",
         [&] {
             // The group key: the first toggle hides the group's windows, the second reveals them.
             for (HWND w : windows) catalogue.AddToGroup(w);
             EXPECT_TRUE(catalogue.ToggleGroup());
         },
         [&] { EXPECT_TRUE(catalogue.ToggleGroup()); }},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Exactly one replacement of the settings file, yet afterwards all 200 windows are hidden,
        // held in the hidden array and recorded in the file.
        EXPECT_EQ(WritesOf(c.hide), 1u);
        EXPECT_TRUE(BecomeShown(windows, {}));
        EXPECT_EQ(catalogue.HiddenWindows().GetCount(), kMany);
        EXPECT_EQ(Recorded(), static_cast<size_t>(kMany)) << "all are recorded";

        // The reveal likewise writes once, clears the array and removes every record.
        EXPECT_EQ(WritesOf(c.reveal), 1u);
        EXPECT_TRUE(BecomeShown(windows, windows));
        EXPECT_TRUE(catalogue.HiddenWindows().IsEmpty());
        EXPECT_EQ(Recorded(), 0u);
    }
}

// Five windows hidden in one command, in this order of the hidden array:
// go 3, keep 0, go 4, go 1, keep 2.
std::vector<HWND> HideFive(harness::HelperProcess& helper, CWindowCatalogue& catalogue)
{
    std::vector<HWND> windows;
    // Created in title order, so windows[i] carries the number i in its title.
    for (const char* title : {"keep 0", "go 1", "keep 2", "go 3", "go 4"}) windows.push_back(helper.Create(kClass, title));
    catalogue.RebuildVisibleWindows();
    std::vector<int> indices;
    // Indices into a fresh visible array, listed in the order 3, 0, 4, 1, 2 that the hidden array
    // must then keep.
    for (HWND w : {windows[3], windows[0], windows[4], windows[1], windows[2]})
        indices.push_back(harness::IndexOf(catalogue.VisibleWindows(), w));
    EXPECT_TRUE(catalogue.HideVisibleWindows(indices));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{windows[3], windows[0], windows[4], windows[1], windows[2]}));
    catalogue.WaitForAsked();
    return windows;
}

// The list's Reveal names entries of the array as it stood, in the list's
// order, maybe one twice; the walk stops at one naming no entry.
TEST_F(Batch, ARevealTakesEachNamedEntryOnceUpToOneNamingNoneAndKeepsTheRestInOrder)
{
    const std::vector<HWND> windows = HideFive(helper, catalogue);
    // Trace on the hidden array [w3, w0, w4, w1, w2]: 0 takes w3, 3 takes w1, the second 0 is
    // skipped, 2 takes w4, and 5 names no entry. The walk stops there, leaves 1 (w0) untaken and
    // answers false, so w0 and w2 remain in order with their two records.
    EXPECT_FALSE(catalogue.RevealHiddenWindows(std::vector<int>{0, 3, 0, 2, 5, 1}));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{windows[0], windows[2]}));
    EXPECT_TRUE(BecomeShown(windows, {windows[1], windows[3], windows[4]}));
    EXPECT_EQ(Recorded(), 2u);
}

TEST_F(Batch, TheCommandLinesRevealAnswersInTheHiddenArraysOrder)
{
    const std::vector<HWND> windows = HideFive(helper, catalogue);
    // The pattern matches w3, w4 and w1, and the answer lists them in that hidden-array order, not
    // in creation order.
    const CommandAnswer answer = Run({L"/reveal", L"/title", L"go *"});
    EXPECT_EQ(answer.exitCode, kExitDone);
    EXPECT_EQ(Titles(answer.output), (std::vector<std::wstring>{L"go 3", L"go 4", L"go 1"}));
    EXPECT_EQ(Entries(catalogue.HiddenWindows()), (std::vector<HWND>{windows[0], windows[2]}));
    EXPECT_TRUE(BecomeShown(windows, {windows[1], windows[3], windows[4]}));
    EXPECT_EQ(Recorded(), 2u);
}

TEST_F(Batch, ABatchThatCannotBeRecordedHidesNoneAndSaysSoForEachWindow)
{
    std::vector<HWND> windows;
    for (const char* title : {"Unrecorded 0", "Unrecorded 1", "Unrecorded 2"})
        windows.push_back(helper.Create(kClass, title));
    // Also covers the app-data copy of the settings file. With its folder and the prefix's Windows
    // folder refusing writes, neither place can take the record.
    harness::TempIniScope appData{reliability::AppDataFile(app.m_strProfileName.Str())};
    reliability::Unwritable locked({harness::WinePrefixWindowsDir(), reliability::AppDataDir()});
    if (!locked.Active()) GTEST_SKIP() << "cannot make the folders refuse writes here: " << locked.Why();

    CommandAnswer answer;
    // The refused batch writes nothing and exits with kExitNotRecorded.
    EXPECT_EQ(WritesOf([&] { answer = Run({L"/hide", L"/title", L"Unrecorded *"}); }), 0u);
    EXPECT_EQ(answer.exitCode, kExitNotRecorded);
    EXPECT_EQ(CountLines(answer.output, L"not hidden, could not be recorded (tried the settings files)\t"), 3u)
        << std::string(answer.output.begin(), answer.output.end());
    // Three refusal lines, one for each window, and nothing more. Every window stays visible and
    // none enters the hidden array.
    EXPECT_EQ(Lines(answer.output).size(), 3u) << "no other line";
    EXPECT_EQ(Shown(windows), windows);
    EXPECT_TRUE(catalogue.HiddenWindows().IsEmpty());
}

}  // namespace
