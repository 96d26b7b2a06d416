#include "store/NamedObjectRules.h"

namespace store {

std::wstring NamedObjectSddl(std::wstring_view userSid, ObjectReach reach, bool mediumLabel)
{
    const std::wstring user(userSid);
    std::wstring sddl = L"O:" + user + L"D:P(A;;GA;;;" + user + L")(A;;GA;;;SY)";
    // SYNCHRONIZE and MUTEX_MODIFY_STATE: wait and release, nothing more.
    if (reach == ObjectReach::EveryUser) sddl += L"(A;;0x00100001;;;AU)";
    if (mediumLabel) sddl += L"S:(ML;;NW;;;ME)";
    return sddl;
}

}  // namespace store
