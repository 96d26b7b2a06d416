// The application object: works out where the program's files lie, sets the
// dialogs' colours and runs the main dialog as the program's only loop.
#pragma once
#include "app/SingleInstance.h"
#include "resident/QuellanResident.h"
#include "framework/String.h"
#include "framework/WinApp.h"

#include <optional>
#include <string>
#include <vector>

// Light blue behind every dialog, black text on its statics and boxes.
inline constexpr COLORREF kDialogBackColor = RGB(204, 235, 255);
inline constexpr COLORREF kDialogTextColor = RGB(0, 0, 0);
inline constexpr const wchar_t* kHelpFileName = L"Corvane.chm";

class CQuellanApp : public CWinApp {
public:
    CQuellanApp();
    ~CQuellanApp() override;

    CString m_strAppDir;  // the executable's directory, with its final backslash
    // m_strHelpPath (the framework's) becomes m_strAppDir + "Corvane.chm".

    // Runs the main dialog, or carries out the command line; answers FALSE,
    // so the framework ends the process.
    BOOL InitInstance() override;
    // The command line's exit code.
    int ExitInstance() override { return m_nExitCode; }

    int m_nExitCode = 0;

    // Both paths from the executable's full path.
    void SetPaths(const CString& modulePath);

private:
    void RunDialog(std::optional<CSingleInstance>& instance);
    // The dialog with a background object already started.
    void RunDialogWith(CQuellanResident& resident);
    // /run when none runs: a Quellan in the background carries it out.
    int RunInBackground(std::optional<CSingleInstance>& instance, const std::vector<std::wstring>& args);
    // That Quellan: no dialog, there while its watches last (or until the
    // user asks for the dialog, which it then opens).
    void RunBackground(CSingleInstance& instance);
    // A start with a command line; false when it is a plain start after all
    // (and this is the one program that runs).
    bool RunCommandLine(std::optional<CSingleInstance>& instance);

    // `/keys` with no Quellan running: "More keys" opens over the dialog.
    bool m_openMoreKeys = false;

    // The framework routes no commands to the application object, so the
    // standard ID_HELP command has no entry here; nothing in the program
    // sends it (F1 arrives as WM_HELP), and the Help button opens the help
    // file itself.
};

// The full path of a module, however long: the buffer grows until it fits.
CString ModuleFilePath(HMODULE module);
