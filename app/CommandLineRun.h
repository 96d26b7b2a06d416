// What a start with a command line does: hand the command to the running
// program, or carry it out here when none runs, and print the answer where
// the program was started from.
#pragma once
#include "catalogue/WindowCommand.h"
#include "resident/AnswerMapping.h"
#include "framework/Afx.h"

#include <string>
#include <vector>

// The running Quellan's shared objects refuse this start (made by a run with
// other rights that does not let this one in): it can neither run nor reach it.
inline constexpr int kExitNoAccess = 5;
inline constexpr wchar_t kNoAccessText[] =
    L"Quellan cannot reach the Quellan that is running: Windows denied access to its shared objects. "
    L"It runs with other rights, or as another user. Close it, or start this one the same way.\n";

// The arguments after the program's name in a command line's text.
std::vector<std::wstring> ArgumentsOf(const wchar_t* commandLine);

// Prints to the console or pipe the program was started from.
void PrintOutput(const std::wstring& text);

// Sends the arguments to the running program's window; its exit code and
// output, or false when it did not answer (or gave an answer that does not
// fit). The answer comes back in a mapping under a name from `names`.
bool SendToRunning(HWND running, const std::vector<std::wstring>& args, int& exitCode, std::wstring& output,
                   const AnswerNameSource& names = RandomAnswerName);

// A /run's program as this process finds it (from its own folder too), so
// that the running program starts the same one: the arguments with the
// program's full path where it was found.
std::vector<std::wstring> WithProgramFound(const std::vector<std::wstring>& args, const ProgramStart& start);

// Starts the program `exe` (this one) in the background, with no dialog, to
// carry out a /run when none runs; its process, or none.
HANDLE StartBackground(const std::wstring& exe);

// Carries the command out in this process, as the running program would.
int RunHere(const WindowCommand& command);
