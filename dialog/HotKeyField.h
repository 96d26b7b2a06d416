// What both dialogs read from a hot-key field and say of a key that would
// take typing away.
#pragma once
#include "catalogue/HotKeyRules.h"
#include "framework/HotKeyCtrl.h"
#include "framework/String.h"
#include "resident/Tips.h"

// Modifiers without a key are no key: stored as 0 and 0.
inline StoredHotKey KeyIn(const CHotKeyCtrl& field)
{
    StoredHotKey key;
    field.GetHotKey(key.virtualKey, key.flags);
    return key.IsEmpty() ? StoredHotKey{} : key;
}

// The "Tip" that refuses `key`; empty when the key leaves typing alone.
inline CString TypingKeyTip(StoredHotKey key)
{
    CString text;
    if (TakesKeyFromTyping(key.virtualKey, key.flags))
        text.Format(kTipKeyTakesTyping, KeyName(key.virtualKey, key.flags).c_str());
    return text;
}
