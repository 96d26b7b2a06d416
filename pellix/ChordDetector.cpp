/*
 * Keeps the chord state across hook events: Press marks a button down and reports a chord only
 * while armed with both buttons down, then disarms; Release re-arms once both are up; Reset
 * restores the fresh, armed state.
 */
#include "pellix/ChordDetector.h"

namespace pellix {

MouseButton PhysicalButton(MouseButton logical, bool swapped)
{
    return swapped ? OtherButton(logical) : logical;
}

MouseButton OtherButton(MouseButton button)
{
    return button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
}

bool ChordDetector::Press(MouseButton button, bool otherReallyDown)
{
    // The other button went up unseen: both were up before this press.
    if (!otherReallyDown) {
        Down(OtherButton(button)) = false;
        m_armed = true;
    }
    Down(button) = true;
    if (!(m_leftDown && m_rightDown) || !m_armed)
        return false;
    // Disarmed until both buttons are up again.
    m_armed = false;
    return true;
}

void ChordDetector::Release(MouseButton button)
{
    Down(button) = false;
    if (!m_leftDown && !m_rightDown)
        m_armed = true;
}

void ChordDetector::Reset()
{
    *this = ChordDetector{};
}

}  // namespace pellix
