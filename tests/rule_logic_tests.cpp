// Rules read without touching a window: the command line's rule commands,
// which targets a rule may hold, whether a window answers to a rule, and the
// settings file's form of the rules.
#include "catalogue/HideRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Args = std::vector<std::wstring>;

// Keeps only the low byte of each wide character, which is enough for the ASCII text these tests
// print in failure messages.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// Builds a target from a kind and a text with every other member left at its default, so each
// table row below stays on one line.
WindowTarget Target(WindowTarget::Kind kind, const wchar_t* text)
{
    WindowTarget target;
    target.kind = kind;
    target.text = text;
    return target;
}

TEST(RuleCommandParse, ReadsTheThreeRuleCommands)
{
    struct Good {
        Args args;
        RuleCommand::Kind kind;
        WindowTarget::Kind target;
        std::wstring text;
        std::size_t number;
    };
    // The switches match whatever their case (/RULE-ADD, /Class), while the pattern text is kept
    // exactly as given. List and Remove carry no window, so they expect target kind Title with
    // empty text, and the number stays 0 except for Remove.
    const Good cases[] = {
        {{L"/rule-add", L"/title", L"Untitled - *"}, RuleCommand::Add, WindowTarget::Title, L"Untitled - *", 0},
        {{L"/RULE-ADD", L"/Class", L"Notepad"}, RuleCommand::Add, WindowTarget::Class, L"Notepad", 0},
        {{L"/rule-add", L"/process", L"calc*.exe"}, RuleCommand::Add, WindowTarget::Process, L"calc*.exe", 0},
        {{L"/rule-list"}, RuleCommand::List, WindowTarget::Title, L"", 0},
        {{L"/rule-remove", L"3"}, RuleCommand::Remove, WindowTarget::Title, L"", 3},
    };
    for (const Good& c : cases) {
        const ParsedCommand parsed = ParseWindowCommand(c.args);
        // The lines below dereference the command, so a failed parse must stop the test here; the
        // parser's own error is printed.
        ASSERT_TRUE(parsed.command) << Narrow(parsed.error);
        EXPECT_EQ(parsed.command->kind, WindowCommand::Rule);
        EXPECT_EQ(parsed.command->rule.kind, c.kind);
        EXPECT_EQ(parsed.command->rule.target.kind, c.target);
        EXPECT_EQ(parsed.command->rule.target.text, c.text);
        EXPECT_EQ(parsed.command->rule.number, c.number);
    }
}

TEST(RuleCommandParse, RefusesRulesThatNameNoLastingWindow)
{
    struct Bad {
        Args args;
        const wchar_t* says;
    };
    // Only a fragment of each error is checked. /pid and /hwnd are refused whatever their value,
    // even a non-number. An empty value counts as missing. Tab, CR, LF, 0x1B, 0x1F and 0x7F are
    // all refused. A surplus argument is named in the error, and a rule number must be 1 or more.
    const Bad cases[] = {
        {{L"/rule-add"}, L"/rule-add needs a window"},
        {{L"/rule-add", L"/title", L""}, L"/title needs a value"},
        {{L"/rule-add", L"/title"}, L"/title needs a value"},
        {{L"/rule-add", L"/pid", L"42"}, L"cannot name /pid"},
        {{L"/rule-add", L"/PID", L"abc"}, L"cannot name /pid"},
        {{L"/rule-add", L"/hwnd", L"1002E"}, L"cannot name /hwnd"},
        {{L"/rule-add", L"/colour", L"red"}, L"unknown window switch /colour"},
        {{L"/rule-add", L"/title", L"a\nb"}, L"line break"},
        {{L"/rule-add", L"/title", L"a\tb"}, L"tab"},
        {{L"/rule-add", L"/class", L"a\rb"}, L"line break"},
        {{L"/rule-add", L"/process", L"\x1B[0m"}, L"control character"},
        {{L"/rule-add", L"/title", L"end\x7F"}, L"control character"},
        {{L"/rule-add", L"/title", L"\x1F"}, L"control character"},
        {{L"/rule-add", L"/title", L"a", L"b"}, L"unexpected b"},
        {{L"/rule-list", L"all"}, L"unexpected all"},
        {{L"/rule-remove"}, L"needs the number"},
        {{L"/rule-remove", L"0"}, L"not a number from 1"},
        {{L"/rule-remove", L"-1"}, L"not a number from 1"},
        {{L"/rule-remove", L"two"}, L"not a number from 1"},
        {{L"/rule-remove", L"1", L"2"}, L"unexpected 2"},
    };
    for (const Bad& c : cases) {
        const ParsedCommand parsed = ParseWindowCommand(c.args);
        // On failure this names the expected fragment, and the next check prints the actual error.
        EXPECT_FALSE(parsed.command) << Narrow(c.says);
        EXPECT_NE(parsed.error.find(c.says), std::wstring::npos) << Narrow(parsed.error);
    }
}

