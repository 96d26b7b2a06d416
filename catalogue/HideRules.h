// The running program's rules: read from the settings file, applied to the
// windows that become visible, and changed by the command line and the
// notification area's menu. A window that the user brings back from the
// hidden list is left alone by every rule until it closes (across restarts
// too), so that a rule never fights the user. The dialog owns one.
#pragma once
#include "catalogue/HideRule.h"
#include "catalogue/RuleExemptions.h"
#include "catalogue/WindowCatalogue.h"
#include "framework/Afx.h"

#include <string>
#include <unordered_set>
#include <vector>

class CHideRules {
public:
    // The rules and the windows left alone, as the settings file holds them now.
    void Load();
    const HideRuleBook& Book() const { return m_book; }
    // Rules to apply: some, and not paused.
    bool Active() const { return !m_book.paused && !m_book.rules.empty(); }
    // Each rule as /rule-list prints it.
    std::vector<std::wstring> Lines() const;

    // The rules as the file now holds them after a change there; after any
    // change (a rule added, removed or replaced, the rules paused or resumed)
    // the next pass judges every visible window again by the rules in force.
    void Take(const HideRuleBook& book);

    // One pass, right after the catalogue's visible array was rebuilt: the
    // windows visible now that were not at the last pass are judged, and the
    // ones a rule names are hidden through the catalogue (recorded in one
    // write, as a command's). Windows of `ownProcess` and the shell are never
    // judged. True when some were hidden: the visible array is then behind.
    bool Apply(CWindowCatalogue& catalogue, DWORD ownProcess);
    // Whether the rules would hide this window now, as a pass would judge it.
    bool WouldHide(HWND hwnd, DWORD ownProcess) const;

    // Windows left alone until they close.
    bool LeftAlone(HWND hwnd) const { return m_revealed.Has(hwnd); }

private:
    HideRuleBook m_book;
    // Visible at the last pass and judged by the rules in force then; a
    // window a rule named but that could not be hidden is not among them.
    std::unordered_set<HWND> m_seen;
    // In the catalogue's hidden array at the last pass: one visible again and
    // out of the array since was revealed by the user.
    std::unordered_set<HWND> m_hiddenLast;
    CRuleExemptions m_revealed;
    // After a pass that could not record what it would hide: no try before m_retryAt.
    static constexpr DWORD kRecordRetryPauseMs = 5000;
    bool m_retryPending = false;
    DWORD m_retryAt = 0;
};
