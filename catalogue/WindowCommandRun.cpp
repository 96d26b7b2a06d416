/*
 * Carries out the command-line commands that act on windows against one window catalogue and
 * returns an exit code and the text to print. Hide and Reveal walk the visible or hidden array and
 * test each window cheaply on the one fact its target names. Only a window that passes has all its
 * facts read and matched in full, with its own program and the shell excluded. The chosen indices
 * go to the catalogue in one call, and each match gets one tab-separated line. After that the
 * command waits for the programs it asked. Key and right-click commands go to their own runners.
 */
#include "catalogue/WindowCommandRun.h"

#include "catalogue/MoreKeys.h"
#include "catalogue/RightClickOption.h"
#include "catalogue/ProcessName.h"
#include "catalogue/RowTexts.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// What a command line may name a window by.
struct WindowFacts {
    HWND hwnd;
    DWORD processId;
    std::wstring processName;
    std::wstring className;
    std::wstring title;
};

std::uint32_t HandleValue(HWND hwnd)
{
    // The low 32 bits of the handle, the form /hwnd is compared against and the form Line prints.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hwnd));
}

class FactReader {
public:
    WindowFacts Of(HWND hwnd)
    {
        // Gathers every fact at once: process id, the process name through the cache, then title
        // and class through GetRowTexts.
        WindowFacts facts{hwnd, 0, L"", L"", L""};
        ::GetWindowThreadProcessId(hwnd, &facts.processId);
        facts.processName = ProcessNameOf(facts.processId);
        const RowTexts texts = GetRowTexts(hwnd, 0);
        facts.title = texts.title.Str();
        facts.className = texts.className.Str();
        return facts;
    }

    // Whether the window may match, by the one fact the target names: a
    // command over thousands of windows reads the rest for the few that do.
    bool MayMatch(const WindowTarget& target, HWND hwnd)
    {
        DWORD processId = 0;
        switch (target.kind) {
        case WindowTarget::Title: return WildcardMatch(target.text, GetRowTitle(hwnd).Str());
        case WindowTarget::Class: return WildcardMatch(target.text, GetRowClass(hwnd).Str());
        case WindowTarget::Handle: return HandleValue(hwnd) == target.number;
        case WindowTarget::Process:
        case WindowTarget::Pid: break;
        }
        ::GetWindowThreadProcessId(hwnd, &processId);
        return target.kind == WindowTarget::Pid ? processId == target.number
                                                : WildcardMatch(target.text, ProcessNameOf(processId));
    }

private:
    // Each process id is looked up once per reader, that is once per command, however many of its
    // windows are tested. The reference stays valid because std::map does not move its elements.
    const std::wstring& ProcessNameOf(DWORD processId)
    {
        auto known = m_names.find(processId);
        if (known == m_names.end()) known = m_names.emplace(processId, ProcessImageName(processId)).first;
        return known->second;
    }

    std::map<DWORD, std::wstring> m_names;
};

bool NamedExactly(const WindowTarget& target)
{
    // A handle, or a class name with no wildcard, names one window exactly, so Matches lets it
    // reach the program's own windows and the shell's.
    return target.kind == WindowTarget::Handle || (target.kind == WindowTarget::Class && !HasWildcards(target.text));
}

bool Matches(const WindowTarget& target, const WindowFacts& f, DWORD ownProcess)
{
    // The program's own windows and the shell's are skipped unless named exactly: /class
    // Shell_TrayWnd matches the taskbar, but /class Shell_* does not.
    if ((f.processId == ownProcess || IsShellClass(f.className)) && !NamedExactly(target)) return false;
    switch (target.kind) {
    case WindowTarget::Title: return WildcardMatch(target.text, f.title);
    case WindowTarget::Class: return WildcardMatch(target.text, f.className);
    case WindowTarget::Process: return WildcardMatch(target.text, f.processName);
    case WindowTarget::Pid: return f.processId == target.number;
    case WindowTarget::Handle: return HandleValue(f.hwnd) == target.number;
    }
    return false;
}

// The refusal says why and what reaches the window, as the dialog's Tip does.
std::wstring RefusedLine(const wchar_t* notDone)
{
    // Takes the place of the `what` prefix in Line, so it ends with the same tab.
    return std::wstring(notDone) +
           L", Windows refused: the window belongs to a program running with higher rights than Quellan "
           L"(running Quellan as administrator reaches it)\t";
}

bool WasRefused(const CWindowCatalogue& catalogue, HWND hwnd)
{
    // Looks in the refusals of the catalogue's latest Hide or Reveal.
    const std::vector<HWND>& refused = catalogue.Refused();
    return std::find(refused.begin(), refused.end(), hwnd) != refused.end();
}

std::wstring Line(const std::wstring& what, const WindowFacts& f)
{
    wchar_t head[64];
    // Handle as eight hex digits, so 0x1A2B prints as 00001A2B, then the process id in decimal.
    // `what` already ends with its tab, and process name, class and title follow, separated by
    // tabs.
    std::swprintf(head, 64, L"%08X\t%lu\t", HandleValue(f.hwnd), static_cast<unsigned long>(f.processId));
    return what + head + f.processName + L"\t" + f.className + L"\t" + f.title + L"\n";
}

