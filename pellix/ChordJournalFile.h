// The chord's journal in the program's settings file, the file the program
// itself uses (store::SettingsFile::OfThisProcess). Each change of the
// section is one read-change-replace under the file's lock, with the read
// inside it, so no writer, of this process or another, comes between the
// look at another run's record and the write of ours.
#pragma once

#include <optional>

#include "pellix/ChordJournal.h"
#include "store/SettingsFile.h"

namespace pellix {

class ChordJournalFile {
public:
    explicit ChordJournalFile(store::SettingsFile file) : m_file(std::move(file)) {}
    static ChordJournalFile OfThisProcess() { return ChordJournalFile(store::SettingsFile::OfThisProcess()); }

    // The section as it lies now; nothing when it names no run.
    std::optional<ChordJournal> Read() const;

    enum class Recorded { Written, OtherRunLives, Failed };
    // Writes `ours` in one change, first taking the place of the record of
    // a run that has gone (whose windows are shown again as its exit would
    // have done). A record of another run that lives is never written over.
    Recorded RecordBeforeHiding(const ChordJournal& ours) const;

    // A start after a kill: shows what a run that has gone left hidden and
    // removes its record.
    void ShowWhatAGoneRunLeftHidden() const;

    // Removes the record when it is still `self`'s.
    void RemoveRecordOf(const RunId& self) const;

private:
    store::SettingsFile m_file;
};

}  // namespace pellix
