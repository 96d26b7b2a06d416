#include "tray/WindowLabels.h"

#include "catalogue/RowTexts.h"

#include <map>

namespace {

std::wstring ProgramFileName(DWORD processId)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process) return {};
    wchar_t path[MAX_PATH * 4] = {};
    DWORD size = MAX_PATH * 4;
    const BOOL ok = ::QueryFullProcessImageNameW(process, 0, path, &size);
    ::CloseHandle(process);
    if (!ok) return {};
    const std::wstring full(path, size);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}

}  // namespace

std::vector<WindowLabel> WindowLabelsOf(const CHandleArray& windows)
{
    std::map<DWORD, std::wstring> programs;
    std::vector<WindowLabel> labels;
    for (int i = 0; i < windows.GetSize(); ++i) {
        const HWND hwnd = windows[i];
        DWORD processId = 0;
        ::GetWindowThreadProcessId(hwnd, &processId);
        auto known = programs.find(processId);
        if (known == programs.end()) known = programs.emplace(processId, ProgramFileName(processId)).first;
        labels.push_back({GetRowTexts(hwnd, i).title.Str(), known->second});
    }
    return labels;
}
