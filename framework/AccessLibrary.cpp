/*
 * Resolves a few accessibility, string and COM functions by name at run time and forwards calls to
 * them. Each wrapper returns a fixed failure value when its function could not be found. All five
 * pointers are looked up together the first time any wrapper runs, and every later call reuses
 * them.
 */
#include "framework/AccessLibrary.h"

namespace access_library {
namespace {

using StdAccessibleFn = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
using ResultFromObjectFn = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
using AllocStringFn = BSTR(WINAPI*)(const OLECHAR*);
using InitializeFn = HRESULT(WINAPI*)(LPVOID, DWORD);
using UninitializeFn = void(WINAPI*)();

template <typename Fn>
Fn Find(const wchar_t* library, const char* name)
{
    // Each Find loads its library again and no handle is ever freed, so a pointer that was found
    // stays valid to the end of the process; a missing library or export both give null.
    const HMODULE module = ::LoadLibraryW(library);
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, name))) : nullptr;
}

// Found once for the process and never changed; the libraries stay loaded
// to its end, as imported ones would.
struct Functions {
    StdAccessibleFn stdAccessible = Find<StdAccessibleFn>(L"oleacc.dll", "CreateStdAccessibleObject");
    ResultFromObjectFn resultFromObject = Find<ResultFromObjectFn>(L"oleacc.dll", "LresultFromObject");
    AllocStringFn allocString = Find<AllocStringFn>(L"oleaut32.dll", "SysAllocString");
    InitializeFn initialize = Find<InitializeFn>(L"ole32.dll", "CoInitializeEx");
    UninitializeFn uninitialize = Find<UninitializeFn>(L"ole32.dll", "CoUninitialize");
};

const Functions& Loaded()
{
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe, so two threads calling wrappers at once still trigger only one round of
    // lookups.
    static const Functions functions;
    return functions;
}

}  // namespace

HRESULT StdAccessibleObject(HWND hwnd, LONG objectId, REFIID iid, void** out)
{
    const StdAccessibleFn create = Loaded().stdAccessible;
    return create ? create(hwnd, objectId, iid, out) : E_FAIL;
}

LRESULT ResultFromObject(REFIID iid, WPARAM wp, IUnknown* object)
{
    const ResultFromObjectFn result = Loaded().resultFromObject;
    return result ? result(iid, wp, object) : 0;
}

BSTR AllocString(const OLECHAR* text)
{
    const AllocStringFn alloc = Loaded().allocString;
    return alloc ? alloc(text) : nullptr;
}

HRESULT EnterApartment()
{
    const InitializeFn initialize = Loaded().initialize;
    return initialize ? initialize(nullptr, COINIT_APARTMENTTHREADED) : E_FAIL;
}

void LeaveApartment()
{
    if (const UninitializeFn uninitialize = Loaded().uninitialize) uninitialize();
}

}  // namespace access_library
