// Recognises a chord, the left and the right mouse button down together.
// A chord fires once, when its second button goes down; the next one needs
// both buttons released first, so a held chord or a third click on top of it
// never toggles twice.
#pragma once

namespace pellix {

enum class MouseButton { Left, Right };

class ChordDetector {
public:
    // True when this press completes a chord.
    bool Press(MouseButton button);
    void Release(MouseButton button);
    void Reset();

private:
    bool& Down(MouseButton button) { return button == MouseButton::Left ? m_leftDown : m_rightDown; }

    bool m_leftDown = false;
    bool m_rightDown = false;
    bool m_armed = true;
};

}  // namespace pellix
