// Windows hidden with their owner: which windows go with which, decided from
// the desktop's owner links alone, and the settings file's line for each,
// which a reader of plain records skips.
#include "catalogue/HiddenWindowRecord.h"
#include "store/OwnedWindowRecord.h"
#include "store/OwnerChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using store::GroupWithOwners;
using store::OwnedGroup;
using store::OwnedWindowRecord;
using store::OwnerLink;
using store::WindowId;
using Groups = std::vector<OwnedGroup>;

// Topmost first: Notepad (10) with its Find box (21, above its own "nested"
// message box 23) and a palette (22); a hidden dialog of Notepad (24);
// another program (30) with its dialog (31); two windows whose links loop
// (40, 41), as a damaged desktop might show.
const std::vector<OwnerLink> kDesktop = {
    {23, 21, true}, {21, 10, true}, {22, 10, true}, {24, 10, false}, {10, 0, false},
    {31, 30, true}, {30, 0, false}, {41, 40, true}, {40, 41, true},
};

struct GroupCase {
    const char* what;
    std::vector<WindowId> chosen;
    Groups groups;
};

TEST(OwnedWindows, GoWithTheChosenWindowTheirOwnerChainLeadsTo)
{
    const GroupCase cases[] = {
        {"an owner takes what it owns, nested too, topmost first, never a hidden one", {10}, {{10, {23, 21, 22}}}},
        {"an owned window chosen alone takes only its own", {21}, {{21, {23}}}},
        {"one chosen with its owner goes with it", {21, 10}, {{10, {23, 21, 22}}}},
        {"a nested one chosen with the top owner goes with it", {23, 10}, {{10, {23, 21, 22}}}},
        {"the order chosen is kept, each once", {30, 10, 30}, {{30, {31}}, {10, {23, 21, 22}}}},
        {"a window owning nothing stands alone", {31}, {{31, {}}}},
        {"a loop ends", {40}, {{40, {41}}}},
        {"a loop chosen whole stands nowhere", {40, 41}, {}},
        {"nothing chosen", {}, {}},
    };
    for (const GroupCase& c : cases) EXPECT_EQ(GroupWithOwners(kDesktop, c.chosen), c.groups) << c.what;
}

const HiddenWindowRecord kFind{0x0002004A, 88, 0x01DD8A48DFC70F60, L"#32770"};

TEST(OwnedWindows, AreWrittenAsTheirRecordAndTheOwnersHandle)
{
    const OwnedWindowRecord owned{kFind, 0x8001002E};
    const std::wstring text = L"0002004A,88,01DD8A48DFC70F60,#32770,8001002E";
    EXPECT_EQ(store::FormatOwnedWindowRecord(owned), text);
    EXPECT_EQ(store::ParseOwnedWindowRecord(text), owned);
    for (const wchar_t* wrong : {L"0002004A,88,01DD8A48DFC70F60,#32770", L"0002004A,88,01DD8A48DFC70F60,#32770,",
                                 L"0002004A,88,01DD8A48DFC70F60,#32770,8001002e",
                                 L"0002004A,88,01DD8A48DFC70F60,#32770,001002E",
                                 L"0002004A,88,01DD8A48DFC70F60,#32770,00000000",
                                 L"0002004A,88,01DD8A48DFC70F60,#32770,0002004A",
                                 L"0002004A,88,01DD8A48DFC70F60,#32770,8001002E,8001002E"})
        EXPECT_EQ(store::ParseOwnedWindowRecord(wrong), std::nullopt) << std::string(wrong, wrong + wcslen(wrong));
}

// The owned lines stand beside the plain ones in one section: each reader
// takes its own lines, so a file of an earlier version reads as before, and
// an earlier version reading this one still finds every owner.
TEST(OwnedWindows, ShareTheSectionWithThePlainRecordsAndEachReaderTakesItsOwn)
{
    const HiddenWindowRecord notepad{0x0001002E, 1234, 5, L"Notepad"};
    const HiddenWindowRecord palette{0x00020050, 1234, 5, L"Palette"};
    const std::vector<OwnedWindowRecord> owned{{kFind, 0x0001002E}, {palette, 0x0001002E}};
    const std::wstring section = store::FormatWindowSection({notepad}, store::FormatOwnedWindowLines(owned));
    constexpr wchar_t kSection[] = L"Owned1=0002004A,88,01DD8A48DFC70F60,#32770,0001002E\0"
                                   L"Owned2=00020050,1234,0000000000000005,Palette,0001002E\0"
                                   L"Window1=0001002E,1234,0000000000000005,Notepad\0";
    EXPECT_EQ(section, std::wstring(kSection, std::size(kSection)));
    EXPECT_EQ(ParseHiddenWindowSection(section), std::vector<HiddenWindowRecord>{notepad});
    EXPECT_EQ(store::ParseOwnedWindowLines(section), owned);
    EXPECT_TRUE(store::ParseOwnedWindowLines(FormatHiddenWindowSection({notepad, kFind})).empty());
    // Edited by hand: blanks, line breaks and a repeat.
    EXPECT_EQ(store::ParseOwnedWindowLines(L"Owned1 = 0002004A,88,01DD8A48DFC70F60,#32770,0001002E \r\n"
                                           L"Owned2=0002004A,88,01DD8A48DFC70F60,#32770,00000044\r\n"),
              (std::vector<OwnedWindowRecord>{{kFind, 0x0001002E}}));
}

}  // namespace
