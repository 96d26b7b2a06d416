// A right click on a window's minimize button hides the window, while the
// user has chosen so. The mouse library's hook hands each right press on to
// the background window; here the window under it is asked whether that is
// its minimize button, the window is hidden through the keeper like any
// hide, and only then is the hook told to keep the button's release from it.
#pragma once
#include "catalogue/MinimizeButton.h"
#include "pellix/Pellix.h"
#include "resident/WindowKeeper.h"

#include <utility>

class CRightClickMinimize {
public:
    // A right press the hook handed on: wParam its number, lParam its point.
    static constexpr UINT kPressMessage = WM_APP + 30;

    CRightClickMinimize(CWindowKeeper& keeper, CPellix& hook) : m_keeper(keeper), m_hook(hook) {}

    // Takes the stored choice; `window` receives the presses.
    void Start(HWND window);
    void Stop();
    bool On() const { return m_on; }
    // Stored and in force at once; false when the settings file could not
    // keep it (it holds for this run).
    bool Choose(bool on);
    // In force at once, as a command stored it.
    void Apply(bool on);
    // Answers the hook; true when the release is kept (the window was hidden).
    bool OnPress(WPARAM click, LPARAM point);

    // Seam: how a point's window is asked (Windows refuses some, Wine none).
    void UseHitProbe(HitProbe probe) { m_probe = std::move(probe); }

private:
    CWindowKeeper& m_keeper;
    CPellix& m_hook;
    HitProbe m_probe = &AskHitTest;
    HWND m_window = nullptr;
    bool m_on = false;
};
