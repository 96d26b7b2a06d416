// A stand-in for Pellix.dll that records how the program drives it. Each call
// becomes one line ("ctor", "starthook", "SetCheck1 0", "UseForExit",
// "stophook", "dtor"): appended to the file that PELLIX_LOG names, when set,
// and kept in memory, where PellixRecorder_Log reads it and
// PellixRecorder_Clear empties it.
#include <windows.h>

#include <cstring>
#include <mutex>
#include <string>

#include "pellix/Pellix.h"

namespace {

std::mutex g_lock;
std::string g_log;

void AppendToFile(const std::string& line)
{
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"PELLIX_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

void Record(const std::string& call)
{
    const std::string line = call + "\n";
    std::lock_guard<std::mutex> hold(g_lock);
    g_log += line;
    AppendToFile(line);
}

}  // namespace

CPellix::CPellix()
{
    Record("ctor");
}

CPellix::~CPellix()
{
    Record("dtor");
}

int CPellix::starthook()
{
    Record("starthook");
    return 1;
}

int CPellix::stophook()
{
    Record("stophook");
    return 1;
}

void CPellix::SetCheck1(unsigned int bHideDesktop)
{
    Record("SetCheck1 " + std::to_string(bHideDesktop));
}

void CPellix::SetCheck2(unsigned int bHideTaskbar)
{
    Record("SetCheck2 " + std::to_string(bHideTaskbar));
}

void CPellix::SetCheck3(unsigned int bHideApplications)
{
    Record("SetCheck3 " + std::to_string(bHideApplications));
}

void CPellix::UseForExit()
{
    Record("UseForExit");
}

unsigned long long CPellix::HiddenSince()
{
    Record("HiddenSince");
    return 0;
}

void CPellix::WatchRightClicks(HWND target, unsigned int message)
{
    Record(std::string("WatchRightClicks ") + (target ? "on " : "off ") + std::to_string(message));
}

void CPellix::AnswerRightClick(unsigned int click, int keep)
{
    Record("AnswerRightClick " + std::to_string(click) + " " + std::to_string(keep));
}

// Copies the recorded lines (each ending in "\n") into `buffer` with a
// terminating null, cut to `size`; answers the length of the whole log, so a
// caller can ask with size 0 first.
extern "C" __declspec(dllexport) int PellixRecorder_Log(char* buffer, int size)
{
    std::lock_guard<std::mutex> hold(g_lock);
    if (buffer && size > 0) {
        const size_t copied = g_log.size() < static_cast<size_t>(size - 1) ? g_log.size() : static_cast<size_t>(size - 1);
        std::memcpy(buffer, g_log.data(), copied);
        buffer[copied] = '\0';
    }
    return static_cast<int>(g_log.size());
}

extern "C" __declspec(dllexport) void PellixRecorder_Clear()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_log.clear();
}
