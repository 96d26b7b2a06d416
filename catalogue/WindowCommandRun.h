// Carrying out a command-line command on a catalogue: the running program's
// own (its lists then show the change) or the starting process's when no
// program runs. The same rules as the dialog's commands hold.
#pragma once
#include "catalogue/WindowCatalogue.h"
#include "catalogue/WindowCommand.h"
#include "framework/Afx.h"

#include <string>

struct CommandAnswer {
    int exitCode = kExitDone;
    std::wstring output;  // lines, each ended by "\n"
};

// `ownProcess` is the program's process: its windows, like the shell's, are
// hit only by a target that names them exactly (/hwnd, or /class without
// wildcards). `tried` names the settings files, for a window not recorded.
CommandAnswer RunWindowCommand(CWindowCatalogue& catalogue, const WindowCommand& command, DWORD ownProcess,
                               const std::wstring& tried);
