// The file name of the program a process runs ("notepad.exe"), as the
// command line's /process and the rules match it and the menus show it.
#pragma once
#include <windows.h>

#include <string>

// Empty when the process is gone or not ours to ask.
std::wstring ProcessImageName(DWORD processId);
