// The application object: start-up, the main window and the settings file.
#pragma once
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Wnd.h"

#include <cstdint>
#include <vector>

class CWinApp : public CObject {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // Profile functions on the private profile file m_strProfileName.
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    CString GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue = L"");
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
    // A newly allocated block the caller frees with delete[]; FALSE when missing, empty or malformed.
    BOOL GetProfileBinary(const wchar_t* section, const wchar_t* entry, BYTE** data, UINT* bytes);
    BOOL WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT bytes);

    void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
    HBRUSH GetDialogBrush() const { return m_hDlgBkBrush; }
    void Enable3dControlsStatic() {}

    HINSTANCE m_hInstance = nullptr;
    CString m_strAppName;
    // The profile file: a bare name resolves to the Windows directory.
    CString m_strProfileName;
    CWnd* m_pMainWnd = nullptr;
    COLORREF m_crDlgBkColor = RGB(192, 192, 192);
    COLORREF m_crDlgTextColor = RGB(0, 0, 0);

private:
    HBRUSH m_hDlgBkBrush = nullptr;
};

// The framework's entry: initialises the application object and runs it.
int AfxWinMain(HINSTANCE instance);
