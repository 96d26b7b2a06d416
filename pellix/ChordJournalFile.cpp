#include "pellix/ChordJournalFile.h"

#include <windows.h>

#include "pellix/Desktop.h"

namespace pellix {
namespace {

using Edit = store::SettingsFile::Edit;

std::optional<ChordJournal> ReadAt(const std::wstring& path)
{
    const std::wstring block = store::SettingsFile::ReadSectionOf(path, kChordSection);
    return block.empty() ? std::nullopt : ParseChordSection(block);
}

Edit WriteAt(const std::wstring& path, const ChordJournal& journal)
{
    return store::SettingsFile::WriteSectionOf(path, kChordSection, FormatChordSection(journal).c_str());
}

Edit RemoveAt(const std::wstring& path)
{
    return store::SettingsFile::WriteSectionOf(path, kChordSection, nullptr);
}

// Shows again, as its exit would have, what a run that has gone left hidden;
// false when the record's run still lives. Showing twice (a change may edit
// a second copy) shows nothing more: only windows still hidden are shown.
bool ShowIfRunGone(const ChordJournal& earlier)
{
    if (RunLives(earlier.run))
        return false;
    ShowWindowsAgain(earlier.windows, ShowOnly::SameWindowStillHidden);
    return true;
}

}  // namespace

std::optional<ChordJournal> ChordJournalFile::Read() const
{
    return ReadAt(m_file.ReadPath());
}

ChordJournalFile::Recorded ChordJournalFile::RecordBeforeHiding(const ChordJournal& ours) const
{
    Recorded recorded = Recorded::Failed;
    const auto outcome = m_file.Change([&](const std::wstring& copy) {
        const auto earlier = ReadAt(copy);
        const bool others = earlier && earlier->run != ours.run && !earlier->windows.empty();
        if (others && !ShowIfRunGone(*earlier)) {
            recorded = Recorded::OtherRunLives;
            return Edit::Skip;
        }
        recorded = Recorded::Written;
        return WriteAt(copy, ours);
    });
    // Unchanged: the very record is there already.
    const bool there = outcome == store::SettingsFile::Outcome::Written ||
                       (outcome == store::SettingsFile::Outcome::Unchanged && recorded == Recorded::Written);
    return there                                             ? Recorded::Written
           : recorded == Recorded::OtherRunLives            ? recorded
                                                            : Recorded::Failed;
}

void ChordJournalFile::ShowWhatAGoneRunLeftHidden() const
{
    m_file.Change([](const std::wstring& copy) {
        const auto earlier = ReadAt(copy);
        return earlier && ShowIfRunGone(*earlier) ? RemoveAt(copy) : Edit::Skip;
    });
}

void ChordJournalFile::RemoveRecordOf(const RunId& self) const
{
    m_file.Change([&](const std::wstring& copy) {
        const auto journal = ReadAt(copy);
        return journal && journal->run == self ? RemoveAt(copy) : Edit::Skip;
    });
}

}  // namespace pellix
