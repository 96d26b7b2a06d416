// The chord's journal in the program's settings file, found as the program
// finds it: "<executable name>.INI" in the user's application-data folder
// when a file of that name is there, else the bare name, which the profile
// functions look for in the Windows directory. When that file refuses the
// write, the application-data file takes it, with a copy of everything else
// the first one held, as the program's own writes do.
#pragma once

#include <optional>

#include "pellix/ChordJournal.h"

namespace pellix {

// Nothing when the file has no such section or the section names no run.
std::optional<ChordJournal> ReadChordJournal();

// The section written whole in one write; false when no file took it.
bool WriteChordJournal(const ChordJournal& journal);

void RemoveChordJournal();

}  // namespace pellix
