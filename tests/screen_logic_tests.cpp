// The rules of a desktop Wine does not have, by tables: what an answer about
// a window's cloaking means, read through the reader's seam, and where a
// revealed window lands among the monitors' work areas.
#include "catalogue/MonitorLanding.h"
#include "catalogue/WindowShow.h"
#include "store/WindowCloak.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

std::ostream& operator<<(std::ostream& out, const Box& box)
{
    return out << "{" << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom << "}";
}

// What the system's reader answers for one window.
struct CloakCase {
    const char* what;
    HRESULT result;
    bool writes;  // whether the reader fills in the value
    DWORD value;
    bool cloaked;
};

// DWMWA_CLOAKED's number, and the reasons Windows gives (DWM_CLOAKED_*).
constexpr DWORD kCloakedAttribute = 14;
constexpr DWORD kByApp = 1, kByShell = 2, kInherited = 4;

TEST(CloakProbe, OnlyASuccessfulAnswerOtherThanZeroIsCloaked)
{
    const CloakCase cases[] = {
        {"shown", S_OK, true, 0, false},
        {"cloaked by its program", S_OK, true, kByApp, true},
        {"cloaked by the shell: another virtual desktop, a suspended app", S_OK, true, kByShell, true},
        {"cloaked with its owner", S_OK, true, kInherited, true},
        {"several reasons", S_OK, true, kByShell | kInherited, true},
        {"Wine: not implemented, the value untouched", E_NOTIMPL, false, 0, false},
        {"a failure that left a value behind", E_NOTIMPL, true, kByShell, false},
        {"a window that has gone", HRESULT_FROM_WIN32(ERROR_INVALID_WINDOW_HANDLE), true, 0xFFFFFFFF, false},
    };
    for (const CloakCase& c : cases) {
        SCOPED_TRACE(c.what);
        const store::CloakProbe probe([&](HWND, DWORD attribute, void* value, DWORD size) -> HRESULT {
            // Any other attribute or size is a wrong question.
            if (attribute != kCloakedAttribute || size != sizeof(DWORD)) return E_INVALIDARG;
            if (c.writes) *static_cast<DWORD*>(value) = c.value;
            return c.result;
        });
        EXPECT_EQ(probe.IsCloaked(reinterpret_cast<HWND>(0x1234)), c.cloaked);
    }
}

TEST(CloakProbe, WithoutAReaderNoWindowIsCloaked)
{
    const store::CloakProbe probe(store::WindowAttributeReader{});
    EXPECT_FALSE(probe.IsCloaked(reinterpret_cast<HWND>(0x1234)));
}

// The reader as the system gives it: dwmapi loads under Wine 8 and answers
// E_NOTIMPL for every window.
TEST(CloakProbe, UnderWineTheDesktopWindowIsNotCloaked)
{
    const store::CloakProbe probe;
    EXPECT_FALSE(probe.IsCloaked(::GetDesktopWindow()));
}

struct AnswerCase {
    const char* what;
    bool started;
    DWORD lastError;
    AskAnswer answer;
};

// Only "access denied" on a request that was not started is a refusal; a
// window that has gone meanwhile is nothing to tell.
TEST(AskAnswer, OnlyARequestDeniedAccessIsRefused)
{
    const AnswerCase cases[] = {
        {"started", true, ERROR_SUCCESS, AskAnswer::Asked},
        {"started, an old error left behind", true, ERROR_ACCESS_DENIED, AskAnswer::Asked},
        {"a program with higher rights", false, ERROR_ACCESS_DENIED, AskAnswer::Refused},
        {"the window has gone", false, ERROR_INVALID_WINDOW_HANDLE, AskAnswer::Asked},
        {"not started, no reason given", false, ERROR_SUCCESS, AskAnswer::Asked},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnswerOf(c.started, c.lastError), c.answer);
    }
}

struct LandingCase {
    const char* what;
    Box window;
    std::vector<Box> areas;
    std::optional<Box> landing;  // none: it stays
};

// A primary monitor with the taskbar at the bottom, a second one to its right.
constexpr Box kPrimary{0, 0, 1920, 1040};
constexpr Box kRight{1920, 0, 3200, 1024};

TEST(MonitorLanding, AWindowWhollyOffEveryWorkAreaMovesAtItsSizeIntoTheNearest)
{
    const LandingCase cases[] = {
        {"on the primary", {100, 100, 500, 400}, {kPrimary}, std::nullopt},
        {"half off the left edge", {-200, 100, 200, 400}, {kPrimary}, std::nullopt},
        {"one pixel on the right edge", {1919, 100, 2319, 400}, {kPrimary}, std::nullopt},
        {"across two monitors", {1800, 100, 2200, 400}, {kPrimary, kRight}, std::nullopt},
        {"on the taskbar only, outside the work area", {100, 1040, 500, 1080}, {kPrimary}, Box{100, 1000, 500, 1040}},
        {"just past the right edge", {1920, 100, 2320, 400}, {kPrimary}, Box{1520, 100, 1920, 400}},
        {"where an unplugged monitor on the left was", {-1000, 100, -600, 400}, {kPrimary}, Box{0, 100, 400, 400}},
        {"above", {100, -500, 500, -200}, {kPrimary}, Box{100, 0, 500, 300}},
        {"below and to the left", {-900, 2000, -500, 2300}, {kPrimary}, Box{0, 740, 400, 1040}},
        {"beyond the second monitor", {4000, 100, 4400, 400}, {kPrimary, kRight}, Box{2800, 100, 3200, 400}},
        {"the nearer one, listed second", {-600, 100, -200, 400}, {kRight, kPrimary}, Box{0, 100, 400, 400}},
        {"below the second monitor's shorter work area", {2000, 1030, 2400, 1330}, {kPrimary, kRight},
         Box{2000, 724, 2400, 1024}},
        {"larger than the work area: its top-left corner in it", {3000, 3000, 5000, 4500}, {kPrimary},
         Box{0, 0, 2000, 1500}},
        {"equally near to both: the first", {1300, 100, 1700, 400}, {{0, 0, 1000, 1000}, {2000, 0, 3000, 1000}},
         Box{600, 100, 1000, 400}},
        {"no work area known", {5000, 5000, 5400, 5300}, {}, std::nullopt},
    };
    for (const LandingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Box> landing = LandingPlace(c.window, c.areas);
        EXPECT_EQ(landing.has_value(), c.landing.has_value());
        if (landing && c.landing) EXPECT_EQ(*landing, *c.landing);
    }
}

}  // namespace
