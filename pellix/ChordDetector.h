// Recognises a chord, the left and the right mouse button down together.
// A chord fires once, when its second button goes down; the next one needs
// both buttons released first, so a held chord or a third click on top of it
// never toggles twice.
//
// A release can go unseen (the hook was stopped, or the system skipped it),
// so each press is told whether the other button is really down: a button
// seen going down is not trusted to be held still.
#pragma once

namespace pellix {

enum class MouseButton { Left, Right };

// The hook reports logical buttons; the state of the real buttons is read
// per physical button, which differs when the user has swapped them.
MouseButton PhysicalButton(MouseButton logical, bool swapped);
MouseButton OtherButton(MouseButton button);

class ChordDetector {
public:
    // True when this press completes a chord.
    bool Press(MouseButton button, bool otherReallyDown);
    void Release(MouseButton button);
    void Reset();

private:
    bool& Down(MouseButton button) { return button == MouseButton::Left ? m_leftDown : m_rightDown; }

    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_armed = true;
};

}  // namespace pellix
