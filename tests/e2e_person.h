// What a person does with the mouse and the keyboard, as real X input on the
// display (xdotool). Points are screen pixels. Each answers whether xdotool
// ran; what the input did is for the caller to check.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

bool Hover(POINT at);
bool Click(POINT at);
// A drag in two halves, so the caller can wait for the program to take the
// press: the left button goes down at `from`; then the pointer moves in a
// few steps to `to` and the button comes up there.
bool PressLeft(POINT from);
bool DragAndRelease(POINT from, POINT to);
// Keys typed with the pointer resting on `over`: with no window manager the
// keyboard follows the pointer. `keys` in xdotool's form: "ctrl+shift+a".
bool PressKeys(POINT over, const std::string& keys);
// Left and right button pressed together, then both released.
bool Chord(POINT at);

}  // namespace e2e
