// The records of hidden windows in the settings file, how a hot key is named
// to the user, and which keys may be hot keys.
#include "catalogue/HiddenWindowRecord.h"
#include "catalogue/HotKeyName.h"
#include "catalogue/HotKeyRules.h"
#include "tests/support/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using Records = std::vector<HiddenWindowRecord>;

const HiddenWindowRecord kNotepad{0x0001002E, 1234, 0x01DD8A48DFC70F60, L"Notepad"};

struct RecordText {
    const char* what;
    HiddenWindowRecord record;
    const wchar_t* text;
};

// Each case is checked in both directions: formatting the record must give exactly the text, and
// parsing the text must give back an equal record.
TEST(HiddenWindowRecords, AreWrittenAsHandlePidStartAndEscapedClass)
{
    // The written form is the handle as eight upper-case hex digits, the process id in plain
    // decimal, and the start as sixteen hex digits. The class name follows, with every comma,
    // blank, equals sign, quote, semicolon, bracket, per cent sign and character outside ASCII
    // written as % plus the four hex digits of its UTF-16 unit. For example, 'é' becomes %00E9,
    // and the emoji becomes its two surrogate halves %D83D%DE00.
    const RecordText cases[] = {
        {"plain class", kNotepad, L"0001002E,1234,01DD8A48DFC70F60,Notepad"},
        {"largest values", {0xFFFFFFFF, 4294967295u, ~0ull, L"#32770"}, L"FFFFFFFF,4294967295,FFFFFFFFFFFFFFFF,#32770"},
        {"unknown start", {0x10, 8, 0, L"x"}, L"00000010,8,0000000000000000,x"},
        {"comma, blank and equals escaped", {0xA2004C, 77, 1, L"Afx:4,8 =x"},
         L"00A2004C,77,0000000000000001,Afx:4%002C8%0020%003Dx"},
        {"quotes, semicolon, brackets, per cent", {1, 1, 1, L"\"a';[b]%"},
         L"00000001,1,0000000000000001,%0022a%0027%003B%005Bb%005D%0025"},
        {"outside ASCII and a surrogate pair", {1, 1, 1, L"Caf\u00E9\U0001F600"},
         L"00000001,1,0000000000000001,Caf%00E9%D83D%DE00"},
    };
    for (const RecordText& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatHiddenWindowRecord(c.record), c.text);
        EXPECT_EQ(ParseHiddenWindowRecord(c.text), c.record);
    }
}

// Parsing is strict: a text is read only if formatting its record would give exactly that text. So
// %0041 is refused because 'A' is written plain, and lower-case hex is refused because only upper
// case is written. This keeps one text per record.
TEST(HiddenWindowRecords, OnlyTheWrittenFormIsRead)
{
    const wchar_t* refused[] = {
        L"",
        L"0001002E,1234,01DD8A48DFC70F60",           // no class
        L"0001002E,1234,01DD8A48DFC70F60,",          // empty class
        L"1002E,1234,01DD8A48DFC70F60,Notepad",      // short handle
        L"0001002e,1234,01DD8A48DFC70F60,Notepad",   // lower-case hex
        L"00000000,1234,01DD8A48DFC70F60,Notepad",   // null handle
        L"0001002E,0,01DD8A48DFC70F60,Notepad",      // process 0
        L"0001002E,01234,01DD8A48DFC70F60,Notepad",  // leading zero
        L"0001002E,4294967296,01DD8A48DFC70F60,Notepad",
        L"0001002E,-1,01DD8A48DFC70F60,Notepad",
        L"0001002E,1234,1DD8A48DFC70F60,Notepad",    // short start
        L"0001002E,1234,01DD8A48DFC70F60,Note pad",  // unescaped blank
        L"0001002E,1234,01DD8A48DFC70F60,a,b",       // unescaped comma
        L"0001002E,1234,01DD8A48DFC70F60,%0041",     // a plain letter escaped
        L"0001002E,1234,01DD8A48DFC70F60,%00e9",     // lower-case escape
        L"0001002E,1234,01DD8A48DFC70F60,%00E",      // cut escape
        L"0001002E,1234,01DD8A48DFC70F60,\u00E9",    // raw character outside ASCII
        L" 0001002E,1234,01DD8A48DFC70F60,Notepad",
    };
    for (const wchar_t* text : refused) {
        SCOPED_TRACE(testing::Message() << "text #" << (&text - refused));
        EXPECT_EQ(ParseHiddenWindowRecord(text), std::nullopt);
    }
    // kLongestClassName is a boundary: a class of exactly that many characters is read, and one
    // more character makes the whole record unreadable.
    const std::wstring longest(kLongestClassName, L'c');
    EXPECT_TRUE(ParseHiddenWindowRecord(L"00000001,1,0000000000000001," + longest));
    EXPECT_FALSE(ParseHiddenWindowRecord(L"00000001,1,0000000000000001," + longest + L"c"));
}

