// Rules that hide windows as they appear: what a rule names, whether a window
// answers to it, and how the settings file keeps the rules. A rule names a
// window as the command line's /title, /class and /process do; a process id
// or a handle does not outlive the window, so no rule holds one. Free of
// Windows headers.
#pragma once
#include "catalogue/WindowCommand.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr wchar_t kHideRulesSection[] = L"HideRules";
// More would be a file edited by hand or a script gone wrong: the rest is not read.
inline constexpr std::size_t kMostHideRules = 500;

// The rules in their order (a rule's number is its place, from 1), and
// whether the user has paused them all.
struct HideRuleBook {
    std::vector<WindowTarget> rules;
    bool paused = false;
    bool operator==(const HideRuleBook&) const;
};

// What a rule is matched against. The program's own windows and the shell's
// are never a rule's.
struct RuleWindow {
    std::wstring_view title, className, processName;
    bool ownOrShell = false;
};

bool RuleMatches(const WindowTarget& rule, const RuleWindow& window);
bool AnyRuleMatches(const std::vector<WindowTarget>& rules, const RuleWindow& window);

// Whether a target can be a rule: /title, /class or /process with a pattern
// that the settings file can keep; else what is wrong.
std::wstring RuleTargetError(const WindowTarget& target);

// "title", "class" or "process".
const wchar_t* RuleTargetName(WindowTarget::Kind kind);
// A rule as /rule-list prints it and the notification area's menu shows it:
// number, target and pattern, tab-separated, no line end.
std::wstring RuleLine(std::size_t number, const WindowTarget& rule);

// The section's block ("key=value" lines, each ended by a NUL, the block by a
// second NUL) and back. A line that does not read as a rule is left out.
std::wstring FormatHideRuleSection(const HideRuleBook& book);
HideRuleBook ParseHideRuleSection(std::wstring_view block);
