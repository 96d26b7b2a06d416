// Which entry of the list before a refresh each entry after it continues: a
// row that stands for the same window stays and only its texts change. The
// matches keep the order of both lists, so rows listed in entry order stay
// in order. Free of the platform, so it reads and tests on its own.
#pragma once

#include <deque>
#include <map>
#include <span>
#include <vector>

namespace entry_match {

// The walk over the entries between the common head and tail: `matches`
// gets indices of `before` as a whole, `offset` being where the span starts.
template <class Key>
void MatchMiddle(std::span<const Key> before, std::span<const Key> after, size_t offset, std::vector<int>& matches)
{
    // Where each key still comes, in either list, from the walk's position on.
    std::map<Key, std::deque<int>> aheadBefore, aheadAfter;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) aheadBefore[before[i]].push_back(i);
    for (int j = 0; j < static_cast<int>(after.size()); ++j) aheadAfter[after[j]].push_back(j);
    const auto next = [](std::map<Key, std::deque<int>>& ahead, const Key& key) {
        const auto found = ahead.find(key);
        return found == ahead.end() || found->second.empty() ? -1 : found->second.front();
    };
    int i = 0, j = 0;
    while (i < static_cast<int>(before.size()) && j < static_cast<int>(after.size())) {
        const int laterInAfter = next(aheadAfter, before[i]);
        const int laterInBefore = next(aheadBefore, after[j]);
        const bool same = before[i] == after[j];
        // An entry of `after` not found further on in `before` is new; of two
        // windows that swapped places, the one that moved less keeps its row.
        const bool isNew = !same && (laterInBefore < 0 || (laterInAfter >= 0 && laterInAfter - j <= laterInBefore - i));
        if (same) matches[offset + static_cast<size_t>(j)] = static_cast<int>(offset) + i;
        if (same || !isNew) aheadBefore[before[i]].pop_front(), ++i;
        if (same || isNew) aheadAfter[after[j]].pop_front(), ++j;
    }
}

}  // namespace entry_match

// For each entry of `after`, the index of the entry of `before` it continues,
// or -1 for an entry that needs a row of its own. Entries of `before` that no
// entry continues lose their rows. A key may appear several times. The
// entries alike at both ends match at once: a refresh mostly finds a window
// or two changed among many.
template <class Key>
std::vector<int> MatchEntries(std::span<const Key> before, std::span<const Key> after)
{
    std::vector<int> matches(after.size(), -1);
    size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        matches[head] = static_cast<int>(head);
        ++head;
    }
    size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        matches[after.size() - 1 - tail] = static_cast<int>(before.size() - 1 - tail);
        ++tail;
    }
    entry_match::MatchMiddle(before.subspan(head, before.size() - head - tail),
                             after.subspan(head, after.size() - head - tail), head, matches);
    return matches;
}
