// The chord library's rules, without a desktop: when a chord fires, which
// windows a hiding chord takes, and the record of what it hid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pellix/ChordDetector.h"
#include "pellix/HideLedger.h"
#include "pellix/RightClickGate.h"
#include "pellix/WindowRules.h"

using namespace pellix;

namespace {

// "L" / "R" press, "l" / "r" release, "_l" / "_r" a release the hook never
// sees; answers how many chords fired. Each press is told the other button's
// real state.
int ChordsIn(const std::string& events)
{
    ChordDetector detector;
    bool leftDown = false;
    bool rightDown = false;
    int chords = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const bool unseen = events[i] == '_';
        switch (unseen ? events[++i] : events[i]) {
        case 'L': leftDown = true; chords += detector.Press(MouseButton::Left, rightDown); break;
        case 'R': rightDown = true; chords += detector.Press(MouseButton::Right, leftDown); break;
        case 'l': leftDown = false; if (!unseen) detector.Release(MouseButton::Left); break;
        case 'r': rightDown = false; if (!unseen) detector.Release(MouseButton::Right); break;
        }
    }
    return chords;
}

struct ChordCase {
    const char* events;
    int chords;
};

class ChordDetection : public testing::TestWithParam<ChordCase> {};

TEST_P(ChordDetection, CountsChords)
{
    EXPECT_EQ(GetParam().chords, ChordsIn(GetParam().events)) << GetParam().events;
}

INSTANTIATE_TEST_SUITE_P(Sequences, ChordDetection,
                         testing::Values(ChordCase{"", 0}, ChordCase{"LlRr", 0},     // one after the other
                                         ChordCase{"LRrl", 1}, ChordCase{"RLlr", 1},  // either order
                                         ChordCase{"LRlr", 1},                        // released crosswise
                                         ChordCase{"LRrRrl", 1},  // right clicked again while left is held
                                         ChordCase{"LRrlLRrl", 2},                    // two chords
                                         ChordCase{"LRlLrl", 1},  // left again before right was up
                                         ChordCase{"LLRr", 1}));  // repeated press is one button

// A button seen going down whose release the hook missed is not held.
INSTANTIATE_TEST_SUITE_P(UnseenReleases, ChordDetection,
                         testing::Values(ChordCase{"L_lRr", 0}, ChordCase{"R_rLl", 0},  // a later single click
                                         ChordCase{"L_lRrLRrl", 1},   // the next real chord still counts
                                         ChordCase{"LR_r_lRr", 1},    // both missed after a chord: no second
                                         ChordCase{"LR_r_lRL", 2},    // ... until both are really down again
                                         ChordCase{"LR_rRl", 1}));    // held left, right clicked again: no toggle

// A right click's release while the program judges the press. Steps: "D" a
// press, "U" a release, "K" / "P" the program answers the latest press keep /
// pass, "k" / "p" it answers the press before that late, "C" it stops
// judging. What each step gives: a release "p" passes, "k" kept, "h" held;
// an answer or a stop "s" sends a held release again, "." nothing; a press ".".
std::string GateRun(const std::string& steps)
{
    RightClickGate gate;
    std::vector<std::uint32_t> clicks{0, 0};
    std::string out;
    for (char step : steps) {
        if (step == 'D') {
            clicks.push_back(gate.Press());
            out += '.';
        } else if (step == 'U') {
            const RightClickGate::Release release = gate.OnRelease();
            out += release == RightClickGate::Release::Pass ? 'p' : release == RightClickGate::Release::Keep ? 'k' : 'h';
        } else if (step == 'C') {
            out += gate.Close() ? 's' : '.';
        } else {
            const std::uint32_t click = clicks[clicks.size() - (step == 'K' || step == 'P' ? 1 : 2)];
            out += gate.Answer(click, step == 'K' || step == 'k') ? 's' : '.';
        }
    }
    return out;
}

struct GateCase {
    const char* steps;
    const char* gives;
};

class RightClickRelease : public testing::TestWithParam<GateCase> {};

