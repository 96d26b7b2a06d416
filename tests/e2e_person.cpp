/*
 * Turns each pointer or key action into a single xdotool run. MoveTo builds a synchronous pointer
 * move, Then appends more xdotool commands to it, and Run reports only whether xdotool exited with
 * zero. Every action moves the pointer first, so keys and buttons land where the pointer rests.
 */
#include "tests/e2e_person.h"

#include <vector>

#include "tests/support/Xdotool.h"

namespace e2e {
namespace {

constexpr int kDragSteps = 4;

std::vector<std::string> MoveTo(POINT at)
{
    return {"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y)};
}

bool Run(std::vector<std::string> args)
{
    return harness::Xdotool(args).exitCode == 0;
}

std::vector<std::string> Then(std::vector<std::string> first, const std::vector<std::string>& next)
{
    first.insert(first.end(), next.begin(), next.end());
    return first;
}

}  // namespace

bool Hover(POINT at)
{
    return Run(MoveTo(at));
}

bool Click(POINT at)
{
    return Run(Then(MoveTo(at), {"click", "1"}));
}

bool PressLeft(POINT from)
{
    return Run(Then(MoveTo(from), {"mousedown", "1"}));
}

bool DragAndRelease(POINT from, POINT to)
{
    std::vector<std::string> args;
    for (int step = 1; step <= kDragSteps; ++step) {
        // With kDragSteps at 4, a drag from x 0 to x 100 passes 25, 50 and 75 and ends exactly on
        // 100, where the button comes up.
        const POINT via{from.x + (to.x - from.x) * step / kDragSteps, from.y + (to.y - from.y) * step / kDragSteps};
        args = Then(args, MoveTo(via));
    }
    return Run(Then(args, {"mouseup", "1"}));
}

bool PressKeys(POINT over, const std::string& keys)
{
    return Run(Then(MoveTo(over), {"key", keys}));
}

bool Chord(POINT at)
{
    return Run(Then(MoveTo(at), {"mousedown", "1", "mousedown", "3", "mouseup", "1", "mouseup", "3"}));
}

}  // namespace e2e
