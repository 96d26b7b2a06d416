// The release zip as a user gets it: unpacked into an empty folder of a fresh
// Wine prefix by tests/package/run-unpacked.sh, which copies this program and
// its helper into that prefix too, so no build tree lies in reach.
// QUELLAN_UNPACKED names the folder (a Windows path), QUELLAN_VERSION the
// project's version.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

// Each awaited step gets up to ten seconds before the test gives up.
constexpr DWORD kActMs = 10000;

// On success the call returns the length without the terminator, and when the buffer is short it
// returns the size needed. So a value of MAX_PATH characters or more reads as empty, just as an
// unset variable does.
std::wstring Environment(const wchar_t* name)
{
    wchar_t value[MAX_PATH] = {};
    const DWORD n = GetEnvironmentVariableW(name, value, MAX_PATH);
    return n > 0 && n < MAX_PATH ? value : L"";
}

std::wstring Unpacked()
{
    return Environment(L"QUELLAN_UNPACKED");
}

std::wstring InUnpacked(const wchar_t* name)
{
    return Unpacked() + L"\\" + name;
}

std::wstring Lower(std::wstring text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

// With no backslash or slash, find_last_of gives npos and the whole path comes back.
std::wstring FolderOf(const std::wstring& path)
{
    return path.substr(0, path.find_last_of(L"\\/"));
}

std::wstring NameOf(const std::wstring& path)
{
    // npos + 1 wraps to 0, so a path without a separator is returned whole as its own name.
    return path.substr(path.find_last_of(L"\\/") + 1);
}

// One module's version resource, read the way Explorer's Details page does.
struct VersionInfo {
    std::wstring fixedFile, fixedProduct;  // from VS_FIXEDFILEINFO, "a.b.c.d"
    std::wstring fileVersion, productVersion, productName, fileDescription, legalCopyright;
};

std::wstring Dotted(DWORD high, DWORD low)
{
    return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) + L"." + std::to_wstring(HIWORD(low)) +
           L"." + std::to_wstring(LOWORD(low));
}

// Nothing is returned when the module has no version resource, no fixed block or no translation
// entry. A string that is merely absent reads "(none)". Only the first translation pair builds the
// lookup path.
std::optional<VersionInfo> ReadVersion(const std::wstring& path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data()))
        return std::nullopt;
    VersionInfo info;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The length check keeps a root block too short to be a VS_FIXEDFILEINFO from being read.
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || length < sizeof *fixed)
        return std::nullopt;
    info.fixedFile = Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    info.fixedProduct = Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS);

    struct Translation {
        WORD language, codePage;
    }* translation = nullptr;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                        &length) ||
        length < sizeof *translation)
        return std::nullopt;
    wchar_t prefix[64] = {};
    // Language then code page, each as four hex digits, name the string table that the text fields
    // are looked up in.
    swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
    auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT chars = 0;
        const std::wstring key = prefix + std::wstring(name);
        return VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &chars) && value
                   ? std::wstring(value)
                   : std::wstring(L"(none)");
    };
    info.fileVersion = text(L"FileVersion");
    info.productVersion = text(L"ProductVersion");
    info.productName = text(L"ProductName");
    info.fileDescription = text(L"FileDescription");
    info.legalCopyright = text(L"LegalCopyright");
    return info;
}

std::string Narrow(const std::wstring& text)
{
    return harness::ToUtf8(text);
}

