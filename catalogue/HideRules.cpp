#include "catalogue/HideRules.h"

#include "catalogue/HideRuleFile.h"
#include "catalogue/ProcessName.h"
#include "catalogue/RowTexts.h"

#include <map>

namespace {

// What the rules look at, read once per window; process names once per
// process for one pass.
class RuleWindowReader {
public:
    explicit RuleWindowReader(DWORD ownProcess) : m_ownProcess(ownProcess) {}

    bool Matches(const std::vector<WindowTarget>& rules, HWND hwnd)
    {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(hwnd, &processId);
        const RowTexts texts = GetRowTexts(hwnd, 0);
        const std::wstring className = texts.className.Str();
        RuleWindow window{L"", className, L"", processId == m_ownProcess || IsShellClass(className)};
        if (window.ownOrShell) return false;
        const std::wstring title = texts.title.Str();
        window.title = title;
        window.processName = NameOf(processId);
        return AnyRuleMatches(rules, window);
    }

private:
    const std::wstring& NameOf(DWORD processId)
    {
        auto known = m_names.find(processId);
        if (known == m_names.end()) known = m_names.emplace(processId, ProcessImageName(processId)).first;
        return known->second;
    }

    DWORD m_ownProcess;
    std::map<DWORD, std::wstring> m_names;
};

std::unordered_set<HWND> SetOf(const CHandleArray& windows)
{
    std::unordered_set<HWND> set;
    set.reserve(static_cast<size_t>(windows.GetCount()) * 2);
    for (int i = 0; i < windows.GetCount(); ++i) set.insert(windows[i]);
    return set;
}

// The windows hidden, with those hidden with their owners: an owned window
// revealed with its owner is the user's choice as much as the owner.
std::unordered_set<HWND> HiddenSetOf(const CWindowCatalogue& catalogue)
{
    std::unordered_set<HWND> set = SetOf(catalogue.HiddenWindows());
    for (const auto& [owner, owned] : catalogue.HiddenWithOwners()) set.insert(owned.begin(), owned.end());
    return set;
}

}  // namespace

void CHideRules::Load()
{
    m_revealed.Load();
    Take(ReadHideRules());
}

void CHideRules::Take(const HideRuleBook& book)
{
    // The rules themselves compared, not their number: one removed and
    // another added in its place is a change too.
    if (!(book == m_book)) {
        m_seen.clear();
        // Every window is judged again: the ones revealed meanwhile by
        // another process, or between two passes, are in the file.
        m_revealed.Load();
    }
    m_book = book;
}

std::vector<std::wstring> CHideRules::Lines() const
{
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < m_book.rules.size(); ++i) lines.push_back(RuleLine(i + 1, m_book.rules[i]));
    return lines;
}

bool CHideRules::WouldHide(HWND hwnd, DWORD ownProcess) const
{
    if (!Active() || LeftAlone(hwnd)) return false;
    RuleWindowReader reader(ownProcess);
    return reader.Matches(m_book.rules, hwnd);
}

bool CHideRules::Apply(CWindowCatalogue& catalogue, DWORD ownProcess)
{
    m_revealed.ForgetClosed();
    const CHandleArray& visible = catalogue.VisibleWindows();
    const std::unordered_set<HWND> hiddenNow = HiddenSetOf(catalogue);
    std::unordered_set<HWND> seen;
    seen.reserve(static_cast<size_t>(visible.GetCount()) * 2);
    RuleWindowReader reader(ownProcess);
    std::vector<int> matched;
    for (int i = 0; i < visible.GetCount(); ++i) {
        HWND hwnd = visible[i];
        seen.insert(hwnd);
        // Hidden by this program and shown again by its own, or left alone.
        if (hiddenNow.count(hwnd) || m_revealed.Has(hwnd)) continue;
        // Revealed since the last pass, even when it was hidden and revealed
        // between two passes and so counts as seen.
        if (m_hiddenLast.count(hwnd)) {
            m_revealed.Add(hwnd);
            continue;
        }
        if (m_seen.count(hwnd)) continue;
        if (Active() && reader.Matches(m_book.rules, hwnd)) matched.push_back(i);
    }
    // A window the file refused to record stays visible, and is tried again
    // at a pass after a pause: each try may wait for the file's lock for
    // seconds, and the program must answer between them while another
    // writer holds it.
    const DWORD now = ::GetTickCount();
    const bool pausing = m_retryPending && static_cast<LONG>(now - m_retryAt) < 0;
    const bool hid = !matched.empty() && !pausing && static_cast<bool>(catalogue.HideVisibleWindows(matched));
    if (!hid)
        for (int i : matched) seen.erase(visible[i]);
    if (!matched.empty() && !pausing) {
        m_retryPending = !hid;
        m_retryAt = ::GetTickCount() + kRecordRetryPauseMs;
    }
    m_seen = std::move(seen);
    m_hiddenLast = HiddenSetOf(catalogue);
    return hid;
}
