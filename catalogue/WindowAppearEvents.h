// Word from the system that another program's top-level window was created
// or shown, so that the rules can judge it before the next refresh. Windows
// reports EVENT_OBJECT_SHOW; Wine 8 reports only EVENT_OBJECT_CREATE, when
// the window is not yet visible, so a reported window waits here until it is
// (a few tries) or is dropped. Polling stays the guarantee.
#pragma once
#include "framework/Afx.h"

#include <memory>
#include <vector>

class CWindowAppearEvents {
public:
    CWindowAppearEvents();
    ~CWindowAppearEvents();
    CWindowAppearEvents(const CWindowAppearEvents&) = delete;
    CWindowAppearEvents& operator=(const CWindowAppearEvents&) = delete;

    // Each report is posted to `notify` as `message` with the window in
    // lParam, on this thread; one watch per thread.
    void Start(HWND notify, UINT message);
    void Stop();
    bool Watching() const;

    // A posted report: the window waits for its next look.
    void Note(HWND hwnd);
    bool Waiting() const { return !m_waiting.empty(); }
    // The waiting windows that are visible now; the ones that have closed,
    // or stayed invisible for every try, are dropped.
    std::vector<HWND> TakeVisible();

private:
    struct Waiter {
        HWND hwnd;
        int tries;
    };
    struct Hook;
    std::unique_ptr<Hook> m_hook;
    std::vector<Waiter> m_waiting;
};
