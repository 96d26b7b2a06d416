/*
 * Lists boxes in reading order: it sorts them by top, then peels off rows starting at the topmost
 * box left, and sorts each row left to right.
 */
#include "dialog/ReadingOrder.h"

#include <algorithm>
#include <numeric>

std::vector<int> ReadingOrder(std::span<const ReadingBox> boxes)
{
    std::vector<int> left(boxes.size());
    std::iota(left.begin(), left.end(), 0);
    // Top first; at the same top, the left one starts the row.
    std::stable_sort(left.begin(), left.end(), [&](int a, int b) {
        return boxes[a].top != boxes[b].top ? boxes[a].top < boxes[b].top : boxes[a].left < boxes[b].left;
    });
    std::vector<int> order;
    order.reserve(boxes.size());
    while (!left.empty()) {
        const int first = left.front();
        // stable_partition moves the row to the front and keeps the rest in top order, so the next
        // pass again starts at the topmost box left.
        const auto rowEnd = std::stable_partition(left.begin(), left.end(), [&](int i) {
            // Testing `first` itself keeps a box whose bottom is not below its top in its own row,
            // so `left` shrinks on every pass.
            return i == first || boxes[i].top < boxes[first].bottom;
        });
        std::vector<int> row(left.begin(), rowEnd);
        std::stable_sort(row.begin(), row.end(), [&](int a, int b) { return boxes[a].left < boxes[b].left; });
        order.insert(order.end(), row.begin(), row.end());
        left.erase(left.begin(), rowEnd);
    }
    return order;
}
