/*
 * Converts a HideRuleBook to and from the settings file's section block, and decides whether a
 * window answers to a rule. Saving writes a Paused line and one RuleN line per rule, with each
 * pattern escaped to printable ASCII and quoted. Reading splits the block into lines and keeps
 * only well-formed Paused and RuleN keys. It unescapes each pattern and passes it through
 * RuleTargetError, so a rule that could not have been saved is dropped. Only the kinds in kKinds
 * can be rules, and matching is a wildcard match on the field that the rule's kind names.
 */
#include "catalogue/HideRule.h"

#include <cstdio>
#include <optional>

namespace {

constexpr wchar_t kPausedKey[] = L"Paused";
constexpr wchar_t kRuleKey[] = L"Rule";

struct KindName {
    WindowTarget::Kind kind;
    const wchar_t* name;
};
// These names are used both in the file's rule values and in RuleLine; a kind missing from this
// table has no name.
constexpr KindName kKinds[] = {
    {WindowTarget::Title, L"title"}, {WindowTarget::Class, L"class"}, {WindowTarget::Process, L"process"}};

bool IsRuleKind(WindowTarget::Kind kind)
{
    return kind == WindowTarget::Title || kind == WindowTarget::Class || kind == WindowTarget::Process;
}

// The profile functions write the ANSI code page and trim the ends of a
// value: anything outside printable ASCII, and the escape itself, as %XXXX,
// inside quotes.
std::wstring Escape(std::wstring_view pattern)
{
    std::wstring text;
    for (wchar_t ch : pattern) {
        // For example, "50% é" becomes "50%0025 %00E9": the space stays as it is, while the
        // percent sign and é each take four uppercase hex digits.
        if (ch >= 0x20 && ch <= 0x7E && ch != L'%') {
            text.push_back(ch);
            continue;
        }
        wchar_t code[8];
        // Each UTF-16 unit is escaped on its own, so a character outside the BMP becomes two %XXXX
        // codes.
        std::swprintf(code, 8, L"%%%04X", static_cast<unsigned>(ch) & 0xFFFFu);
        text += code;
    }
    return text;
}

int HexDigit(wchar_t ch)
{
    if (ch >= L'0' && ch <= L'9') return ch - L'0';
    if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
    return -1;
}

bool Unescape(std::wstring_view text, std::wstring& pattern)
{
    pattern.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A raw character outside printable ASCII means the value was not written by Escape.
        if (text[i] < 0x20 || text[i] > 0x7E) return false;
        if (text[i] != L'%') {
            pattern.push_back(text[i]);
            continue;
        }
        // An escape needs the percent sign plus four digits, and only uppercase hex is accepted,
        // as Escape writes it.
        if (text.size() - i < 5) return false;
        unsigned value = 0;
        for (std::size_t d = 1; d <= 4; ++d) {
            const int digit = HexDigit(text[i + d]);
            if (digit < 0) return false;
            value = value * 16 + static_cast<unsigned>(digit);
        }
        pattern.push_back(static_cast<wchar_t>(value));
        i += 4;
    }
    return true;
}

// "title \"Untitled - *\"": the kind, a space, the quoted pattern.
std::optional<WindowTarget> ParseRuleValue(std::wstring_view value)
{
    // The value needs at least the space and two quotes. For `class "Notepad"`, the space is at
    // index 5 and the pattern is the 7 characters from index 7. Quotes inside the pattern survive,
    // since only the quote after the space and the last character are taken off.
    const std::size_t space = value.find(L' ');
    if (space == std::wstring_view::npos || value.size() < space + 3 || value[space + 1] != L'"' ||
        value.back() != L'"')
        return std::nullopt;
    const std::wstring_view name = value.substr(0, space);
    for (const KindName& k : kKinds) {
        if (name != k.name) continue;
        WindowTarget target;
        target.kind = k.kind;
        if (!Unescape(value.substr(space + 2, value.size() - space - 3), target.text)) return std::nullopt;
        // An empty pattern, or one holding a control character, is rejected here just as it would
        // be on the command line.
        if (!RuleTargetError(target).empty()) return std::nullopt;
        return target;
    }
    return std::nullopt;
}

std::wstring_view Trimmed(std::wstring_view text)
{
    while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
    return text;
}

// "Rule" and its number's digits, from 1.
bool IsRuleKey(std::wstring_view key)
{
    // The test is case-sensitive: "Rule12" passes, while "Rule", "Rule0" and "Rule07" do not.
    if (key.size() <= 4 || key.substr(0, 4) != kRuleKey || key[4] == L'0') return false;
    for (wchar_t ch : key.substr(4))
        if (ch < L'0' || ch > L'9') return false;
    return true;
}

}  // namespace

