// What the reliability tests need around the program: the host's shell (to
// make a folder of the prefix refuse writes), the user's application-data
// folder, and the hidden-window records of a settings file's text.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/HiddenWindowRecord.h"
#include "store/OwnedWindowRecord.h"

namespace reliability {

// Runs a script in the host's /bin/sh and waits for it (pumping this
// thread's messages); its exit status, or -1 when it did not run or end in time.
int RunHostShell(const std::string& script, DWORD timeoutMs = 10000);

// Makes files and folders of the prefix refuse every change, as a folder or
// file that the user has no write access to on Windows refuses it (access
// denied), and undoes that when the scope ends. Tests run as root, for whom
// neither Unix modes nor the read-only attribute stop a write: the host's
// immutable flag (chattr +i) does, for root too, and Wine answers the
// refused change with ERROR_ACCESS_DENIED as Windows does.
class Unwritable {
public:
    // Windows paths; those that do not exist are left out.
    explicit Unwritable(std::vector<std::wstring> paths);
    ~Unwritable();
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;

    // Whether every path now refuses changes; why not, if not.
    bool Active() const { return m_active; }
    const std::string& Why() const { return m_why; }

    // Lifts the flag of these paths, whatever an earlier run left.
    static void Release(const std::vector<std::wstring>& paths);

private:
    std::vector<std::string> m_unixPaths;
    bool m_active = false;
    std::string m_why;
};

// The user's application-data folder, and a file in it.
std::wstring AppDataDir();
std::wstring AppDataFile(const std::wstring& name);

// The records of the [HiddenWindows] section of a settings file (its bytes, ANSI
// or UTF-16).
std::vector<HiddenWindowRecord> HiddenRecordsIn(std::string_view iniText);
// The section's lines of windows hidden with their owner.
std::vector<store::OwnedWindowRecord> OwnedRecordsIn(std::string_view iniText);
// These windows in the desktop's order, topmost first; the hidden ones too.
std::vector<HWND> ZOrderOf(const std::vector<HWND>& windows);

// Whether a section holds a key, in a settings file's text.
bool HasKey(std::string_view iniText, std::string_view section, std::string_view key);

}  // namespace reliability
