#include "framework/WinApp.h"

#include "framework/ProfileCodec.h"
#include "framework/ProfileFile.h"

#include <shlobj.h>

#include <algorithm>
#include <string>

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resources = nullptr;

CString ModuleBaseName()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) { path.resize(n); break; }
        path.resize(path.size() * 2);
    }
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}
CString AppDataFolder(bool create)
{
    wchar_t path[MAX_PATH] = {};
    const int folder = CSIDL_APPDATA | (create ? CSIDL_FLAG_CREATE : 0);
    if (SUCCEEDED(::SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path)) && path[0])
        return CString(path);
    const DWORD n = ::GetEnvironmentVariableW(L"APPDATA", path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return CString();
    if (create)
        ::CreateDirectoryW(path, nullptr);
    return CString(path);
}

CString WindowsDirFile(const CString& name)
{
    wchar_t dir[MAX_PATH] = {};
    const UINT n = ::GetWindowsDirectoryW(dir, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return CString();
    return CString(dir) + L"\\" + name;
}

bool ReadWholeFile(const wchar_t* path, std::string& bytes)
{
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[4096];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ::ReadFile(file, buffer, sizeof buffer, &got, nullptr) != FALSE) && got > 0)
        bytes.append(buffer, got);
    ::CloseHandle(file);
    return ok;
}

// A new file with these bytes and no attributes of the original's (a
// read-only copy could not be written either).
void WriteNewFile(const wchar_t* path, const std::string& bytes)
{
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const BOOL ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    if (!ok || written != bytes.size())
        ::DeleteFileW(path);
}

}  // namespace

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
HINSTANCE AfxGetResourceHandle() { return g_resources ? g_resources : ::GetModuleHandleW(nullptr); }
void AfxSetResourceHandle(HINSTANCE instance) { g_resources = instance; }
void AfxEnableControlContainer() {}

CWinApp::CWinApp(const wchar_t* appName)
{
    g_app = this;
    m_hInstance = ::GetModuleHandleW(nullptr);
    m_strAppName = appName ? CString(appName) : ModuleBaseName();
    m_strProfileName = ModuleBaseName() + L".INI";
}

CWinApp::~CWinApp()
{
    if (g_app == this) g_app = nullptr;
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text)
{
    m_dialogBrush.CreateSolidBrush(background);
    m_crDlgBkColor = background;
    m_crDlgTextColor = text;
}

CString CWinApp::GetAppDataProfilePath(bool create) const
{
    const CString folder = AppDataFolder(create);
    return folder.IsEmpty() ? folder : folder + L"\\" + m_strProfileName;
}

CString CWinApp::GetProfilePath() const
{
    const CString appData = GetAppDataProfilePath();
    if (!appData.IsEmpty() && ::GetFileAttributesW(appData) != INVALID_FILE_ATTRIBUTES)
        return appData;
    return m_strProfileName;
}

std::vector<CString> CWinApp::GetProfileWritePaths() const
{
    const CString path = GetProfilePath();
    std::vector<CString> paths{path == m_strProfileName ? WindowsDirFile(m_strProfileName) : path};
    const CString appData = GetAppDataProfilePath();
    if (!appData.IsEmpty() && appData != paths.front())
        paths.push_back(appData);
    return paths;
}

CString CWinApp::GetProfileWritePathsText() const
{
    CString text;
    for (const CString& path : GetProfileWritePaths())
        text = text.IsEmpty() ? path : text + L" and " + path;
    return text;
}

template <class Write>
BOOL CWinApp::WriteWithFallback(const Write& write)
{
    const CString path = GetProfilePath();
    const CString file = path == m_strProfileName ? WindowsDirFile(m_strProfileName) : path;
    if (!file.IsEmpty() && WriteReplacingWhole(file, write)) {
        ++m_profileWrites;
        return TRUE;
    }
    const CString appData = GetAppDataProfilePath(true);
    if (appData.IsEmpty() || path == appData)
        return FALSE;
    // Everything else the Windows directory's file holds comes along.
    std::string bytes;
    const CString original = WindowsDirFile(m_strProfileName);
    if (!original.IsEmpty() && ReadWholeFile(original, bytes))
        WriteNewFile(appData, bytes);
    if (!WriteReplacingWhole(appData, write))
        return FALSE;
    ++m_profileWrites;
    return TRUE;
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue)
{
    const CString path = GetProfilePath();
    std::wstring buffer(256, L'\0');
    for (;;) {
        DWORD n = ::GetPrivateProfileStringW(section, entry, defaultValue, buffer.data(),
                                             static_cast<DWORD>(buffer.size()), path);
        if (n + 1 < buffer.size()) { buffer.resize(n); break; }
        if (buffer.size() >= (1u << 20)) { buffer.resize(n); break; }
        buffer.resize(buffer.size() * 4);
    }
    return CString(buffer);
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    return WriteWithFallback([&](const wchar_t* path) {
        return ::WritePrivateProfileStringW(section, entry, value, path) != FALSE;
    });
}

std::wstring CWinApp::GetProfileSection(const wchar_t* section)
{
    const CString path = GetProfilePath();
    std::wstring buffer(4096, L'\0');
    for (;;) {
        const DWORD n = ::GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()), path);
        // A block that did not fit comes back as the buffer's size less 2.
        if (n + 2 < buffer.size() || buffer.size() >= (1u << 22)) {
            buffer.resize(std::min<size_t>(n, buffer.size()));
            return buffer;
        }
        buffer.resize(buffer.size() * 4);
    }
}

BOOL CWinApp::WriteProfileSection(const wchar_t* section, const wchar_t* block)
{
    return WriteWithFallback([&](const wchar_t* path) {
        if (!block)
            return ::WritePrivateProfileStringW(section, nullptr, nullptr, path) != FALSE;
        return ::WritePrivateProfileSectionW(section, block, path) != FALSE;
    });
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    // Read as text so that a value edited into garbage or beyond 32 bits gives
    // the default, never a half-read number.
    CString text = GetProfileString(section, entry, L"");
    auto value = ParseProfileInt(text.View());
    return static_cast<UINT>(value ? *value : defaultValue);
}

BOOL CWinApp::WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value)
{
    return WriteProfileString(section, entry, FormatProfileInt(value).c_str());
}

std::optional<std::vector<BYTE>> CWinApp::GetProfileBinary(const wchar_t* section, const wchar_t* entry)
{
    CString text = GetProfileString(section, entry, L"");
    if (text.IsEmpty()) return std::nullopt;
    auto block = DecodeProfileBlock(text.View());
    if (!block || block->empty()) return std::nullopt;
    return block;
}

BOOL CWinApp::WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT bytes)
{
    std::wstring text = EncodeProfileBlock(std::span<const std::uint8_t>(data, bytes));
    return WriteProfileString(section, entry, text.c_str());
}

int AfxWinMain(HINSTANCE instance)
{
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    app->m_hInstance = instance;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (app->InitInstance()) {
        MSG m;
        while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    return app->ExitInstance();
}
