// The program and Pellix.dll write window records in one form, each with a
// copy of its own (the library stands alone). The two copies must not drift
// apart: each side's text of a record is the other's, and each reads it.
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

TEST(RecordAgreement, TheProgramAndTheChordLibraryWriteAndReadOneForm)
{
    for (const std::wstring& className : ClassNames()) {
        const HiddenWindowRecord program{0x8001002E, 4294967295u, 0x01DD8A48DFC70F60, className};
        pellix::HiddenWindow library;
        // A window handle's 32 significant bits, sign-extended as the system
        // hands them out.
        library.id = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(program.handle)));
        library.processId = program.processId;
        library.processStart = program.processStart;
        library.className = className;

        const std::wstring text = FormatHiddenWindowRecord(program);
        EXPECT_EQ(pellix::FormatWindowRecord(library), text);
        EXPECT_EQ(pellix::ParseWindowRecord(text), library);
        EXPECT_EQ(ParseHiddenWindowRecord(pellix::FormatWindowRecord(library)), program);
    }
}

}  // namespace