TEST_P(RightClickRelease, PassesKeepsOrHoldsAsThePressWasJudged)
{
    EXPECT_EQ(GetParam().gives, GateRun(GetParam().steps)) << GetParam().steps;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RightClickRelease,
    testing::Values(GateCase{"U", "p"},          // no press judged: untouched
                    GateCase{"DPU", "..p"},      // answered first: no minimize button
                    GateCase{"DKU", "..k"},      // answered first: the window was hidden
                    GateCase{"DUP", ".hs"},      // released first, then no minimize button: sent again
                    GateCase{"DUK", ".h."},      // released first, then hidden: stays kept
                    GateCase{"DPUU", "..pp"},    // a second release passes
                    GateCase{"DKUDU", "..k.h"},  // each press judged afresh
                    GateCase{"DKK", "..."},      // one answer per press
                    GateCase{"DUKP", ".h.."},    // ... a held release is let go once at most
                    GateCase{"DUDpPU", ".h...p"},  // a late answer to an earlier press changes nothing
                    GateCase{"DUDUpP", ".h.h.s"},  // ... the held release of the latest one waits for its own
                    GateCase{"DUC", ".hs"},      // stopped while held: sent again
                    GateCase{"DCU", "..p"},      // stopped while judging: the release passes
                    GateCase{"DCPU", "...p"}));  // ... and a late answer holds nothing

struct SwapCase {
    MouseButton logical;
    bool swapped;
    MouseButton physical;
};

class ButtonSwap : public testing::TestWithParam<SwapCase> {};

TEST_P(ButtonSwap, LogicalToPhysical)
{
    EXPECT_EQ(GetParam().physical, PhysicalButton(GetParam().logical, GetParam().swapped));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonSwap,
                         testing::Values(SwapCase{MouseButton::Left, false, MouseButton::Left},
                                         SwapCase{MouseButton::Right, false, MouseButton::Right},
                                         SwapCase{MouseButton::Left, true, MouseButton::Right},
                                         SwapCase{MouseButton::Right, true, MouseButton::Left}));

TEST(ChordDetection, ResetForgetsHeldButtons)
{
    ChordDetector detector;
    detector.Press(MouseButton::Left, false);
    detector.Reset();
    EXPECT_FALSE(detector.Press(MouseButton::Right, true));
    EXPECT_TRUE(detector.Press(MouseButton::Left, true));
}

WindowFacts Window(WindowId id, const wchar_t* className)
{
    WindowFacts facts;
    facts.id = id;
    facts.className = className;
    facts.visible = true;
    return facts;
}

struct RuleCase {
    const char* name;
    WindowFacts window;
    unsigned actions;
    bool taken;
};

WindowFacts With(WindowFacts facts, void (*change)(WindowFacts&))
{
    change(facts);
    return facts;
}

class WindowRule : public testing::TestWithParam<RuleCase> {};

TEST_P(WindowRule, TakesOrLeaves)
{
    const std::vector<WindowId> picked = PickWindows({GetParam().window}, GetParam().actions);
    EXPECT_EQ(GetParam().taken, picked.size() == 1) << GetParam().name;
}

const unsigned kAll = kHideDesktop | kHideTaskbar | kHideApplications;

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowRule,
    testing::Values(
        RuleCase{"progman by desktop", Window(1, L"Progman"), kHideDesktop, true},
        RuleCase{"progman not by taskbar", Window(1, L"Progman"), kHideTaskbar, false},
        RuleCase{"progman not by applications", Window(1, L"Progman"), kHideApplications, false},
        RuleCase{"workerw with icon view", With(Window(1, L"WorkerW"), [](WindowFacts& w) { w.hostsDesktopView = true; }),
                 kHideDesktop, true},
        RuleCase{"workerw without icon view", Window(1, L"WorkerW"), kAll, false},
        RuleCase{"tray by taskbar", Window(1, L"Shell_TrayWnd"), kHideTaskbar, true},
        RuleCase{"second tray by taskbar", Window(1, L"Shell_SecondaryTrayWnd"), kHideTaskbar, true},
        RuleCase{"tray not by desktop", Window(1, L"Shell_TrayWnd"), kHideDesktop | kHideApplications, false},
        RuleCase{"application", Window(1, L"Notepad"), kHideApplications, true},
        RuleCase{"application not by desktop and taskbar", Window(1, L"Notepad"), kHideDesktop | kHideTaskbar, false},
        RuleCase{"nothing switched on", Window(1, L"Notepad"), 0, false},
        RuleCase{"invisible", With(Window(1, L"Notepad"), [](WindowFacts& w) { w.visible = false; }), kAll, false},
        RuleCase{"invisible tray", With(Window(1, L"Shell_TrayWnd"), [](WindowFacts& w) { w.visible = false; }), kAll,
                 false},
        RuleCase{"own process", With(Window(1, L"Notepad"), [](WindowFacts& w) { w.ownProcess = true; }), kAll, false},
        RuleCase{"own process tray", With(Window(1, L"Shell_TrayWnd"), [](WindowFacts& w) { w.ownProcess = true; }),
                 kAll, false},
        RuleCase{"own process desktop", With(Window(1, L"Progman"), [](WindowFacts& w) { w.ownProcess = true; }), kAll,
                 false},
        RuleCase{"tool window", With(Window(1, L"Palette"), [](WindowFacts& w) { w.toolWindow = true; }),
                 kHideApplications, false},
        RuleCase{"tool window with app style",
                 With(Window(1, L"Palette"), [](WindowFacts& w) { w.toolWindow = w.appWindow = true; }),
                 kHideApplications, true},
        RuleCase{"owned by a window that is not taken",
                 With(Window(1, L"#32770"), [](WindowFacts& w) { w.owner = 9; }), kHideApplications,
                 false},
        RuleCase{"owned with app style",
                 With(Window(1, L"#32770"), [](WindowFacts& w) { w.owner = 9; w.appWindow = true; }),
                 kHideApplications, true},
        RuleCase{"cloaked application", With(Window(1, L"Notepad"), [](WindowFacts& w) { w.cloaked = true; }), kAll,
                 false},
        RuleCase{"cloaked with app style",
                 With(Window(1, L"Palette"), [](WindowFacts& w) { w.toolWindow = w.appWindow = w.cloaked = true; }),
                 kHideApplications, false}));

