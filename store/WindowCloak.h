// Whether the system keeps a window out of sight although it has the visible
// style ("cloaked": a suspended Store app, Start and Search, a window on
// another virtual desktop). The program's lists and Pellix.dll's chord both
// ask here, so the fact has one source.
//
// The attribute is read through dwmapi's DwmGetWindowAttribute, looked up at
// run time: a system without it, or one that cannot answer (Wine says
// E_NOTIMPL), counts no window as cloaked.
#pragma once

#include <windows.h>

#include <functional>

namespace store {

// DwmGetWindowAttribute's form: a test puts its own answers in its place.
using WindowAttributeReader = std::function<HRESULT(HWND, DWORD attribute, void* value, DWORD size)>;

class CloakProbe {
public:
    // Reads through dwmapi, loaded now and released with the probe.
    CloakProbe();
    // Reads through `reader`; an empty one answers nothing.
    explicit CloakProbe(WindowAttributeReader reader);
    ~CloakProbe();
    CloakProbe(const CloakProbe&) = delete;
    CloakProbe& operator=(const CloakProbe&) = delete;

    bool IsCloaked(HWND hwnd) const;

private:
    HMODULE m_dwmapi = nullptr;
    WindowAttributeReader m_read;
};

// What an answer of the reader means: only a success with a value other
// than zero is cloaked (the value is a set of reasons).
bool MeansCloaked(HRESULT result, DWORD value);

}  // namespace store
