// Command lines that a second start of the program hands to the running
// one: carried out on the dialog's own catalogue, so that the lists show the
// change at once and the settings file keeps one writer.
#include "dialog/QuellanDlg.h"

#include "catalogue/WindowCommandRun.h"
#include "dialog/AnswerMapping.h"
#include "dialog/CommandRequest.h"
#include "framework/WinApp.h"

#include <optional>
#include <string>

namespace {

std::wstring TriedFiles()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileWritePathsText().Str() : std::wstring();
}

}  // namespace

LRESULT CQuellanDlg::OnCopyData(WPARAM sender, LPARAM data)
{
    const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(data);
    if (!request || request->dwData != kCommandRequestTag || !request->lpData) return 0;
    const std::wstring_view payload(static_cast<const wchar_t*>(request->lpData), request->cbData / sizeof(wchar_t));
    // Only a mapping of the program's own making, opened before anything
    // runs: a command whose answer cannot be given back is not carried out.
    const std::optional<CommandRequestParts> parts = SplitCommandRequest(payload);
    std::optional<CAnswerMapping> answerMapping = parts ? CAnswerMapping::Open(parts->answerName) : std::nullopt;
    if (!answerMapping) return 0;
    // The same user at no lower level than admitted, through its own section:
    // anything else is refused before it changes anything.
    if (!SenderMayCommand(*m_commandSender, reinterpret_cast<HWND>(sender), answerMapping->Name(),
                          answerMapping->Handle()))
        return 0;
    const ParsedCommand parsed = ParseWindowCommand(SplitArguments(parts->arguments));
    CommandAnswer answer{kExitUsage, parsed.error + L"\n" + kCommandUsage};
    if (parsed.command) {
        const WindowCommand& command = *parsed.command;
        if (command.kind == WindowCommand::Rule) {
            answer = RunRuleCommand(command.rule);
            return answerMapping->Write(answer.output) ? answer.exitCode + 1 : 0;
        }
        answer = RunWindowCommand(m_catalogue, command, ::GetCurrentProcessId(), TriedFiles());
        // The chord's hidden windows come back with the rest.
        if (command.kind == WindowCommand::RevealAll) m_hook.UseForExit();
        if (command.kind == WindowCommand::Show || command.kind == WindowCommand::Open) OnShowRequest(0, 0);
        if (command.kind != WindowCommand::Usage) OnUpdateLists();
    }
    if (!answerMapping->Write(answer.output)) return 0;
    return answer.exitCode + 1;
}
