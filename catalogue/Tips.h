// Answers to a command given with nothing selected: a message box owned by the
// dialog.
#pragma once

inline constexpr wchar_t kTipCaption[] = L"Tip";
inline constexpr wchar_t kTipSelectVisible[] = L"Please select the item for the visible window.";
inline constexpr wchar_t kTipSelectHidden[] = L"Please select the item for the hidden window.";
