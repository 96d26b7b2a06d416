#include "resident/CommandChannel.h"

#include "resident/AnswerMapping.h"
#include "resident/CommandRequest.h"

#include <optional>
#include <string>

LRESULT CCommandChannel::Answer(WPARAM sender, LPARAM data, const Runner& run, const LaterRunner& runLater) const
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
    if (!SenderMayCommand(*m_sender, reinterpret_cast<HWND>(sender), answerMapping->Name(), answerMapping->Handle()))
        return 0;
    const ParsedCommand parsed = ParseWindowCommand(SplitArguments(parts->arguments));
    if (parsed.command && parsed.command->kind == WindowCommand::Run && runLater) {
        std::unique_ptr<CLaterAnswer> later = CLaterAnswer::Open(std::move(*answerMapping));
        if (!later) return 0;
        runLater(*parsed.command, std::move(later));
        return kAnswerFollows;
    }
    const CommandAnswer answer =
        parsed.command ? run(*parsed.command) : CommandAnswer{kExitUsage, parsed.error + L"\n" + kCommandUsage};
    if (!answerMapping->Write(answer.output)) return 0;
    return answer.exitCode + 1;
}
