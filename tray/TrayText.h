// The words the notification-area icon shows: its tip and the names of the
// hidden windows in its menu. No Windows headers: tested by tables.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What names a hidden window in the menu.
struct WindowLabel {
    std::wstring title;
    std::wstring program;  // the file name of its program, "notepad.exe"
};

// Longest window title a menu item shows, in characters, before "...".
inline constexpr std::size_t kLongestMenuTitle = 60;

// "Quellan: 3 windows hidden".
std::wstring TrayTip(std::size_t hiddenCount);

// One menu text per window, in order: the title; where two or more windows
// of the list share a title, each of them also names its program. A long
// title is cut, an empty one reads "(no title)", and an ampersand is doubled
// so that it shows instead of underlining the next letter.
std::vector<std::wstring> MenuItemNames(const std::vector<WindowLabel>& windows);

// A rule's menu text from its listed line ("1<tab>title<tab>Untitled - *"):
// "1. title "Untitled - *"". A menu would take a tab for the start of a
// shortcut column and an ampersand for an underline.
std::wstring RuleMenuText(const std::wstring& ruleLine);
