// The chord's scan of the desktop reads each visible window's cloaking from
// the same probe as the program's lists: through the reader's seam a window
// said to be cloaked is marked so, and under Wine none is.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pellix/Desktop.h"
#include "store/WindowCloak.h"

namespace {

using namespace pellix;

// Owns one borderless popup of the system STATIC class for the test's lifetime. Copying is
// deleted, so the destructor destroys each window exactly once.
class OwnWindow {
public:
    // With shown false, the window is created without WS_VISIBLE. The scan must still list it, but
    // its cloaking must not be asked.
    explicit OwnWindow(bool shown)
        : m_hwnd(::CreateWindowExW(0, L"STATIC", L"cloak scan", WS_POPUP | (shown ? WS_VISIBLE : 0), 0, 0, 50, 50,
                                   nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~OwnWindow() { ::DestroyWindow(m_hwnd); }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

// Compares each entry's id with the handle cast to WindowId and answers null when no entry
// matches, so callers check the result before dereferencing it.
const WindowFacts* Find(const std::vector<WindowFacts>& facts, HWND hwnd)
{
    const auto at = std::find_if(facts.begin(), facts.end(),
                                 [&](const WindowFacts& f) { return f.id == reinterpret_cast<WindowId>(hwnd); });
    return at == facts.end() ? nullptr : &*at;
}

TEST(DesktopScan, MarksTheVisibleWindowsTheReaderSaysAreCloaked)
{
    const OwnWindow shown(true), other(true), hidden(false);
    ASSERT_TRUE(shown.Get() && other.Get() && hidden.Get());
    // The seam writes 2 with S_OK for the shown and the hidden window and answers E_NOTIMPL for
    // every other handle. Only the shown window can therefore come out cloaked, and the hidden one
    // does so only if the scan wrongly asks it.
    const store::CloakProbe probe([&](HWND hwnd, DWORD, void* value, DWORD) -> HRESULT {
        if (hwnd != shown.Get() && hwnd != hidden.Get()) return E_NOTIMPL;
        *static_cast<DWORD*>(value) = 2;
        return S_OK;
    });
    const std::vector<WindowFacts> facts = ScanTopLevelWindows(probe);
    ASSERT_TRUE(Find(facts, shown.Get()) && Find(facts, other.Get()) && Find(facts, hidden.Get()));
    EXPECT_TRUE(Find(facts, shown.Get())->cloaked);
    EXPECT_FALSE(Find(facts, other.Get())->cloaked);
    EXPECT_FALSE(Find(facts, hidden.Get())->cloaked) << "only visible windows are asked";
}

TEST(DesktopScan, UnderWineNoWindowIsCloaked)
{
    const OwnWindow shown(true);
    // A default-constructed probe has no seam here; the test expects no window anywhere in the
    // scan to come out cloaked.
    const store::CloakProbe probe;
    for (const WindowFacts& f : ScanTopLevelWindows(probe)) EXPECT_FALSE(f.cloaked) << f.id;
}

}  // namespace