TEST(HiddenWindowRecords, SectionIsNumberedLinesEndedByNuls)
{
    const HiddenWindowRecord dialog{0x20040, 88, 5, L"#32770"};
    // A section is one line per record, named Window1, Window2 and so on in list order. Each line
    // is ended by a NUL, and one more NUL ends the block, so an empty list is a single NUL.
    EXPECT_EQ(FormatHiddenWindowSection({kNotepad, dialog}),
              L"Window1=0001002E,1234,01DD8A48DFC70F60,Notepad\0"
              L"Window2=00020040,88,0000000000000005,#32770\0\0"s);
    EXPECT_EQ(FormatHiddenWindowSection({}), std::wstring(1, L'\0'));
    EXPECT_EQ(ParseHiddenWindowSection(FormatHiddenWindowSection({kNotepad, dialog})), (Records{kNotepad, dialog}));
}

struct SectionCase {
    const char* what;
    std::wstring block;
    Records expected;
};

// The section reader is loose where the record reader is strict, so a hand-edited file loses only
// its bad lines.
TEST(HiddenWindowRecords, SectionEditedByHandKeepsItsGoodRecordsInOrder)
{
    const HiddenWindowRecord second{0x20040, 88, 5, L"#32770"};
    const std::wstring notepad = L"0001002E,1234,01DD8A48DFC70F60,Notepad";
    const std::wstring dialog = L"00020040,88,0000000000000005,#32770";
    // Line ends may be CR LF, LF or NUL, and the names before '=' are ignored. Blanks around a
    // value are trimmed. Lines without '=', or whose value fails the record parser, are skipped.
    // When a handle repeats, only its first record is kept. In "a=b=...", the value starts after
    // the first '=', so the record parser refuses it. An embedded NUL splits the line into two
    // halves, and neither half parses.
    const SectionCase cases[] = {
        {"empty", L"", {}},
        {"line breaks instead of NULs", L"a=" + notepad + L"\r\nb=" + dialog + L"\r\n", {kNotepad, second}},
        {"blanks around the value", L"Window1 =  " + notepad + L"\t\n", {kNotepad}},
        {"garbage lines between", L"junk\n=\n[HiddenWindows]\nx=1,2,3,4\n" + std::wstring(L"k=") + dialog + L"\n",
         {second}},
        {"a repeated handle keeps the first", L"a=" + notepad + L"\nb=0001002E,99,0000000000000000,Other\n", {kNotepad}},
        {"no '=' at all", notepad, {}},
        {"value with '=' inside", L"a=b=" + notepad, {}},
        {"NUL inside", L"a=0001\0" L"002E,1234,01DD8A48DFC70F60,Notepad"s, {}},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseHiddenWindowSection(c.block), c.expected);
    }
}

TEST(HiddenWindowRecords, ReadingStopsAtTheMostRecordsAFileMayList)
{
    Records many;
    // Handles run from 1 upward, so the handle of the last record read shows which records were
    // kept. A last handle equal to the limit means the first kMostHiddenWindowRecords were kept in
    // order and the five extra ones were dropped.
    for (std::uint32_t i = 1; i <= kMostHiddenWindowRecords + 5; ++i)
        many.push_back({i, 7, 9, L"c"});
    const Records read = ParseHiddenWindowSection(FormatHiddenWindowSection(many));
    ASSERT_EQ(read.size(), kMostHiddenWindowRecords);
    EXPECT_EQ(read.back().handle, kMostHiddenWindowRecords);
}

struct KeyNameCase {
    unsigned virtualKey, flags;
    const wchar_t* expected;
};

TEST(HotKeyNames, ModifiersInTheFieldsOrderThenTheKey)
{
    // The flag bits are the HOTKEYF values: 0x01 Shift, 0x02 Ctrl, 0x04 Alt and 0x08 extended.
    // Names list Ctrl, then Shift, then Alt, then the key. For example, 0x0A is Ctrl plus the
    // extended bit, so it is named "Ctrl+Delete". Key 0 is "None" whatever the flags.
    const KeyNameCase cases[] = {
        {'A', 0x03, L"Ctrl+Shift+A"},
        {'Q', 0x06, L"Ctrl+Alt+Q"},
        {'7', 0x01, L"Shift+7"},
        {0x70, 0x04, L"Alt+F1"},
        {0x87, 0x02, L"Ctrl+F24"},
        {0x20, 0x07, L"Ctrl+Shift+Alt+Space"},
        {0x2E, 0x0A, L"Ctrl+Delete"},  // the extended-key flag is not named
        {0x60, 0x00, L"Num 0"},
        {0x6B, 0x02, L"Ctrl+Num +"},
        {0x25, 0x04, L"Alt+Left"},
        {0x00, 0x00, L"None"},
        {0x00, 0x03, L"None"},
    };
    for (const KeyNameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "vk " << c.virtualKey << " flags " << c.flags);
        EXPECT_EQ(HotKeyName(c.flags, StandardKeyName(c.virtualKey)), c.expected);
    }
    // StandardKeyName gives an empty name for keys whose meaning depends on the keyboard layout.
    // HotKeyName takes whatever key name the caller passes, such as 'ö'.
    EXPECT_EQ(StandardKeyName(0xBA), L"") << "keys named by the layout are left to the system";
    EXPECT_EQ(HotKeyName(0x02, L"\u00F6"), L"Ctrl+\u00F6");
}