TEST(RuleMatch, ATargetAsOnTheCommandLineButNeverTheProgramsOwnOrTheShell)
{
    // The two windows differ only in the last flag, the one the rules must skip.
    const RuleWindow notepad{L"Untitled - Notepad", L"Notepad", L"notepad.exe", false};
    const RuleWindow own{L"Untitled - Notepad", L"Notepad", L"notepad.exe", true};
    struct Case {
        WindowTarget rule;
        const RuleWindow& window;
        bool matches;
    };
    // A pattern must cover the whole field, case-insensitively, with * as the wildcard. "Untitled"
    // fails against "Untitled - Notepad" and "Note" fails against "Notepad". Each kind reads only
    // its own field, and even "*" never matches the flagged window.
    const Case cases[] = {
        {Target(WindowTarget::Title, L"untitled - *"), notepad, true},
        {Target(WindowTarget::Title, L"Untitled"), notepad, false},
        {Target(WindowTarget::Class, L"NOTEPAD"), notepad, true},
        {Target(WindowTarget::Class, L"Note"), notepad, false},
        {Target(WindowTarget::Process, L"note*.EXE"), notepad, true},
        {Target(WindowTarget::Process, L"Untitled - Notepad"), notepad, false},
        {Target(WindowTarget::Title, L"*"), own, false},
        {Target(WindowTarget::Class, L"Notepad"), own, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RuleMatches(c.rule, c.window), c.matches) << Narrow(c.rule.text);
    // The class rule misses and the process rule hits, so one hit is enough. The flagged window
    // still matches nothing.
    const std::vector<WindowTarget> rules{Target(WindowTarget::Class, L"Other"),
                                          Target(WindowTarget::Process, L"notepad.exe")};
    EXPECT_TRUE(AnyRuleMatches(rules, notepad));
    EXPECT_FALSE(AnyRuleMatches(rules, own));
    // An empty rule list matches no window.
    EXPECT_FALSE(AnyRuleMatches({}, notepad));
}

TEST(RuleLines, NumberTargetAndPatternTabSeparated)
{
    // The fields are the number, the lower-case kind name and the raw pattern, separated by tabs,
    // with no line ending.
    EXPECT_EQ(RuleLine(1, Target(WindowTarget::Title, L"Untitled - *")), L"1\ttitle\tUntitled - *");
    EXPECT_EQ(RuleLine(12, Target(WindowTarget::Process, L"calc.exe")), L"12\tprocess\tcalc.exe");
}

TEST(RuleSection, WhatIsWrittenReadsBackTheSame)
{
    HideRuleBook book;
    book.paused = true;
    // These cover edge spaces, a percent sign and quotes, non-ASCII characters, and text that
    // looks like an escape; each must come back unchanged.
    book.rules = {Target(WindowTarget::Title, L" Untitled - * "), Target(WindowTarget::Class, L"50% \"off\""),
                  Target(WindowTarget::Process, L"caf\u00e9\u4e2d.exe"), Target(WindowTarget::Title, L"%0041")};
    const std::wstring block = FormatHideRuleSection(book);
    // The block is NUL-separated key=value entries. Apart from the separators every character must
    // be printable ASCII, so non-ASCII text has to be written escaped.
    for (wchar_t ch : block) EXPECT_TRUE(ch == L'\0' || (ch >= 0x20 && ch <= 0x7E)) << "kept as ASCII: " << int(ch);
    EXPECT_EQ(block.substr(0, 9), std::wstring(L"Paused=1\0", 9));
    // The pattern sits in quotes, which keeps its leading and trailing spaces.
    EXPECT_NE(block.find(L"Rule1=title \" Untitled - * \""), std::wstring::npos);
    EXPECT_TRUE(ParseHideRuleSection(block) == book);
    book.paused = false;
    EXPECT_TRUE(ParseHideRuleSection(FormatHideRuleSection(book)) == book);
    // An empty book also survives the round trip.
    EXPECT_TRUE(ParseHideRuleSection(FormatHideRuleSection({})) == HideRuleBook{});
}

TEST(RuleSection, ALineThatIsNoRuleIsLeftOutAndTheRestKept)
{
    // Dropped: /pid as a target, an empty pattern, an unquoted pattern, two percent sequences the
    // parser refuses, and a key other than RuleN. Kept: Rule6 despite the spaces around its key
    // and value. "Paused=yes" does not count as paused.
    const wchar_t raw[] = L"Rule1=title \"a*\"\0"
                          L"Rule2=pid \"42\"\0"
                          L"Rule3=class \"\"\0"
                          L"Rule4=class Notepad\0"
                          L"Rule5=title \"bad %00G1\"\0"
                          L"Rule7=title \"tab%0009inside\"\0"
                          L"Other=title \"x\"\0"
                          L"  Rule6 = process \"calc.exe\"  \0"
                          L"Paused=yes\0";
    // sizeof counts the literal's closing NUL, so the block ends with two NULs like a section
    // buffer.
    const std::wstring block(raw, sizeof raw / sizeof raw[0]);
    const HideRuleBook book = ParseHideRuleSection(block);
    ASSERT_EQ(book.rules.size(), 2u);
    EXPECT_EQ(book.rules[0].text, L"a*");
    // Rules keep the file's order and ignore gaps in their numbers, so the kept Rule6 comes
    // second.
    EXPECT_EQ(book.rules[1].kind, WindowTarget::Process);
    EXPECT_EQ(book.rules[1].text, L"calc.exe");
    EXPECT_FALSE(book.paused);
}

}  // namespace
