#include "app/QuellanApp.h"

#include "app/AppPath.h"
#include "app/CommandLineRun.h"
#include "app/SingleInstance.h"
#include "dialog/QuellanDlg.h"

#include <algorithm>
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
    // The program the user means is the one found from where it was asked.
    const std::vector<std::wstring> sent =
        command.kind == WindowCommand::Run ? WithProgramFound(args, command.start) : args;
    if (command.kind == WindowCommand::Usage) {
        PrintOutput(kCommandUsage);
        return true;
    }
    const bool opens = command.kind == WindowCommand::Open || command.kind == WindowCommand::Show ||
                       command.kind == WindowCommand::MoreKeys;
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
        if (opens) {
            m_openMoreKeys = command.kind == WindowCommand::MoreKeys;
            return false;
        }
        if (command.kind == WindowCommand::Run)
            m_nExitCode = RunInBackground(instance, sent);
        else if (command.kind == WindowCommand::Background)
            RunBackground(*instance);
        else
            m_nExitCode = RunHere(command);
        return true;
    }
    // A Quellan runs already: nothing for a background start to do.
    if (command.kind == WindowCommand::Background) return true;
    if (opens) {
        if (turn.running)
            ::PostMessageW(turn.running, WM_QUELLAN_SHOW, command.kind == WindowCommand::MoreKeys ? kShowMoreKeys : 0, 0);
        return true;
    }
    std::wstring output;
    if (!SendToRunning(turn.running, sent, m_nExitCode, output)) {
        output = L"The running Quellan did not answer.\n";
        m_nExitCode = kExitNoMatch;
    }
    PrintOutput(output);
    return true;
}

// The background Quellan may take a moment to come up; its end, or the
// answer's, ends the wait.
int CQuellanApp::RunInBackground(std::optional<CSingleInstance>& instance, const std::vector<std::wstring>& args)
{
    HANDLE background = StartBackground(ModuleFilePath(m_hInstance).Str());
    // Its turn: this process runs nothing itself from now on.
    instance.reset();
    int exitCode = kExitNoMatch;
    std::wstring output = L"Quellan could not start in the background.\n";
    if (background) {
        const CSingleInstance look;
        if (HWND running = look.WaitRunning(kWaitTurnMs, background);
            !running || !SendToRunning(running, args, exitCode, output)) {
            output = L"The running Quellan did not answer.\n";
            exitCode = kExitNoMatch;
        }
        ::CloseHandle(background);
    }
    PrintOutput(output);
    return exitCode;
}

void CQuellanApp::RunBackground(CSingleInstance& instance)
{
    instance.Publish();
    CQuellanResident resident;
    if (!resident.Start()) return;
    // The /run that started it comes within the time any start waits its turn.
    const ULONGLONG idleEnd = ::GetTickCount64() + kWaitTurnMs;
    const auto busy = [&] {
        if (resident.ViewAsked() || resident.ExitAsked()) return false;
        return resident.WatchingPrograms() || (resident.ProgramsTaken() == 0 && ::GetTickCount64() < idleEnd);
    };
    while (busy()) {
        const ULONGLONG now = ::GetTickCount64();
        // Woken by any message; the time only while no /run has come.
        const DWORD waitMs = resident.ProgramsTaken() == 0 ? static_cast<DWORD>(idleEnd - std::min(idleEnd, now)) : INFINITE;
        ::MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return resident.Stop();
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (resident.ViewAsked()) RunDialogWith(resident);
    resident.Stop();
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
    RunDialogWith(resident);
    resident.Stop();
}

void CQuellanApp::RunDialogWith(CQuellanResident& resident)
{
    CQuellanDlg dialog(resident);
    SetDialogBkColor(kDialogBackColor, kDialogTextColor);
    // Comes once the dialog's loop runs, over the dialog.
    if (m_openMoreKeys) resident.PostMessage(WM_QUELLAN_SHOW, kShowMoreKeys);
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
}
