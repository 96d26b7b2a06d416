#include "pellix/ChordDetector.h"

namespace pellix {

bool ChordDetector::Press(MouseButton button)
{
    Down(button) = true;
    if (!(m_leftDown && m_rightDown) || !m_armed)
        return false;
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
