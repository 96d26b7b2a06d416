// The application object: the two paths it derives from the executable's
// path, reading that path however long it is, and its start-up, which runs
// the main dialog and answers FALSE.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/dialog_driver.h"
#include "tests/support/Pixels.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"

namespace {

using dialogtest::App;

struct PathCase {
    const char* what;
    std::wstring module;
    std::wstring appDir;
    std::wstring helpPath;
};

std::wstring LongDirectory(size_t length)
{
    std::wstring dir = L"C:\\";
    while (dir.size() < length) dir += L"Quellan long folder\\";
    return dir;
}

TEST(AppPaths, DirectoryKeepsItsBackslashAndTheHelpFileLiesInIt)
{
    const std::wstring longDir = LongDirectory(300);
    const PathCase cases[] = {
        {"program in a folder", L"C:\\Tools\\Quellan.EXE", L"C:\\Tools\\", L"C:\\Tools\\Corvane.chm"},
        {"program in a drive's root", L"D:\\Quellan.EXE", L"D:\\", L"D:\\Corvane.chm"},
        {"trailing backslashes go before the cut", L"C:\\Tools\\Sub\\\\\\", L"C:\\Tools\\", L"C:\\Tools\\Corvane.chm"},
        {"trailing slashes go before the cut", L"C:\\Tools\\Sub//", L"C:\\Tools\\", L"C:\\Tools\\Corvane.chm"},
        {"slashes after a backslash keep it", L"C:\\Tools\\Sub\\/", L"C:\\Tools\\Sub\\", L"C:\\Tools\\Sub\\Corvane.chm"},
        {"no backslash at all", L"Quellan.EXE", L"", L"Corvane.chm"},
        {"forward slashes only", L"C:/Tools/Quellan.EXE", L"", L"Corvane.chm"},
        {"a path of 300 characters and more", longDir + L"Quellan.EXE", longDir, longDir + L"Corvane.chm"},
    };
    const CString savedDir = App().m_strAppDir, savedHelp = App().m_strHelpPath;
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.what);
        App().SetPaths(CString(c.module));
        EXPECT_EQ(App().m_strAppDir.Str(), c.appDir);
        EXPECT_EQ(App().m_strHelpPath.Str(), c.helpPath);
    }
    App().m_strAppDir = savedDir;
    App().m_strHelpPath = savedHelp;
}

TEST(AppPaths, ModuleFilePathIsTheWholePathOfThisProgram)
{
    std::wstring whole(32768, L'\0');
    whole.resize(GetModuleFileNameW(nullptr, whole.data(), static_cast<DWORD>(whole.size())));
    const CString path = ModuleFilePath(nullptr);
    EXPECT_EQ(path.Str(), whole);
    App().SetPaths(path);
    EXPECT_EQ(App().m_strAppDir.Str(), whole.substr(0, whole.rfind(L'\\') + 1));
    EXPECT_EQ(App().m_strHelpPath.Str(), harness::BesideTestExe(L"Corvane.chm"));
}

// Wine starts no program from a path longer than MAX_PATH, but it loads a
// library from one: a copy of a DLL in such a folder is a module whose path
// the first 256 characters do not hold.
TEST(AppPaths, ModuleInAFolderWithAPathOver256CharactersFindsItsFolder)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring dir = temp;
    std::vector<std::wstring> made;
    for (int i = 0; dir.size() < 300; ++i) {
        dir += L"quellan-long-path-" + std::to_wstring(i) + L"-abcdefghijklmnopqrstuvwxyz\\";
        CreateDirectoryW(dir.c_str(), nullptr);
        made.push_back(dir);
    }
    const std::wstring library = dir + L"QuellanLongPathProbe.dll";
    ASSERT_TRUE(CopyFileW(harness::BesideTestExe(L"Pellix.dll").c_str(), library.c_str(), FALSE));
    HMODULE module = LoadLibraryW(library.c_str());
    ASSERT_TRUE(module) << "error " << GetLastError();

    const CString path = ModuleFilePath(module);
    EXPECT_EQ(path.Str(), library);
    EXPECT_GT(path.GetLength(), 300);
    const CString savedDir = App().m_strAppDir, savedHelp = App().m_strHelpPath;
    App().SetPaths(path);
    EXPECT_EQ(App().m_strAppDir.Str(), dir);
    EXPECT_EQ(App().m_strHelpPath.Str(), dir + L"Corvane.chm");
    App().m_strAppDir = savedDir;
    App().m_strHelpPath = savedHelp;

    FreeLibrary(module);
    DeleteFileW(library.c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

// The start-up as the framework runs it: paths, colours, the dialog as the
// main window, and FALSE once the dialog has ended.
TEST(AppStartUp, InitInstanceRunsTheDialogModallyAndAnswersFalse)
{
    dialogtest::ClearPellixCalls();
    App().SetDialogBkColor();  // grey: start-up must set its own colours
    App().m_strHelpPath.Empty();
    bool sawDialog = false;
    BOOL result = TRUE;
    dialogtest::RunModal([&] { result = App().InitInstance(); },
                         [] { return dynamic_cast<CQuellanDlg*>(App().m_pMainWnd); },
                         {
                             [&](CQuellanDlg& d) {
                                 sawDialog = true;
                                 EXPECT_EQ(App().m_strHelpPath.Str(), harness::BesideTestExe(L"Corvane.chm"));
                                 EXPECT_EQ(App().m_crDlgBkColor, RGB(204, 235, 255));
                                 EXPECT_EQ(App().m_crDlgTextColor, RGB(0, 0, 0));
                                 dialogtest::RepaintAll(d);
                                 // Left of "Hidden Windows", under the lists' group: background.
                                 const harness::Capture picture =
                                     harness::CaptureClient(d, harness::PixelSource::Screen);
                                 EXPECT_EQ(picture.At(5, picture.Height() / 2), RGB(204, 235, 255));
                             },
                             [](CQuellanDlg& d) { dialogtest::Click(d, IDC_CLOSE); },
                         });
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(result);
    EXPECT_EQ(App().m_pMainWnd, nullptr);
    EXPECT_EQ(dialogtest::PellixCalls(),
              (std::vector<std::string>{"ctor", "starthook", "SetCheck1 0", "UseForExit", "UseForExit", "stophook",
                                        "dtor"}));
}

}  // namespace
