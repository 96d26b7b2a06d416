// Tests of the harness itself, part 1: the helper process and its windows
// as this process sees them, the path helpers and the profile-file scope.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "res/resource.h"
#include "tests/support/HelperFixture.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Paths.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/Utf8.h"

namespace {

using harness::FromUtf8;
using harness::HelperProcess;

std::wstring TitleOf(HWND window)
{
    // One more than the length for the terminator; resizing to the copied count drops it.
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return title;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] = {};
    // Class names longer than 255 characters come back cut short.
    GetClassNameW(window, name, 256);
    return name;
}

// Every top-level window EnumWindows shows this process.
std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    // A capture-less lambda converts to the callback type; the vector travels through the LPARAM,
    // and returning TRUE keeps the enumeration going.
    EnumWindows(
        [](HWND window, LPARAM found) {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

bool Enumerated(HWND window)
{
    const std::vector<HWND> all = TopLevelWindows();
    return std::find(all.begin(), all.end(), window) != all.end();
}

class HelperWindowTest : public harness::WithHelperProcess {
protected:
    // A reference to Helper()'s process, taken when the test object is built.
    HelperProcess& helper = Helper();
};

TEST_F(HelperWindowTest, WindowOfAnotherProcessIsEnumeratedWithItsClassAndTitle)
{
    // The helper creates the window in its own process; every check after this runs in the test
    // process.
    const HWND window = helper.Create("HarnessProbeClass", "Harness probe window");

    ASSERT_TRUE(Enumerated(window));
    EXPECT_EQ(ClassOf(window), L"HarnessProbeClass");
    EXPECT_EQ(TitleOf(window), L"Harness probe window");
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    EXPECT_EQ(owner, helper.Pid());
    // The owner must be the helper's pid and not ours, showing the window lives in the other
    // process.
    EXPECT_NE(owner, GetCurrentProcessId());
}

struct ShowCase {
    bool shown;
    bool maximised;
};

class HelperShowTest : public HelperWindowTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(HelperShowTest, VisibilityAndSizeAsAskedSeenFromBothProcesses)
{
    const ShowCase c = GetParam();
    // Each case is checked both through this process's user32 calls and through the helper's own
    // answers.
    const HWND window = helper.Create("HarnessShowClass", "show case", c.shown, c.maximised);

    EXPECT_EQ(IsWindowVisible(window) != FALSE, c.shown);
    EXPECT_EQ(helper.Visible(window), c.shown);
    EXPECT_EQ(IsZoomed(window) != FALSE, c.maximised);
    RECT seen{};
    GetWindowRect(window, &seen);
    const RECT told = helper.Rect(window);
    EXPECT_TRUE(EqualRect(&seen, &told));
    // Wine without a window manager maximises onto the work area: check by
    // the rectangle, not only the flag.
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const bool coversWorkArea = seen.left <= work.left && seen.top <= work.top && seen.right >= work.right &&
                                seen.bottom >= work.bottom;
    EXPECT_EQ(coversWorkArea, c.maximised);
}

// All four combinations of shown and maximised, including maximised but hidden.
INSTANTIATE_TEST_SUITE_P(Cases, HelperShowTest,
                         testing::Values(ShowCase{true, false}, ShowCase{false, false}, ShowCase{true, true},
                                         ShowCase{false, true}));

TEST_F(HelperWindowTest, ShowAndHideFromEitherSide)
{
    const HWND window = helper.Create("HarnessShowClass", "toggled");
    ASSERT_TRUE(IsWindowVisible(window));

    // The helper answers whether the window was visible before, so true means it was shown when
    // hidden.
    EXPECT_TRUE(helper.Show(window, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(window));
    ShowWindow(window, SW_SHOWNOACTIVATE);  // across processes, as the program does
    EXPECT_TRUE(helper.Visible(window));
}

TEST_F(HelperWindowTest, DestroyedWindowIsGone)
{
    const HWND window = helper.Create("HarnessProbeClass", "short-lived");
    helper.Destroy(window);
    EXPECT_FALSE(IsWindow(window));
    // Gone both as a handle and from the enumeration.
    EXPECT_FALSE(Enumerated(window));
}

class TitleTest : public HelperWindowTest, public testing::WithParamInterface<std::string> {};

TEST_P(TitleTest, TitleRoundTripsThroughTheHelper)
{
    const std::string title = GetParam();
    const HWND window = helper.Create("HarnessTitleClass", title);
    EXPECT_EQ(TitleOf(window), FromUtf8(title));
    EXPECT_EQ(helper.Title(window), title);

    helper.SetTitle(window, title + " 2");
    EXPECT_EQ(TitleOf(window), FromUtf8(title + " 2"));
}

// Cases cover an empty title, spaces at both ends, non-Latin scripts, four-byte UTF-8 sequences
// and a 3000-character title.
INSTANTIATE_TEST_SUITE_P(Scripts, TitleTest,
                         testing::Values(std::string("plain ASCII"), std::string(""), std::string("  spaced  "),
                                         std::string("Привет, мир"), std::string("日本語のタイトル"),
                                         std::string("emoji \xF0\x9F\x98\x80 and clef \xF0\x9D\x84\x9E"),
                                         std::string(3000, 'x')));

TEST_F(HelperWindowTest, NonBmpTitleKeepsItsSurrogatePair)
{
    const HWND window = helper.Create("HarnessTitleClass", "\xF0\x9F\x98\x80");
    // One four-byte UTF-8 sequence must become two UTF-16 units, a surrogate pair.
    EXPECT_EQ(TitleOf(window), std::wstring(L"\xD83D\xDE00"));
}

TEST_F(HelperWindowTest, ManyWindowsAtOnce)
{
    constexpr int kCount = 100;
    const ULONGLONG start = GetTickCount64();
    const auto [first, last] = helper.CreateMany(kCount, "HarnessManyClass", "many ");
    // The timing is printed for information only; nothing asserts on it.
    std::printf("[ figures  ] %d shown windows in %llu ms\n", kCount, GetTickCount64() - start);

    EXPECT_EQ(TitleOf(first), L"many 0");
    EXPECT_EQ(TitleOf(last), L"many " + std::to_wstring(kCount - 1));
    int counted = 0;
    for (HWND window : TopLevelWindows())
        counted += ClassOf(window) == L"HarnessManyClass" && IsWindowVisible(window) ? 1 : 0;
    EXPECT_EQ(counted, kCount);
    // DestroyAll answers how many windows it destroyed, so it must match the count created.
    EXPECT_EQ(helper.DestroyAll(), kCount);
    EXPECT_FALSE(IsWindow(first));
}

TEST_F(HelperWindowTest, ErrorAnswersThrow)
{
    EXPECT_THROW(helper.Command("no-such-command"), harness::HelperError);
    EXPECT_THROW(helper.Command("create"), harness::HelperError);
    // Each command line gets exactly one answer line, errors included; "pong" here shows no error
    // answer was left unread.
    EXPECT_EQ(helper.Command("ping"), "pong");  // still in step after errors
}

TEST(HelperProcessLifetime, EndsWithItsScopeAndTakesItsWindowsAlong)
{
    DWORD pid = 0;
    HWND window = nullptr;
    {
        HelperProcess helper;
        pid = helper.Pid();
        window = helper.Create("HarnessProbeClass", "goes with the helper");
        ASSERT_TRUE(IsWindow(window));
    }
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    // OpenProcess fails once the process is fully gone; otherwise a signalled handle, checked
    // without waiting, shows it has ended.
    if (process) {  // it may be gone altogether already
        EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
        CloseHandle(process);
    }
    // The helper's windows ended with it.
    EXPECT_FALSE(IsWindow(window));
}

TEST(HelperProcessLifetime, QuitEndsTheProcess)
{
    HelperProcess helper;
    helper.Quit();
    EXPECT_FALSE(helper.Running());
}

TEST(Paths, WindowsDirectoryIsThePrefixes)
{
    const std::wstring dir = harness::WinePrefixWindowsDir();
    EXPECT_EQ(_wcsicmp(dir.c_str(), L"C:\\windows"), 0) << harness::ToUtf8(dir);
    EXPECT_EQ(harness::WindowsDirFile(L"Quellan.INI"), dir + L"\\Quellan.INI");
    ASSERT_TRUE(harness::RunningOnWine());
    char prefix[1024] = {};
    ASSERT_GT(GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix), 0u);
    // Through the prefix's dosdevices/c: link or drive_c itself.
    const std::string unixPath = harness::UnixPathOf(dir);
    // rfind at position 0 tests only whether the path starts with the prefix plus a slash.
    EXPECT_EQ(unixPath.rfind(std::string(prefix) + "/", 0), 0u) << unixPath;
    // 8 is the length of "/windows".
    EXPECT_EQ(unixPath.substr(unixPath.size() - 8), "/windows") << unixPath;
}

TEST(Paths, HelperLiesBesideTheTest)
{
    EXPECT_NE(GetFileAttributesW(harness::BesideTestExe(L"QuellanTestHelper.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Resources, ProgramResourcesAreLinkedIntoTheTest)
{
    HMODULE self = GetModuleHandleW(nullptr);
    EXPECT_NE(FindResourceW(self, MAKEINTRESOURCEW(IDD_QUELLAN_DIALOG), MAKEINTRESOURCEW(5)), nullptr);  // RT_DIALOG
    HBITMAP face = LoadBitmapW(self, MAKEINTRESOURCEW(IDB_BUTTON_NORMAL));
    EXPECT_NE(face, nullptr);
    DeleteObject(face);
}

constexpr wchar_t kIni[] = L"QuellanHarnessProbe.INI";

TEST(TempIniScope, NewFileIsRemovedAtTheEnd)
{
    const std::wstring path = harness::WindowsDirFile(kIni);
    // Starting without the file leaves the scope nothing to restore, so it must remove the file.
    DeleteFileW(path.c_str());
    {
        harness::TempIniScope scope(kIni);
        WritePrivateProfileStringW(L"HotKey", L"Key", L"65", kIni);
        EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 0, kIni), 65u);
        EXPECT_TRUE(scope.Exists());
    }
    EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
    // A missing key answers the default, here 7, so the written 65 must be gone.
    EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 7, kIni), 7u);
}

TEST(TempIniScope, ExistingFileComesBackByteForByte)
{
    const std::string original = "[HotKey]\r\nKey=66\r\n; a comment the program never writes\r\n";
    {
        // AsItWas keeps whatever file is there and saves it for restoring; Write then seeds the
        // bytes the inner scope must bring back.
        harness::TempIniScope seed(kIni, harness::TempIniScope::Start::AsItWas);
        seed.Write(original);
        {
            harness::TempIniScope scope(kIni);
            // Empty removed the seeded file for the inner scope, so the profile reads the default
            // 0.
            EXPECT_FALSE(scope.Exists());
            EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 0, kIni), 0u);
            WritePrivateProfileStringW(L"HotKey", L"Key", L"67", kIni);
        }
        // The inner scope put the file back byte for byte, comment line and CRLFs included.
        EXPECT_EQ(seed.Contents(), original);
        EXPECT_EQ(GetPrivateProfileIntW(L"HotKey", L"Key", 0, kIni), 66u);
    }
    // This holds only if the file was missing when seed took its copy, as the first TempIniScope
    // test leaves it.
    EXPECT_EQ(GetFileAttributesW(harness::WindowsDirFile(kIni).c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
