/*
 * Implements the application object and the framework's entry point. The constructor records the
 * object in g_app, which AfxGetApp and AfxGetMainWnd read, and takes the settings file name from
 * store::SettingsFile. Reads find the settings path, cached on the thread of the outermost
 * ProfilePathHold, and parse the file text. Every write here goes through ChangeProfile, which
 * counts replacements so that a held path is found again after a write. AfxWinMain runs
 * InitInstance, pumps messages, then returns ExitInstance.
 */
#include "framework/WinApp.h"

#include "framework/ProfileCodec.h"

#include <string>

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_resources = nullptr;

CString ModuleBaseName()
{
    // GetModuleFileNameW returns the buffer size when it truncates, so the buffer doubles until
    // the count comes back smaller.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) { path.resize(n); break; }
        path.resize(path.size() * 2);
    }
    // Keeps the name between the last slash and the last dot: "C:\x\App.exe" gives "App".
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    return CString(dot == std::wstring::npos ? name : name.substr(0, dot));
}
}  // namespace

CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }
// Falls back to the executable's own module when no handle was set.
HINSTANCE AfxGetResourceHandle() { return g_resources ? g_resources : ::GetModuleHandleW(nullptr); }
void AfxSetResourceHandle(HINSTANCE instance) { g_resources = instance; }
void AfxEnableControlContainer() {}

CWinApp::CWinApp(const wchar_t* appName)
{
    // The last object constructed wins; the destructor clears g_app only while it still points
    // here.
    g_app = this;
    m_hInstance = ::GetModuleHandleW(nullptr);
    m_strAppName = appName ? CString(appName) : ModuleBaseName();
    m_strProfileName = store::SettingsFile::OfThisProcess().FileName();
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
    return CString(SettingsFile().AppDataPath(create));
}

CString CWinApp::GetProfilePath() const
{
    const store::SettingsFile file = SettingsFile();
    const std::wstring path = file.ReadPath();
    // When the path found is the Windows-directory file, the bare name is returned instead of the
    // full path.
    return path == file.WindowsDirPath() ? m_strProfileName : CString(path);
}

CWinApp::ProfilePathHold::ProfilePathHold(CWinApp* app) : m_app(app)
{
    // An inner hold, or one on another thread while the first lives, adds nothing.
    if (!m_app || m_app->m_pathHoldThread) return;
    m_outer = true;
    m_app->m_pathHoldThread = ::GetCurrentThreadId();
    // Emptied so that the first read on the holding thread finds the path.
    m_app->m_heldPath = CString();
}

CWinApp::ProfilePathHold::~ProfilePathHold()
{
    if (!m_outer) return;
    m_app->m_heldPath = CString();
    m_app->m_pathHoldThread = 0;
}

CString CWinApp::ReadProfilePath()
{
    // Threads other than the holding one find the path at every read.
    if (m_pathHoldThread != ::GetCurrentThreadId()) return GetProfilePath();
    const unsigned writes = m_profileWrites;
    // Finds the path again on the first read, or when a write since the last lookup changed the
    // count, because a write may move the file.
    if (m_heldPath.IsEmpty() || m_heldPathWrites != writes) {
        m_heldPath = GetProfilePath();
        m_heldPathWrites = writes;
    }
    return m_heldPath;
}

std::vector<CString> CWinApp::GetProfileWritePaths() const
{
    std::vector<CString> paths;
    for (const std::wstring& path : SettingsFile().WritePaths())
        paths.emplace_back(path);
    return paths;
}

CString CWinApp::GetProfileWritePathsText() const
{
    CString text;
    for (const CString& path : GetProfileWritePaths()) {
        // What keeps a file from a change is named beside it, so the user knows what to clear.
        const std::wstring hindrance = store::SettingsFile::Hindrance(path.Str());
        const CString named = hindrance.empty() ? path : path + L" (" + CString(hindrance) + L")";
        // Joins the paths with " and ": two paths give "A and B (hindrance)".
        text = text.IsEmpty() ? named : text + L" and " + named;
    }
    return text;
}

BOOL CWinApp::ChangeProfile(const store::SettingsFile::Editor& edit)
{
    using Outcome = store::SettingsFile::Outcome;
    const Outcome outcome = SettingsFile().Change(edit, m_profileLockWaitMs);
    // Only a replacement counts; Unchanged left the file where it was.
    if (outcome == Outcome::Written)
        ++m_profileWrites;
    // An editor that changed nothing still counts as success.
    return outcome == Outcome::Written || outcome == Outcome::Unchanged;
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue)
{
    return CString(store::SettingsFile::ReadValueOf(ReadProfilePath().Str(), section, entry, defaultValue));
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    return ChangeProfile(
        [&](const std::wstring& copy) { return store::SettingsFile::WriteValueOf(copy, section, entry, value); });
}

std::wstring CWinApp::GetProfileSection(const wchar_t* section)
{
    return store::SettingsFile::ReadSectionOf(ReadProfilePath().Str(), section);
}

BOOL CWinApp::WriteProfileSection(const wchar_t* section, const wchar_t* block)
{
    return ChangeProfile(
        [&](const std::wstring& copy) { return store::SettingsFile::WriteSectionOf(copy, section, block); });
}

UINT CWinApp::GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue)
{
    // Read as text so that a value edited into garbage or beyond 32 bits gives
    // the default, never a half-read number.
    CString text = GetProfileString(section, entry, L"");
    auto value = ParseProfileInt(text.View());
    // Missing or unparsable text gives the default, cast to UINT: a default of -1 returns
    // 0xFFFFFFFF.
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
    // A block that decodes to no bytes is treated like a missing one.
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
    // Without an application object the exit code is 1.
    if (!app) return 1;
    app->m_hInstance = instance;
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&icc);
    if (app->InitInstance()) {
        MSG m;
        // GetMessageW gives 0 on WM_QUIT and -1 on error; both end the loop.
        while (::GetMessageW(&m, nullptr, 0, 0) > 0) {
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
    // ExitInstance runs even when InitInstance failed, and its result is the exit code.
    return app->ExitInstance();
}
