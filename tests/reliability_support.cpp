/*
 * Gives the reliability tests the host's Unix shell under Wine, the application-data folder and
 * the records of a settings file's [HiddenWindows] section. RunHostShell starts /bin/sh with
 * CreateProcessW and waits for a status file to appear, because that file is its only sign that
 * the script has ended. Unwritable builds one chattr script for all its paths in the constructor
 * and an undoing script in the destructor, and Release clears flags that an earlier run may have
 * left. Settings text passes through AsUtf8 before it is parsed, so ANSI and UTF-16 files both
 * reach the same section reader.
 */
#include "tests/reliability_support.h"

#include <shlobj.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/CommandLine.h"
#include "tests/support/Files.h"
#include "tests/support/IniText.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace reliability {
namespace {

// The path is wrapped in single quotes and each embedded quote becomes '\'' (close, escaped quote,
// reopen). For example, it's becomes 'it'\''s', which the shell reads back as a single word.
std::string QuotedForShell(const std::string& path)
{
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A settings file is ANSI, or UTF-16 when it starts with the byte-order mark.
std::string AsUtf8(std::string_view bytes)
{
    // Only the little-endian mark FF FE switches to decoding. Any other text is returned byte for
    // byte, with no conversion.
    if (bytes.size() < 2 || bytes[0] != '\xFF' || bytes[1] != '\xFE')
        return std::string(bytes);
    std::wstring text;
    // Pairs are read from byte 2 with the low byte first, so FF FE 41 00 gives L"A". A trailing
    // odd byte is dropped because the loop needs i + 1 < size.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return harness::ToUtf8(text);
}

}  // namespace

int RunHostShell(const std::string& script, DWORD timeoutMs)
{
    // The counter together with the process id gives every call its own status file, even when
    // several test processes share the temp folder.
    static int counter = 0;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring codeFile =
        std::wstring(temp) + L"host-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
    // The status goes to a file under a name made whole by one rename:
    // Wine gives no handle of a host program to wait on.
    const std::string wrapper = "(" + script + ") >/dev/null 2>&1; echo $? >\"$0.tmp\"; mv \"$0.tmp\" \"$0\"";
    // With sh -c, the word after the script becomes $0, so $0 in the wrapper is the host path of
    // codeFile.
    std::wstring commandLine = L"/bin/sh -c " + harness::CommandLineArgument(wrapper) + L" " +
                              harness::CommandLineArgument(harness::UnixPathOf(codeFile));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return -1;
    // The final name appears only after the mv, so when the poll sees it the status is already
    // complete. A timeout returns -1.
    if (!harness::PumpMessages(timeoutMs, [&] { return GetFileAttributesW(codeFile.c_str()) != INVALID_FILE_ATTRIBUTES; }))
        return -1;
    // A status of "0\n" parses as 0. An empty or unreadable file also parses as 0.
    const int code = std::atoi(harness::ReadWholeFile(codeFile).c_str());
    DeleteFileW(codeFile.c_str());
    return code;
}

Unwritable::Unwritable(std::vector<std::wstring> paths)
{
    // set -e stops the script at the first chattr that fails, so the exit status is nonzero and
    // m_active stays false.
    std::string script = "set -e";
    for (const std::wstring& path : paths) {
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
            continue;
        const std::string unixPath = harness::UnixPathOf(path);
        if (unixPath.empty()) {
            // The script never runs here, yet paths already pushed stay in m_unixPaths, and the
            // destructor still tries to release them.
            m_why = "no host path for " + harness::ToUtf8(path) + " (not running on Wine?)";
            return;
        }
        m_unixPaths.push_back(unixPath);
        script += "; chattr +i " + QuotedForShell(unixPath);
    }
    // When every path was skipped, the script is just "set -e", which succeeds, so Active()
    // reports true even though nothing was flagged.
    const int code = RunHostShell(script);
    m_active = code == 0;
    if (!m_active)
        m_why = "chattr +i answered " + std::to_string(code) + " (no such tool, or the file system has no immutable flag)";
}

Unwritable::~Unwritable()
{
    // "true" keeps the script valid when there are no paths. Without set -e, each chattr -i runs
    // even if an earlier one fails.
    std::string script = "true";
    for (const std::string& path : m_unixPaths)
        script += "; chattr -i " + QuotedForShell(path);
    RunHostShell(script);
}

void Unwritable::Release(const std::vector<std::wstring>& paths)
{
    std::string script = "true";
    // Existence is not checked here. Any failure per path is silenced, and the exit status is
    // ignored.
    for (const std::wstring& path : paths) {
        const std::string unixPath = harness::UnixPathOf(path);
        if (!unixPath.empty())
            script += "; chattr -i " + QuotedForShell(unixPath) + " 2>/dev/null";
    }
    RunHostShell(script);
}

std::wstring AppDataDir()
{
    wchar_t path[MAX_PATH] = {};
    // On failure the result is empty, so AppDataFile then yields just "\" followed by the name.
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path)))
        return {};
    return path;
}

std::wstring AppDataFile(const std::wstring& name)
{
    return AppDataDir() + L"\\" + name;
}

// The section's lines are decoded to UTF-8, picked out by the ini reader and rejoined as wide text
// with '\n' after each line. Both record parsers read that one block.
static std::wstring HiddenSection(std::string_view iniText)
{
    std::wstring block;
    for (const std::string& line : harness::IniSectionLines(AsUtf8(iniText), "HiddenWindows"))
        block += harness::FromUtf8(line) + L'\n';
    return block;
}

std::vector<HiddenWindowRecord> HiddenRecordsIn(std::string_view iniText)
{
    return ParseHiddenWindowSection(HiddenSection(iniText));
}

std::vector<store::OwnedWindowRecord> OwnedRecordsIn(std::string_view iniText)
{
    return store::ParseOwnedWindowLines(HiddenSection(iniText));
}

namespace {

struct Stacking {
    // This is a reference to the caller's list, so a Stacking must not outlive the vector it was
    // built from.
    const std::vector<HWND>& among;
    std::vector<HWND> order;
};

BOOL CALLBACK AddIfAmong(HWND hwnd, LPARAM stacking)
{
    auto* s = reinterpret_cast<Stacking*>(stacking);
    // EnumWindows visits each top-level window once, topmost first. Each match is therefore added
    // once, in stacking order, and a listed window that is a child or already destroyed never
    // appears. Each lookup is linear in the list.
    if (std::find(s->among.begin(), s->among.end(), hwnd) != s->among.end())
        s->order.push_back(hwnd);
    return TRUE;
}

}  // namespace

std::vector<HWND> ZOrderOf(const std::vector<HWND>& windows)
{
    Stacking stacking{windows, {}};
    EnumWindows(&AddIfAmong, reinterpret_cast<LPARAM>(&stacking));
    return stacking.order;
}

bool HasKey(std::string_view iniText, std::string_view section, std::string_view key)
{
    // A key that is present with an empty value still counts.
    return harness::IniValue(AsUtf8(iniText), section, key).has_value();
}

}  // namespace reliability
