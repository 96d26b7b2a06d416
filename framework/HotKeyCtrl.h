// Hot-key field ("msctls_hotkey32").
#pragma once
#include "framework/Wnd.h"

class CHotKeyCtrl : public CWnd {
public:
    // MAKEWORD puts the key in the low byte and the modifiers in the high byte, so only the low
    // byte of each argument counts.
    void SetHotKey(WORD virtualKey, WORD modifiers) { SendMessage(HKM_SETHOTKEY, MAKEWORD(virtualKey, modifiers)); }
    DWORD GetHotKey() const { return static_cast<DWORD>(SendMessage(HKM_GETHOTKEY)); }
    void GetHotKey(WORD& virtualKey, WORD& modifiers) const
    {
        DWORD value = GetHotKey();
        // Unpacks the same layout: the key from the low byte and the modifiers from the high byte
        // of the low word.
        virtualKey = LOBYTE(LOWORD(value));
        modifiers = HIBYTE(LOWORD(value));
    }
};
