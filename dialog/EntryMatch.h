// Which entry of the list before a refresh each entry after it continues: a
// row that stands for the same window stays and only its texts change. The
// matches keep the order of both lists, so rows listed in entry order stay
// in order. Free of the platform, so it reads and tests on its own.
#pragma once

#include <deque>
#include <map>
#include <span>
#include <vector>

// For each entry of `after`, the index of the entry of `before` it continues,
// or -1 for an entry that needs a row of its own. Entries of `before` that no
// entry continues lose their rows. A key may appear several times.
template <class Key>
std::vector<int> MatchEntries(std::span<const Key> before, std::span<const Key> after)
{
    // Where each key still comes, in either list, from the walk's position on.
    std::map<Key, std::deque<int>> aheadBefore, aheadAfter;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) aheadBefore[before[i]].push_back(i);
    for (int j = 0; j < static_cast<int>(after.size()); ++j) aheadAfter[after[j]].push_back(j);
    const auto next = [](std::map<Key, std::deque<int>>& ahead, const Key& key) {
        const auto found = ahead.find(key);
        return found == ahead.end() || found->second.empty() ? -1 : found->second.front();
    };
    std::vector<int> matches(after.size(), -1);
    int i = 0, j = 0;
    while (i < static_cast<int>(before.size()) && j < static_cast<int>(after.size())) {
        const int laterInAfter = next(aheadAfter, before[i]);
        const int laterInBefore = next(aheadBefore, after[j]);
        const bool same = before[i] == after[j];
        // An entry of `after` not found further on in `before` is new; of two
        // windows that swapped places, the one that moved less keeps its row.
        const bool isNew = !same && (laterInBefore < 0 || (laterInAfter >= 0 && laterInAfter - j <= laterInBefore - i));
        if (same) matches[static_cast<size_t>(j)] = i;
        if (same || !isNew) aheadBefore[before[i]].pop_front(), ++i;
        if (same || isNew) aheadAfter[after[j]].pop_front(), ++j;
    }
    return matches;
}
