// Command lines that a second start of the program hands to the running
// one: carried out on the dialog's own catalogue, so that the lists show the
// change at once and the settings file keeps one writer.
#include "dialog/QuellanDlg.h"

#include "catalogue/WindowCommandRun.h"
#include "dialog/CommandRequest.h"
#include "framework/WinApp.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::wstring TriedFiles()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileWritePathsText().Str() : std::wstring();
}

void WriteAnswer(const std::wstring& mappingName, const std::wstring& text)
{
    HANDLE mapping = ::OpenFileMappingW(FILE_MAP_WRITE, FALSE, mappingName.c_str());
    if (!mapping) return;
    if (void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, kCommandAnswerBytes)) {
        const size_t room = (kCommandAnswerBytes - sizeof(CommandAnswerHeader)) / sizeof(wchar_t);
        const CommandAnswerHeader header{static_cast<std::uint32_t>(std::min(text.size(), room))};
        std::memcpy(view, &header, sizeof header);
        std::memcpy(static_cast<char*>(view) + sizeof header, text.data(), header.length * sizeof(wchar_t));
        ::UnmapViewOfFile(view);
    }
    ::CloseHandle(mapping);
}

}  // namespace

LRESULT CQuellanDlg::OnCopyData(WPARAM, LPARAM data)
{
    const auto* request = reinterpret_cast<const COPYDATASTRUCT*>(data);
    if (!request || request->dwData != kCommandRequestTag || !request->lpData) return 0;
    const std::wstring_view payload(static_cast<const wchar_t*>(request->lpData), request->cbData / sizeof(wchar_t));
    const size_t end = payload.find(L'\0');
    if (end == std::wstring_view::npos) return 0;
    const std::wstring mappingName(payload.substr(0, end));
    const ParsedCommand parsed = ParseWindowCommand(SplitArguments(payload.substr(end + 1)));
    CommandAnswer answer{kExitUsage, parsed.error + L"\n" + kCommandUsage};
    if (parsed.command) {
        const WindowCommand& command = *parsed.command;
        answer = RunWindowCommand(m_catalogue, command, ::GetCurrentProcessId(), TriedFiles());
        // The chord's hidden windows come back with the rest.
        if (command.kind == WindowCommand::RevealAll) m_hook.UseForExit();
        if (command.kind == WindowCommand::Show || command.kind == WindowCommand::Open) OnShowRequest(0, 0);
        if (command.kind != WindowCommand::Usage) OnUpdateLists();
    }
    WriteAnswer(mappingName, answer.output);
    return answer.exitCode + 1;
}
