#include "resident/RightClickMinimize.h"

#include "catalogue/RightClickOption.h"

#include <windowsx.h>

void CRightClickMinimize::Start(HWND window)
{
    m_window = window;
    Apply(LoadRightClickMinimize());
}

void CRightClickMinimize::Stop()
{
    Apply(false);
    m_window = nullptr;
}

bool CRightClickMinimize::Choose(bool on)
{
    Apply(on);
    return StoreRightClickMinimize(on);
}

// Off, the hook hands nothing on and every right click passes untouched.
// The library hears only of a change: off, as it starts, it is never asked.
void CRightClickMinimize::Apply(bool on)
{
    const bool was = m_on;
    m_on = on && m_window;
    if (m_on != was) m_hook.WatchRightClicks(m_on ? m_window : nullptr, kPressMessage);
}

// Every press is answered, at once where it was no minimize button: a
// release the hook holds waits for this.
bool CRightClickMinimize::OnPress(WPARAM click, LPARAM point)
{
    const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    const HWND window = m_on ? MinimizeButtonOwner(m_probe(at)) : nullptr;
    const bool hidden = window && m_keeper.HideWithOwned(window);
    m_hook.AnswerRightClick(static_cast<unsigned>(click), hidden ? 1 : 0);
    return hidden;
}
