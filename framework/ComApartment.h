// COM on the calling thread from the first time it is needed while this
// object lives. What the thread's windows hand to screen readers is
// marshalled through it; a start that no screen reader asks pays nothing
// (under Wine the first start of COM in a process takes tens of ms).
#pragma once
#include "framework/AccessLibrary.h"

class CComApartment {
public:
    CComApartment() = default;
    ~CComApartment()
    {
        // Every successful start, S_FALSE included, is matched by one end.
        if (m_entered && SUCCEEDED(m_result)) access_library::LeaveApartment();
    }
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;

    // Starts COM on this thread once; true while it runs.
    bool Enter()
    {
        if (!m_entered) m_result = access_library::EnterApartment();
        m_entered = true;
        return SUCCEEDED(m_result);
    }

private:
    bool m_entered = false;
    HRESULT m_result = E_FAIL;
};
