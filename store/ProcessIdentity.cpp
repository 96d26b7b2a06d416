/*
 * Reads a process's token for its user SID as text and its integrity level, giving nothing on any
 * failure. Handles opened here are closed by OwnedHandle on every return.
 */
#include "store/ProcessIdentity.h"

#include "store/NamedObjectRules.h"

#include <sddl.h>

#include <memory>
#include <vector>

namespace store {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// The first call only asks for the size; the second fills the buffer, and an empty vector means
// failure.
std::vector<char> TokenPart(HANDLE token, TOKEN_INFORMATION_CLASS part)
{
    DWORD size = 0;
    ::GetTokenInformation(token, part, nullptr, 0, &size);
    std::vector<char> bytes(size);
    if (!size || !::GetTokenInformation(token, part, bytes.data(), size, &size)) bytes.clear();
    return bytes;
}

}  // namespace

std::wstring SidText(PSID sid)
{
    wchar_t* text = nullptr;
    // The system allocates the text; it is freed with LocalFree once copied.
    if (!sid || !::ConvertSidToStringSidW(sid, &text)) return {};
    std::wstring result = text;
    ::LocalFree(text);
    return result;
}

std::optional<ProcessIdentity> IdentityOf(HANDLE process)
{
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
    const OwnedHandle owned(token);
    const std::vector<char> user = TokenPart(token, TokenUser);
    const std::vector<char> label = TokenPart(token, TokenIntegrityLevel);
    if (user.empty() || label.empty()) return std::nullopt;
    // The label's last sub-authority is the integrity level, for example 0x2000 for medium.
    PSID level = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid;
    const UCHAR count = *::GetSidSubAuthorityCount(level);
    // A SID with no sub-authorities has no level to read, and count - 1 would wrap around.
    if (!count) return std::nullopt;
    const std::wstring sid = SidText(reinterpret_cast<const TOKEN_USER*>(user.data())->User.Sid);
    if (sid.empty()) return std::nullopt;
    return ProcessIdentity{sid, static_cast<unsigned>(*::GetSidSubAuthority(level, count - 1u))};
}

std::optional<ProcessIdentity> IdentityOfProcess(DWORD processId)
{
    // Process id 0 is refused before any open.
    if (!processId) return std::nullopt;
    const OwnedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    return process ? IdentityOf(process.get()) : std::nullopt;
}

std::optional<ProcessIdentity> ThisProcessIdentity()
{
    return IdentityOf(::GetCurrentProcess());
}

}  // namespace store
