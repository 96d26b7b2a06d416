#include "app/CommandLineRun.h"

#include "catalogue/HideRuleCommand.h"
#include "catalogue/MoreKeys.h"
#include "catalogue/RightClickOption.h"
#include "catalogue/WindowCommandRun.h"
#include "resident/AnswerMapping.h"
#include "resident/CommandRequest.h"
#include "store/ObjectSecurity.h"
#include "pellix/Pellix.h"
#include "framework/WinApp.h"

#include <shellapi.h>

#include <memory>
#include <optional>
#include <utility>

namespace {

// How long the running program may take to answer: a command on thousands
// of windows takes seconds.
constexpr UINT kAnswerTimeoutMs = 60000;

std::string Utf8(const std::wstring& text)
{
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                            nullptr, nullptr);
    std::string utf8(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), bytes, nullptr,
                              nullptr);
    return utf8;
}

std::wstring TriedHere()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileWritePathsText().Str() : std::wstring();
}

// A message-only window, there while a request is sent.
class CSenderWindow {
public:
    CSenderWindow()
        : m_window(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr))
    {
    }
    ~CSenderWindow()
    {
        if (m_window) ::DestroyWindow(m_window);
    }
    CSenderWindow(const CSenderWindow&) = delete;
    CSenderWindow& operator=(const CSenderWindow&) = delete;

    HWND Handle() const { return m_window; }

private:
    HWND m_window;
};

// The event a /run's answer is told by, made new beside the answer mapping
// for this user only.
class CAnswerEvent {
public:
    explicit CAnswerEvent(const std::wstring& mappingName)
    {
        store::ObjectSecurity security;
        m_event = ::CreateEventW(security.Attributes(), TRUE, FALSE, AnswerEventName(mappingName).c_str());
        // Someone made it first: never ours to wait on.
        if (m_event && ::GetLastError() == ERROR_ALREADY_EXISTS) {
            ::CloseHandle(m_event);
            m_event = nullptr;
        }
    }
    ~CAnswerEvent()
    {
        if (m_event) ::CloseHandle(m_event);
    }
    CAnswerEvent(const CAnswerEvent&) = delete;
    CAnswerEvent& operator=(const CAnswerEvent&) = delete;

    // Set within the time, or the running program ended first (when this
    // process may wait on it).
    bool Wait(HWND running, DWORD timeoutMs) const
    {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(running, &processId);
        HANDLE process = ::OpenProcess(SYNCHRONIZE, FALSE, processId);
        const HANDLE handles[] = {m_event, process};
        const DWORD waited = ::WaitForMultipleObjects(process ? 2 : 1, handles, FALSE, timeoutMs);
        if (process) ::CloseHandle(process);
        return waited == WAIT_OBJECT_0;
    }
    explicit operator bool() const { return m_event != nullptr; }

private:
    HANDLE m_event = nullptr;
};

// How long a /run's answer may take: its seconds, and the time any command may take.
std::optional<DWORD> LaterAnswerMs(const std::vector<std::wstring>& args)
{
    const ParsedCommand parsed = ParseWindowCommand(args);
    if (!parsed.command || parsed.command->kind != WindowCommand::Run) return std::nullopt;
    return parsed.command->start.waitSeconds * 1000u + kAnswerTimeoutMs;
}

}  // namespace

std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine)
{
    std::vector<std::wstring> args;
    if (!commandLine) return args;
    // A name first: without one the first argument would be taken for it.
    const std::wstring line = std::wstring(L"Quellan.exe ") + commandLine;
    int count = 0;
    LPWSTR* argv = ::CommandLineToArgvW(line.c_str(), &count);
    if (!argv) return args;
    for (int i = 1; i < count; ++i) args.emplace_back(argv[i]);
    ::LocalFree(argv);
    return args;
}