TEST(WindowRules, OwnedWindowsGoWithTheirApplication)
{
    WindowFacts main = Window(10, L"Editor");
    WindowFacts dialog = Window(11, L"#32770");
    dialog.owner = 10;
    WindowFacts nested = Window(12, L"#32770");
    nested.owner = 11;
    WindowFacts hiddenDialog = Window(13, L"#32770");
    hiddenDialog.owner = 10;
    hiddenDialog.visible = false;

    // Owned windows stand above their owner in z-order; they come after it, in z-order among themselves.
    EXPECT_EQ((std::vector<WindowId>{10, 12, 11}), PickWindows({nested, dialog, hiddenDialog, main}, kHideApplications));
    EXPECT_TRUE(PickWindows({nested, dialog, main}, kHideDesktop).empty());
}

TEST(WindowRules, CloakedOwnedWindowStaysWithItsApplicationTaken)
{
    WindowFacts main = Window(10, L"Editor");
    WindowFacts shown = Window(11, L"#32770");
    shown.owner = 10;
    WindowFacts cloaked = Window(12, L"#32770");
    cloaked.owner = 10;
    cloaked.cloaked = true;
    EXPECT_EQ((std::vector<WindowId>{10, 11}), PickWindows({cloaked, shown, main}, kHideApplications));
}

TEST(WindowRules, OwnedWindowOfOwnProcessStays)
{
    WindowFacts main = Window(10, L"Editor");
    WindowFacts ours = Window(11, L"#32770");
    ours.owner = 10;
    ours.ownProcess = true;
    EXPECT_EQ((std::vector<WindowId>{10}), PickWindows({ours, main}, kHideApplications));
}

TEST(WindowRules, EachWindowOnceInZOrder)
{
    const std::vector<WindowFacts> desktop = {Window(1, L"Shell_TrayWnd"), Window(2, L"Notepad"), Window(3, L"Progman"),
                                              Window(2, L"Notepad")};
    EXPECT_EQ((std::vector<WindowId>{1, 2, 3}), PickWindows(desktop, kAll));
}

TEST(HideLedger, RecordsEachWindowOnceAndHandsAllBack)
{
    HideLedger ledger;
    EXPECT_TRUE(ledger.Empty());
    EXPECT_TRUE(ledger.Record({5, 100}));
    EXPECT_TRUE(ledger.Record({7, 100}));
    EXPECT_FALSE(ledger.Record({5, 200}));
    EXPECT_TRUE(ledger.Contains(7));
    EXPECT_FALSE(ledger.Contains(6));

    const std::vector<HiddenWindow> all = ledger.TakeAll();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(5u, all[0].id);
    EXPECT_EQ(100u, all[0].processId);
    EXPECT_EQ(7u, all[1].id);
    EXPECT_TRUE(ledger.Empty());
    EXPECT_TRUE(ledger.TakeAll().empty());
}

}  // namespace
