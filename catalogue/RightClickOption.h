// Whether a right click on a window's minimize button hides the window: off
// until chosen, kept in the settings file ([RightClick] MinimizeHides=1).
#pragma once
#include "catalogue/WindowCommandRun.h"

#include <string>

inline constexpr wchar_t kRightClickSection[] = L"RightClick";
inline constexpr wchar_t kRightClickMinimizeEntry[] = L"MinimizeHides";

// As the settings file holds it now; off without an application object.
bool LoadRightClickMinimize();
// One change of the file under its lock; false when it could not be written.
bool StoreRightClickMinimize(bool on);

// /right-click-minimize on|off: stored; `tried` names the settings files,
// for a change that could not be kept.
CommandAnswer RunRightClickCommand(bool on, const std::wstring& tried);
