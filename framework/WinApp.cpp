#include "framework/WinApp.h"

#include "app/ProfileCodec.h"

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
    if (m_hDlgBkBrush) ::DeleteObject(m_hDlgBkBrush);
    if (g_app == this) g_app = nullptr;
}

void CWinApp::SetDialogBkColor(COLORREF background, COLORREF text)
{
    if (m_hDlgBkBrush) ::DeleteObject(m_hDlgBkBrush);
    m_hDlgBkBrush = ::CreateSolidBrush(background);
    m_crDlgBkColor = background;
    m_crDlgTextColor = text;
}

CString CWinApp::GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue)
{
    std::wstring buffer(256, L'\0');
    for (;;) {
        DWORD n = ::GetPrivateProfileStringW(section, entry, defaultValue, buffer.data(),
                                             static_cast<DWORD>(buffer.size()), m_strProfileName);
        if (n + 1 < buffer.size()) { buffer.resize(n); break; }
        if (buffer.size() >= (1u << 20)) { buffer.resize(n); break; }
        buffer.resize(buffer.size() * 4);
    }
    return CString(buffer);
}

BOOL CWinApp::WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value)
{
    return ::WritePrivateProfileStringW(section, entry, value, m_strProfileName);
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

BOOL CWinApp::GetProfileBinary(const wchar_t* section, const wchar_t* entry, BYTE** data, UINT* bytes)
{
    *data = nullptr;
    *bytes = 0;
    CString text = GetProfileString(section, entry, L"");
    if (text.IsEmpty()) return FALSE;
    auto block = DecodeProfileBlock(text.View());
    if (!block || block->empty()) return FALSE;
    *data = new BYTE[block->size()];
    std::copy(block->begin(), block->end(), *data);
    *bytes = static_cast<UINT>(block->size());
    return TRUE;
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
