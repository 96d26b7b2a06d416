// The program's entry: the one application object and the framework's start.
#include "app/QuellanApp.h"

CQuellanApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    return AfxWinMain(instance);
}
