/*
 * Lets a control tell screen readers its own name and role, plus a check state or scroll value for
 * some kinds, while the system's standard proxy answers everything else. Attach hooks a face into
 * the window's framework object, either borrowed or made by subclassing. For a client-object
 * request, Answer builds a fresh NamedAccessible around a new proxy and hands it over through
 * LresultFromObject. Each NamedAccessible is reference-counted and owns its proxy. It keeps only
 * the window handle and a copy of the facts, so it outlives the face that made it.
 */
#include "framework/AccessibleFace.h"

#include "framework/AccessLibrary.h"

#include <atomic>
#include <string>

namespace {

// A child id that is not CHILDID_SELF, or not VT_I4, names an item inside the control; the facts
// do not describe items, so callers pass such ids to the proxy.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The facts told over the system's own description (its proxy), which
// answers everything else. Holds the window by handle only: a client may
// keep this object after the window is gone, and then reads nothing.
class NamedAccessible final : public IAccessible, public IOleWindow {
public:
    // Takes over one reference to proxy and releases it in the destructor; with a null proxy, only
    // the facts' own answers work.
    NamedAccessible(HWND hwnd, AccessibleFacts facts, IAccessible* proxy)
        : m_hwnd(hwnd), m_facts(std::move(facts)), m_proxy(proxy)
    {
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (!out) return E_POINTER;
        *out = nullptr;
        // IUnknown and IDispatch both map to the IAccessible base, so every query for them yields
        // the same pointer and COM identity holds.
        if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IAccessible)
            *out = static_cast<IAccessible*>(this);
        else if (iid == IID_IOleWindow)
            *out = static_cast<IOleWindow*>(this);
        else
            return E_NOINTERFACE;
        // Each interface handed out carries its own reference, which the caller must release.
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override
    {
        // The count starts at 1 for the creator and is atomic, so clients on other threads can add
        // and drop references; the object deletes itself when the last one goes.
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

    // IOleWindow
    STDMETHODIMP GetWindow(HWND* out) override
    {
        if (!out) return E_POINTER;
        *out = m_hwnd;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IDispatch: described through IAccessible only.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override
    {
        if (!count) return E_POINTER;
        *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: what the facts say of the control itself.
    STDMETHODIMP get_accName(VARIANT child, BSTR* out) override
    {
        if (!IsSelf(child)) return m_proxy ? m_proxy->get_accName(child, out) : E_INVALIDARG;
        if (!out) return E_POINTER;
        *out = access_library::AllocString(m_facts.name.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* out) override
    {
        if (!IsSelf(child)) return m_proxy ? m_proxy->get_accRole(child, out) : E_INVALIDARG;
        if (!out) return E_POINTER;
        out->vt = VT_I4;
        out->lVal = m_facts.role;
        return S_OK;
    }
    STDMETHODIMP get_accState(VARIANT child, VARIANT* out) override
    {
        // The proxy is asked first so the system's own state bits are kept; only the checked and
        // invisible bits are added on top.
        HRESULT hr = m_proxy ? m_proxy->get_accState(child, out) : E_NOTIMPL;
        if (!IsSelf(child) || !out) return hr;
        // A failed or non-integer answer is replaced by an empty state so the added bits have
        // somewhere to go; the call then returns S_OK even though the proxy failed.
        if (FAILED(hr) || out->vt != VT_I4) {
            out->vt = VT_I4;
            out->lVal = 0;
        }
        // The check is read from the box on every call, so the answer follows the control without
        // the face being told of changes.
        if (m_facts.extra == AccessibleFacts::Extra::CheckState &&
            ::SendMessageW(m_hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED)
            out->lVal |= STATE_SYSTEM_CHECKED;
        if (!::IsWindowVisible(m_hwnd)) out->lVal |= STATE_SYSTEM_INVISIBLE;
        return S_OK;
    }
    STDMETHODIMP get_accValue(VARIANT child, BSTR* out) override
    {
        if (!IsSelf(child) || m_facts.extra != AccessibleFacts::Extra::ScrollPosition)
            return m_proxy ? m_proxy->get_accValue(child, out) : E_NOTIMPL;
        if (!out) return E_POINTER;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_ALL;
        // When the bar cannot be read, for example because the window is gone, the all-zero range
        // makes ScrollPercent return 0.
        if (!::GetScrollInfo(m_facts.scrolled, m_facts.bar, &info)) info.nPos = info.nMin = info.nMax = 0;
        const std::wstring percent = std::to_wstring(ScrollPercent(info.nPos, info.nMin, info.nMax, info.nPage));
        *out = access_library::AllocString(percent.c_str());
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // The rest is the system's description.
    STDMETHODIMP get_accParent(IDispatch** out) override { return Ask(&IAccessible::get_accParent, out); }
    STDMETHODIMP get_accChildCount(long* out) override { return Ask(&IAccessible::get_accChildCount, out); }
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** out) override { return Ask(&IAccessible::get_accChild, child, out); }
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* out) override { return Ask(&IAccessible::get_accDescription, child, out); }
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* out) override { return Ask(&IAccessible::get_accHelp, child, out); }
    STDMETHODIMP get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override
    {
        return Ask(&IAccessible::get_accHelpTopic, file, child, topic);
    }
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* out) override
    {
        return Ask(&IAccessible::get_accKeyboardShortcut, child, out);
    }
    STDMETHODIMP get_accFocus(VARIANT* out) override { return Ask(&IAccessible::get_accFocus, out); }
    STDMETHODIMP get_accSelection(VARIANT* out) override { return Ask(&IAccessible::get_accSelection, out); }
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* out) override
    {
        return Ask(&IAccessible::get_accDefaultAction, child, out);
    }
    STDMETHODIMP accSelect(long flags, VARIANT child) override { return Ask(&IAccessible::accSelect, flags, child); }
    STDMETHODIMP accLocation(long* x, long* y, long* w, long* h, VARIANT child) override
    {
        return Ask(&IAccessible::accLocation, x, y, w, h, child);
    }
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* out) override
    {
        return Ask(&IAccessible::accNavigate, direction, start, out);
    }
    STDMETHODIMP accHitTest(long x, long y, VARIANT* out) override { return Ask(&IAccessible::accHitTest, x, y, out); }
    STDMETHODIMP accDoDefaultAction(VARIANT child) override { return Ask(&IAccessible::accDoDefaultAction, child); }
    STDMETHODIMP put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override { return Ask(&IAccessible::put_accValue, child, value); }

private:
    // The destructor is private so only Release can destroy the object, never while references
    // remain.
    ~NamedAccessible()
    {
        if (m_proxy) m_proxy->Release();
    }

