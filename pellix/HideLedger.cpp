/*
 * Keeps the hidden windows in the order they were hidden, each handle at most once by linear
 * search; TakeAll hands the list over and leaves it empty.
 */
#include "pellix/HideLedger.h"

#include <algorithm>
#include <utility>

namespace pellix {

bool HideLedger::Contains(WindowId id) const
{
    return std::any_of(m_hidden.begin(), m_hidden.end(), [id](const HiddenWindow& w) { return w.id == id; });
}

bool HideLedger::Record(const HiddenWindow& window)
{
    if (Contains(window.id))
        return false;
    m_hidden.push_back(window);
    return true;
}

std::vector<HiddenWindow> HideLedger::TakeAll()
{
    return std::exchange(m_hidden, {});
}

}  // namespace pellix
