// The platform-free rules of /run: its command line read, the started
// program's command line as the system reads it back, and its process family.
#include <windows.h>

#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/WindowCommand.h"
#include "resident/StartedProgramRules.h"

namespace {

// One row of the command-line table: the arguments given to the parser, the wait it should read,
// the program and arguments it should keep, and the text the error must begin with.
struct RunLine {
    std::vector<std::wstring> args;
    unsigned seconds;                    // 0: a usage error
    std::vector<std::wstring> program;  // or the error's start
    std::wstring error;
};

TEST(RunCommand, ReadsTheWaitAndTakesEverythingAfterTheProgramAsItsOwn)
{
    // The rows pin down these rules: with no /wait the wait is 30 seconds, switches match in any
    // case, 1 to 86400 is the accepted range, anything after the program (even "/wait" or an empty
    // string) belongs to the program, and an empty program name is an error.
    const RunLine cases[] = {
        {{L"/run", L"app.exe"}, 30, {L"app.exe"}, L""},
        {{L"/RUN", L"/Wait", L"7", L"app.exe", L"/wait", L"x"}, 7, {L"app.exe", L"/wait", L"x"}, L""},
        {{L"/run", L"/wait", L"86400", L"a b.exe", L""}, 86400, {L"a b.exe", L""}, L""},
        {{L"/run", L"/wait", L"x", L"app.exe"}, 0, {}, L"/wait needs a whole number"},
        {{L"/run", L"/wait", L"0", L"app.exe"}, 0, {}, L"/wait needs a whole number"},
        {{L"/run", L"/wait", L"86401", L"app.exe"}, 0, {}, L"/wait needs a whole number"},
        {{L"/run", L"/wait", L"-3", L"app.exe"}, 0, {}, L"/wait needs a whole number"},
        {{L"/run", L"/wait"}, 0, {}, L"/wait needs a whole number"},
        {{L"/run", L"/wait", L"5"}, 0, {}, L"/run needs a program"},
        {{L"/run"}, 0, {}, L"/run needs a program"},
        {{L"/run", L""}, 0, {}, L"/run needs a program"},
    };
    for (const RunLine& c : cases) {
        const ParsedCommand parsed = ParseWindowCommand(c.args);
        if (c.seconds == 0) {
            EXPECT_FALSE(parsed.command) << c.args.size();
            // rfind at position 0 checks for a prefix, so each row gives only the start of the
            // error text.
            EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
            continue;
        }
        // ASSERT ends the test here, because the lines below dereference the command.
        ASSERT_TRUE(parsed.command) << parsed.error;
        EXPECT_EQ(parsed.command->kind, WindowCommand::Run);
        EXPECT_EQ(parsed.command->start.waitSeconds, c.seconds);
        EXPECT_EQ(parsed.command->start.program, c.program);
    }
}

// Read back by the system's own reader, as the started program reads it.
std::vector<std::wstring> ReadBack(const std::wstring& line)
{
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> args(argv, argv + count);
    // CommandLineToArgvW returns one block that the caller frees with LocalFree, so the strings
    // are copied into the vector first.
    LocalFree(argv);
    return args;
}

TEST(RunCommand, ProgramCommandLineReadsBackAsTheArgumentsGiven)
{
    // Quotes, backslashes before quotes, trailing backslashes, tabs and empty arguments each need
    // their own quoting to survive the round trip, e.g. "ends\" must keep its backslash from
    // escaping a closing quote.
    const std::vector<std::vector<std::wstring>> cases = {
        {L"app.exe"},
        {L"C:\\Program Files\\My App\\app.exe", L"one", L"two words"},
        {L"app.exe", L""},
        {L"app.exe", L"say \"hi\"", L"\"", L"\\\"", L"ends\\", L"ends in two\\\\", L"C:\\dir with blank\\"},
        {L"app.exe", L"a\\\\b", L"tab\there", L"\\\\server\\share"},
    };
    for (const std::vector<std::wstring>& program : cases) EXPECT_EQ(ReadBack(ProgramCommandLine(program)), program);
}

struct FamilyCase {
    const char* what;
    std::vector<ProcessEntry> processes;
    std::vector<std::uint32_t> in, out;
};

TEST(RunCommand, TheFamilyIsTheProgramAndEveryProcessStartedFromItNotOneWhoseParentsIdWasUsedAgain)
{
    // Created at: the root at 100, each id's time below.
    const auto createdAt = [](std::uint32_t id) -> std::uint64_t {
        // The root is id 10, created at 100. Id 30 started at 50, before the root, so it cannot be
        // the root's child and 31 is dropped with it. An unknown time of 0 is accepted.
        switch (id) {
        case 30: return 50;   // older than the root: its parent id 10 was someone else's
        case 40: return 0;    // unknown: taken on its parent's word
        default: return 100 + id;
        }
    };
    // Entries are {id, parent id}. In the first row 21 comes before its parent 20, so Extend must
    // not depend on list order.
    const FamilyCase cases[] = {
        {"children and grandchildren, listed in any order",
         {{21, 20}, {20, 10}, {22, 21}, {99, 1}},
         {10, 20, 21, 22},
         {99, 1}},
        {"an older process naming the root's id as its parent", {{30, 10}, {31, 30}}, {10}, {30, 31}},
        {"a creation time not known", {{40, 10}}, {10, 40}, {}},
        {"id 0 and a process naming itself", {{0, 10}, {50, 50}}, {10}, {0, 50}},
    };
    for (const FamilyCase& c : cases) {
        // A fresh family for each row, rooted at id 10 created at tick 100.
        ProcessFamily family(10, 100);
        family.Extend(c.processes, createdAt);
        for (std::uint32_t id : c.in) EXPECT_TRUE(family.Has(id)) << c.what << ": " << id;
        for (std::uint32_t id : c.out) EXPECT_FALSE(family.Has(id)) << c.what << ": " << id;
    }
}

TEST(RunCommand, TheWatchEndsItsSecondsAfterItsStart)
{
    // Starts at tick 5000 and lasts 2 seconds, so it ends at 7000: 500 ms are left at 6500, and
    // the end tick itself counts as passed.
    const RunDeadline deadline(5000, 2);
    EXPECT_FALSE(deadline.Passed(5000));
    EXPECT_EQ(deadline.LeftMs(6500), 500u);
    EXPECT_FALSE(deadline.Passed(6999));
    EXPECT_TRUE(deadline.Passed(7000));
    // Past the end, the time left stays at 0 instead of wrapping.
    EXPECT_EQ(deadline.LeftMs(9000), 0u);
}

}  // namespace
