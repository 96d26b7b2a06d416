/*
 * Turns the command line's arguments into a WindowCommand, or into the error text the user is
 * shown, without touching any window. ParseWindowCommand lowers the first argument, the verb, and
 * offers it in turn to the hide and reveal target parser, then to the rule, key, run and
 * right-click parsers, each of which answers nothing for a verb it does not own, then to /list and
 * the switches that take no argument. Fold and Lower give the case-free comparison used for
 * switches, names and the wildcard matcher. JoinArguments and SplitArguments carry the same
 * arguments to a running instance as one NUL-separated text.
 */
#include "catalogue/WindowCommand.h"

#include "catalogue/HideRule.h"
#include "catalogue/HotKeyName.h"

#include <cwctype>

namespace {

// Lower case without a locale, for the scripts window titles use most: the C
// library's own knows ASCII only on some systems.
wchar_t Fold(wchar_t c)
{
    const auto shifted = [c](int by) { return static_cast<wchar_t>(c + by); };
    // ASCII capitals sit 32 below their small letters: 'A' (0x41) becomes 'a' (0x61).
    if (c >= L'A' && c <= L'Z') return shifted(32);
    // Everything else below 0xC0 is returned unchanged.
    if (c < 0xC0) return c;
    // Latin-1 capitals 0xC0 to 0xDE sit 32 below their small letters, so À (0xC0) becomes à
    // (0xE0); 0xDF and above fall through to the later checks.
    if (c <= 0xDE) return c == 0xD7 ? c : shifted(32);  // Latin-1, not the multiplication sign
    if (c >= 0x100 && c <= 0x17F) {                    // Latin Extended-A: pairs
        // In Latin Extended-A most pairs put the capital on the even code point, but 0x139 to
        // 0x148 and 0x179 to 0x17E put it on the odd one: Ą (0x104) folds to 0x105, and Ł (0x141)
        // folds to 0x142.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // These have no partner one above them in the block, so they are returned as they are.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // Ÿ's small letter lies back in Latin-1, at 0xFF.
        if (c == 0x178) return 0xFF;
        // A capital, by the parity chosen above, moves up one; a small letter has the other parity
        // and stays, so 0x105 is returned unchanged.
        return (c % 2 == (oddUpper ? 1 : 0)) ? shifted(1) : c;
    }
    // Greek capitals Α (0x391) to Ϋ (0x3AB) sit 32 below their small letters; 0x3A2 holds no
    // character, so it is left alone.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return shifted(32);  // Greek
    if (c >= 0x410 && c <= 0x42F) return shifted(32);                 // Cyrillic
    // Ѐ to Џ (0x400 to 0x40F) have their small letters 80 above, at 0x450 to 0x45F.
    if (c >= 0x400 && c <= 0x40F) return shifted(80);
    // Other scripts get whatever towlower gives under the current C locale.
    return static_cast<wchar_t>(std::towlower(c));
}

// Returns a copy with each character folded on its own, so the length never changes. It is used on
// switches, key names and on or off, never on a /run program's arguments.
std::wstring Lower(std::wstring_view text)
{
    std::wstring lower(text);
    for (wchar_t& ch : lower) ch = Fold(ch);
    return lower;
}

// Reads an unsigned 32-bit number in base 10 or 16, with no sign, blanks or suffix; any other
// character gives nothing. More than ten digits is refused outright, and the value is kept in 64
// bits and checked after each digit, so "4294967295" is read but "4294967296" gives nothing.
std::optional<std::uint32_t> ParseNumber(std::wstring_view text, unsigned radix)
{
    // Only base 16 takes the 0x prefix, and only when something follows it: "0x" alone keeps its x
    // and then fails as a non-digit.
    if (radix == 16 && text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        text.remove_prefix(2);
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t ch : text) {
        int digit = -1;
        if (ch >= L'0' && ch <= L'9') digit = ch - L'0';
        else if (radix == 16 && ch >= L'a' && ch <= L'f') digit = ch - L'a' + 10;
        else if (radix == 16 && ch >= L'A' && ch <= L'F') digit = ch - L'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * radix + static_cast<unsigned>(digit);
        if (value > 0xFFFFFFFFu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

struct TargetSwitch {
    const wchar_t* name;
    WindowTarget::Kind kind;
};
// The switches that name a window. They are compared against the lowered argument, so /TITLE works
// the same as /title.
constexpr TargetSwitch kTargets[] = {
    {L"/title", WindowTarget::Title}, {L"/class", WindowTarget::Class}, {L"/process", WindowTarget::Process},
    {L"/pid", WindowTarget::Pid},     {L"/hwnd", WindowTarget::Handle},
};

// A failed parse: no command, only the text the user is shown.
ParsedCommand Error(std::wstring what) { return {std::nullopt, std::move(what)}; }

// Expects exactly VERB SWITCH VALUE. args holds at least the verb, which every caller has already
// matched. The switch is matched without case and the value is kept as typed. /pid is read in
// decimal and /hwnd in hex, so /hwnd 0x1A2B gives 6699; a text value may not be empty.
ParsedCommand ParseTarget(WindowCommand command, const std::vector<std::wstring>& args)
{
    if (args.size() < 2) return Error(args[0] + L" needs a window: /title, /class, /process, /pid or /hwnd");
    const std::wstring name = Lower(args[1]);
    for (const TargetSwitch& s : kTargets) {
        if (name != s.name) continue;
        if (args.size() < 3) return Error(args[1] + L" needs a value");
        // Nothing may follow the value, so a title with blanks has to arrive as a single argument.
        if (args.size() > 3) return Error(L"unexpected " + args[3]);
        command.target.kind = s.kind;
        if (s.kind == WindowTarget::Pid || s.kind == WindowTarget::Handle) {
            const auto number = ParseNumber(args[2], s.kind == WindowTarget::Pid ? 10 : 16);
            if (!number)
                return Error(s.kind == WindowTarget::Pid ? L"the process id \"" + args[2] + L"\" is not a number"
                                                         : L"the window handle \"" + args[2] + L"\" is not a hex number");
            command.target.number = *number;
        } else {
            if (args[2].empty()) return Error(args[1] + L" needs a value");
            command.target.text = args[2];
        }
        return {command, L""};
    }
    return Error(L"unknown window switch " + args[1]);
}

// /rule-add TARGET, /rule-list, /rule-remove N; nothing when the verb is none of them.
std::optional<ParsedCommand> ParseRule(const std::wstring& verb, const std::vector<std::wstring>& args)
{
    WindowCommand command;
    command.kind = WindowCommand::Rule;
    if (verb == L"/rule-add") {
        command.rule.kind = RuleCommand::Add;
        if (args.size() < 2) return Error(args[0] + L" needs a window: /title, /class or /process");
        const std::wstring name = Lower(args[1]);
        // /pid and /hwnd are refused before ParseTarget runs, so the user gets RuleTargetError's
        // message for that kind even when the value is missing or not a number.
        if (name == L"/pid" || name == L"/hwnd") {
            WindowTarget target;
            target.kind = name == L"/pid" ? WindowTarget::Pid : WindowTarget::Handle;
            return Error(RuleTargetError(target));
        }
        ParsedCommand parsed = ParseTarget(command, args);
        if (!parsed.command) return parsed;
        // ParseTarget has already filled command.target. RuleTargetError may still refuse it, and
        // only an empty answer lets the rule through, with the target copied into rule.target.
        if (std::wstring error = RuleTargetError(parsed.command->target); !error.empty()) return Error(error);
        parsed.command->rule.target = parsed.command->target;
        return parsed;
    }
    if (verb == L"/rule-list") {
        command.rule.kind = RuleCommand::List;
        if (args.size() > 1) return Error(L"unexpected " + args[1]);
        return ParsedCommand{command, L""};
    }
    if (verb == L"/rule-remove") {
        command.rule.kind = RuleCommand::Remove;
        if (args.size() < 2) return Error(args[0] + L" needs the number of a rule");
        if (args.size() > 2) return Error(L"unexpected " + args[2]);
        const auto number = ParseNumber(args[1], 10);
        // Rules are numbered from 1, so 0 is refused along with anything that is not a number.
        if (!number || *number == 0) return Error(L"the rule number \"" + args[1] + L"\" is not a number from 1");
        command.rule.number = *number;
        return ParsedCommand{command, L""};
    }
    return std::nullopt;
}

}  // namespace

// The text that /?, -? and /help return. The exit codes it lists match the constants kExitDone (0)
// through kExitNotStarted (5).
const wchar_t kCommandUsage[] =
    L"Usage:\n"
    L"  Quellan.exe                      opens the dialog\n"
    L"  Quellan.exe /hide TARGET         hides every visible window that matches\n"
    L"  Quellan.exe /reveal TARGET       reveals every hidden window that matches\n"
    L"  Quellan.exe /reveal-all          reveals every window Quellan has hidden\n"
    L"  Quellan.exe /list [/hidden]      lists the visible (or the hidden) windows\n"
    L"  Quellan.exe /show                shows the running Quellan's dialog\n"
    L"  Quellan.exe /rule-add RULE       hides every window that matches, now and whenever one appears\n"
    L"  Quellan.exe /rule-list           lists the rules: number, target and pattern, tab-separated\n"
    L"  Quellan.exe /rule-remove N       removes rule number N\n"
    L"  Quellan.exe /key NAME KEY        sets a key: NAME hide-front, reveal-last or menu; KEY as Ctrl+Shift+H, or none\n"
    L"  Quellan.exe /key-list            lists those keys: name and key, tab-separated\n"
    L"  Quellan.exe /keys                opens \"More keys\", where those keys are set\n"
    L"  Quellan.exe /run [/wait S] PROGRAM [ARGUMENTS]\n"
    L"                                   starts PROGRAM and hides each window it (or a program it starts)\n"
    L"                                   shows within S seconds (30); done once the first is hidden\n"
    L"  Quellan.exe /right-click-minimize on|off  whether a right click on a window's minimize button hides it\n"
    L"  Quellan.exe /?                   shows this text\n"
    L"TARGET: /title TEXT, /class NAME, /process NAME.exe, /pid N or /hwnd HEX;\n"
    L"RULE: /title TEXT, /class NAME or /process NAME.exe (never the program's own windows or the shell);\n"
    L"TEXT and NAME may hold * and ?, and case does not matter.\n"
    L"Exit codes: 0 done, 1 no window matched, 2 usage error, 3 a window could not be recorded,\n"
    L"4 Windows refused a window of a program running with higher rights (run Quellan as administrator),\n"
    L"5 /run could not start the program.\n";

namespace {

// A key's name may hold blanks ("Page Down"): the arguments after the
// key's own name are read as one.
std::optional<ParsedCommand> ParseKey(const std::wstring& verb, const std::vector<std::wstring>& args)
{
    WindowCommand command;
    command.kind = WindowCommand::Key;
    if (verb == L"/key-list") {
        if (args.size() > 1) return Error(L"unexpected " + args[1]);
        return ParsedCommand{command, L""};
    }
    // /key-list has already returned above; any other verb is not this parser's, and the caller
    // goes on to the next one.
    if (verb != L"/key") return std::nullopt;
    // Needs the name and at least one word of the key: "/key menu Page Down" gives the name menu
    // and the key text "Page Down".
    if (args.size() < 3) return Error(L"/key needs a name (hide-front, reveal-last or menu) and a key, or none");
    command.key.kind = KeyCommand::Set;
    command.key.name = Lower(args[1]);
    bool known = false;
    // The lowered name must equal one of kMoreKeyNames.
    for (const wchar_t* name : kMoreKeyNames) known = known || command.key.name == name;
    if (!known) return Error(L"unknown key name " + args[1] + L": hide-front, reveal-last or menu");
    std::wstring text = args[2];
    for (size_t i = 3; i < args.size(); ++i) text += L" " + args[i];
    const std::optional<NamedHotKey> key = ParseHotKeyName(text);
    if (!key) return Error(L"\"" + text + L"\" is not a key: say it as Ctrl+Shift+H, or none");
    // A key that ParseHotKeyName accepts can still be refused here when TakesKeyFromTyping says it
    // would take the key from typing.
    if (TakesKeyFromTyping(key->virtualKey, key->flags))
        return Error(L"\"" + text + L"\" would take a key away from typing: a key needs Ctrl or Alt, or one of F1 to F24");
    command.key.virtualKey = key->virtualKey;
    command.key.flags = key->flags;
    return ParsedCommand{command, L""};
}

// /run [/wait S] PROGRAM [ARGUMENTS...]: whatever follows the program is its own.
std::optional<ParsedCommand> ParseRun(const std::wstring& verb, const std::vector<std::wstring>& args)
{
    // /background, the mode that a /run starts, takes no arguments.
    if (verb == L"/background") {
        if (args.size() > 1) return Error(L"unexpected " + args[1]);
        WindowCommand command;
        command.kind = WindowCommand::Background;
        return ParsedCommand{command, L""};
    }
    if (verb != L"/run") return std::nullopt;
    WindowCommand command;
    command.kind = WindowCommand::Run;
    size_t next = 1;
    // /wait is recognised only directly after /run. Its seconds must be 1 to kRunWaitMostSeconds
    // (86400); without /wait, kRunWaitSeconds stays.
    if (args.size() > 1 && Lower(args[1]) == L"/wait") {
        const std::optional<std::uint32_t> seconds =
            args.size() > 2 ? ParseNumber(args[2], 10) : std::nullopt;
        if (!seconds || *seconds == 0 || *seconds > kRunWaitMostSeconds)
            return Error(L"/wait needs a whole number of seconds from 1 to " + std::to_wstring(kRunWaitMostSeconds));
        command.start.waitSeconds = *seconds;
        next = 3;
    }
    // The program is the first argument after /run and any /wait S, so "/run /wait 5" with nothing
    // more is refused, and so is an empty program name.
    if (args.size() <= next || args[next].empty()) return Error(L"/run needs a program");
    // Everything from the program on is kept as typed, switches included, so "/run app.exe /hide"
    // passes /hide to app.exe.
    command.start.program.assign(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
    return ParsedCommand{command, L""};
}

std::optional<ParsedCommand> ParseRightClick(const std::wstring& verb, const std::vector<std::wstring>& args)
{
    if (verb != L"/right-click-minimize") return std::nullopt;
    // Exactly one value, on or off in any case; a missing value and an extra argument get the same
    // message.
    const std::wstring value = args.size() == 2 ? Lower(args[1]) : L"";
    if (value != L"on" && value != L"off") return Error(args[0] + L" needs on or off");
    WindowCommand command;
    command.kind = WindowCommand::RightClickMinimize;
    command.on = value == L"on";
    return ParsedCommand{command, L""};
}

}  // namespace

// The verb is lowered once. A verb reaches the unknown-switch error only when no parser has
// claimed it. Arguments after the verb keep their case unless a parser lowers them itself.
ParsedCommand ParseWindowCommand(const std::vector<std::wstring>& args)
{
    if (args.empty()) return {WindowCommand{}, L""};
    const std::wstring verb = Lower(args[0]);
    WindowCommand command;
    if (verb == L"/hide" || verb == L"/reveal") {
        command.kind = verb == L"/hide" ? WindowCommand::Hide : WindowCommand::Reveal;
        return ParseTarget(command, args);
    }
    if (std::optional<ParsedCommand> rule = ParseRule(verb, args)) return std::move(*rule);
    if (std::optional<ParsedCommand> key = ParseKey(verb, args)) return std::move(*key);
    if (std::optional<ParsedCommand> run = ParseRun(verb, args)) return std::move(*run);
    if (std::optional<ParsedCommand> option = ParseRightClick(verb, args)) return std::move(*option);
    if (verb == L"/list") {
        command.kind = WindowCommand::List;
        if (args.size() >= 2 && Lower(args[1]) == L"/hidden") command.hiddenList = true;
        // /hidden is seen only as the second argument. With it two arguments are used and without
        // it one, and anything beyond is refused, so "/list /hidden x" fails on x.
        const size_t used = command.hiddenList ? 2 : 1;
        if (args.size() > used) return Error(L"unexpected " + args[used]);
        return {command, L""};
    }
    // Switches that take nothing after them. /?, -? and /help all give Usage.
    const struct { const wchar_t* name; WindowCommand::Kind kind; } plain[] = {
        {L"/reveal-all", WindowCommand::RevealAll}, {L"/show", WindowCommand::Show}, {L"/keys", WindowCommand::MoreKeys},
        {L"/?", WindowCommand::Usage}, {L"-?", WindowCommand::Usage}, {L"/help", WindowCommand::Usage}};
    for (const auto& p : plain) {
        if (verb != p.name) continue;
        if (args.size() > 1) return Error(L"unexpected " + args[1]);
        command.kind = p.kind;
        return {command, L""};
    }
    return Error(L"unknown switch " + args[0]);
}

// Each argument is followed by a NUL, the last one too, so empty arguments survive: {"a", ""}
// becomes "a\0\0".
std::wstring JoinArguments(const std::vector<std::wstring>& args)
{
    std::wstring joined;
    for (const std::wstring& arg : args) {
        joined += arg;
        joined += L'\0';
    }
    return joined;
}

// Cuts at each NUL. "a\0\0" gives "a", then the rest "\0" gives "", and the loop ends on the empty
// rest. A last piece with no NUL after it is still taken, up to the end.
std::vector<std::wstring> SplitArguments(std::wstring_view joined)
{
    std::vector<std::wstring> args;
    while (!joined.empty()) {
        const size_t end = joined.find(L'\0');
        args.emplace_back(joined.substr(0, end));
        if (end == std::wstring_view::npos) break;
        joined.remove_prefix(end + 1);
    }
    return args;
}

// The class is compared exactly, case included; wildcards have no meaning here.
bool IsShellClass(std::wstring_view className)
{
    for (const wchar_t* shell : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd", L"Progman", L"WorkerW"})
        if (className == shell) return true;
    return false;
}

bool HasWildcards(std::wstring_view pattern)
{
    return pattern.find_first_of(L"*?") != std::wstring_view::npos;
}

// Only the latest * is remembered. On a mismatch the pattern goes back to just after that * and
// the * swallows one more character of text. For pattern a*c and text abbc: a matches, the * is
// noted at text position 1, c fails against b twice, each time the * takes one more, and then c
// matches the last c.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view text)
{
    // Greedy with one back-track point: linear in practice, never recursive.
    size_t p = 0, t = 0, starP = std::wstring_view::npos, starT = 0;
    const auto same = [](wchar_t a, wchar_t b) { return Fold(a) == Fold(b); };
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == L'?' || (pattern[p] != L'*' && same(pattern[p], text[t])))) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == L'*') {
            starP = p++;
            starT = t;
        } else if (starP != std::wstring_view::npos) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == L'*') ++p;
    // Once the text is used up, trailing * match nothing, so "ab*" matches "ab". Any other pattern
    // left over means no match, and an empty pattern matches only empty text.
    return p == pattern.size();
}