bool HideRuleBook::operator==(const HideRuleBook& other) const
{
    // Only each rule's kind and text, in order, are compared.
    if (paused != other.paused || rules.size() != other.rules.size()) return false;
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (rules[i].kind != other.rules[i].kind || rules[i].text != other.rules[i].text) return false;
    return true;
}

bool RuleMatches(const WindowTarget& rule, const RuleWindow& window)
{
    if (window.ownOrShell) return false;
    switch (rule.kind) {
    case WindowTarget::Title: return WildcardMatch(rule.text, window.title);
    case WindowTarget::Class: return WildcardMatch(rule.text, window.className);
    case WindowTarget::Process: return WildcardMatch(rule.text, window.processName);
    // These two kinds never match.
    case WindowTarget::Pid:
    case WindowTarget::Handle: break;
    }
    return false;
}

bool AnyRuleMatches(const std::vector<WindowTarget>& rules, const RuleWindow& window)
{
    // Checked once here, so the loop is skipped for the program's own windows and the shell's.
    if (window.ownOrShell) return false;
    for (const WindowTarget& rule : rules)
        if (RuleMatches(rule, window)) return true;
    return false;
}

std::wstring RuleTargetError(const WindowTarget& target)
{
    // The checks run in this order, so a /pid or /hwnd target reports its own reason before the
    // generic one; an empty string means the target can be a rule.
    if (target.kind == WindowTarget::Pid) return L"a rule cannot name /pid: a process id does not outlive its windows";
    if (target.kind == WindowTarget::Handle) return L"a rule cannot name /hwnd: a handle does not outlive its window";
    if (!IsRuleKind(target.kind)) return L"a rule names a window by /title, /class or /process";
    if (target.text.empty()) return std::wstring(L"/") + RuleTargetName(target.kind) + L" needs a value";
    // A tab or a line break would make /rule-list and the menu ambiguous.
    for (wchar_t ch : target.text)
        if (ch < 0x20 || ch == 0x7F) return L"a rule's pattern cannot hold a tab, a line break or another control character";
    return L"";
}

const wchar_t* RuleTargetName(WindowTarget::Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind) return k.name;
    return L"";
}

std::wstring RuleLine(std::size_t number, const WindowTarget& rule)
{
    return std::to_wstring(number) + L"\t" + RuleTargetName(rule.kind) + L"\t" + rule.text;
}

std::wstring FormatHideRuleSection(const HideRuleBook& book)
{
    // For one unpaused title rule "A", the block is "Paused=0", NUL, "Rule1=title \"A\"", NUL,
    // NUL.
    std::wstring block = std::wstring(kPausedKey) + (book.paused ? L"=1" : L"=0");
    block.push_back(L'\0');
    // Rules beyond kMostHideRules are left out, matching what ParseHideRuleSection reads back.
    for (std::size_t i = 0; i < book.rules.size() && i < kMostHideRules; ++i) {
        const WindowTarget& rule = book.rules[i];
        block += kRuleKey + std::to_wstring(i + 1) + L"=" + RuleTargetName(rule.kind) + L" \"" + Escape(rule.text) +
                 L"\"";
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

HideRuleBook ParseHideRuleSection(std::wstring_view block)
{
    HideRuleBook book;
    // Reading stops once kMostHideRules rules are held; later lines, a Paused line included, are
    // not read.
    while (!block.empty() && book.rules.size() < kMostHideRules) {
        // NUL, CR and LF all end a line, so a block read from text with line breaks also parses.
        // The empty line left by the final NUL has no '=' and is skipped.
        const std::size_t end = block.find_first_of(std::wstring_view(L"\0\r\n", 3));
        const std::wstring_view line = block.substr(0, end);
        block.remove_prefix(end == std::wstring_view::npos ? block.size() : end + 1);
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos) continue;
        const std::wstring_view key = Trimmed(line.substr(0, equals)), value = Trimmed(line.substr(equals + 1));
        if (key == kPausedKey) {
            // Only exactly "1" pauses the rules, and a later Paused line overrides an earlier one.
            book.paused = value == L"1";
        } else if (IsRuleKey(key)) {
            // The key's number is not used: rules keep the block's order, and a duplicated number
            // gives two rules.
            if (auto rule = ParseRuleValue(value)) book.rules.push_back(std::move(*rule));
        }
    }
    return book;
}
