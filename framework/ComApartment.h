// COM on the calling thread while this object lives. What the thread's
// windows hand to screen readers is marshalled through it.
#pragma once
#include <objbase.h>

class CComApartment {
public:
    CComApartment() : m_result(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~CComApartment()
    {
        // Every successful start, S_FALSE included, is matched by one end.
        if (SUCCEEDED(m_result)) ::CoUninitialize();
    }
    CComApartment(const CComApartment&) = delete;
    CComApartment& operator=(const CComApartment&) = delete;

private:
    HRESULT m_result;
};
