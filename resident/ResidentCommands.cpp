// What later starts of the program hand to the running one: the request to
// show the dialog, and command lines, carried out on this object's own
// catalogue so that the lists show the change at once and the settings file
// keeps one writer.
#include "resident/QuellanResident.h"

#include "resident/AnswerMapping.h"
#include "resident/CommandRequest.h"

#include <optional>
#include <string>

LRESULT CQuellanResident::OnShowRequest(WPARAM, LPARAM)
{
    ShowView();
    return 0;
}

LRESULT CQuellanResident::OnCopyData(WPARAM sender, LPARAM data)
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
    const CommandAnswer answer =
        parsed.command ? RunCommand(*parsed.command) : CommandAnswer{kExitUsage, parsed.error + L"\n" + kCommandUsage};
    if (!answerMapping->Write(answer.output)) return 0;
    return answer.exitCode + 1;
}

CommandAnswer CQuellanResident::RunCommand(const WindowCommand& command)
{
    if (command.kind == WindowCommand::Rule) return RunRuleCommand(command.rule);
    const CommandAnswer answer = RunWindowCommand(m_catalogue, command, ::GetCurrentProcessId(), TriedFiles());
    // The chord's hidden windows come back with the rest.
    if (command.kind == WindowCommand::RevealAll) m_hook.UseForExit();
    if (command.kind == WindowCommand::Show || command.kind == WindowCommand::Open) ShowView();
    if (command.kind != WindowCommand::Usage) Refresh();
    return answer;
}
