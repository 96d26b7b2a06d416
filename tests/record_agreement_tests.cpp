// The program and Pellix.dll write window records in the one form of
// store/WindowRecord.h. What still can drift apart is each side's way to it:
// the library's windows (handles sign-extended, as the system gives them)
// turned into records and back, and its section, which has a Run line
// before the window lines. The program's parser reads the chord's window
// lines as its own, and the library reads a section the program wrote.
#include "catalogue/HiddenWindowRecord.h"
#include "pellix/ChordJournal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Every printable ASCII character once, so every escaping choice is made,
// beside the edges of a class name.
std::vector<std::wstring> ClassNames()
{
    std::wstring ascii;
    for (wchar_t ch = 0x20; ch < 0x7F; ++ch) ascii.push_back(ch);
    return {L"Notepad", ascii, L"caf\u00e9 \U0001F600%", std::wstring(256, L'x'), L"#32770", L"%0041"};
}

// The same windows as each side holds them; handles with the top bit set
// and clear, a process id at its largest, starts known and unknown.
void BothSides(std::vector<HiddenWindowRecord>& program, std::vector<pellix::HiddenWindow>& library)
{
    std::uint32_t handle = 0x8001002E;
    for (const std::wstring& className : ClassNames()) {
        const HiddenWindowRecord record{handle, 4294967295u, handle % 3 ? 0x01DD8A48DFC70F60 : 0, className};
        program.push_back(record);
        library.push_back({static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(handle))),
                           record.processId, record.processStart, className});
        handle ^= 0x80000000u;
        handle += 2;
    }
}

TEST(RecordAgreement, TheChordSectionsWindowLinesAreTheProgramsRecords)
{
    std::vector<HiddenWindowRecord> program;
    std::vector<pellix::HiddenWindow> library;
    BothSides(program, library);
    const std::wstring chordSection = pellix::FormatChordSection({{4242, 0x01DD8A48DFC70F61}, library});
    EXPECT_EQ(ParseHiddenWindowSection(chordSection), program);
    for (std::size_t i = 0; i < program.size(); ++i) {
        EXPECT_EQ(pellix::FormatWindowRecord(library[i]), FormatHiddenWindowRecord(program[i]));
        EXPECT_EQ(pellix::ParseWindowRecord(FormatHiddenWindowRecord(program[i])), library[i]);
    }
}

TEST(RecordAgreement, TheChordLibraryReadsTheProgramsSectionBehindItsRunLine)
{
    std::vector<HiddenWindowRecord> program;
    std::vector<pellix::HiddenWindow> library;
    BothSides(program, library);
    const std::wstring section = L"Run=4242,01DD8A48DFC70F61\r\n" + FormatHiddenWindowSection(program);
    const auto journal = pellix::ParseChordSection(section);
    ASSERT_TRUE(journal.has_value());
    EXPECT_EQ(journal->run, (pellix::RunId{4242, 0x01DD8A48DFC70F61}));
    EXPECT_EQ(journal->windows, library);
}

}  // namespace

namespace {

// Both sides know a window again by one rule: a start that could not be read
// on one side (0) proves nothing, a start both sides know must be the same.
TEST(RecordAgreement, TheSameWindowIsToldAlikeWhereAStartIsUnknown)
{
    const store::WindowRecord recorded{0x0001002E, 1234, 0x01DD8A48DFC70F60, L"Notepad"};
    const struct {
        const char* name;
        store::WindowRecord now;
        bool same;
    } cases[] = {
        {"all alike", recorded, true},
        {"start unknown now", {0x0001002E, 1234, 0, L"Notepad"}, true},
        {"another start", {0x0001002E, 1234, 0x01DD8A48DFC70F61, L"Notepad"}, false},
        {"another process", {0x0001002E, 1235, 0x01DD8A48DFC70F60, L"Notepad"}, false},
        {"another class", {0x0001002E, 1234, 0x01DD8A48DFC70F60, L"Edit"}, false},
        {"another handle", {0x0001002F, 1234, 0x01DD8A48DFC70F60, L"Notepad"}, false},
        {"unknown start, another process", {0x0001002E, 1235, 0, L"Notepad"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::SameWindow(recorded, c.now), c.same) << c.name;
        EXPECT_EQ(store::SameWindow(c.now, recorded), c.same) << c.name << ", the other way round";
        store::WindowRecord unknown = recorded;
        unknown.processStart = 0;
        if (c.now.processId == recorded.processId && c.now.handle == recorded.handle &&
            c.now.className == recorded.className)
            EXPECT_TRUE(store::SameWindow(unknown, c.now)) << c.name << ", recorded without a start";
    }
}

}  // namespace
