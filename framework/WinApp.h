// The application object: start-up, the main window and the settings file.
#pragma once
#include "framework/Gdi.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Wnd.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CWinApp : public CObject {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    // Profile functions on the settings file (ProfilePath). A write that the
    // Windows directory refuses moves the settings to the user's
    // application-data folder and is made there; FALSE only when that fails
    // too.
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue);
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value);
    CString GetProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* defaultValue = L"");
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry, const wchar_t* value);
    // The stored block; none when it is missing, empty or malformed.
    std::optional<std::vector<BYTE>> GetProfileBinary(const wchar_t* section, const wchar_t* entry);
    BOOL WriteProfileBinary(const wchar_t* section, const wchar_t* entry, const BYTE* data, UINT bytes);
    // A whole section as "key=value" lines, each ended by a NUL; empty when missing.
    std::wstring GetProfileSection(const wchar_t* section);
    // Replaces a section's keys with the lines of such a block (its last line
    // followed by a second NUL); a null block removes the section.
    BOOL WriteProfileSection(const wchar_t* section, const wchar_t* block);

    // The settings file: m_strProfileName in the user's application-data
    // folder when that file exists, else the bare name (the Windows directory).
    CString GetProfilePath() const;
    // The file of that name in the application-data folder; empty when the
    // folder is unknown.
    CString GetAppDataProfilePath(bool create = false) const;
    // The files a write tries, in order, for telling the user where.
    std::vector<CString> GetProfileWritePaths() const;
    // The same as one text: "C:\windows\Quellan.INI and C:\...\Quellan.INI".
    CString GetProfileWritePathsText() const;
    // How many times a write has replaced the settings file so far.
    unsigned ProfileWrites() const { return m_profileWrites; }

    void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
    HBRUSH GetDialogBrush() const { return m_dialogBrush; }
    void Enable3dControlsStatic() {}

    HINSTANCE m_hInstance = nullptr;
    // The command line after the program's name, as the entry point got it.
    const wchar_t* m_lpCmdLine = L"";
    CString m_strAppName;
    // The settings file's name: a bare name resolves to the Windows directory.
    CString m_strProfileName;
    // The program's help file; empty until the program says where it lies.
    CString m_strHelpPath;
    CWnd* m_pMainWnd = nullptr;
    COLORREF m_crDlgBkColor = RGB(192, 192, 192);
    COLORREF m_crDlgTextColor = RGB(0, 0, 0);

private:
    // Runs `write` on the settings file, and once more on the
    // application-data file (made a copy of the Windows directory's first)
    // when the Windows directory refuses it.
    template <class Write>
    BOOL WriteWithFallback(const Write& write);

    CBrush m_dialogBrush;
    unsigned m_profileWrites = 0;
};

// The framework's entry: initialises the application object and runs it.
int AfxWinMain(HINSTANCE instance);
