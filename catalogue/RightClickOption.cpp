/*
 * Keeps the right-click minimize choice as 0 or 1 in the profile; any nonzero value reads as on,
 * and a missing entry or application object reads as off.
 */
#include "catalogue/RightClickOption.h"

#include "framework/WinApp.h"

bool LoadRightClickMinimize()
{
    CWinApp* app = AfxGetApp();
    return app && app->GetProfileInt(kRightClickSection, kRightClickMinimizeEntry, 0) != 0;
}

bool StoreRightClickMinimize(bool on)
{
    CWinApp* app = AfxGetApp();
    return app && app->WriteProfileInt(kRightClickSection, kRightClickMinimizeEntry, on ? 1 : 0);
}

CommandAnswer RunRightClickCommand(bool on, const std::wstring& tried)
{
    if (StoreRightClickMinimize(on)) return {kExitDone, L""};
    return {kExitNotRecorded, L"The choice could not be saved: the settings file cannot be written. Tried: " + tried + L".\n"};
}
