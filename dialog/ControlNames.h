// What a screen reader calls the controls that carry no text of their own:
// the texts of the labels the dialog shows beside them.
#pragma once

inline constexpr wchar_t kVisibleListName[] = L"Visible Windows";
inline constexpr wchar_t kHiddenListName[] = L"Hidden Windows";
inline constexpr wchar_t kGroupHotKeyName[] = L"Set HotKey for active windows";
inline constexpr wchar_t kWindowHotKeyName[] = L"Set HotKey for this window";
inline constexpr wchar_t kVerticalBarName[] = L"Vertical";
inline constexpr wchar_t kHorizontalBarName[] = L"Horizontal";
