/*
 * Builds the descriptor text for this process's user and integrity, converts it to a descriptor
 * this object frees, and points the attributes at it.
 */
#include "store/ObjectSecurity.h"

#include "store/ProcessIdentity.h"

#include <sddl.h>

#include <optional>

namespace store {

ObjectSecurity::ObjectSecurity(ObjectReach reach)
{
    const std::optional<ProcessIdentity> self = ThisProcessIdentity();
    if (!self) return;
    const std::wstring sddl = NamedObjectSddl(self->userSid, reach, RunsElevated(self->integrity));
    // A failed conversion leaves the descriptor null, so Attributes() yields the system default.
    if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &m_descriptor, nullptr))
        m_descriptor = nullptr;
    m_attributes = SECURITY_ATTRIBUTES{sizeof m_attributes, m_descriptor, FALSE};
}

ObjectSecurity::~ObjectSecurity()
{
    if (m_descriptor) ::LocalFree(m_descriptor);
}

}  // namespace store
