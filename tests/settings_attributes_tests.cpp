// The settings file under attributes and sharing that refuse a change: a
// read-only or system file is never replaced, and no change leaves a copy
// behind or makes a file that holds less than the one it stands for. Real
// files in the prefix's Windows directory and the user's folder, under a
// name of this suite's own.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "store/SettingsFile.h"
#include "store/SettingsLock.h"

namespace {

using Edit = store::SettingsFile::Edit;
using Outcome = store::SettingsFile::Outcome;

const std::string kEverything =
    "[HotKey]\r\nsk=6\r\nvk=81\r\n[HideRules]\r\nRule1=title\t*Notes*\r\n[HiddenWindows]\r\nWindow1=x\r\n";

class SettingsAttributes : public testing::Test {
protected:
    void SetUp() override
    {
        windowsDir = file.WindowsDirPath();
        appData = file.AppDataPath(true);
        ASSERT_FALSE(windowsDir.empty());
        ASSERT_FALSE(appData.empty());
        TearDown();
    }

    void TearDown() override
    {
        for (const std::wstring& path : {windowsDir, appData, windowsDir + L".new", appData + L".new"}) {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            DeleteFileW(path.c_str());
            WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
        }
    }

    static void WriteRaw(const std::wstring& path, const std::string& bytes, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
    {
        HANDLE handle =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(handle);
        ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes));
    }

    static std::string ReadRaw(const std::wstring& path)
    {
        std::string bytes;
        HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        if (handle == INVALID_HANDLE_VALUE) return "(none)";
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(handle, buffer, sizeof buffer, &got, nullptr) && got) bytes.append(buffer, got);
        CloseHandle(handle);
        return bytes;
    }

    static bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // Which file this is on the disk: a change that replaces the file gives a new one.
    static ULONGLONG Identity(const std::wstring& path)
    {
        HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
        BY_HANDLE_FILE_INFORMATION info{};
        const bool known = handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, &info);
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
        return known ? (ULONGLONG(info.nFileIndexHigh) << 32 | info.nFileIndexLow) : 0;
    }

    Outcome SetValue(const wchar_t* value)
    {
        return file.Change([&](const std::wstring& copy) {
            return store::SettingsFile::WriteValueOf(copy, L"Test", L"value", value);
        });
    }

    std::wstring Value(const std::wstring& path)
    {
        wchar_t text[64] = {};
        GetPrivateProfileStringW(L"Test", L"value", L"", text, 64, path.c_str());
        return text;
    }

    void ExpectNoCopyLeft()
    {
        EXPECT_FALSE(Exists(windowsDir + L".new"));
        EXPECT_FALSE(Exists(appData + L".new"));
    }

    store::SettingsFile file{L"QuellanAttributes.INI"};
    std::wstring windowsDir, appData;
};

struct Attribute {
    const char* what;
    DWORD attributes;
    const wchar_t* hindrance;
};

const Attribute kAttributes[] = {
    {"read-only", FILE_ATTRIBUTE_READONLY, L"read-only"},
    {"system", FILE_ATTRIBUTE_SYSTEM, L"a system file"},
    {"read-only and hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN, L"read-only"},
};

// An administrator's file kept as it is: the user's own copy takes over with
// everything the file held.
TEST_F(SettingsAttributes, AWindowsDirectoryFileKeptAsItIsHandsEverythingToTheUsersCopy)
{
    for (const Attribute& c : kAttributes) {
        SCOPED_TRACE(c.what);
        TearDown();
        WriteRaw(windowsDir, kEverything, c.attributes);
        EXPECT_EQ(store::SettingsFile::Hindrance(windowsDir), c.hindrance);

        EXPECT_EQ(SetValue(L"7"), Outcome::Written);
        EXPECT_EQ(file.ReadPath(), appData);
        EXPECT_EQ(Value(appData), L"7");
        const std::string copied = ReadRaw(appData);
        for (const char* line : {"sk=6", "vk=81", "Rule1=title\t*Notes*", "Window1=x"})
            EXPECT_NE(copied.find(line), std::string::npos) << line << " was lost:\n" << copied;
        EXPECT_EQ(GetFileAttributesW(appData.c_str()) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM), 0u);
        EXPECT_EQ(ReadRaw(windowsDir), kEverything);
        EXPECT_EQ(GetFileAttributesW(windowsDir.c_str()) & c.attributes, c.attributes);
        ExpectNoCopyLeft();
    }
}

// The user's own file kept as it is: refused, named with its attribute, and
// working again once the attribute is cleared.
TEST_F(SettingsAttributes, AUsersFileKeptAsItIsRefusesTheChangeUntilTheAttributeIsCleared)
{
    for (const Attribute& c : kAttributes) {
        SCOPED_TRACE(c.what);
        TearDown();
        WriteRaw(appData, kEverything, c.attributes);
        EXPECT_EQ(SetValue(L"7"), Outcome::Refused);
        EXPECT_EQ(ReadRaw(appData), kEverything);
        EXPECT_FALSE(Exists(windowsDir)) << "the settings never go back to a file read after the user's";
        EXPECT_EQ(store::SettingsFile::Hindrance(appData), c.hindrance);
        ExpectNoCopyLeft();

        ASSERT_TRUE(SetFileAttributesW(appData.c_str(), FILE_ATTRIBUTE_NORMAL));
        EXPECT_EQ(store::SettingsFile::Hindrance(appData), L"");
        EXPECT_EQ(SetValue(L"7"), Outcome::Written);
        EXPECT_EQ(Value(appData), L"7");
        ExpectNoCopyLeft();
    }
}

