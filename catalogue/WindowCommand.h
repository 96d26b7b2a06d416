// The command line's commands: what the user asked for, read from the
// arguments without touching any window. Free of Windows headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WindowTarget {
    enum Kind { Title, Class, Process, Pid, Handle } kind = Title;
    std::wstring text;        // Title, Class, Process: may hold * and ?
    std::uint32_t number = 0;  // Pid, Handle
};

// The rules that hide windows as they appear: /rule-add, /rule-list, /rule-remove.
struct RuleCommand {
    enum Kind { Add, List, Remove } kind = List;
    WindowTarget target;     // Add: /title, /class or /process
    std::size_t number = 0;  // Remove: the rule's number, from 1
};

// The keys beyond the dialog's two: /key NAME KEY and /key-list.
struct KeyCommand {
    enum Kind { Set, List } kind = List;
    std::wstring name;      // Set: hide-front, reveal-last or menu
    unsigned virtualKey = 0;  // Set: 0 for none
    unsigned flags = 0;       // Set: the hot-key field's flags
};

// /run [/wait S] PROGRAM [ARGUMENTS...]: a program started with its windows hidden.
inline constexpr unsigned kRunWaitSeconds = 30;
inline constexpr unsigned kRunWaitMostSeconds = 86400;
struct ProgramStart {
    unsigned waitSeconds = kRunWaitSeconds;
    std::vector<std::wstring> program;  // the program, then its arguments, as given
};

struct WindowCommand {
    // Background: a Quellan with no dialog that a /run starts when none runs,
    // there while its watches last.
    enum Kind { Open, Show, Hide, Reveal, RevealAll, List, Usage, Rule, Key, MoreKeys, Run, Background, RightClickMinimize } kind = Open;
    WindowTarget target;      // Hide, Reveal
    bool hiddenList = false;  // List
    RuleCommand rule;         // Rule
    KeyCommand key;           // Key
    ProgramStart start;       // Run
    bool on = false;          // RightClickMinimize: /right-click-minimize on|off
};

// The names /key takes, in the order /key-list tells them.
inline constexpr const wchar_t* kMoreKeyNames[] = {L"hide-front", L"reveal-last", L"menu"};

struct ParsedCommand {
    std::optional<WindowCommand> command;
    std::wstring error;  // what is wrong, when there is no command
};

// The arguments after the program's name. None at all is Open, the plain
// start; switches are case-insensitive.
ParsedCommand ParseWindowCommand(const std::vector<std::wstring>& args);

// The same arguments as one text and back, for handing a command to the
// running program: each argument ends with a NUL.
std::wstring JoinArguments(const std::vector<std::wstring>& args);
std::vector<std::wstring> SplitArguments(std::wstring_view joined);

// `pattern` against `text` without regard to case; * is any run of
// characters, ? any one.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view text);
bool HasWildcards(std::wstring_view pattern);

// The shell's own windows: the taskbar and the desktop.
bool IsShellClass(std::wstring_view className);

// The exit codes of the command line.
inline constexpr int kExitDone = 0;
inline constexpr int kExitNoMatch = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitNotRecorded = 3;
// The system did not let this program hide or show a window: it belongs to a
// program running with higher rights.
inline constexpr int kExitRefused = 4;
// /run: the program could not be started (the system's reason is said).
inline constexpr int kExitNotStarted = 5;

extern const wchar_t kCommandUsage[];
