// The program's entry: the one application object and the framework's start.
#include "app/QuellanApp.h"

CQuellanApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int)
{
    theApp.m_lpCmdLine = commandLine;
    return AfxWinMain(instance);
}
