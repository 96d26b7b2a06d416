// The order in which a reader takes in a dialog's controls: row by row from
// the top, each row from left to right. A row is the topmost control left
// and every control that starts above its bottom edge.
#pragma once
#include <span>
#include <vector>

struct ReadingBox {
    int left, top, right, bottom;
};

// The boxes' indices in reading order.
std::vector<int> ReadingOrder(std::span<const ReadingBox> boxes);
