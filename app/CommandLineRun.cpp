#include "app/CommandLineRun.h"

#include "catalogue/HideRuleCommand.h"
#include "catalogue/MoreKeys.h"
#include "catalogue/RightClickOption.h"
#include "catalogue/WindowCommandRun.h"
#include "resident/AnswerMapping.h"
#include "resident/CommandRequest.h"
#include "pellix/Pellix.h"
#include "framework/WinApp.h"

#include <shellapi.h>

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
    // An answer longer than its mapping is no answer.
    std::optional<std::wstring> text = answer->Read();
    if (!text) return false;
    exitCode = static_cast<int>(result) - 1;
    output = std::move(*text);
    return true;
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
