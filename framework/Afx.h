// Common platform include of the framework layer.
#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>

class CWinApp;
class CWnd;

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE instance);
// Kept for the program's start-up order; the framework hosts no ActiveX controls.
void AfxEnableControlContainer();
