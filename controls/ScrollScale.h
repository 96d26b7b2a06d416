// The scale between a skinned scroll bar's thumb travel and its target's
// scroll range: k = pixels / limit thumb pixels per scroll unit. Both ways
// are computed exactly in integers, so the thumb reaches the end of its
// travel exactly at the end of the range (a k kept in floating point can
// fall a pixel short there).
#pragma once

#include <algorithm>
#include <cstdint>

// trunc(k × pos): the thumb's offset for a scroll position. limit > 0.
inline int ThumbOffsetOf(int pos, int pixels, int limit)
{
    return static_cast<int>(static_cast<std::int64_t>(pixels) * pos / limit);
}

// trunc(offset / k), kept within 0..limit, since the target goes no further:
// the scroll position under a thumb offset. limit > 0 and pixels > 0.
inline int PositionOfThumb(int offset, int pixels, int limit)
{
    const std::int64_t pos = static_cast<std::int64_t>(offset) * limit / pixels;
    return static_cast<int>(std::clamp<std::int64_t>(pos, 0, limit));
}
