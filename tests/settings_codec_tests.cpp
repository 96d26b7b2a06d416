// Text forms of the settings file's values and the executable's directory.
#include "app/AppPath.h"
#include "framework/ProfileCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each byte becomes two letters, its low nibble first, each nibble written as 'A' plus its value:
// 0x2C gives 'M' for C and then 'C' for 2, so {0x03, 0x2C} reads "DAMC", and an empty block gives
// an empty string.
TEST(SettingsProfileCodec, EncodesLowNibbleFirst)
{
    EXPECT_EQ(EncodeProfileBlock(Bytes{0x03, 0x2C}), L"DAMC");
    EXPECT_EQ(EncodeProfileBlock(Bytes{0x03, 0x00, 0x00, 0x00}), L"DAAAAAAA");
    EXPECT_EQ(EncodeProfileBlock(Bytes{0x00, 0xFF, 0x10, 0x01}), L"AAPPABBA");
    EXPECT_EQ(EncodeProfileBlock(Bytes{}), L"");
}

// Decoding reverses the encoding pair by pair, so "PPAA" gives 0xFF from both P nibbles and then
// 0x00.
TEST(SettingsProfileCodec, DecodesWellFormedBlocks)
{
    EXPECT_EQ(DecodeProfileBlock(L"DAMC"), Bytes({0x03, 0x2C}));
    EXPECT_EQ(DecodeProfileBlock(L"DAAAAAAA"), Bytes({0x03, 0x00, 0x00, 0x00}));
    EXPECT_EQ(DecodeProfileBlock(L"PPAA"), Bytes({0xFF, 0x00}));
    EXPECT_EQ(DecodeProfileBlock(L""), Bytes{});
}

// Any one bad character or an odd length makes the whole block nullopt rather than a shorter byte
// list, including a long run that is good up to its last letter.
TEST(SettingsProfileCodec, RejectsDamagedBlocksWhole)
{
    const wchar_t* damaged[] = {
        L"D",         // odd length
        L"DAMCA",
        L"DAMQ",      // 'Q' is past 'P'
        L"dAMC",      // lower case
        L"DA C",
        L"DA@C",      // just before 'A'
        L"DAMC\n",
        L"\x0100" L"A",
        L"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAZ",
    };
    for (const auto& text : damaged) {
        // The index into the array names the failing block, since the strings themselves may hold
        // characters a trace cannot show.
        SCOPED_TRACE(testing::Message() << "block #" << (&text - damaged));
        EXPECT_EQ(DecodeProfileBlock(text), std::nullopt);
    }
}

TEST(SettingsProfileCodec, EveryByteRoundTrips)
{
    Bytes all(256);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<std::uint8_t>(i);
    const std::wstring text = EncodeProfileBlock(all);
    // Two letters per byte, so all 256 values make 512, and decoding must give back the same bytes
    // in order.
    ASSERT_EQ(text.size(), 512u);
    EXPECT_EQ(DecodeProfileBlock(text), all);
}

struct IntCase {
    const wchar_t* text;
    std::optional<std::int32_t> expected;
};

TEST(SettingsProfileInt, ReadsLikeTheProfile)
{
    // Leading blanks and tabs are skipped and one sign is taken, then decimal digits are read
    // until the first other character. No digits, or a value outside the 32-bit range, gives
    // nullopt, however many leading zeros come first.
    const IntCase cases[] = {
        {L"0", 0},
        {L"3", 3},
        {L"-7", -7},
        {L"+7", 7},
        {L"  \t42", 42},
        {L"12abc", 12},
        {L"65 ", 65},
        {L"0x10", 0},             // decimal only: the digits end at 'x'
        {L"2147483647", INT32_MAX},
        {L"-2147483648", INT32_MIN},
        {L"000000000000000000001", 1},
        {L"2147483648", std::nullopt},
        {L"-2147483649", std::nullopt},
        {L"99999999999999999999", std::nullopt},
        {L"", std::nullopt},
        {L"abc", std::nullopt},
        {L"-", std::nullopt},
        {L"- 5", std::nullopt},
        {L"+-5", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(ParseProfileInt(c.text), c.expected);
    }
}

TEST(SettingsProfileInt, FormatsAndReadsBack)
{
    EXPECT_EQ(FormatProfileInt(3), L"3");
    EXPECT_EQ(FormatProfileInt(-12), L"-12");
    EXPECT_EQ(FormatProfileInt(INT32_MIN), L"-2147483648");
    // Formatting is plain signed decimal, so each value, both ends of the range included, must
    // parse back to itself.
    for (std::int32_t v : {0, 1, -1, 0x41, 0x0341, INT32_MAX, INT32_MIN})
        EXPECT_EQ(ParseProfileInt(FormatProfileInt(v)), v);
}

struct PathCase {
    std::wstring path;
    std::wstring dir;
};

TEST(AppPath, KeepsTheDirectoryWithItsBackslash)
{
    // The directory is kept up to and including a backslash, and a path with no backslash, or with
    // only forward slashes, gives an empty string. The last case is longer than MAX_PATH and must
    // still be cut whole.
    const PathCase cases[] = {
        {L"C:\\Tools\\Quellan.EXE", L"C:\\Tools\\"},
        {L"D:\\Quellan.EXE", L"D:\\"},
        {L"C:\\Tools\\\\", L"C:\\"},                 // trailing separators go first
        {L"C:\\Tools\\//", L"C:\\Tools\\"},          // then trailing slashes, not backslashes again
        {L"C:\\Tools/\\", L"C:\\"},
        {L"C:\\Tools\\sub/Quellan.EXE", L"C:\\Tools\\"},
        {L"\\\\server\\share\\Q.exe", L"\\\\server\\share\\"},
        {L"Quellan.EXE", L""},
        {L"", L""},
        {L"\\", L""},
        {L"C:/Tools/Quellan.EXE", L""},
        {L"C:\\" + std::wstring(400, L'a') + L"\\Quellan.EXE", L"C:\\" + std::wstring(400, L'a') + L"\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case #" << (&c - cases));
        EXPECT_EQ(AppDirFromModulePath(c.path), c.dir);
    }
}

TEST(AppPath, HelpFileLiesBesideTheExecutable)
{
    EXPECT_EQ(AppDirFromModulePath(L"C:\\Tools\\Quellan.EXE") + L"Corvane.chm", L"C:\\Tools\\Corvane.chm");
    // With no directory in the module path the help file name stands alone, which makes it
    // relative to the current directory.
    EXPECT_EQ(AppDirFromModulePath(L"Quellan.EXE") + L"Corvane.chm", L"Corvane.chm");
}

} // namespace
