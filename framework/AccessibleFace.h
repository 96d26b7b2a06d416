// What a screen reader is told of one control whose own description falls
// short (a skinned or owner-drawn control, a list named by a label beside
// it): its name and role, and for some kinds its state or value. Everything
// else comes from the system's own description of the window.
#pragma once
#include "framework/Afx.h"

#include <oleacc.h>

#include <string>

struct AccessibleFacts {
    // What the system's description lacks besides name and role.
    enum class Extra {
        None,
        CheckState,      // a check box's check, read from the box
        ScrollPosition,  // a stand-in scroll bar: the position of the bar it stands for
    };
    std::wstring name;
    long role = 0;  // ROLE_SYSTEM_*
    Extra extra = Extra::None;
    HWND scrolled = nullptr;  // ScrollPosition: the window whose bar is meant
    int bar = SB_VERT;        // ScrollPosition: which of its bars
};

// Describes one window while both live: the window's WM_GETOBJECT is
// answered with these facts until the window or this object goes.
class CAccessibleFace {
public:
    CAccessibleFace() = default;
    ~CAccessibleFace() { Detach(); }
    CAccessibleFace(const CAccessibleFace&) = delete;
    CAccessibleFace& operator=(const CAccessibleFace&) = delete;

    bool Attach(HWND hwnd, AccessibleFacts facts);
    void Detach();
    HWND Window() const { return m_hwnd; }
    const AccessibleFacts& Facts() const { return m_facts; }

    // A new reference to what the window hands a screen reader that asks
    // for its client object; null when no face describes the window. The
    // caller releases it.
    static IAccessible* AccessibleOf(HWND hwnd);

private:
    // One face per window, found again through the window's property.
    static constexpr UINT_PTR kSubclassId = 0x51A1;
    static constexpr wchar_t kFaceProperty[] = L"Quellan.AccessibleFace";

    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp, UINT_PTR id,
                                         DWORD_PTR self);

    HWND m_hwnd = nullptr;
    AccessibleFacts m_facts;
};

// A scroll position as the system's scroll bars tell it: 0 at the top or
// left, 100 at the end of the range, "0" where there is nothing to scroll.
int ScrollPercent(int position, int minimum, int maximum, unsigned page);
