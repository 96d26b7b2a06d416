// Message maps: a per-class table of message or command to member handler.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       msg::Command<&CMyDlg::OnHide>(IDC_HIDE),        // void OnHide()
//       msg::Timer<&CMyDlg::OnTimer>(),                 // void OnTimer(UINT_PTR id)
//   END_MESSAGE_MAP()
//
// Each entry's factory fixes the handler's signature, so a handler of the
// wrong shape does not compile. CWnd dispatches the table in one place.
#pragma once
#include "framework/Afx.h"
#include "framework/Types.h"

#include <type_traits>

class CWnd;
class CDC;

namespace msg {

enum class Kind : unsigned char { Message, Command, Notify };

using Thunk = LRESULT (*)(CWnd* self, WPARAM wp, LPARAM lp);

struct Entry {
    UINT message;    // WM_xxx, or WM_COMMAND / WM_NOTIFY / WM_DRAWITEM
    Kind kind;
    bool reflected;  // handles the control's own notification sent back by its parent
    UINT id;         // control id for commands and notifications; 0 with reflected entries
    UINT code;       // notification code for commands and notifications
    Thunk thunk;
};

struct Map {
    const Map* (*base)();
    const Entry* first;
    const Entry* last;
};

template <class> struct MemberOf;
template <class C, class F> struct MemberOf<F C::*> { using Class = C; using Fn = F; };
template <auto P> using ClassOf = typename MemberOf<decltype(P)>::Class;

template <auto P, class Sig>
constexpr void Expect()
{
    static_assert(std::is_same_v<typename MemberOf<decltype(P)>::Fn, Sig>, "handler has the wrong signature for this entry");
}

template <auto P> ClassOf<P>* Self(CWnd* w) { return static_cast<ClassOf<P>*>(w); }

constexpr Entry Make(UINT message, Thunk thunk) { return {message, Kind::Message, false, 0, 0, thunk}; }

// void OnX()
template <auto P> constexpr Entry Command(UINT id)
{
    Expect<P, void()>();
    return {WM_COMMAND, Kind::Command, false, id, 0, [](CWnd* w, WPARAM, LPARAM) -> LRESULT { (Self<P>(w)->*P)(); return 0; }};
}
// void OnX()  - a control's own WM_COMMAND notification, sent back by its parent
template <auto P> constexpr Entry CommandReflect(UINT code)
{
    Expect<P, void()>();
    return {WM_COMMAND, Kind::Command, true, 0, code, [](CWnd* w, WPARAM, LPARAM) -> LRESULT { (Self<P>(w)->*P)(); return 0; }};
}
// void OnX(NMHDR* header, LRESULT* result)
template <auto P> constexpr Entry Notify(UINT id, UINT code)
{
    Expect<P, void(NMHDR*, LRESULT*)>();
    return {WM_NOTIFY, Kind::Notify, false, id, code, [](CWnd* w, WPARAM, LPARAM lp) -> LRESULT {
                LRESULT r = 0; (Self<P>(w)->*P)(reinterpret_cast<NMHDR*>(lp), &r); return r; }};
}
// void OnX(NMHDR* header, LRESULT* result)  - the control's own WM_NOTIFY, sent back by its parent
template <auto P> constexpr Entry NotifyReflect(UINT code)
{
    Expect<P, void(NMHDR*, LRESULT*)>();
    return {WM_NOTIFY, Kind::Notify, true, 0, code, [](CWnd* w, WPARAM, LPARAM lp) -> LRESULT {
                LRESULT r = 0; (Self<P>(w)->*P)(reinterpret_cast<NMHDR*>(lp), &r); return r; }};
}
// LRESULT OnX(WPARAM, LPARAM)  - any message, uncracked
template <UINT M, auto P> constexpr Entry Message()
{
    Expect<P, LRESULT(WPARAM, LPARAM)>();
    return Make(M, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT { return (Self<P>(w)->*P)(wp, lp); });
}
// void OnX()
template <UINT M, auto P> constexpr Entry Void()
{
    Expect<P, void()>();
    return Make(M, [](CWnd* w, WPARAM, LPARAM) -> LRESULT { (Self<P>(w)->*P)(); return 0; });
}
template <auto P> constexpr Entry Paint() { return Void<WM_PAINT, P>(); }
template <auto P> constexpr Entry Destroy() { return Void<WM_DESTROY, P>(); }
// void OnTimer(UINT_PTR id)
template <auto P> constexpr Entry Timer()
{
    Expect<P, void(UINT_PTR)>();
    return Make(WM_TIMER, [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT { (Self<P>(w)->*P)(wp); return 0; });
}
// void OnX(UINT flags, CPoint point)
template <UINT M, auto P> constexpr Entry Mouse()
{
    Expect<P, void(UINT, CPoint)>();
    return Make(M, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
        (Self<P>(w)->*P)(static_cast<UINT>(wp), CPoint::FromLParam(lp)); return 0; });
}
template <auto P> constexpr Entry LButtonDown() { return Mouse<WM_LBUTTONDOWN, P>(); }
template <auto P> constexpr Entry LButtonUp() { return Mouse<WM_LBUTTONUP, P>(); }
template <auto P> constexpr Entry MouseMove() { return Mouse<WM_MOUSEMOVE, P>(); }
// BOOL OnMouseWheel(UINT flags, short delta, CPoint screenPoint)
template <auto P> constexpr Entry MouseWheel()
{
    Expect<P, BOOL(UINT, short, CPoint)>();
    return Make(WM_MOUSEWHEEL, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
        return (Self<P>(w)->*P)(LOWORD(wp), static_cast<short>(HIWORD(wp)), CPoint::FromLParam(lp)); });
}
// void OnKeyX(UINT key, UINT repeat, UINT flags)
template <UINT M, auto P> constexpr Entry Key()
{
    Expect<P, void(UINT, UINT, UINT)>();
    return Make(M, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
        (Self<P>(w)->*P)(static_cast<UINT>(wp), LOWORD(lp), HIWORD(lp)); return 0; });
}
template <auto P> constexpr Entry KeyDown() { return Key<WM_KEYDOWN, P>(); }
template <auto P> constexpr Entry KeyUp() { return Key<WM_KEYUP, P>(); }
// BOOL OnEraseBkgnd(HDC dc)
template <auto P> constexpr Entry EraseBkgnd()
{
    Expect<P, BOOL(HDC)>();
    return Make(WM_ERASEBKGND, [](CWnd* w, WPARAM wp, LPARAM) -> LRESULT { return (Self<P>(w)->*P)(reinterpret_cast<HDC>(wp)); });
}
// BOOL OnSetCursor(HWND window, UINT hitTest, UINT message)
template <auto P> constexpr Entry SetCursor()
{
    Expect<P, BOOL(HWND, UINT, UINT)>();
    return Make(WM_SETCURSOR, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
        return (Self<P>(w)->*P)(reinterpret_cast<HWND>(wp), LOWORD(lp), HIWORD(lp)); });
}
// void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
template <auto P> constexpr Entry NcCalcSize()
{
    Expect<P, void(BOOL, NCCALCSIZE_PARAMS*)>();
    return Make(WM_NCCALCSIZE, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
        (Self<P>(w)->*P)(static_cast<BOOL>(wp), reinterpret_cast<NCCALCSIZE_PARAMS*>(lp)); return 0; });
}
// void OnHotKey(int id, UINT modifiers, UINT virtualKey)
template <auto P> constexpr Entry HotKey()
{
    Expect<P, void(int, UINT, UINT)>();
    return Make(WM_HOTKEY, [](CWnd* w, WPARAM wp, LPARAM lp) -> LRESULT {
        (Self<P>(w)->*P)(static_cast<int>(wp), LOWORD(lp), HIWORD(lp)); return 0; });
}

}  // namespace msg

// The thunk's return value is the message result; a handler that wants the
// default processing calls Default() itself.
#define DECLARE_MESSAGE_MAP()                          \
protected:                                             \
    static const msg::Map* GetThisMessageMap();        \
    const msg::Map* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                         \
    const msg::Map* theClass::GetMessageMap() const { return GetThisMessageMap(); }    \
    const msg::Map* theClass::GetThisMessageMap()                                      \
    {                                                                                  \
        using ThisClass = theClass;                                                    \
        using BaseClass = baseClass;                                                   \
        static const msg::Entry entries[] = {

#define END_MESSAGE_MAP()                                                              \
            msg::Entry{0, msg::Kind::Message, false, 0, 0, nullptr}};                  \
        static const msg::Map map{&BaseClass::GetThisMessageMap, entries,              \
                                  entries + sizeof(entries) / sizeof(entries[0]) - 1}; \
        (void)sizeof(ThisClass);                                                       \
        return &map;                                                                   \
    }
