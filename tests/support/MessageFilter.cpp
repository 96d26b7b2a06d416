/*
 * Decides which logged messages a MessageLog keeps, using three sets: dropped message ids, dropped
 * notification codes and an optional allow-list. Drop and Keep update the dropped set and, when
 * present, the allow-list together, so a later call overrides an earlier one for the same message.
 */
#include "tests/support/MessageFilter.h"

#include <commctrl.h>

namespace harness {

MessageFilter MessageFilter::Default()
{
    MessageFilter filter;
    for (UINT message : {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND, WM_SYNCPAINT, WM_GETTEXT, WM_GETTEXTLENGTH, WM_GETICON,
                         WM_GETFONT, WM_GETOBJECT, WM_GETDLGCODE, WM_NCHITTEST, WM_SETCURSOR, WM_IME_SETCONTEXT,
                         WM_IME_NOTIFY})
        filter.Drop(message);
    // The WM_CTLCOLOR* messages are numbered consecutively from WM_CTLCOLORMSGBOX to
    // WM_CTLCOLORSTATIC, so this range covers them all.
    for (UINT message = WM_CTLCOLORMSGBOX; message <= WM_CTLCOLORSTATIC; ++message)
        filter.Drop(message);
    filter.DropNotify(NM_CUSTOMDRAW);
    return filter;
}

MessageFilter MessageFilter::Everything()
{
    return {};
}

MessageFilter MessageFilter::Only(std::initializer_list<UINT> messages)
{
    MessageFilter filter;
    // With an empty list, every message is refused.
    filter.m_only.emplace(messages);
    return filter;
}

MessageFilter& MessageFilter::Drop(UINT message)
{
    m_dropped.insert(message);
    if (m_only)
        m_only->erase(message);
    return *this;
}

MessageFilter& MessageFilter::Keep(UINT message)
{
    m_dropped.erase(message);
    if (m_only)
        m_only->insert(message);
    return *this;
}

MessageFilter& MessageFilter::DropNotify(UINT code)
{
    m_droppedCodes.insert(code);
    return *this;
}

MessageFilter& MessageFilter::KeepNotify(UINT code)
{
    m_droppedCodes.erase(code);
    return *this;
}

// The allow-list is checked first, then the dropped ids, then the dropped codes.
bool MessageFilter::Accepts(const LoggedMessage& message) const
{
    if (m_only && !m_only->count(message.message))
        return false;
    if (m_dropped.count(message.message))
        return false;
    // Dropped codes apply only to entries decoded as notifications; a WM_COMMAND with the same
    // code is kept.
    return !(message.decoded == Decoded::Notify && m_droppedCodes.count(message.code));
}

}  // namespace harness
