// The command line read without touching a window: switches, targets,
// numbers, the hand-over text, and wildcards.
#include "catalogue/WindowCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Args = std::vector<std::wstring>;

// One expected parse: the arguments given and the command kind, target kind, target text and
// number they must yield. In the cases below, text stays empty for the numeric targets and number
// stays 0 for the text targets.
struct Good {
    Args args;
    WindowCommand::Kind kind;
    WindowTarget::Kind target;
    std::wstring text;
    std::uint32_t number;
};

// Switches match whatever their letter case. An empty argument list still parses, to Open with the
// default Title target.
TEST(CommandLineParse, ReadsEveryCommandWhateverTheCase)
{
    // Handles are read as hex with or without a 0x prefix: "0001002E" gives 0x1002E, and
    // "0xFFFFFFFF" is the largest 32-bit value, still accepted.
    const Good cases[] = {
        {{}, WindowCommand::Open, WindowTarget::Title, L"", 0},
        {{L"/Hide", L"/TITLE", L"Untitled - *"}, WindowCommand::Hide, WindowTarget::Title, L"Untitled - *", 0},
        {{L"/reveal", L"/class", L"Notepad"}, WindowCommand::Reveal, WindowTarget::Class, L"Notepad", 0},
        {{L"/hide", L"/process", L"calc.exe"}, WindowCommand::Hide, WindowTarget::Process, L"calc.exe", 0},
        {{L"/hide", L"/pid", L"4242"}, WindowCommand::Hide, WindowTarget::Pid, L"", 4242},
        {{L"/hide", L"/hwnd", L"0001002E"}, WindowCommand::Hide, WindowTarget::Handle, L"", 0x1002E},
        {{L"/hide", L"/hwnd", L"0xFFFFFFFF"}, WindowCommand::Hide, WindowTarget::Handle, L"", 0xFFFFFFFF},
        {{L"/REVEAL-ALL"}, WindowCommand::RevealAll, WindowTarget::Title, L"", 0},
        {{L"/show"}, WindowCommand::Show, WindowTarget::Title, L"", 0},
        {{L"/?"}, WindowCommand::Usage, WindowTarget::Title, L"", 0},
    };
    for (const Good& c : cases) {
        const ParsedCommand parsed = ParseWindowCommand(c.args);
        // The wide error text is copied into a narrow string one character at a time so gtest can
        // print it. The ASSERT stops the loop before the dereferences below.
        ASSERT_TRUE(parsed.command) << std::string(parsed.error.begin(), parsed.error.end());
        EXPECT_EQ(parsed.command->kind, c.kind);
        EXPECT_EQ(parsed.command->target.kind, c.target);
        EXPECT_EQ(parsed.command->target.text, c.text);
        EXPECT_EQ(parsed.command->target.number, c.number);
    }
    // Both results are dereferenced unchecked, so each of these parses is expected to succeed;
    // only the trailing /hidden sets hiddenList.
    EXPECT_TRUE(ParseWindowCommand({L"/LIST", L"/Hidden"}).command->hiddenList);
    EXPECT_FALSE(ParseWindowCommand({L"/list"}).command->hiddenList);
}

// A pid must be plain unsigned decimal that fits 32 bits: "4294967296" is 2^32, one past the
// largest value, and the 0x prefix accepted for handles is refused here. Sign, letters and leading
// space are refused too.
TEST(CommandLineParse, RefusesNumbersThatAreNone)
{
    for (const wchar_t* pid : {L"", L"-1", L"12a", L"4294967296", L"0x10", L" 5"})
        EXPECT_FALSE(ParseWindowCommand({L"/hide", L"/pid", pid}).command) << pid;
    // "100000000" has nine hex digits, above 0xFFFFFFFF. "0x" has no digits after its prefix, and
    // "G1" has a non-hex digit.
    for (const wchar_t* handle : {L"", L"0x", L"G1", L"100000000"})
        EXPECT_FALSE(ParseWindowCommand({L"/hide", L"/hwnd", handle}).command) << handle;
}

// on or off in any case, alone; anything else is a usage error.
TEST(CommandLineParse, RightClickMinimizeTakesOnOrOff)
{
    // A value means the parse must succeed with that switch state; nullopt means it must fail. A
    // missing value, a word other than on or off, an empty value and a second value all fail.
    const std::pair<Args, std::optional<bool>> cases[] = {
        {{L"/right-click-minimize", L"on"}, true},   {{L"/Right-Click-Minimize", L"OFF"}, false},
        {{L"/right-click-minimize"}, std::nullopt},  {{L"/right-click-minimize", L"yes"}, std::nullopt},
        {{L"/right-click-minimize", L""}, std::nullopt}, {{L"/right-click-minimize", L"on", L"off"}, std::nullopt},
    };
    for (const auto& [args, on] : cases) {
        const ParsedCommand parsed = ParseWindowCommand(args);
        // Presence is asserted first, so that *on and parsed.command-> below are reached only when
        // both exist.
        ASSERT_EQ(on.has_value(), parsed.command.has_value()) << args.size();
        if (!on) {
            EXPECT_FALSE(parsed.error.empty());
            continue;
        }
        EXPECT_EQ(WindowCommand::RightClickMinimize, parsed.command->kind);
        EXPECT_EQ(*on, parsed.command->on);
    }
}

TEST(CommandLineParse, ArgumentsSurviveTheHandOver)
{
    // The arguments cover an empty string, embedded spaces and quotes, and a character outside the
    // BMP, which takes a surrogate pair in a Windows wchar_t. Joining and splitting must give back
    // exactly the same vector.
    const Args args{L"/hide", L"/title", L"", L"a b \"c\"", L"\u00e9\U0001F600"};
    EXPECT_EQ(SplitArguments(JoinArguments(args)), args);
    EXPECT_TRUE(SplitArguments(JoinArguments({})).empty());
}

struct Wild {
    const wchar_t* pattern;
    const wchar_t* text;
    bool matches;
};

TEST(CommandLineWildcards, StarAndQuestionMarkWithoutRegardToCase)
{
    // "note" against "Notepad" shows that the whole text must match, not a prefix. "*" matches
    // empty text but "?" needs exactly one character. "*a*b*c" on "aXbYbZc" needs the star to move
    // past the first b. The non-ASCII pairs need case folding beyond ASCII. U+00D7 and U+00F7
    // differ by 0x20 as case pairs do but are not letters, so they must not match.
    const Wild cases[] = {
        {L"notepad", L"Notepad", true},     {L"note", L"Notepad", false},    {L"*", L"", true},
        {L"?", L"", false},                 {L"n*d", L"Notepad", true},      {L"n?tepad", L"NOTEPAD", true},
        {L"*pad*", L"Untitled - Notepad", true}, {L"*a*b*c", L"aXbYbZc", true}, {L"*a*b*c", L"aXbYbZ", false},
        {L"**", L"anything", true},         {L"\u00c9*", L"\u00e9t\u00e9", true},
        {L"\u0416\u0443\u0440\u043d\u0430\u043b", L"\u0436\u0443\u0440\u043d\u0430\u043b", true},  // Cyrillic
        {L"\u0141\u00f3d\u017a", L"\u0142\u00d3D\u0179", true},  // Latin Extended-A
        {L"\u00d7", L"\u00f7", false},
    };
    for (const Wild& c : cases)
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << L" ~ " << c.text;
    EXPECT_TRUE(HasWildcards(L"a*"));
    // "#32770" holds neither * nor ?, so it counts as plain text.
    EXPECT_FALSE(HasWildcards(L"#32770"));
}

}  // namespace
