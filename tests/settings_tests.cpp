// The application's profile functions on the real private profile file: the
// test executable's base name + ".INI" in the prefix's Windows directory.
// Each test starts without the file and puts back whatever was there.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/WinApp.h"
#include "tests/support/Paths.h"
#include "tests/support/TempIniScope.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class SettingsProfile : public testing::Test {
protected:
    void SetUp() override
    {
        path = harness::WindowsDirFile(app.m_strProfileName.Str());
        backup = path + L".saved-by-test";
        // MoveFileExW fails when there is no file, which leaves hadFile false so TearDown only
        // deletes; MOVEFILE_REPLACE_EXISTING lets the move overwrite a backup left from an earlier
        // run.
        hadFile = MoveFileExW(path.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
        // Drops the cached copy of the file just moved away, so the test starts from an absent
        // file.
        Flush();
    }

    void TearDown() override
    {
        // Flushes before deleting, so nothing cached for this profile is written back after the
        // delete.
        Flush();
        DeleteFileW(path.c_str());
        // Restores only a file that SetUp moved aside; otherwise the test's file is just gone.
        if (hadFile) MoveFileExW(backup.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
        Flush();
    }

    // The system keeps a profile file cached; a file changed behind its back
    // must be read afresh.
    void Flush() { WritePrivateProfileStringW(nullptr, nullptr, nullptr, app.m_strProfileName); }

    void WriteRaw(const std::string& content)
    {
        // CREATE_ALWAYS truncates any existing file, so each call replaces the whole content.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        // ASSERT_NE here returns from WriteRaw only; the calling test keeps running with the file
        // unwritten.
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
        // Makes the following profile reads see the bytes just written rather than a cached copy.
        Flush();
    }

    bool FileExists() const { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // The file's lines, line ends removed.
    std::vector<std::string> Lines()
    {
        // Flushes first, so writes made through app are on disk before the raw read.
        Flush();
        std::vector<std::string> lines;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // A missing file reads as no lines.
        if (file == INVALID_HANDLE_VALUE) return lines;
        std::string content(GetFileSize(file, nullptr), '\0');
        DWORD read = 0;
        ReadFile(file, content.data(), static_cast<DWORD>(content.size()), &read, nullptr);
        CloseHandle(file);
        std::string line;
        for (char ch : content) {
            // Carriage returns are dropped, so "[A]\r\nk=1\r\n" and "[A]\nk=1\n" both give {"[A]",
            // "k=1"}.
            if (ch == '\r') continue;
            if (ch == '\n') {
                lines.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        // Text after the last line end is kept; a final line end adds no empty line.
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

    // GetProfileBinary's answer as one value; a failed read must leave no block.
    struct Block {
        BOOL ok;
        Bytes bytes;
        bool leftNoBlock;
    };
    Block ReadBlock(const wchar_t* section, const wchar_t* entry)
    {
        std::optional<std::vector<BYTE>> read = app.GetProfileBinary(section, entry);
        Block block{read.has_value(), {}, false};
        // Bytes are copied only on success, so a failed read leaves bytes empty.
        if (read) block.bytes.assign(read->begin(), read->end());
        block.leftNoBlock = !read.has_value();
        return block;
    }

    // A fresh CWinApp per test; its m_strProfileName decides path in SetUp.
    CWinApp app;
    std::wstring path;
    std::wstring backup;
    bool hadFile = false;
};

TEST_F(SettingsProfile, FileIsTheExecutablesNameInTheWindowsDirectory)
{
    EXPECT_EQ(app.m_strProfileName, CString(L"settings_tests.INI"));
    // A write is needed for the file to appear; reads alone create none.
    app.WriteProfileInt(L"HotKey", L"vk", 65);
    EXPECT_TRUE(FileExists()) << "expected at " << std::string(path.begin(), path.end());
}

TEST_F(SettingsProfile, FirstWriteCreatesTheFileWithItsSection)
{
    ASSERT_FALSE(FileExists());
    app.WriteProfileInt(L"HotKeyWindow", L"sk", 3);
    ASSERT_TRUE(FileExists());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[HotKeyWindow]", "sk=3"}));

    app.WriteProfileInt(L"HotKeyWindow", L"vk", 65);
    app.WriteProfileInt(L"HotKeyWindow", L"sk", 6);
    // Rewriting sk replaces its line in place, and the new key vk is added after it.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[HotKeyWindow]", "sk=6", "vk=65"}));
    // GetProfileInt returns an unsigned value, hence the u suffixes.
    EXPECT_EQ(app.GetProfileInt(L"HotKeyWindow", L"sk", 0), 6u);
    EXPECT_EQ(app.GetProfileInt(L"HotKeyWindow", L"vk", 0), 65u);
}

// A start holds the file's path for its many reads. The hold keeps the path
// only: a hand edit is read at once; another writer's move to the
// application-data folder is seen after this object's next write.
TEST_F(SettingsProfile, AHeldPathReadsTheFileAsItIsAndIsFoundAgainAfterAWrite)
{
    harness::TempIniScope appData(app.GetAppDataProfilePath(true).Str());
    WriteRaw("[Keys]\r\nvk=1\r\n");
    // The hold lasts to the end of the test, so every read below goes through it.
    const CWinApp::ProfilePathHold hold(&app);
    EXPECT_EQ(app.GetProfileInt(L"Keys", L"vk", 0), 1u);
    WriteRaw("[Keys]\r\nvk=2\r\n");
    EXPECT_EQ(app.GetProfileInt(L"Keys", L"vk", 0), 2u) << "edited by hand meanwhile";
    appData.Write("[Keys]\r\nvk=3\r\n");
    EXPECT_EQ(app.GetProfileInt(L"Keys", L"vk", 0), 2u) << "the path found at the first read";
    ASSERT_TRUE(app.WriteProfileInt(L"Other", L"x", 1));
    EXPECT_EQ(app.GetProfileInt(L"Keys", L"vk", 0), 3u) << "the write moved on to the application-data file";
}

TEST_F(SettingsProfile, IntegersRoundTrip)
{
    // 77 is passed as default below and differs from every value, so a failed read cannot pass;
    // 0x0341 is 833.
    for (int value : {0, 3, -5, 0x0341, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(value);
        app.WriteProfileInt(L"HotKey", L"vk", value);
        // The unsigned result is cast back, so INT_MIN read as 0x80000000 compares equal.
        EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"HotKey", L"vk", 77)), value);
    }
    app.WriteProfileInt(L"HotKey", L"vk", -5);
    // Negatives are stored as signed decimal text, not as their unsigned form.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[HotKey]", "vk=-5"}));
}

TEST_F(SettingsProfile, MissingFileSectionOrKeyReadsAsDefault)
{
    EXPECT_EQ(app.GetProfileInt(L"HotKey", L"vk", 0), 0u);
    EXPECT_EQ(app.GetProfileInt(L"HotKey", L"vk", 77), 77u);
    EXPECT_FALSE(ReadBlock(L"ListCtrls", L"1151").ok);
    EXPECT_TRUE(ReadBlock(L"ListCtrls", L"1151").leftNoBlock);
    EXPECT_FALSE(FileExists()) << "reading creates nothing";

    // 1152 exists so the 1151 read below meets a present section with a missing key.
    WriteRaw("[HotKey]\r\nvk=65\r\n[ListCtrls]\r\n1152=DAMC\r\n");
    EXPECT_EQ(app.GetProfileInt(L"HotKeyWindow", L"vk", 77), 77u) << "missing section";
    EXPECT_EQ(app.GetProfileInt(L"HotKey", L"sk", 77), 77u) << "missing key";
    EXPECT_EQ(app.GetProfileInt(L"HotKey", L"vk", 77), 65u);
    EXPECT_FALSE(ReadBlock(L"HotKeyWindow", L"1151").ok) << "missing section";
    EXPECT_FALSE(ReadBlock(L"ListCtrls", L"1151").ok) << "missing key";
}

TEST_F(SettingsProfile, BlocksReadTwoLettersPerByte)
{
    // Each byte is two letters A to P, low nibble first: "DA" is D=3, A=0, giving 0x03; "MC" is
    // M=12, C=2, giving 0x2C.
    const struct {
        const char* text;
        Bytes bytes;
    } cases[] = {
        {"DAMC", {0x03, 0x2C}},
        {"DAAAAAAA", {0x03, 0x00, 0x00, 0x00}},
        {"DAAAAAAAMCBAAAAAIMAAAAAAAAAAAAAA",
         {0x03, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {"AAPP", {0x00, 0xFF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case rewrites the whole file, so no earlier case leaks into the next.
        WriteRaw(std::string("[ListCtrls]\r\n1151=") + c.text + "\r\n");
        const Block block = ReadBlock(L"ListCtrls", L"1151");
        EXPECT_TRUE(block.ok);
        EXPECT_EQ(block.bytes, c.bytes);
    }
}

TEST_F(SettingsProfile, DamagedBlockIsRefusedWhole)
{
    // Cases cover an empty value, odd lengths, letters outside A to P, lower case, a space and a
    // trailing digit.
    for (const char* text : {"", "D", "DAM", "DAMQ", "dAMC", "DA MC", "DAMC1", "ZZZZ"}) {
        SCOPED_TRACE(testing::Message() << "'" << text << "'");
        WriteRaw(std::string("[ListCtrls]\r\n1151=") + text + "\r\n");
        const Block block = ReadBlock(L"ListCtrls", L"1151");
        EXPECT_FALSE(block.ok);
        EXPECT_TRUE(block.leftNoBlock);
    }
}

TEST_F(SettingsProfile, DamagedIntegerReadsAsDefault)
{
    // Values beyond the int range give the default instead of wrapping; leading digits before junk
    // still count, "12abc" giving 12, and a plus sign is accepted.
    const struct {
        const char* text;
        int expected;  // 77 is the default passed
    } cases[] = {
        {"abc", 77},         {"", 77},          {"-", 77},          {"4294967296", 77},
        {"2147483648", 77},  {"-2147483649", 77}, {"99999999999999999999", 77},
        {"12abc", 12},       {"-2147483648", INT_MIN}, {"2147483647", INT_MAX}, {"+8", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
        WriteRaw(std::string("[HotKey]\r\nvk=") + c.text + "\r\n");
        // Cast back to int so INT_MIN and the negative cases compare as signed.
        EXPECT_EQ(static_cast<int>(app.GetProfileInt(L"HotKey", L"vk", 77)), c.expected);
    }
}

TEST_F(SettingsProfile, BinaryBlocksRoundTrip)
{
    // Holds the byte extremes 0x00, 0xFF and the sign boundary 0x7F, 0x80.
    const Bytes block = {0x00, 0xFF, 0x10, 0x01, 0x2C, 0x7F, 0x80};
    ASSERT_TRUE(app.WriteProfileBinary(L"ListCtrls", L"1151", block.data(), static_cast<UINT>(block.size())));
    // Traced low nibble first: 0x10 gives AB, 0x01 gives BA, 0x7F gives PH and 0x80 gives AI.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"[ListCtrls]", "1151=AAPPABBAMCPHAI"}));
    const Block read = ReadBlock(L"ListCtrls", L"1151");
    EXPECT_TRUE(read.ok);
    EXPECT_EQ(read.bytes, block);

    // An empty block is stored as an empty value, which reads as no block.
    ASSERT_TRUE(app.WriteProfileBinary(L"ListCtrls", L"1152", block.data(), 0));
    EXPECT_FALSE(ReadBlock(L"ListCtrls", L"1152").ok);
}

}  // namespace