void PrintOutput(const std::wstring& text)
{
    HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
    bool console = false;
    if (!out || out == INVALID_HANDLE_VALUE) {
        // A program of the windows subsystem started from a console has no
        // output of its own: it writes to the console that started it.
        if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
        out = ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
        if (out == INVALID_HANDLE_VALUE) return;
    }
    DWORD mode = 0;
    console = ::GetConsoleMode(out, &mode) != FALSE;
    DWORD written = 0;
    if (console) {
        ::WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    } else {
        const std::string bytes = Utf8(text);
        ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

bool SendToRunning(HWND running, const std::vector<std::wstring>& args, int& exitCode, std::wstring& output,
                   const AnswerNameSource& names)
{
    if (!running) return false;
    const std::optional<CAnswerMapping> answer = CAnswerMapping::Create(names);
    if (!answer) return false;
    const std::optional<DWORD> laterMs = LaterAnswerMs(args);
    const std::unique_ptr<CAnswerEvent> answered = laterMs ? std::make_unique<CAnswerEvent>(answer->Name()) : nullptr;
    if (answered && !*answered) return false;
    const std::wstring payload = answer->Name() + L'\0' + JoinArguments(args);
    COPYDATASTRUCT data{kCommandRequestTag, static_cast<DWORD>(payload.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(payload.data())};
    // A window of this process names the sender: the running program reads
    // its process, user and level from it.
    const CSenderWindow sender;
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(running, WM_COPYDATA, reinterpret_cast<WPARAM>(sender.Handle()),
                               reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG,
                               kAnswerTimeoutMs, &result) ||
        result == 0)
        return false;
    const bool later = answered && static_cast<LRESULT>(result) == kAnswerFollows;
    if (later && !answered->Wait(running, *laterMs)) return false;
    // An answer longer than its mapping is no answer.
    int writtenCode = 0;
    std::optional<std::wstring> text = answer->Read(&writtenCode);
    if (!text) return false;
    exitCode = later ? writtenCode : static_cast<int>(result) - 1;
    output = std::move(*text);
    return true;
}

std::vector<std::wstring> WithProgramFound(const std::vector<std::wstring>& args, const ProgramStart& start)
{
    std::vector<std::wstring> found = args;
    const std::wstring& program = start.program[0];
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = ::SearchPathW(nullptr, program.c_str(), L".exe", static_cast<DWORD>(path.size()), path.data(), nullptr);
    if (length >= path.size()) {
        path.resize(length);
        length = ::SearchPathW(nullptr, program.c_str(), L".exe", static_cast<DWORD>(path.size()), path.data(), nullptr);
    }
    // Not found: the running program says why, as the system tells it.
    if (length == 0 || length >= path.size()) return found;
    path.resize(length);
    found[found.size() - start.program.size()] = path;
    return found;
}

HANDLE StartBackground(const std::wstring& exe)
{
    std::wstring line = L"\"" + exe + L"\" /background";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // No standard handles either: Wine would otherwise hand on the ones this
    // process has, and whoever reads this start's output would wait for the
    // started program's end.
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION started{};
    // Nothing inherited: the output this start prints to ends with it.
    if (!::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return nullptr;
    ::CloseHandle(started.hThread);
    return started.hProcess;
}

int RunHere(const WindowCommand& command)
{
    if (command.kind == WindowCommand::Rule) {
        // The file alone: the next start applies the rules.
        HideRuleBook after;
        const CommandAnswer answer = RunHideRuleCommand(command.rule, after, TriedHere());
        PrintOutput(answer.output);
        return answer.exitCode;
    }
    if (command.kind == WindowCommand::Key || command.kind == WindowCommand::RightClickMinimize) {
        // The file alone: the next start registers the keys and watches the clicks.
        const CommandAnswer answer = command.kind == WindowCommand::Key ? RunKeyCommand(command.key, TriedHere())
                                                                        : RunRightClickCommand(command.on, TriedHere());
        PrintOutput(answer.output);
        return answer.exitCode;
    }
    CWindowCatalogue catalogue;
    catalogue.RestoreHiddenWindows();
    CWinApp* app = AfxGetApp();
    const std::wstring tried = app ? app->GetProfileWritePathsText().Str() : std::wstring();
    CommandAnswer answer = RunWindowCommand(catalogue, command, ::GetCurrentProcessId(), tried);
    if (command.kind == WindowCommand::RevealAll) {
        // A run that was killed with windows hidden by the chord: the mouse
        // library brings them back when it starts.
        CPellix hook;
        hook.starthook();
        hook.stophook();
    }
    PrintOutput(answer.output);
    return answer.exitCode;
}