// Every name the program writes reads back as the same key.
TEST(HotKeyNames, EveryWrittenNameReadsBackAsItsKey)
{
    int named = 0;
    // The loop covers every key with a standard name, each with all eight combinations of Shift,
    // Ctrl and Alt. The extended bit is left out because it is not named and so cannot read back.
    for (unsigned key = 1; key < 0xFF; ++key) {
        if (StandardKeyName(key).empty()) continue;
        ++named;
        for (unsigned flags = 0; flags < 8; ++flags) {
            const std::wstring name = HotKeyName(flags, StandardKeyName(key));
            EXPECT_EQ(ParseHotKeyName(name), (NamedHotKey{key, flags})) << harness::ToUtf8(name);
        }
    }
    // The count guards against a StandardKeyName that returns empty for everything, which would
    // let the loop pass without checking anything.
    EXPECT_GT(named, 60);
}

struct ParseCase {
    const wchar_t* text;
    std::optional<NamedHotKey> key;
};

TEST(HotKeyNames, WhatAPersonTypesIsReadLooselyAndAnythingElseIsRefused)
{
    // Reading accepts any case, blanks around parts, "Control" for Ctrl and modifiers in any
    // order. In "Num +", the last '+' belongs to the key name. It refuses repeated modifiers, Win,
    // unknown or missing key names, and layout-named keys like 'ö'. "None" in any case reads as
    // the empty key.
    const ParseCase cases[] = {
        {L"ctrl+shift+h", NamedHotKey{'H', 0x03}},
        {L" Control + Alt + f12 ", NamedHotKey{0x7B, 0x06}},
        {L"Shift+Ctrl+J", NamedHotKey{'J', 0x03}},
        {L"Ctrl+Num +", NamedHotKey{0x6B, 0x02}},
        {L"page down", NamedHotKey{0x22, 0}},
        {L"NONE", NamedHotKey{}},
        {L"", std::nullopt},
        {L"Ctrl+", std::nullopt},
        {L"Ctrl+Ctrl+A", std::nullopt},
        {L"Win+A", std::nullopt},
        {L"Ctrl+AB", std::nullopt},
        {L"Ctrl+\u00F6", std::nullopt},
        {L"+A", std::nullopt},
    };
    for (const ParseCase& c : cases) EXPECT_EQ(ParseHotKeyName(c.text), c.key) << harness::ToUtf8(c.text);
}

struct TypingCase {
    const char* what;
    unsigned virtualKey, flags;
    bool takesTyping;
};

TEST(HotKeyRules, AKeyWithoutCtrlOrAltTakesTypingUnlessItIsAFunctionKey)
{
    // A key takes typing when neither Ctrl nor Alt is set, because Shift and the extended bit do
    // not count. F1 to F24 (0x70 to 0x87) are the exception. The boundary cases 0x6F and 0x88 show
    // the range is exactly that. Key 0 never takes typing, whatever flags come with it.
    const TypingCase cases[] = {
        {"a letter", 'A', 0, true},
        {"a digit", '7', 0, true},
        {"Shift with a letter", 'A', HOTKEYF_SHIFT, true},
        {"Shift with an extended key", 0x2E, HOTKEYF_SHIFT | HOTKEYF_EXT, true},
        {"Space", 0x20, 0, true},
        {"Escape", 0x1B, 0, true},
        {"a keypad digit", 0x60, 0, true},
        {"Ctrl with a letter", 'A', HOTKEYF_CONTROL, false},
        {"Alt with a letter", 'B', HOTKEYF_ALT, false},
        {"Ctrl+Shift", 'A', HOTKEYF_CONTROL | HOTKEYF_SHIFT, false},
        {"Alt with an extended key", 'C', HOTKEYF_ALT | HOTKEYF_EXT, false},
        {"every flag", 'F', HOTKEYF_ALT | HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_EXT, false},
        {"F1 alone", 0x70, 0, false},
        {"F24 alone", 0x87, 0, false},
        {"Shift+F5", 0x74, HOTKEYF_SHIFT, false},
        {"just below F1 (keypad /)", 0x6F, 0, true},
        {"just above F24", 0x88, 0, true},
        {"no key", 0, 0, false},
        {"modifiers without a key", 0, HOTKEYF_SHIFT, false},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TakesKeyFromTyping(c.virtualKey, c.flags), c.takesTyping);
    }
}

}  // namespace
