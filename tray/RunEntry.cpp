/*
 * Keeps the program's value in the current user's Run key. Each call opens the key anew through
 * CRegKey, which closes it when the call ends. IsSet compares the stored string with Command,
 * ignoring case. Set creates the key if it is missing, then writes or deletes the value.
 * OwnExePath grows its buffer until the path fits.
 */
#include "tray/RunEntry.h"

#include <vector>

namespace {

// A registry key closed with the object.
class CRegKey {
public:
    enum class Open { Existing, OrCreate };

    // With Open::Existing a missing key fails. On any failure m_key is null, so callers check
    // Handle().
    CRegKey(HKEY parent, const wchar_t* path, REGSAM access, Open how = Open::Existing)
    {
        const LSTATUS status =
            how == Open::Existing
                ? ::RegOpenKeyExW(parent, path, 0, access, &m_key)
                : ::RegCreateKeyExW(parent, path, 0, nullptr, 0, access, nullptr, &m_key, nullptr);
        if (status != ERROR_SUCCESS) m_key = nullptr;
    }
    ~CRegKey() { if (m_key) ::RegCloseKey(m_key); }
    CRegKey(const CRegKey&) = delete;
    CRegKey& operator=(const CRegKey&) = delete;

    HKEY Handle() const { return m_key; }

private:
    HKEY m_key = nullptr;
};

std::wstring ReadString(HKEY key, const wchar_t* name)
{
    DWORD type = 0, size = 0;
    // This first query only learns the type and the size in bytes. A missing value gives an empty
    // string, which never equals the quoted Command.
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return {};
    if (type != REG_SZ && type != REG_EXPAND_SZ) return {};
    // One extra character, because a stored string may lack its terminator; 10 bytes give 6
    // wchar_t.
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    if (::RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) != ERROR_SUCCESS)
        return {};
    // The text ends at the first null character, whatever the size reported.
    return text.data();
}

}  // namespace

bool CRunEntry::IsSet() const
{
    CRegKey run(HKEY_CURRENT_USER, kRunKeyPath, KEY_QUERY_VALUE);
    if (!run.Handle()) return false;
    // Paths compare as the file system does: without regard to case.
    return ::lstrcmpiW(ReadString(run.Handle(), kRunValueName).c_str(), Command().c_str()) == 0;
}

bool CRunEntry::Set(bool on) const
{
    CRegKey run(HKEY_CURRENT_USER, kRunKeyPath, KEY_SET_VALUE, CRegKey::Open::OrCreate);
    if (!run.Handle()) return false;
    if (!on) {
        const LSTATUS status = ::RegDeleteValueW(run.Handle(), kRunValueName);
        // Deleting a value that is already absent counts as success.
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    const std::wstring command = Command();
    // The size includes the terminating null: a 20-character command writes 42 bytes.
    return ::RegSetValueExW(run.Handle(), kRunValueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                            static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

std::wstring CRunEntry::OwnExePath()
{
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the path was cut, so the buffer doubles: 260,
        // 520, 1040.
        if (length < path.size()) return std::wstring(path.data(), length);
        path.resize(path.size() * 2);
    }
}
