// Column widths to and from an archive, on a real list view's header.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/Archive.h"
#include "framework/MemFile.h"
#include "tests/header_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using headertest::ReportList;

// The block that a list with widths 300, 200 and 0 stores, as the first test checks; loaded into
// three columns it gives back those widths.
const Bytes kThreeWidths = {0x03, 0x00, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x00,
                            0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};

// Reads the widths of the first count columns through the list view, in column order.
std::vector<int> Widths(const ReportList& list, int count)
{
    std::vector<int> widths;
    for (int i = 0; i < count; ++i) widths.push_back(list.Width(i));
    return widths;
}

// Wraps the bytes in a memory file and an archive in load mode, then lets the header read from it;
// both live only for this call.
void Load(CSkinHeaderCtrl& header, const Bytes& block)
{
    CMemFile file(block.data(), block.size());
    CArchive archive(&file, CArchive::load);
    header.Serialize(archive);
}

TEST(HeaderSerialize, StoresCountThenWidthsLittleEndian)
{
    ReportList list({{L"Title", 300}, {L"Class", 200}, {L"Pos", 0}});
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    list.Skin().Serialize(archive);
    EXPECT_EQ(file.Data(), kThreeWidths);
}

// The block loads into the three-column header; the two-column header, with fewer columns than the
// stored count, keeps its own widths.
TEST(HeaderSerialize, LoadsWidthsOnlyIntoAsManyColumns)
{
    ReportList three({{L"Title", 50}, {L"Class", 60}, {L"Pos", 70}});
    Load(three.Skin(), kThreeWidths);
    EXPECT_EQ(Widths(three, 3), (std::vector<int>{300, 200, 0}));

    ReportList two({{L"Title", 50}, {L"Class", 60}});
    Load(two.Skin(), kThreeWidths);
    EXPECT_EQ(Widths(two, 2), (std::vector<int>{50, 60}));
}

// Every block here is cut short or carries a count that cannot match three columns, and each must
// leave the widths 50, 60 and 70 as they were.
TEST(HeaderSerialize, DamagedBlockChangesNothing)
{
    std::vector<Bytes> blocks;
    // Every cut of the good block short of its end: a count alone, a count
    // with some widths, half a number.
    for (size_t n = 0; n < kThreeWidths.size(); ++n)
        blocks.emplace_back(kThreeWidths.begin(), kThreeWidths.begin() + static_cast<std::ptrdiff_t>(n));
    blocks.push_back({0xFF, 0xFF, 0xFF, 0xFF});                     // count -1
    blocks.push_back({0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00});  // count 2^31 - 1
    blocks.push_back({0x00, 0x00, 0x00, 0x80});                     // most negative count
    blocks.push_back({0x00, 0x00, 0x00, 0x00});                     // no columns
    // A fresh list for each block, so one load cannot carry over into the next.
    for (const Bytes& block : blocks) {
        SCOPED_TRACE(testing::Message() << "block of " << block.size() << " bytes");
        ReportList list({{L"Title", 50}, {L"Class", 60}, {L"Pos", 70}});
        Load(list.Skin(), block);
        EXPECT_EQ(Widths(list, 3), (std::vector<int>{50, 60, 70}));
    }
}

// Storing and loading back must give each width again, a zero width among them.
TEST(HeaderSerialize, StoredBlockLoadsBack)
{
    ReportList from({{L"Title", 123}, {L"Class", 0}, {L"Pos", 77}});
    CMemFile file;
    CArchive out(&file, CArchive::store);
    from.Skin().Serialize(out);

    ReportList to({{L"Title", 1}, {L"Class", 2}, {L"Pos", 3}});
    Load(to.Skin(), file.Data());
    EXPECT_EQ(Widths(to, 3), (std::vector<int>{123, 0, 77}));
}

}  // namespace
