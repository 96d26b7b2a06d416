// Answers to a command given with nothing selected: a message box owned by the
// dialog.
#pragma once

inline constexpr wchar_t kTipCaption[] = L"Tip";
inline constexpr wchar_t kTipSelectVisible[] = L"Please select the item for the visible window.";
inline constexpr wchar_t kTipSelectHidden[] = L"Please select the item for the hidden window.";

// Answers to a hot-key Save that did not fully succeed; %ls is the key's name
// ("Ctrl+Shift+A"). Both lines show when both apply. At start the stored keys
// that could not be registered are told in one box, a line each.
inline constexpr wchar_t kTipKeyNotStored[] = L"The hot key %ls could not be saved: the settings file cannot be written.";
inline constexpr wchar_t kTipKeyNotRegistered[] =
    L"The hot key %ls could not be registered: it is already in use. It stays saved; press Save again once it is free.";
// The same for a key set by /key: another program (or Windows) holds it.
inline constexpr wchar_t kTipMoreKeyNotRegistered[] =
    L"The key %ls could not be registered: Windows or another program already holds it. It stays saved and works "
    L"from the next start once it is free.";
// A key with neither Ctrl nor Alt would swallow that key in every program: the
// Save refuses it, and a start finds one kept by an earlier version unused.
inline constexpr wchar_t kTipKeyTakesTyping[] =
    L"The hot key %ls was not saved: a hot key needs Ctrl or Alt, or one of the keys F1 to F24, so that it does not "
    L"take a key away from typing.";
inline constexpr wchar_t kTipStoredKeyTakesTyping[] =
    L"The saved hot key %ls is not in use: a hot key needs Ctrl or Alt, or one of the keys F1 to F24, so that it "
    L"does not take a key away from typing. Choose another key and press Save.";

// Answer to a Hide (or a group key) whose window could not be recorded first;
// %ls names the files tried. Nothing was hidden.
inline constexpr wchar_t kTipNotRecorded[] =
    L"The window was not hidden: it could not be recorded in the settings file, so it could not be found again "
    L"if the program ended unexpectedly. Tried: %ls.";

// Answer to a Hide or Reveal of a window that Windows does not let this
// program act on; %ls is the window's title. A line for each such window.
inline constexpr wchar_t kTipNotHiddenHigherRights[] =
    L"\"%ls\" was not hidden: it belongs to a program running with higher rights than Quellan, and Windows does "
    L"not let Quellan act on it. Running Quellan as administrator reaches it.";
inline constexpr wchar_t kTipNotRevealedHigherRights[] =
    L"\"%ls\" was not revealed: it belongs to a program running with higher rights than Quellan, and Windows does "
    L"not let Quellan act on it. Running Quellan as administrator reaches it.";

// Answers to a Save in "More keys": a key Quellan already uses for another
// purpose (%ls the key, then that purpose), and keys the settings file could
// not keep (%ls the files tried).
inline constexpr wchar_t kTipKeyUsedTwice[] =
    L"The keys were not saved: %ls is already Quellan's key to %ls. Choose another key for each purpose, or none.";
inline constexpr wchar_t kTipMoreKeysNotStored[] =
    L"The keys could not be saved: the settings file cannot be written. Tried: %ls.";
