// The few functions of the system's accessibility libraries (oleacc,
// oleaut32) and of COM (ole32) that the program's answers to screen readers
// use, loaded the first time one is called: a start that no screen reader
// asks loads none of these libraries (nor what they bring with them).
#pragma once
#include <windows.h>
#include <oleacc.h>

namespace access_library {

// As CreateStdAccessibleObject; E_FAIL when the library is missing.
HRESULT StdAccessibleObject(HWND hwnd, LONG objectId, REFIID iid, void** out);
// As LresultFromObject; 0 when the library is missing.
LRESULT ResultFromObject(REFIID iid, WPARAM wp, IUnknown* object);
// As SysAllocString; null when the library is missing.
BSTR AllocString(const OLECHAR* text);
// As CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); E_FAIL when the
// library is missing.
HRESULT EnterApartment();
// As CoUninitialize, for each successful EnterApartment.
void LeaveApartment();

}  // namespace access_library
