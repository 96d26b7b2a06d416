#include "bench/HostCpu.h"

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace bench {
namespace {

// The host's clock ticks a second (USER_HZ, 100 on Linux).
constexpr double kTicksPerSecond = 100.0;

std::string ReadAll(const std::wstring& path)
{
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "";
    std::string text;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
    ::CloseHandle(file);
    return text;
}

bool UnderWine()
{
    return ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

// The fields after the process name's closing parenthesis, from the state on.
std::vector<std::string> StatFields(const std::string& stat)
{
    std::vector<std::string> fields;
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return fields;
    std::istringstream in(stat.substr(close + 1));
    for (std::string field; in >> field;) fields.push_back(field);
    return fields;
}

// The sum of the first field of each thread's schedstat (time on a
// processor, ns), in ms; -1 when none can be read.
double ScheduledMs(const std::wstring& tasks)
{
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW((tasks + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return -1;
    double ns = 0;
    bool any = false;
    do {
        const std::wstring name = found.cFileName;
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
        const std::string text = ReadAll(tasks + name + L"\\schedstat");
        if (text.empty()) continue;
        ns += std::strtod(text.c_str(), nullptr);
        any = true;
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return any ? ns / 1e6 : -1;
}

}  // namespace

HostCpu::HostCpu(const wchar_t* imageName)
{
    if (!UnderWine()) return;
    wchar_t prefix[1024] = {};
    ::GetEnvironmentVariableW(L"WINEPREFIX", prefix, 1024);
    const std::string wanted = "WINEPREFIX=" + Narrow(prefix);
    WIN32_FIND_DATAW found{};
    HANDLE search = ::FindFirstFileW(L"Z:\\proc\\*", &found);
    if (search == INVALID_HANDLE_VALUE) return;
    unsigned long long newest = 0;
    do {
        const std::wstring name = found.cFileName;
        if (name.empty() || name.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
        const std::wstring dir = L"Z:\\proc\\" + name + L"\\";
        std::string comm = ReadAll(dir + L"comm");
        while (!comm.empty() && (comm.back() == '\n' || comm.back() == '\r')) comm.pop_back();
        if (comm != Narrow(imageName)) continue;
        const std::string envText = ReadAll(dir + L"environ");
        if (!prefix[0] || envText.find(wanted + '\0') == std::string::npos) continue;
        // Field 22 of stat, the start time: 20th after the name.
        const std::vector<std::string> fields = StatFields(ReadAll(dir + L"stat"));
        if (fields.size() < 20) continue;
        const unsigned long long start = std::strtoull(fields[19].c_str(), nullptr, 10);
        if (start < newest) continue;
        newest = start;
        m_hostPid = std::wcstoul(name.c_str(), nullptr, 10);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// The time each thread has run, summed: the scheduler's count in
// nanoseconds, where stat's ticks are 10 ms apart and an idle refresh
// takes a few milliseconds. Stat's ticks where the host keeps no such count.
double HostCpu::Ms() const
{
    if (!m_hostPid) return -1;
    const std::wstring dir = L"Z:\\proc\\" + std::to_wstring(m_hostPid) + L"\\";
    if (const double ms = ScheduledMs(dir + L"task\\"); ms >= 0) return ms;
    // utime and stime: fields 14 and 15, the 12th and 13th after the name.
    const std::vector<std::string> fields = StatFields(ReadAll(dir + L"stat"));
    if (fields.size() < 13) return -1;
    const double ticks = std::strtod(fields[11].c_str(), nullptr) + std::strtod(fields[12].c_str(), nullptr);
    return ticks * 1000.0 / kTicksPerSecond;
}

}  // namespace bench