// Folders are listed alongside files, and only "." and ".." are skipped. Sorting by code unit puts
// capitals before small letters, the order the expected list follows.
std::vector<std::wstring> FilesIn(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            names.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

class Package : public testing::Test {
protected:
    void SetUp() override
    {
        // Without the variable every path would become a backslash and a bare file name.
        ASSERT_FALSE(Unpacked().empty()) << "QUELLAN_UNPACKED is not set: run through tests/package/run-unpacked.sh";
        ASSERT_FALSE(Environment(L"QUELLAN_VERSION").empty()) << "QUELLAN_VERSION is not set";
    }
};

TEST_F(Package, HoldsTheProgramItsLibraryItsHelpAReadmeAndTheLicence)
{
    // The comparison is exact, so any extra entry in the folder, a subfolder included, fails it.
    EXPECT_EQ((std::vector<std::wstring>{L"Corvane.chm", L"LICENSE.txt", L"Pellix.dll", L"Quellan.exe", L"README.txt"}),
              FilesIn(Unpacked()));
}

TEST_F(Package, BothModulesCarryTheProjectVersion)
{
    const std::wstring version = Environment(L"QUELLAN_VERSION");
    for (const wchar_t* module : {L"Quellan.exe", L"Pellix.dll"}) {
        SCOPED_TRACE(Narrow(module));
        const std::optional<VersionInfo> info = ReadVersion(InUnpacked(module));
        ASSERT_TRUE(info) << "no version resource";
        // The lead's note quotes these lines.
        std::printf("%s: FileVersion %s (fixed %s), ProductVersion %s (fixed %s), ProductName \"%s\", "
                    "FileDescription \"%s\", LegalCopyright \"%s\"\n",
                    Narrow(module).c_str(), Narrow(info->fileVersion).c_str(), Narrow(info->fixedFile).c_str(),
                    Narrow(info->productVersion).c_str(), Narrow(info->fixedProduct).c_str(),
                    Narrow(info->productName).c_str(), Narrow(info->fileDescription).c_str(),
                    Narrow(info->legalCopyright).c_str());
        EXPECT_EQ(version, info->fileVersion);
        EXPECT_EQ(version, info->productVersion);
        EXPECT_EQ(version + L".0", info->fixedFile);
        EXPECT_EQ(version + L".0", info->fixedProduct);
        EXPECT_EQ(L"Quellan", info->productName);
        // "(none)" is what ReadVersion gives for a missing string, so this requires a description
        // to be present.
        EXPECT_NE(L"(none)", info->fileDescription);
        // A find result of 0 means the text starts with that prefix.
        EXPECT_EQ(0u, info->legalCopyright.find(L"Copyright (c) ")) << Narrow(info->legalCopyright);
    }
}

TEST_F(Package, ProgramManifestRunsAsInvokerPerMonitorDpiAwareWithTheClassicControls)
{
    // Loaded as data and as an image resource, the executable's code never runs; only its
    // resources are mapped for reading.
    HMODULE image = LoadLibraryExW(InUnpacked(L"Quellan.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(image);
    HRSRC found = FindResourceW(image, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    ASSERT_TRUE(found) << "Quellan.exe has no application manifest";
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, found)));
    // The manifest bytes live in the mapped image, so they are copied into a string before
    // FreeLibrary unmaps it.
    const std::string manifest(bytes, SizeofResource(image, found));
    FreeLibrary(image);

    EXPECT_NE(std::string::npos, manifest.find(R"(<requestedExecutionLevel level="asInvoker")"));
    EXPECT_NE(std::string::npos, manifest.find(">true/pm</dpiAware>"));
    EXPECT_NE(std::string::npos, manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"));
    for (const char* os : {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
                           "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"})
        EXPECT_NE(std::string::npos, manifest.find(std::string("<supportedOS Id=\"") + os + "\"/>")) << os;
    // With no dependency naming the common controls, the system's classic comctl32 is used, which
    // the running test checks later.
    EXPECT_EQ(std::string::npos, manifest.find("Common-Controls"));
}

// The program started from the unpacked folder, beside a helper's window.
class UnpackedProgram : public e2e::EndToEnd {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Unpacked().empty()) << "QUELLAN_UNPACKED is not set: run through tests/package/run-unpacked.sh";
    }

    // Every module of the running program, by full path.
    std::vector<std::wstring> Modules()
    {
        std::vector<std::wstring> paths;
        // EnumProcessModulesEx and GetModuleFileNameExW need both rights. If the open fails, an
        // empty list comes back and the caller's check fails.
        HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, Program().Pid());
        if (!process)
            return paths;
        std::vector<HMODULE> modules(512);
        DWORD bytes = 0;
        if (EnumProcessModulesEx(process, modules.data(), static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &bytes,
                                 LIST_MODULES_ALL)) {
            // bytes is the size all modules would need. Taking the smaller of it and the buffer
            // keeps only filled slots, so beyond 512 modules the rest go unlisted.
            modules.resize(std::min<size_t>(modules.size(), bytes / sizeof(HMODULE)));
            for (HMODULE module : modules) {
                wchar_t path[MAX_PATH] = {};
                if (GetModuleFileNameExW(process, module, path, MAX_PATH))
                    paths.push_back(path);
            }
        }
        CloseHandle(process);
        return paths;
    }

    // A shown top-level window of the program other than its dialog.
    HWND OtherWindow(std::wstring* className, std::wstring* title)
    {
        struct Search {
            DWORD pid;
            HWND dialog, found;
        } search{Program().Pid(), Program().Dialog(), nullptr};
        // Only top-level windows are walked. The first visible one of the program's process that
        // is not its dialog ends the walk by returning FALSE.
        EnumWindows(
            [](HWND window, LPARAM context) -> BOOL {
                auto& s = *reinterpret_cast<Search*>(context);
                DWORD pid = 0;
                GetWindowThreadProcessId(window, &pid);
                if (pid != s.pid || window == s.dialog || !IsWindowVisible(window))
                    return TRUE;
                s.found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        // The out parameters are written only when a window was found, so otherwise callers keep
        // their earlier text.
        if (search.found) {
            wchar_t text[256] = {};
            GetClassNameW(search.found, text, 256);
            *className = text;
            GetWindowTextW(search.found, text, 256);
            *title = text;
        }
        return search.found;
    }
};

TEST_F(UnpackedProgram, LoadsPellixFromItsOwnFolderAndNoNewCommonControls)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(InUnpacked(L"Quellan.exe")));
    const std::vector<std::wstring> modules = Modules();
    ASSERT_FALSE(modules.empty()) << "cannot list the program's modules";
    // Names are compared lower-cased, since module paths may differ in case from the names asked
    // for.
    std::optional<std::wstring> program, pellix, controls;
    for (const std::wstring& path : modules) {
        const std::wstring name = Lower(NameOf(path));
        if (name == L"quellan.exe") program = path;
        if (name == L"pellix.dll") pellix = path;
        if (name == L"comctl32.dll") controls = path;
    }
    ASSERT_TRUE(program);
    ASSERT_TRUE(pellix) << "Pellix.dll is not loaded";
    std::printf("Quellan.exe runs as %s and loaded %s\n", Narrow(*program).c_str(), Narrow(*pellix).c_str());
    // Both the program and its library must come from the unpacked folder, not from a build tree
    // or another copy.
    EXPECT_EQ(Lower(Unpacked()), Lower(FolderOf(*program)));
    EXPECT_EQ(Lower(Unpacked()), Lower(FolderOf(*pellix)));
    // Version 6 would come from the side-by-side store; the manifest asks for none.
    ASSERT_TRUE(controls) << "comctl32.dll is not loaded";
    std::printf("comctl32.dll: %s\n", Narrow(*controls).c_str());
    // A comctl32 path under winsxs would mean a side-by-side version was loaded.
    EXPECT_EQ(std::wstring::npos, Lower(*controls).find(L"winsxs")) << Narrow(*controls);
    // Nothing else comes from anywhere but the folder and the system.
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    // Each module must sit directly in the unpacked folder or the system folder. A module in a
    // subfolder of either fails, since the whole folder path is compared.
    for (const std::wstring& path : modules) {
        const std::wstring folder = Lower(FolderOf(path));
        EXPECT_TRUE(folder == Lower(Unpacked()) || folder == Lower(system)) << Narrow(path);
    }
}