    template <typename Method, typename... Args>
    HRESULT Ask(Method method, Args... args)
    {
        // Without a proxy these parts of the description answer E_NOTIMPL.
        return m_proxy ? (m_proxy->*method)(args...) : E_NOTIMPL;
    }

    std::atomic<ULONG> m_refs{1};
    HWND m_hwnd;
    AccessibleFacts m_facts;
    IAccessible* m_proxy;  // owned; may be null
};

}  // namespace

int ScrollPercent(int position, int minimum, int maximum, unsigned page)
{
    // The last reachable position is maximum minus (page - 1). For min 0, max 99, page 10: last is
    // 90, span is 90, and position 45 gives 45*100/90 = 50. Using long long keeps extreme int
    // ranges from overflowing.
    const long long last = static_cast<long long>(maximum) - (page > 0 ? page - 1 : 0);
    const long long span = last - minimum;
    // A span of zero or less means the page covers the whole range and there is nothing to scroll.
    if (span <= 0) return 0;
    const long long along = static_cast<long long>(position) - minimum;
    if (along <= 0) return 0;
    // Positions at or past the last reachable one clamp to 100.
    if (along >= span) return 100;
    return static_cast<int>(along * 100 / span);
}

bool CAccessibleFace::Attach(HWND hwnd, AccessibleFacts facts, CComApartment* apartment)
{
    // Any earlier hook is undone first, so a face describes at most one window.
    Detach();
    if (!hwnd) return false;
    // A window that already has a permanent framework object is borrowed; otherwise a new CWnd
    // subclasses it so the window's messages pass through the framework.
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd) {
        m_own = std::make_unique<CWnd>();
        if (!m_own->SubclassWindow(hwnd)) {
            m_own.reset();
            return false;
        }
        wnd = m_own.get();
    }
    // Only one face may describe a window, so a second Attach fails and leaves this face detached.
    if (wnd->m_accessibleFace) {
        m_own.reset();
        return false;
    }
    wnd->m_accessibleFace = this;
    m_wnd = wnd;
    m_hwnd = hwnd;
    m_facts = std::move(facts);
    m_apartment = apartment;
    return true;
}

void CAccessibleFace::Detach()
{
    // The hook is cleared only if it still points at this face.
    if (m_wnd && m_wnd->m_accessibleFace == this) m_wnd->m_accessibleFace = nullptr;
    // A window that is still there goes back to its own procedure.
    if (m_own && m_own->m_hWnd) m_own->UnsubclassWindow();
    m_own.reset();
    m_wnd = nullptr;
    m_hwnd = nullptr;
}

IAccessible* CAccessibleFace::AccessibleOf(HWND hwnd)
{
    // Only windows with a permanent framework object can carry a face.
    const CWnd* wnd = hwnd ? CWnd::FromHandlePermanent(hwnd) : nullptr;
    return wnd && wnd->m_accessibleFace ? wnd->m_accessibleFace->NewAccessible() : nullptr;
}

IAccessible* CAccessibleFace::NewAccessible() const
{
    // COM must be running on the thread before the proxy is made and marshalled; Enter starts it
    // only the first time.
    if (m_apartment) m_apartment->Enter();
    // The system's own description, made without asking the window again.
    IAccessible* proxy = nullptr;
    const HRESULT made =
        access_library::StdAccessibleObject(m_hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&proxy));
    // On failure the out pointer is not trusted, and the answer then rests on the facts alone.
    if (FAILED(made)) proxy = nullptr;
    return new NamedAccessible(m_hwnd, m_facts, proxy);
}

bool CAccessibleFace::Answer(WPARAM wp, LPARAM lp, LRESULT* result) const
{
    // Only the client object is described; other object ids return false and are left to whatever
    // else handles the message.
    if (static_cast<DWORD>(lp) != static_cast<DWORD>(OBJID_CLIENT)) return false;
    IAccessible* named = NewAccessible();
    *result = access_library::ResultFromObject(IID_IAccessible, wp, named);
    // The reference from NewAccessible is dropped here; if LresultFromObject failed, this release
    // frees the object.
    named->Release();
    return true;
}
