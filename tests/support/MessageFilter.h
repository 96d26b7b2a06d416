// Which arrived messages a MessageLog keeps.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <optional>
#include <set>

#include "tests/support/LoggedMessage.h"

namespace harness {

class MessageFilter {
public:
    // Drops paint noise and queries: WM_PAINT, WM_NCPAINT, WM_ERASEBKGND,
    // WM_SYNCPAINT, WM_CTLCOLOR*, WM_GETTEXT(LENGTH), WM_GETICON, WM_GETFONT,
    // WM_GETOBJECT, WM_GETDLGCODE, WM_NCHITTEST, WM_SETCURSOR, WM_IME_SETCONTEXT,
    // WM_IME_NOTIFY, and NM_CUSTOMDRAW notifications.
    static MessageFilter Default();
    static MessageFilter Everything();
    // Keeps these messages and no others.
    static MessageFilter Only(std::initializer_list<UINT> messages);

    MessageFilter& Drop(UINT message);
    MessageFilter& Keep(UINT message);
    MessageFilter& DropNotify(UINT code);
    MessageFilter& KeepNotify(UINT code);

    bool Accepts(const LoggedMessage& message) const;

private:
    std::set<UINT> m_dropped;
    std::set<UINT> m_droppedCodes;
    std::optional<std::set<UINT>> m_only;
};

}  // namespace harness
