// Windows the user brought back from the hidden list: every rule leaves them
// alone until they close. Kept in the settings file in the record form of the
// hidden windows, under a section of their own, so that neither a restart
// nor a kill of the program hands them back to the rules.
#pragma once
#include "catalogue/HiddenWindowRecord.h"
#include "framework/Afx.h"
#include "store/SettingsFile.h"

#include <map>
#include <vector>

inline constexpr wchar_t kRuleExemptionsSection[] = L"RevealedWindows";

// The settings file's copy, under its lock: the exemptions it holds whose
// windows are still the same windows, then `adding` (each once). Shared by
// every writer of the section, so that none drops another's; Skip when that
// changes nothing.
store::SettingsFile::Edit KeepRuleExemptions(const std::wstring& copy, const std::vector<HiddenWindowRecord>& adding);

class CRuleExemptions {
public:
    // The windows the file keeps (an earlier run's, or another process's
    // reveal) that are still the same windows join the ones known; the file
    // forgets the others.
    void Load();
    bool Has(HWND hwnd) const { return m_windows.count(hwnd) != 0; }
    // Recorded at once. A window that cannot be identified, or that the file
    // refuses, is left alone all the same while this run lasts.
    void Add(HWND hwnd);
    // Closed windows are forgotten, in the file too.
    void ForgetClosed();

private:
    void Save() const;

    // Who each window was when it was revealed; none for one not identified.
    std::map<HWND, HiddenWindowRecord> m_windows;
};
