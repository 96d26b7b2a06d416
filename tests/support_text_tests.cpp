// Tests of the harness itself, part 3: whole files, command-line arguments,
// settings text read from disk, and the profile-file scope at a full path.
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/CommandLine.h"
#include "tests/support/Files.h"
#include "tests/support/IniText.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/Utf8.h"

namespace {

// Exercises the harness's whole-file reading and writing, its command-line quoting, its parsing of
// settings text and its temporary profile-file scope, all against real files. TempFile appends a
// fixed name to the directory GetTempPathW returns, which ends in a backslash. Tests that use the
// same name therefore share one file, and each test deletes what it leaves behind. SplitArguments
// runs the platform's own argument split on a command line, so quoting is judged by the parser
// that receives it. The settings tests all read one text, kSettings, and its repeated and empty
// sections drive their cases.
std::wstring TempFile(const wchar_t* name)
{
    wchar_t dir[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, dir);
    return std::wstring(dir) + name;
}

// The arguments the platform's split finds in a command line, the program's
// name left out.
std::vector<std::wstring> SplitArguments(const std::wstring& line)
{
    int count = 0;
    // The leading dummy token is needed because CommandLineToArgvW parses its first token by
    // program-name rules, and given an empty line it returns the executable's path instead. Only
    // the tokens from index 1 on are parsed as arguments.
    wchar_t** argv = CommandLineToArgvW((L"program " + line).c_str(), &count);
    std::vector<std::wstring> args;
    // The `argv &&` check makes a failed split yield an empty vector, and LocalFree ignores a null
    // handle.
    for (int i = 1; argv && i < count; ++i)
        args.emplace_back(argv[i]);
    LocalFree(argv);
    return args;
}

TEST(WholeFile, BytesComeBackAsWritten)
{
    const std::wstring path = TempFile(L"quellan-whole-file.bin");
    // The explicit length 12 keeps the embedded NUL and the bytes after it. Without it the
    // constructor would stop at the NUL, so the round trip shows that neither call treats the data
    // as C text.
    const std::string bytes("\xFF\xFE[a]\r\n\0x=1\n", 12);
    ASSERT_TRUE(harness::WriteWholeFile(path, bytes));
    EXPECT_EQ(harness::ReadWholeFile(path), bytes);
    // A shorter write over the 12 bytes checks truncation: any leftover tail would show up after
    // "short".
    ASSERT_TRUE(harness::WriteWholeFile(path, "short"));
    EXPECT_EQ(harness::ReadWholeFile(path), "short") << "a write replaces the whole file";
    DeleteFileW(path.c_str());
    // A missing file reads as an empty string, so a caller cannot tell a missing file from an
    // empty one.
    EXPECT_EQ(harness::ReadWholeFile(path), "");
}

TEST(WholeFile, ReadsAFileAnotherHandleIsWriting)
{
    const std::wstring path = TempFile(L"quellan-whole-file-open.txt");
    ASSERT_TRUE(harness::WriteWholeFile(path, "status 0\n"));
    // The writer keeps write access while the read runs, so the read succeeds only if
    // ReadWholeFile's own share mode lets another handle go on writing.
    HANDLE writer = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(harness::ReadWholeFile(path), "status 0\n");
    CloseHandle(writer);
    DeleteFileW(path.c_str());
}

TEST(CommandLineArgument, TheSplitGivesEveryArgumentBack)
{
    // Each string tests one splitting rule: spaces, an empty argument, a tab, embedded quotes,
    // trailing backslashes with and without a space, a run of backslashes before a quote, inner
    // backslashes, non-ASCII UTF-8 bytes, and shell characters that must pass through untouched.
    const std::vector<std::string> args = {
        "plain", "two words", "", "tab\there", "say \"hi\"", "C:\\dir\\", "C:\\with space\\", "\\\\\"",
        "a\\\\b", "caf\xC3\xA9", "(x) >/dev/null; echo $? >\"$0.tmp\"",
    };
    std::wstring line;
    std::vector<std::wstring> expected;
    for (const std::string& arg : args) {
        // Arguments are joined by single spaces, as a caller would build the line, so each quoted
        // form must be self-delimiting.
        line += (line.empty() ? L"" : L" ") + harness::CommandLineArgument(arg);
        expected.push_back(harness::FromUtf8(arg));
    }
    // On a mismatch the whole built line is printed, so the faulty quoting can be seen.
    EXPECT_EQ(SplitArguments(line), expected) << harness::ToUtf8(line);
}

TEST(CommandLineArgument, PlainArgumentsStandAsTheyAre)
{
    EXPECT_EQ(harness::CommandLineArgument("/tmp/host-1"), L"/tmp/host-1");
    // Unquoted, trailing backslashes stay single, because they escape nothing unless a quote
    // follows.
    EXPECT_EQ(harness::CommandLineArgument("C:\\dir\\"), L"C:\\dir\\");
    // An empty argument must become a pair of quotes, or the split would drop it.
    EXPECT_EQ(harness::CommandLineArgument(""), L"\"\"");
}

// The text mixes CRLF and bare LF endings and has a padded key, a blank line and an empty section.
// HotKey appears in two blocks, and the last line has no newline.
constexpr char kSettings[] =
    "[HotKey]\r\n"
    "vk=65\r\n"
    "  sk = 3  \r\n"
    "[HiddenWindows]\r\n"
    "Window1=a\r\n"
    "\r\n"
    "[Empty]\r\n"
    "[HotKey]\r\n"
    "later=7\r\n"
    "vk=99\n"
    "last=no newline";

TEST(IniText, ValuesOfASection)
{
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    // The cases show that the first of the duplicate vk keys wins ("65", not "99"). The section's
    // later block is searched too, and a key of another section is not found.
    const Case cases[] = {
        {"HotKey", "vk", "65"},         // the first of two
        {"HotKey", "sk", "3"},          // blanks trimmed
        {"HotKey", "later", "7"},       // from the section's second block
        {"HotKey", "last", "no newline"},
        {"HotKey", "Window1", std::nullopt},
        {"HiddenWindows", "Window1", "a"},
        {"Empty", "vk", std::nullopt},
        {"Missing", "vk", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(harness::IniValue(kSettings, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(IniText, LinesOfASection)
{
    // A blank line inside a section is kept as "". Lines are trimmed, so "  sk = 3  " becomes "sk
    // = 3", and both HotKey blocks are joined in file order without their header lines.
    EXPECT_EQ(harness::IniSectionLines(kSettings, "HiddenWindows"), (std::vector<std::string>{"Window1=a", ""}));
    EXPECT_EQ(harness::IniSectionLines(kSettings, "HotKey"),
              (std::vector<std::string>{"vk=65", "sk = 3", "later=7", "vk=99", "last=no newline"}));
    // An empty section and empty text both give an empty vector.
    EXPECT_TRUE(harness::IniSectionLines(kSettings, "Empty").empty());
    EXPECT_TRUE(harness::IniSectionLines("", "HotKey").empty());
}

TEST(TempIniScope, AFileAtAFullPathComesBackByteForByte)
{
    const std::wstring path = TempFile(L"QuellanHarnessLent.INI");
    const std::string original = "[HotKey]\r\nKey=66\r\n";
    ASSERT_TRUE(harness::WriteWholeFile(path, original));
    {
        // By default the scope lends the path out empty, although a file was just written there.
        harness::TempIniScope scope(path);
        EXPECT_EQ(scope.Path(), path);
        EXPECT_FALSE(scope.Exists()) << "lent empty";
        WritePrivateProfileStringW(L"HotKey", L"Key", L"67", path.c_str());
        EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 0, path.c_str()), 67u);
    }
    // After the scope closes, the original bytes are back exactly, and the profile API reads 66
    // again rather than the 67 written inside.
    EXPECT_EQ(harness::ReadWholeFile(path), original);
    EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 0, path.c_str()), 66u);
    DeleteFileW(path.c_str());
    {
        // AsItWas starts from the file as it was, which here means missing, since it was deleted
        // just above.
        harness::TempIniScope scope(path, harness::TempIniScope::Start::AsItWas);
        scope.Write("[HotKey]\r\nKey=68\r\n");
        EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 0, path.c_str()), 68u);
    }
    // A path with no file before the scope has no file after it either.
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << "a file that was missing goes again";
}

}  // namespace
