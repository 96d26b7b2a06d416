// What a screen reader is told of one control whose own description falls
// short (a skinned or owner-drawn control, a list named by a label beside
// it): its name and role, and for some kinds its state or value. Everything
// else comes from the system's own description of the window.
#pragma once
#include "framework/Afx.h"
#include "framework/ComApartment.h"
#include "framework/Wnd.h"

#include <oleacc.h>

#include <memory>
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
// answered with these facts until the window or this object goes. The
// answer comes from the window's framework object, which this face borrows
// when the window has one (that object must outlive the face) or makes for
// it: a window property or comctl32's subclassing would cost a wineserver
// round trip on every message, and a list gets thousands.
class CAccessibleFace {
public:
    CAccessibleFace() = default;
    ~CAccessibleFace() { Detach(); }
    CAccessibleFace(const CAccessibleFace&) = delete;
    CAccessibleFace& operator=(const CAccessibleFace&) = delete;

    // `apartment`, if any, is entered before the first answer; it must
    // outlive the face.
    bool Attach(HWND hwnd, AccessibleFacts facts, CComApartment* apartment = nullptr);
    void Detach();
    HWND Window() const { return m_hwnd; }
    const AccessibleFacts& Facts() const { return m_facts; }

    // A new reference to what the window hands a screen reader that asks
    // for its client object; null when no face describes the window. The
    // caller releases it.
    static IAccessible* AccessibleOf(HWND hwnd);

    // WM_GETOBJECT as the window's procedure gets it; true when answered.
    bool Answer(WPARAM wp, LPARAM lp, LRESULT* result) const;

private:
    IAccessible* NewAccessible() const;

    HWND m_hwnd = nullptr;
    AccessibleFacts m_facts;
    CComApartment* m_apartment = nullptr;
    CWnd* m_wnd = nullptr;         // the window's object, borrowed or m_own
    std::unique_ptr<CWnd> m_own;  // made for a window that had none
};

// A scroll position as the system's scroll bars tell it: 0 at the top or
// left, 100 at the end of the range, "0" where there is nothing to scroll.
int ScrollPercent(int position, int minimum, int maximum, unsigned page);
