// The reading order that Tab follows: rows from the top, each from the left.
#include <gtest/gtest.h>

#include <vector>

#include "dialog/ReadingOrder.h"

namespace {

struct OrderCase {
    const char* name;
    std::vector<ReadingBox> boxes;
    std::vector<int> order;
};

class ReadingOrderCases : public testing::TestWithParam<OrderCase> {};

TEST_P(ReadingOrderCases, TakesRowsFromTheTopAndEachRowFromTheLeft)
{
    EXPECT_EQ(GetParam().order, ReadingOrder(GetParam().boxes));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadingOrderCases,
    testing::Values(
        OrderCase{"Empty", {}, {}},
        // A label a little lower than the button beside it is on its row.
        OrderCase{"LabelBesideButtonsOneRow", {{82, 26, 116, 40}, {16, 30, 77, 38}, {121, 26, 155, 40}}, {1, 0, 2}},
        // What starts below the first box's bottom is the next row, even
        // further left.
        OrderCase{"NextRowStartsBelowTheFirst", {{100, 0, 150, 10}, {0, 10, 50, 20}, {60, 2, 90, 9}}, {2, 0, 1}},
        // A tall box beside short ones: the short ones that start within
        // its height join its row.
        OrderCase{"TallBoxTakesItsNeighbours", {{12, 373, 175, 398}, {222, 381, 272, 395}, {339, 381, 389, 395}, {10, 400, 60, 410}},
                  {0, 1, 2, 3}},
        // The main dialog's bottom area: boxes, label and field, then the
        // explanation with Save and Cancel.
        OrderCase{"TwoRowsOfTheBottomArea",
                  {{339, 381, 389, 395}, {306, 358, 419, 372}, {195, 361, 302, 369}, {222, 381, 272, 395},
                   {10, 358, 70, 367}, {71, 358, 120, 367}, {120, 358, 186, 367}, {12, 373, 175, 398}},
                  {4, 5, 6, 2, 1, 7, 3, 0}},
        OrderCase{"EqualTopsGoLeftToRight", {{30, 5, 40, 15}, {10, 5, 20, 15}, {20, 5, 30, 15}}, {1, 2, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
