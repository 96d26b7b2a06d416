/*
 * Builds one label per window, in order: the title from GetRowTexts and the program's image name.
 */
#include "tray/WindowLabels.h"

#include "catalogue/ProcessName.h"
#include "catalogue/RowTexts.h"

#include <map>

std::vector<WindowLabel> WindowLabelsOf(const CHandleArray& windows)
{
    std::map<DWORD, std::wstring> programs;
    std::vector<WindowLabel> labels;
    for (int i = 0; i < windows.GetSize(); ++i) {
        const HWND hwnd = windows[i];
        DWORD processId = 0;
        ::GetWindowThreadProcessId(hwnd, &processId);
        auto known = programs.find(processId);
        // Each process id is looked up once, so windows of one program share the name.
        if (known == programs.end()) known = programs.emplace(processId, ProcessImageName(processId)).first;
        labels.push_back({GetRowTexts(hwnd, i).title.Str(), known->second});
    }
    return labels;
}
