#include "app/QuellanApp.h"

#include "app/AppPath.h"
#include "app/CommandLineRun.h"
#include "app/SingleInstance.h"
#include "dialog/QuellanDlg.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Longest path the system hands out (with the \\?\ prefix).
constexpr DWORD kLongestPath = 32768;
// How long a later start waits its turn: as long as the running program may
// take to answer (a command on thousands of windows takes seconds).
constexpr DWORD kWaitTurnMs = 60000;

}  // namespace

CString ModuleFilePath(HMODULE module)
{
    std::wstring path(256, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(module, path.data(), static_cast<DWORD>(path.size()));
        // A cut-off path fills the whole buffer: try again with a bigger one.
        if (length < path.size() || path.size() >= kLongestPath) {
            path.resize(length < path.size() ? length : 0);
            return CString(std::move(path));
        }
        path.resize(path.size() * 2);
    }
}

CQuellanApp::CQuellanApp() : CWinApp(nullptr) {}

CQuellanApp::~CQuellanApp() = default;

void CQuellanApp::SetPaths(const CString& modulePath)
{
    m_strAppDir = CString(AppDirFromModulePath(modulePath.View()));
    m_strHelpPath = m_strAppDir + kHelpFileName;
}

BOOL CQuellanApp::InitInstance()
{
    // No ActiveX controls are hosted here: a step of the start-up that does nothing.
    AfxEnableControlContainer();
    // The system draws 3-D controls itself: a step of the start-up that does nothing.
    Enable3dControlsStatic();
    SetPaths(ModuleFilePath(m_hInstance));
    std::optional<CSingleInstance> instance;
    if (!RunCommandLine(instance))
        RunDialog(instance);
    return FALSE;
}

bool CQuellanApp::RunCommandLine(std::optional<CSingleInstance>& instance)
{
    const std::vector<std::wstring> args = ArgumentsOf(m_lpCmdLine);
    const ParsedCommand parsed = ParseWindowCommand(args);
    if (!parsed.command) {
        PrintOutput(parsed.error + L"\n" + kCommandUsage);
        m_nExitCode = kExitUsage;
        return true;
    }
    const WindowCommand& command = *parsed.command;
    if (command.kind == WindowCommand::Usage) {
        PrintOutput(kCommandUsage);
        return true;
    }
    const bool opens = command.kind == WindowCommand::Open || command.kind == WindowCommand::Show;
    // Held while the command runs here too: one writer of the settings file.
    instance.emplace();
    const CSingleInstance::Turn turn = instance->WaitTurn(kWaitTurnMs);
    if (turn.denied) {
        // Said at once: waiting would change nothing.
        m_nExitCode = kExitNoAccess;
        // A start that would have shown a window shows the message instead.
        if (opens)
            ::MessageBoxW(nullptr, kNoAccessText, L"Quellan", MB_OK | MB_ICONERROR);
        else
            PrintOutput(kNoAccessText);
        return true;
    }
    if (turn.here) {
        if (opens) return false;
        m_nExitCode = RunHere(command);
        return true;
    }
    if (opens) {
        if (turn.running) ::PostMessageW(turn.running, WM_QUELLAN_SHOW, 0, 0);
        return true;
    }
    std::wstring output;
    if (!SendToRunning(turn.running, args, m_nExitCode, output)) {
        output = L"The running Quellan did not answer.\n";
        m_nExitCode = kExitNoMatch;
    }
    PrintOutput(output);
    return true;
}

void CQuellanApp::RunDialog(std::optional<CSingleInstance>& instance)
{
    if (!instance) instance.emplace();
    instance->Publish();
    CQuellanResident resident;
    {
        // The start reads the settings file many times.
        const ProfilePathHold hold(this);
        resident.Start();
    }
    CQuellanDlg dialog(resident);
    SetDialogBkColor(kDialogBackColor, kDialogTextColor);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    resident.Stop();
}
