// Entry point. Until the main dialog exists, the program prints the window
// catalogue: every visible top-level window by title, class and position.
#include "catalogue/Catalogue.h"

#include <cstdio>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    RebuildVisibleWindows();
    std::printf("%-4s %-40s %s\n", "Pos", "Class", "Title");
    for (int i = 0; i < g_visibleWindows.GetCount(); ++i) {
        RowTexts row = GetRowTexts(g_visibleWindows[i], i);
        char title[1024], cls[512];
        ::WideCharToMultiByte(CP_UTF8, 0, row.title, -1, title, sizeof title, nullptr, nullptr);
        ::WideCharToMultiByte(CP_UTF8, 0, row.className, -1, cls, sizeof cls, nullptr, nullptr);
        std::printf("%-4ls %-40s %s\n", static_cast<const wchar_t*>(row.pos), cls, title);
    }
    std::fflush(stdout);
    return 0;
}
