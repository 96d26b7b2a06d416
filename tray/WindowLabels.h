// What the menu names a hidden window by, read from the window and its
// program as they are now.
#pragma once
#include "framework/HandleArray.h"
#include "tray/TrayText.h"

#include <vector>

std::vector<WindowLabel> WindowLabelsOf(const CHandleArray& windows);
