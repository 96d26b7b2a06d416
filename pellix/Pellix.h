// Pellix.dll: the mouse-chord library. Between starthook and stophook it
// watches the mouse on a thread of its own; pressing the left and the right
// button together hides what the three switches choose, and the next chord
// shows it again. What a chord hides is written to the program's settings
// file first, so a later start shows it again after a crash or a kill. The
// object carries no data of its own (one vtable pointer): everything lives
// inside the library, so another build of the library can stand in for this
// one without the program noticing. The library is driven from one thread:
// the CPellix objects of that thread share one engine.
#pragma once

#include <windows.h>

#if defined(PELLIX_BUILDING_DLL)
#define PELLIX_API __declspec(dllexport)
#else
#define PELLIX_API __declspec(dllimport)
#endif

class PELLIX_API CPellix {
public:
    CPellix();
    virtual ~CPellix();
    CPellix(const CPellix&) = delete;
    CPellix& operator=(const CPellix&) = delete;

    // Shows again what a run that has gone left hidden, then starts watching
    // the mouse on the library's thread. 1 when the hook is in place, 0 when
    // it could not be set. The calling thread need not run a message loop.
    int starthook();
    // Removes the hook and ends the library's thread. 1 when a hook was
    // removed, 0 when none was installed.
    int stophook();

    // 1 = on, 0 = off (any other value counts as on).
    void SetCheck1(unsigned int bHideDesktop);
    void SetCheck2(unsigned int bHideTaskbar);
    void SetCheck3(unsigned int bHideApplications);

    // Shows again everything the chord has hidden and not yet shown.
    void UseForExit();
    // While the chord keeps windows hidden: when it hid them, as
    // GetTickCount64 counts; 0 while it keeps none.
    unsigned long long HiddenSince();

    // While `target` is not null and the hook is in place, each press of the
    // right button is posted to it as `message`: wParam the press's number,
    // lParam its screen point (x in the low word, y in the high, signed). The
    // press goes on to its window; a release that comes before the answer is
    // held until it. Null stops (a held release goes on).
    void WatchRightClicks(HWND target, unsigned int message);
    // The program's answer to press `click`: keep = 1 keeps its release from
    // the window (the program hid the window), 0 lets it go on.
    void AnswerRightClick(unsigned int click, int keep);
};
