// The application object: start-up, the main window and the settings file.
#pragma once
#include "framework/Gdi.h"
#include "framework/Object.h"
#include "framework/String.h"
#include "framework/Wnd.h"
#include "store/SettingsFile.h"

#include <atomic>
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

    // Profile functions on the settings file (ProfilePath). Each write is one
    // change of the file under its lock (store::SettingsFile::Change), so a
    // write of another thread or process is never undone. A write that the
    // Windows directory refuses moves the settings to the user's
    // application-data folder and is made there; FALSE when that fails too or
    // the lock stays held by another writer longer than m_profileLockWaitMs.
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
    // A read-change-replace of the caller's own: `edit` reads what it needs
    // from the copy it is given (never from ProfilePath, which another writer
    // may change meanwhile) and writes its change there. TRUE when the file
    // was replaced or the editor changed nothing; FALSE as for a write.
    BOOL ChangeProfile(const store::SettingsFile::Editor& edit);
    // How many changes have replaced the settings file, from this object.
    unsigned ProfileWrites() const { return m_profileWrites; }

    // The settings file: m_strProfileName in the user's application-data
    // folder when that file exists, else the bare name (the Windows directory).
    CString GetProfilePath() const;

    // While one lives, the reads of its thread take the settings file's path
    // found once instead of at every read: finding it asks the shell for the
    // application-data folder and looks for the file there, and a start makes
    // a score of reads. Every read still reads the file as it is. A write
    // from this object finds the path again, since a write may move the file.
    class ProfilePathHold {
    public:
        explicit ProfilePathHold(CWinApp* app);
        ~ProfilePathHold();
        ProfilePathHold(const ProfilePathHold&) = delete;
        ProfilePathHold& operator=(const ProfilePathHold&) = delete;

    private:
        CWinApp* m_app;
        bool m_outer = false;
    };
    // The file of that name in the application-data folder; empty when the
    // folder is unknown.
    CString GetAppDataProfilePath(bool create = false) const;
    // The files a write tries, in order, for telling the user where.
    std::vector<CString> GetProfileWritePaths() const;
    // The same as one text: "C:\windows\Quellan.INI and C:\...\Quellan.INI".
    CString GetProfileWritePathsText() const;

    void SetDialogBkColor(COLORREF background = RGB(192, 192, 192), COLORREF text = RGB(0, 0, 0));
    HBRUSH GetDialogBrush() const { return m_dialogBrush; }
    void Enable3dControlsStatic() {}

    HINSTANCE m_hInstance = nullptr;
    // The command line after the program's name, as the entry point got it.
    const wchar_t* m_lpCmdLine = L"";
    CString m_strAppName;
    // The settings file's name: a bare name resolves to the Windows directory.
    CString m_strProfileName;
    // How long a write waits for another writer's change to end.
    DWORD m_profileLockWaitMs = store::kSettingsLockWaitMs;
    // The program's help file; empty until the program says where it lies.
    CString m_strHelpPath;
    CWnd* m_pMainWnd = nullptr;
    COLORREF m_crDlgBkColor = RGB(192, 192, 192);
    COLORREF m_crDlgTextColor = RGB(0, 0, 0);

private:
    store::SettingsFile SettingsFile() const { return store::SettingsFile(m_strProfileName.Str()); }
    // The path a read takes: the held one on the holding thread.
    CString ReadProfilePath();

    // The hold of this object, if any: its thread, the path found and the
    // count of writes when it was found (empty until the first read).
    std::atomic<DWORD> m_pathHoldThread{0};
    CString m_heldPath;
    unsigned m_heldPathWrites = 0;

    // Counted from any thread that writes.
    std::atomic<unsigned> m_profileWrites{0};
    CBrush m_dialogBrush;
};

// The framework's entry: initialises the application object and runs it.
int AfxWinMain(HINSTANCE instance);