// Every match is recorded in one write, so they are hidden, or not, together.
CommandAnswer Hide(CWindowCatalogue& catalogue, const WindowTarget& target, DWORD ownProcess, const std::wstring& tried)
{
    // Rebuilt first, so that the indices collected below name entries of the fresh array that
    // HideVisibleWindows reads.
    catalogue.RebuildVisibleWindows();
    FactReader reader;
    std::vector<int> indices;
    std::vector<WindowFacts> matched;
    const CHandleArray& visible = catalogue.VisibleWindows();
    for (int i = 0; i < visible.GetCount(); ++i) {
        if (!reader.MayMatch(target, visible[i])) continue;
        WindowFacts facts = reader.Of(visible[i]);
        if (!Matches(target, facts, ownProcess)) continue;
        indices.push_back(i);
        matched.push_back(std::move(facts));
    }
    if (indices.empty()) return {kExitNoMatch, L""};
    // Every match goes in one call, so the journal write decides for all of them together.
    const bool hidden = static_cast<bool>(catalogue.HideVisibleWindows(indices));
    const std::wstring what = hidden ? L"hidden\t" : L"not hidden, could not be recorded (tried " + tried + L")\t";
    CommandAnswer answer{hidden ? kExitDone : kExitNotRecorded, L""};
    // A refusal outranks both done and not recorded in the exit code, while each line still tells
    // that window's own outcome.
    if (!catalogue.Refused().empty()) answer.exitCode = kExitRefused;
    for (const WindowFacts& facts : matched)
        answer.output += Line(WasRefused(catalogue, facts.hwnd) ? RefusedLine(L"not hidden") : what, facts);
    // The answer tells what was done, so it comes once it is.
    catalogue.WaitForAsked();
    return answer;
}

// The matches from the end of the hidden array, so revealed in that order;
// the answer lists them in the array's order.
CommandAnswer Reveal(CWindowCatalogue& catalogue, const WindowTarget* target, DWORD ownProcess)
{
    // A named target starts at no match; /reveal-all is done even when nothing is hidden.
    CommandAnswer answer{target ? kExitNoMatch : kExitDone, L""};
    FactReader reader;
    std::vector<int> indices;
    std::vector<WindowFacts> matched;
    const CHandleArray& hidden = catalogue.HiddenWindows();
    // Walks from the end, so the indices fall and the latest hidden window is revealed first; they
    // are indices into the array as it stands at the call.
    for (int i = hidden.GetCount() - 1; i >= 0; --i) {
        if (target && !reader.MayMatch(*target, hidden[i])) continue;
        WindowFacts facts = reader.Of(hidden[i]);
        if (target && !Matches(*target, facts, ownProcess)) continue;
        indices.push_back(i);
        matched.push_back(std::move(facts));
        answer.exitCode = kExitDone;
    }
    std::reverse(matched.begin(), matched.end());
    // Every index comes from the walk just above, so each one names an entry.
    catalogue.RevealHiddenWindows(indices);
    if (!catalogue.Refused().empty()) answer.exitCode = kExitRefused;
    for (const WindowFacts& facts : matched)
        answer.output += Line(WasRefused(catalogue, facts.hwnd) ? RefusedLine(L"not revealed") : L"revealed\t", facts);
    catalogue.WaitForAsked();
    return answer;
}

CommandAnswer List(CWindowCatalogue& catalogue, bool hiddenList)
{
    // The visible list is rebuilt before it is printed; the hidden list is printed as the
    // catalogue holds it.
    if (!hiddenList) catalogue.RebuildVisibleWindows();
    const CHandleArray& windows = hiddenList ? catalogue.HiddenWindows() : catalogue.VisibleWindows();
    CommandAnswer answer;
    FactReader reader;
    for (int i = 0; i < windows.GetCount(); ++i) answer.output += Line(L"", reader.Of(windows[i]));
    return answer;
}

}  // namespace

CommandAnswer RunWindowCommand(CWindowCatalogue& catalogue, const WindowCommand& command, DWORD ownProcess,
                               const std::wstring& tried)
{
    switch (command.kind) {
    case WindowCommand::Hide: return Hide(catalogue, command.target, ownProcess, tried);
    case WindowCommand::Reveal: return Reveal(catalogue, &command.target, ownProcess);
    case WindowCommand::RevealAll: return Reveal(catalogue, nullptr, ownProcess);
    case WindowCommand::List: return List(catalogue, command.hiddenList);
    case WindowCommand::Usage: return {kExitDone, kCommandUsage};
    case WindowCommand::Key: return RunKeyCommand(command.key, tried);
    case WindowCommand::RightClickMinimize: return RunRightClickCommand(command.on, tried);
    // These kinds have no work here and get a default-built answer below.
    case WindowCommand::Open:
    case WindowCommand::Show:
    case WindowCommand::Rule:
    case WindowCommand::Background: break;
    // Only the background object watches a started program.
    case WindowCommand::Run: return {kExitNotStarted, L"/run needs the running Quellan.\n"};
    }
    return {};
}
