// The chord's record in the settings file, without a file: the form of its
// lines, reading back only that form, and the file's name (the rule the
// library shares with the program).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellix/ChordJournal.h"
#include "store/SettingsName.h"

using namespace pellix;

namespace {

using namespace std::string_literals;

// Sign-extends a 32-bit value through int32 and intptr. For example, 0xFFFF1234 becomes a negative
// pointer-sized value, while 0x0001002E stays positive.
WindowId Handle(std::uint32_t value)
{
    return static_cast<WindowId>(static_cast<std::intptr_t>(static_cast<std::int32_t>(value)));
}

const HiddenWindow kNotepad{Handle(0x0001002E), 1234, 0x01DD8A48DFC70F60, L"Notepad"};

struct RecordCase {
    HiddenWindow window;
    const wchar_t* text;
};

class WindowRecordForm : public testing::TestWithParam<RecordCase> {};

// Each case must format to exactly its text and parse back equal, so the form is pinned in both
// directions.
TEST_P(WindowRecordForm, FormatsAndReadsBack)
{
    EXPECT_EQ(GetParam().text, FormatWindowRecord(GetParam().window));
    const auto parsed = ParseWindowRecord(GetParam().text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_TRUE(*parsed == GetParam().window);
}

// The cases trace the form: the handle as 8 upper-case hex digits, the process id in decimal, the
// third field as 16 upper-case hex digits, then the class name. In the name, a blank, comma, '=',
// '%' and non-ASCII characters become '%' plus four hex digits of the UTF-16 unit, e.g. ' ' gives
// %0020 and é gives %00E9; the last case lists punctuation that stays plain.
INSTANTIATE_TEST_SUITE_P(
    Records, WindowRecordForm,
    testing::Values(RecordCase{kNotepad, L"0001002E,1234,01DD8A48DFC70F60,Notepad"},
                    // Handles are sign-extended 32-bit values.
                    RecordCase{{Handle(0xFFFF1234), 7, 0, L"Shell_TrayWnd"}, L"FFFF1234,7,0000000000000000,Shell_TrayWnd"},
                    RecordCase{{Handle(0x10), 4294967295u, 1, L"a b,c=\u00e9%"},
                               L"00000010,4294967295,0000000000000001,a%0020b%002Cc%003D%00E9%0025"},
                    RecordCase{{Handle(0x20), 9, 2, L"-_.#$&()*+/:<>?@^`{|}~!"},
                               L"00000020,9,0000000000000002,-_.#$&()*+/:<>?@^`{|}~!"}));

class DamagedRecord : public testing::TestWithParam<const wchar_t*> {};

TEST_P(DamagedRecord, IsNotRead)
{
    EXPECT_FALSE(ParseWindowRecord(GetParam()).has_value()) << GetParam();
}

// The parser must refuse each text: an empty name, a missing field, lower-case hex, a short handle
// or third field, a zero handle, a process id of 0, with a leading zero, above 32 bits or with a
// blank, and an unescaped blank. It also refuses an escaped plain character, bad or short escape
// digits, and an extra comma.
INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedRecord,
    testing::Values(L"", L"0001002E,1234,01DD8A48DFC70F60,", L"0001002E,1234,01DD8A48DFC70F60",
                    L"0001002e,1234,01DD8A48DFC70F60,Notepad",   // lower-case hex
                    L"1002E,1234,01DD8A48DFC70F60,Notepad",      // short handle
                    L"00000000,1234,01DD8A48DFC70F60,Notepad",   // no window
                    L"0001002E,01234,01DD8A48DFC70F60,Notepad",  // leading zero
                    L"0001002E,0,01DD8A48DFC70F60,Notepad", L"0001002E,4294967296,01DD8A48DFC70F60,Notepad",
                    L"0001002E,12 34,01DD8A48DFC70F60,Notepad", L"0001002E,1234,1DD8A48DFC70F60,Notepad",
                    L"0001002E,1234,01DD8A48DFC70F60,Note pad",  // a blank must be escaped
                    L"0001002E,1234,01DD8A48DFC70F60,%0041",     // a plain character escaped
                    L"0001002E,1234,01DD8A48DFC70F60,%00G1", L"0001002E,1234,01DD8A48DFC70F60,%002",
                    L"0001002E,1234,01DD8A48DFC70F60,a,b"));

// 256 characters is the limit: 256 'x' round-trip, while 257 are still formatted but refused on
// reading.
TEST(WindowRecordForm, ClassNamesUpTo256Characters)
{
    HiddenWindow longest = kNotepad;
    longest.className.assign(256, L'x');
    EXPECT_TRUE(ParseWindowRecord(FormatWindowRecord(longest)).has_value());
    longest.className.push_back(L'x');
    EXPECT_FALSE(ParseWindowRecord(FormatWindowRecord(longest)).has_value());
}

// The section is one block in which each Key=value line ends in a null and the block ends in a
// second null. Run comes first, then Window1, Window2 and so on in list order.
TEST(ChordSection, WrittenWholeWithItsRunFirst)
{
    const ChordJournal journal{{77, 0xABC}, {kNotepad, {Handle(0x30), 8, 3, L"Progman"}}};
    EXPECT_EQ(L"Run=77,0000000000000ABC\0"
              L"Window1=0001002E,1234,01DD8A48DFC70F60,Notepad\0"
              L"Window2=00000030,8,0000000000000003,Progman\0\0"s,
              FormatChordSection(journal));
}

TEST(ChordSection, ReadsBackWhatWasWritten)
{
    // Handle 0xFFFFFF30 checks that a sign-extended handle survives the round trip.
    const ChordJournal journal{{77, 0xABC}, {kNotepad, {Handle(0xFFFFFF30), 8, 3, L"Progman"}}};
    const auto parsed = ParseChordSection(FormatChordSection(journal));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(journal.run, parsed->run);
    EXPECT_EQ(journal.windows, parsed->windows);
}

// Reading also accepts CRLF-separated lines in any order, trims blanks around keys and values, and
// skips lines without '=' or with a broken record. When a handle repeats, as in Window3's
// 0001002E, it keeps the first record.
TEST(ChordSection, SkipsDamagedLinesAndRepeatedHandles)
{
    const auto parsed = ParseChordSection(L"Window1=0001002E,1234,01DD8A48DFC70F60,Notepad\r\n"
                                          L"Window2=broken\r\n"
                                          L"  Run = 77,0000000000000ABC \r\n"
                                          L"no equals sign\r\n"
                                          L"Window3=0001002E,99,0000000000000001,Other\r\n"
                                          L"Window4= 00000030,8,0000000000000003,Progman\r\n");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((RunId{77, 0xABC}), parsed->run);
    EXPECT_EQ((std::vector<HiddenWindow>{kNotepad, {Handle(0x30), 8, 3, L"Progman"}}), parsed->windows);
}

class RunlessSection : public testing::TestWithParam<const wchar_t*> {};

TEST_P(RunlessSection, IsNotRead)
{
    EXPECT_FALSE(ParseChordSection(GetParam()).has_value()) << GetParam();
}

// Without a well-formed Run line the whole section is refused: Run missing, lacking its second
// field, with a leading zero, or with a short hex field.
INSTANTIATE_TEST_SUITE_P(Blocks, RunlessSection,
                         testing::Values(L"", L"Window1=0001002E,1234,01DD8A48DFC70F60,Notepad",
                                         L"Run=77\nWindow1=0001002E,1234,01DD8A48DFC70F60,Notepad",
                                         L"Run=077,0000000000000ABC", L"Run=77,ABC"));

struct NameCase {
    const wchar_t* exePath;
    const wchar_t* fileName;
};

class SettingsFile : public testing::TestWithParam<NameCase> {};

// Strips the directory at either slash kind and drops only the last extension, if any, before
// adding ".INI". For example, run.me.exe gives run.me.INI, the dot in my.tools is ignored, and
// plain gives plain.INI.
TEST_P(SettingsFile, IsNamedAfterTheExecutable)
{
    EXPECT_EQ(GetParam().fileName, store::SettingsFileName(GetParam().exePath));
}

INSTANTIATE_TEST_SUITE_P(Paths, SettingsFile,
                         testing::Values(NameCase{L"C:\\Tools\\Quellan.exe", L"Quellan.INI"},
                                         NameCase{L"Quellan.EXE", L"Quellan.INI"},
                                         NameCase{L"C:/bin/pellix_tests.exe", L"pellix_tests.INI"},
                                         NameCase{L"C:\\my.tools\\run.me.exe", L"run.me.INI"},
                                         NameCase{L"C:\\my.tools\\plain", L"plain.INI"}));

}  // namespace
