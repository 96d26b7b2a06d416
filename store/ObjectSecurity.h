// The security descriptor every named object of Quellan is made with
// (store/NamedObjectRules.h says whose it is), owned for as long as the
// object is being created or opened.
#pragma once

#include <windows.h>

#include "store/NamedObjectRules.h"

namespace store {

class ObjectSecurity {
public:
    // For this process's user; empty when the token or the text cannot be read.
    explicit ObjectSecurity(ObjectReach reach = ObjectReach::ThisUser);
    ~ObjectSecurity();
    ObjectSecurity(const ObjectSecurity&) = delete;
    ObjectSecurity& operator=(const ObjectSecurity&) = delete;

    // For CreateMutexW and the like: null, and so the system's default, when
    // no descriptor could be made.
    SECURITY_ATTRIBUTES* Attributes() { return m_descriptor ? &m_attributes : nullptr; }
    PSECURITY_DESCRIPTOR Descriptor() const { return m_descriptor; }

private:
    PSECURITY_DESCRIPTOR m_descriptor = nullptr;
    SECURITY_ATTRIBUTES m_attributes{};
};

}  // namespace store
