// Building a Windows command line: Wine splits the line of a host program
// (/bin/sh, say) into its arguments by the Windows rules, as a Windows
// program's startup code does.
#pragma once

#include <string>

namespace harness {

// One argument (UTF-8) as it must stand in a command line so that the split
// gives it back unchanged: as it is when it has no blank or quote, else
// quoted, with backslashes before a quote doubled.
std::wstring CommandLineArgument(const std::string& arg);

}  // namespace harness
