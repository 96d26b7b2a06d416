// Where a revealed window lands: a window hidden on a monitor that has gone
// since (unplugged, or the layout changed) would come back where no monitor
// is. Free of Windows headers: rectangles in, a rectangle out.
#pragma once

#include <optional>
#include <vector>

// A rectangle as the system gives it: right and bottom just outside.
struct Box {
    long left = 0, top = 0, right = 0, bottom = 0;
    long Width() const { return right - left; }
    long Height() const { return bottom - top; }
    bool operator==(const Box&) const = default;
};

// Whether two boxes share any pixel.
bool Overlaps(const Box& a, const Box& b);

// The window's new place when it lies wholly outside every work area: moved,
// at its size, into the nearest one (the first of equally near ones), as
// far as it must go and no further; a window larger than the area keeps its
// top-left corner in it. None when it stays where it is: at least partly on
// a work area, or no work area is known.
std::optional<Box> LandingPlace(const Box& window, const std::vector<Box>& workAreas);