// Held open by another program without leave to read: no change, and above
// all no file in the user's folder that would hide everything else.
TEST_F(SettingsAttributes, AFileThatCannotBeReadWholeIsNeverCopiedInPart)
{
    WriteRaw(windowsDir, kEverything);
    HANDLE held = CreateFileW(windowsDir.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(store::SettingsFile::Hindrance(windowsDir), L"cannot be read");
    EXPECT_EQ(SetValue(L"7"), Outcome::Refused);
    EXPECT_FALSE(Exists(appData)) << ReadRaw(appData);
    ExpectNoCopyLeft();
    CloseHandle(held);

    EXPECT_EQ(ReadRaw(windowsDir), kEverything);
    EXPECT_EQ(SetValue(L"7"), Outcome::Written) << "once let go, the file takes the change";
    EXPECT_EQ(Value(windowsDir), L"7");
    ExpectNoCopyLeft();
}

// A killed run's copy, read-only since it was copied with the file's
// attributes, is cleared away by the next change, wherever it lies.
TEST_F(SettingsAttributes, AStaleReadOnlyCopyFromAKilledRunIsRemovedByTheNextChange)
{
    const struct {
        const char* what;
        bool inUsersFolder;
    } cases[] = {{"beside the Windows directory's file", false}, {"beside the user's file", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        const std::wstring path = c.inUsersFolder ? appData : windowsDir;
        WriteRaw(path, kEverything);
        WriteRaw(path + L".new", "[Test]\r\nvalue=half\r\n", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
        EXPECT_EQ(SetValue(L"7"), Outcome::Written);
        EXPECT_EQ(file.ReadPath(), path);
        EXPECT_EQ(Value(path), L"7");
        ExpectNoCopyLeft();
    }
}

// Editors of one write each, on the test's own section or a whole section.
store::SettingsFile::Editor SetsValue(const wchar_t* key, const wchar_t* value)
{
    return [=](const std::wstring& copy) { return store::SettingsFile::WriteValueOf(copy, L"Test", key, value); };
}

store::SettingsFile::Editor SetsSection(const wchar_t* section, const wchar_t* block)
{
    return [=](const std::wstring& copy) { return store::SettingsFile::WriteSectionOf(copy, section, block); };
}

struct NamedEdit {
    const char* what;
    store::SettingsFile::Editor edit;
};

// A change that changes nothing leaves the very file in place; one that
// changes something replaces it.
TEST_F(SettingsAttributes, AChangeThatChangesNothingMakesNoCopy)
{
    WriteRaw(windowsDir, kEverything + "[Test]\r\nvalue=7\r\n");
    const ULONGLONG before = Identity(windowsDir);
    ASSERT_NE(before, 0u);
    const NamedEdit nothing[] = {
        {"the same value", SetsValue(L"value", L"7")},
        {"a missing key removed", SetsValue(L"other", nullptr)},
        {"the same section", SetsSection(L"HotKey", L"sk=6\0vk=81\0")},
        {"a missing section removed", SetsSection(L"Nowhere", nullptr)},
    };
    {
        // Nor does it wait for another writer: the lock is held elsewhere meanwhile.
        HANDLE taken = CreateEventW(nullptr, TRUE, FALSE, nullptr), done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        std::thread writer([&] {
            const store::SettingsLock held(L"QuellanAttributes.INI", 5000);
            SetEvent(taken);
            WaitForSingleObject(done, 10000);
        });
        ASSERT_EQ(WaitForSingleObject(taken, 10000), WAIT_OBJECT_0);
        for (const auto& c : nothing) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(file.Change(c.edit, 0), Outcome::Unchanged);
            EXPECT_EQ(Identity(windowsDir), before);
        }
        EXPECT_EQ(file.Change(SetsValue(L"value", L"8"), 0), Outcome::Busy) << "a real change waits for the lock";
        SetEvent(done);
        writer.join();
        CloseHandle(taken);
        CloseHandle(done);
    }
    const NamedEdit something[] = {
        {"another value", SetsValue(L"value", L"8")},
        {"an empty value for a missing key", SetsValue(L"other", L"")},
        {"a section with one more line", SetsSection(L"HotKey", L"sk=6\0vk=81\0more=1\0")},
        {"a present section removed", SetsSection(L"HiddenWindows", nullptr)},
        // An editor that skips its first write still has the second made.
        {"the same, then another", [](const std::wstring& copy) {
             const Edit first = store::SettingsFile::WriteValueOf(copy, L"Test", L"value", L"8");
             const Edit second = store::SettingsFile::WriteValueOf(copy, L"Test", L"next", L"1");
             return second == Edit::Skip ? first : second;
         }},
    };
    ULONGLONG now = before;
    for (const auto& c : something) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(file.Change(c.edit), Outcome::Written);
        EXPECT_NE(Identity(windowsDir), now);
        now = Identity(windowsDir);
        ExpectNoCopyLeft();
    }
    EXPECT_EQ(Value(windowsDir), L"8");
}

}  // namespace