TEST_F(UnpackedProgram, ListsAnotherProgramsWindowHidesAndRevealsIt)
{
    const std::wstring title = L"Package check window";
    HWND window = AddWindow("Package check window");
    ASSERT_NO_FATAL_FAILURE(StartProgram(InUnpacked(L"Quellan.exe")));
    // The helper's window must reach the visible list before it can be selected there.
    ASSERT_TRUE(harness::WaitFor([&] { return VisibleList().FindRow(title) >= 0; }, kActMs));

    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    // Hiding must take the window off the desktop and put it in the hidden list; revealing
    // reverses both and leaves the list empty.
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "still on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().FindRow(title) >= 0; }, kActMs));

    ASSERT_NO_FATAL_FAILURE(SelectRow(HiddenList(), title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_REVEAL));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs)) << "not back on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
}

// Under Wine the viewer's page stays blank (no browser engine), but its
// caption comes from the help file's own window definition: only a viewer
// that read Corvane.chm shows "Quellan Help". The one copy of that file in
// this prefix is the unpacked one.
TEST_F(UnpackedProgram, HelpOpensTheViewerOnTheFileBesideIt)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram(InUnpacked(L"Quellan.exe")));
    std::wstring className, title;
    // No other window may show before the press, so the window found afterwards is the one Help
    // opened.
    EXPECT_FALSE(OtherWindow(&className, &title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HELP_BUTTON));
    ASSERT_TRUE(harness::WaitFor([&] { return OtherWindow(&className, &title) != nullptr; }, kActMs))
        << "no help viewer window";
    std::printf("help viewer: class \"%s\", title \"%s\"\n", Narrow(className).c_str(), Narrow(title).c_str());
    // Only the caption is checked, since the viewer's page stays blank here.
    EXPECT_EQ(L"Quellan Help", title);
}

}  // namespace
