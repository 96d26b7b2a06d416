/*
 * Opens the process with the limited query right, reads its full image path and returns the part
 * after the last backslash or slash; ProcessHandle closes the handle on every return.
 */
#include "catalogue/ProcessName.h"

#include <memory>
#include <type_traits>

namespace {

struct CloseProcess {
    void operator()(HANDLE process) const { ::CloseHandle(process); }
};
using ProcessHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, CloseProcess>;

}  // namespace

std::wstring ProcessImageName(DWORD processId)
{
    const ProcessHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    if (!process) return {};
    wchar_t path[MAX_PATH * 4] = {};
    DWORD size = MAX_PATH * 4;
    if (!::QueryFullProcessImageNameW(process.get(), 0, path, &size)) return {};
    const std::wstring full(path, size);
    const size_t slash = full.find_last_of(L"\\/");
    return slash == std::wstring::npos ? full : full.substr(slash + 1);
}
