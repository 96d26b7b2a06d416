// Which rows a refresh keeps: the matching of the entries listed before with
// the entries read now, free of any window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog/EntryMatch.h"

namespace {

// Each character stands for one entry, and equal characters are the same window; the result holds,
// for each entry of `after`, the index in `before` of the entry it continues, or -1 for a new row.
std::vector<int> Match(const std::string& before, const std::string& after)
{
    return MatchEntries<char>(std::span<const char>(before.data(), before.size()),
                              std::span<const char>(after.data(), after.size()));
}

struct MatchCase {
    const char* what;
    std::string before, after;
    // One value per character of `after`, so an empty `after` gives an empty list.
    std::vector<int> matches;
};

// For "abcde" to "eabcd", keeping a to d in order leaves e unmatched, so the front e is -1 and the
// old row of e is dropped.
const MatchCase kCases[] = {
    {"nothing changed", "abcd", "abcd", {0, 1, 2, 3}},
    {"a window in front", "abcd", "xabcd", {-1, 0, 1, 2, 3}},
    {"a window in the middle", "abcd", "abxcd", {0, 1, -1, 2, 3}},
    {"a window at the end", "abcd", "abcdx", {0, 1, 2, 3, -1}},
    {"the first window closed", "abcd", "bcd", {1, 2, 3}},
    {"a middle window closed", "abcd", "abd", {0, 1, 3}},
    {"the last one to the front: one new row, one row gone", "abcde", "eabcd", {-1, 0, 1, 2, 3}},
    {"the first one to the back", "abcde", "bcdea", {1, 2, 3, 4, -1}},
    {"one closed, another opened in its place", "abcd", "abxd", {0, 1, -1, 3}},
    {"from nothing", "", "abc", {-1, -1, -1}},
    {"to nothing", "abc", "", {}},
    {"a window listed twice keeps both rows", "abab", "abab", {0, 1, 2, 3}},
    {"one of a window's two entries gone", "abab", "aba", {0, 1, 2}},
    {"a second entry of a listed window", "ab", "aba", {0, 1, -1}},
};

TEST(RefreshEntryMatch, KeepsTheRowsOfWindowsStillListedInOrder)
{
    for (const MatchCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Match(c.before, c.after), c.matches);
    }
}

// Every entry continues at most one, in rising order, and only one of its own window.
TEST(RefreshEntryMatch, MatchesAreOneToOneInOrderAndOfTheSameWindow)
{
    // Reversals, repeats and interleavings, checked pair by pair against the rules rather than
    // exact answers.
    const std::string lists[] = {"abcdefgh", "hgfedcba", "aabbccdd", "dcbadcba", "axbycz", "zzzz", "acegbdfh"};
    for (const std::string& before : lists)
        for (const std::string& after : lists) {
            SCOPED_TRACE(before + " -> " + after);
            const std::vector<int> matches = Match(before, after);
            ASSERT_EQ(matches.size(), after.size());
            // Starting at -1 lets the first kept match be 0; strictly rising values mean no
            // `before` entry is continued twice.
            int last = -1;
            for (size_t j = 0; j < matches.size(); ++j) {
                if (matches[j] < 0) continue;
                EXPECT_GT(matches[j], last);
                // A matched entry must be the same character, that is, the same window.
                EXPECT_EQ(before[static_cast<size_t>(matches[j])], after[j]);
                last = matches[j];
            }
        }
}

}  // namespace
