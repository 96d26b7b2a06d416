#include "tests/reliability_support.h"

#include <shlobj.h>

#include <cstdlib>

#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace reliability {
namespace {

// Wine passes a host program its arguments split by the Windows rules.
std::wstring Quoted(const std::string& arg)
{
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : harness::FromUtf8(arg)) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

std::string QuotedForShell(const std::string& path)
{
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r") - first + 1));
}

// A settings file is ANSI, or UTF-16 when it starts with the byte-order mark.
std::string AsUtf8(std::string_view bytes)
{
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return std::string(bytes);
    std::wstring text;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return harness::ToUtf8(text);
}

// The lines of one section of an INI file's bytes.
std::vector<std::string> SectionLines(std::string_view bytes, std::string_view section)
{
    const std::string whole = AsUtf8(bytes);
    std::string_view text = whole;
    std::vector<std::string> lines;
    bool inSection = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        if (inSection)
            lines.push_back(line);
    }
    return lines;
}

}  // namespace

int RunHostShell(const std::string& script, DWORD timeoutMs)
{
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring codeFile =
        std::wstring(temp) + L"host-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    // The status goes to a file under a name made whole by one rename:
    // Wine gives no handle of a host program to wait on.
    const std::string wrapper = "(" + script + ") >/dev/null 2>&1; echo $? >\"$0.tmp\"; mv \"$0.tmp\" \"$0\"";
    std::wstring commandLine = L"/bin/sh -c " + Quoted(wrapper) + L" " + Quoted(harness::UnixPathOf(codeFile));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    if (!harness::PumpMessages(timeoutMs, [&] { return GetFileAttributesW(codeFile.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return -1;
    const int code = std::atoi(ReadBytes(codeFile).c_str());
    DeleteFileW(codeFile.c_str());
    return code;
}

Unwritable::Unwritable(std::vector<std::wstring> paths)
{
    std::string script = "set -e";
    for (const std::wstring& path : paths) {
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        const std::string unixPath = harness::UnixPathOf(path);
        if (unixPath.empty()) {
            m_why = "no host path for " + harness::ToUtf8(path) + " (not running on Wine?)";
            return;
        }
        m_unixPaths.push_back(unixPath);
        script += "; chattr +i " + QuotedForShell(unixPath);
    }
    const int code = RunHostShell(script);
    m_active = code == 0;
    if (!m_active)
        m_why = "chattr +i answered " + std::to_string(code) + " (no such tool, or the file system has no immutable flag)";
}

Unwritable::~Unwritable()
{
    std::string script = "true";
    for (const std::string& path : m_unixPaths)
        script += "; chattr -i " + QuotedForShell(path);
    RunHostShell(script);
}

void Unwritable::Release(const std::vector<std::wstring>& paths)
{
    std::string script = "true";
    for (const std::wstring& path : paths) {
        const std::string unixPath = harness::UnixPathOf(path);
        if (!unixPath.empty())
            script += "; chattr -i " + QuotedForShell(unixPath) + " 2>/dev/null";
    }
    RunHostShell(script);
}

LentFile::LentFile(std::wstring path, bool startEmpty) : m_path(std::move(path))
{
    m_existed = Exists();
    m_saved = Contents();
    if (startEmpty)
        Remove();
}

LentFile::~LentFile()
{
    if (m_existed)
        Write(m_saved);
    else
        Remove();
}

bool LentFile::Exists() const
{
    return GetFileAttributesW(m_path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string LentFile::Contents() const
{
    return ReadBytes(m_path);
}

void LentFile::Write(std::string_view bytes) const
{
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, m_path.c_str());
    HANDLE file =
        CreateFileW(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

void LentFile::Remove() const
{
    // Drops this process's cached copy too, so reads see the file gone.
    WritePrivateProfileStringW(nullptr, nullptr, nullptr, m_path.c_str());
    DeleteFileW(m_path.c_str());
}

std::wstring AppDataDir()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring AppDataFile(const std::wstring& name)
{
    return AppDataDir() + L"\\" + name;
}

std::vector<HiddenWindowRecord> HiddenRecordsIn(std::string_view iniText)
{
    std::wstring block;
    for (const std::string& line : SectionLines(iniText, "HiddenWindows"))
        block += harness::FromUtf8(line) + L'\n';
    return ParseHiddenWindowSection(block);
}

bool HasKey(std::string_view iniText, std::string_view section, std::string_view key)
{
    for (const std::string& line : SectionLines(iniText, section)) {
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Trimmed(std::string_view(line).substr(0, equals)) == key)
            return true;
    }
    return false;
}

}  // namespace reliability
