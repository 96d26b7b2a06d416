// Quellan's background object alone, with no dialog anywhere: its rules hide
// another process's new window, its icon's menu lists what it hid and its
// rules, its group key hides and reveals the group, and a later start's
// command line reaches it and is answered. A recording view stands where the
// dialog would, to show what the object reports and when.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "res/resource.h"
#include "resident/QuellanResident.h"
#include "resident/ResidentView.h"
#include "tests/commands_session.h"
#include "tests/e2e_run.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

constexpr char kClass[] = "QuellanResidentTest";
constexpr DWORD kActMs = 5000;

bool Holds(const CHandleArray& windows, HWND hwnd)
{
    for (int i = 0; i < windows.GetCount(); ++i)
        if (windows[i] == hwnd) return true;
    return false;
}

int IndexOf(const CHandleArray& windows, HWND hwnd)
{
    for (int i = 0; i < windows.GetCount(); ++i)
        if (windows[i] == hwnd) return i;
    return -1;
}

// What the object asked of its view.
class RecordingView : public CResidentView {
public:
    bool away = true;
    int listsShown = 0;
    int hiddenShown = -1;  // the hidden list's length when last shown
    std::vector<std::wstring> tips;
    int broughtToFront = 0, toggled = 0, ended = 0, moreKeysOpened = 0;

    bool ListsAway() const override { return away; }
    void ShowLists(const CWindowCatalogue& catalogue) override
    {
        ++listsShown;
        hiddenShown = catalogue.HiddenWindows().GetCount();
    }
    void Tell(const CString& text) override { tips.push_back(text.Str()); }
    void ShowInFront() override { ++broughtToFront; }
    HWND MenuOwner() const override { return nullptr; }
    void ToggleShown() override { ++toggled; }
    void EndProgram() override { ++ended; }
    void OpenMoreKeys() override { ++moreKeysOpened; }
};

class ResidentAlone : public testing::Test {
protected:
    void SetUp() override { commands::RemoveProfile(); }
    void TearDown() override { commands::RemoveProfile(); }
    HWND Create(const char* title) { return helper.Create(kClass, title); }
    // Started, with a view that shows the lists.
    void StartShown()
    {
        ASSERT_TRUE(resident.Start());
        resident.Attach(view);
        view.away = false;
        resident.Refresh();
    }
    bool HiddenSoon(HWND hwnd)
    {
        return harness::WaitFor([&] { return !helper.Visible(hwnd); }, kActMs);
    }

    harness::HelperProcess helper;
    // The view first: it outlives the object that reports to it.
    RecordingView view;
    CQuellanResident resident;
};

TEST_F(ResidentAlone, ItsRulesHideANewWindowOfAnotherProgramAndTheViewHearsOnlyWhileShown)
{
    commands::WriteProfileText("[HideRules]\r\nRule1=title \"resident ruled *\"\r\n");
    ASSERT_TRUE(resident.Start());
    EXPECT_TRUE(resident.Attach(view).IsEmpty()) << "nothing to tell at start";

    // Only the system's word of the new window and the object's own timers
    // run here: nothing asks for a refresh.
    HWND ruled = Create("resident ruled one");
    HWND free = Create("resident free one");
    EXPECT_TRUE(HiddenSoon(ruled)) << "the rule did not hide the new window";
    EXPECT_TRUE(harness::WaitFor([&] { return Holds(resident.Catalogue().HiddenWindows(), ruled); }, kActMs));
    EXPECT_TRUE(helper.Visible(free));
    EXPECT_EQ(view.listsShown, 0) << "lists shown to a view that is away";
    EXPECT_TRUE(harness::WaitFor([&] { return resident.IconTip() == L"Quellan: 1 windows hidden"; }, kActMs))
        << harness::ToUtf8(resident.IconTip());

    view.away = false;
    resident.ViewShown(true);
    EXPECT_EQ(view.listsShown, 1) << "the lists left behind did not catch up as the view showed";
    EXPECT_EQ(view.hiddenShown, 1);
    resident.Detach();
    resident.Stop();
    EXPECT_TRUE(helper.Visible(free));
}

// The menu as the object opens it on the icon's right click, read while its
// loop runs and closed unused.
struct SeenItem {
    std::wstring text;
    bool checked = false, grayed = false;
};

std::vector<SeenItem> g_seenMenu;
RECT g_seenMenuRect{};

void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND popup = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), [](HWND hwnd, LPARAM found) -> BOOL {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        if (lstrcmpW(cls, L"#32768") != 0 || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }, reinterpret_cast<LPARAM>(&popup));
    const HMENU menu = popup ? reinterpret_cast<HMENU>(SendMessageW(popup, MN_GETHMENU, 0, 0)) : nullptr;
    if (!menu) return;
    KillTimer(nullptr, timer);
    GetWindowRect(popup, &g_seenMenuRect);
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
        g_seenMenu.push_back({text, (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0});
    }
    EndMenu();
}

const SeenItem* ItemWith(const std::vector<SeenItem>& items, const std::wstring& part)
{
    for (const SeenItem& item : items)
        if (item.text.find(part) != std::wstring::npos) return &item;
    return nullptr;
}

TEST_F(ResidentAlone, ItsIconsMenuListsWhatItHidAndItsRules)
{
    HWND window = Create("resident menu window");
    ASSERT_TRUE(resident.Start());
    RuleCommand rule;
    rule.kind = RuleCommand::Add;
    rule.target.kind = WindowTarget::Title;
    rule.target.text = L"resident menu window";
    ASSERT_EQ(resident.RunRuleCommand(rule).exitCode, kExitDone);
    ASSERT_TRUE(HiddenSoon(window)) << "the rule added did not hide the window at once";
    ASSERT_TRUE(resident.SetRulesPaused(true));

    g_seenMenu.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadOpenMenu);
    resident.SendMessage(CQuellanResident::kTrayMessage, MAKEWPARAM(300, 300), WM_CONTEXTMENU);
    KillTimer(nullptr, timer);
    ASSERT_FALSE(g_seenMenu.empty()) << "no menu opened";
    EXPECT_NE(ItemWith(g_seenMenu, L"resident menu window"), nullptr) << "the hidden window is not listed";
    const SeenItem* revealAll = ItemWith(g_seenMenu, L"Reveal all");
    ASSERT_NE(revealAll, nullptr);
    EXPECT_FALSE(revealAll->grayed);
    EXPECT_NE(ItemWith(g_seenMenu, L"resident menu window\""), nullptr) << "the rule's line is not listed";
    const SeenItem* byRules = ItemWith(g_seenMenu, L"Hide by r&ules");
    ASSERT_NE(byRules, nullptr);
    EXPECT_FALSE(byRules->checked) << "paused rules shown as active";
    EXPECT_TRUE(IsWindow(resident)) << "the menu closed unused ended the object";
    EXPECT_FALSE(helper.Visible(window)) << "the menu closed unused revealed a window";
}

struct MenuSeen {
    std::vector<SeenItem> items;
    RECT at{};
};

MenuSeen OpenAndRead(CQuellanResident& resident, UINT id)
{
    g_seenMenu.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, ReadOpenMenu);
    resident.SendMessage(WM_HOTKEY, id, 0);
    KillTimer(nullptr, timer);
    return {g_seenMenu, g_seenMenuRect};
}

// The menu key opens the hidden windows and "Reveal all" alone, where the
// pointer is.
TEST_F(ResidentAlone, ItsMenuKeyOpensTheHiddenWindowsAtThePointer)
{
    HWND window = Create("resident pointer window");
    commands::WriteProfileText("[MoreKeys]\r\nmenu=Ctrl+Shift+M\r\n");
    ASSERT_NO_FATAL_FAILURE(StartShown());
    const int index = IndexOf(resident.Catalogue().VisibleWindows(), window);
    ASSERT_GE(index, 0);
    resident.HideVisible({index});
    ASSERT_TRUE(HiddenSoon(window));

    ASSERT_TRUE(SetCursorPos(400, 300));
    const MenuSeen seen = OpenAndRead(resident, IDHK_HIDDEN_MENU);
    ASSERT_EQ(seen.items.size(), 2u) << "not the hidden windows and Reveal all alone";
    EXPECT_NE(seen.items[0].text.find(L"resident pointer window"), std::wstring::npos);
    EXPECT_EQ(seen.items[1].text, L"&Reveal all");
    EXPECT_LE(std::abs(seen.at.left - 400), 2) << seen.at.left;
    EXPECT_TRUE(seen.at.top == 300 || seen.at.bottom == 300) << seen.at.top << " " << seen.at.bottom;
    EXPECT_FALSE(helper.Visible(window)) << "a menu closed unused revealed it";
}

TEST_F(ResidentAlone, ItsGroupKeyHidesTheGroupAndItsNextPressRevealsIt)
{
    HWND first = Create("resident group one");
    HWND second = Create("resident group two");
    HWND bystander = Create("resident group bystander");
    ASSERT_NO_FATAL_FAILURE(StartShown());
    const std::vector<int> group{IndexOf(resident.Catalogue().VisibleWindows(), first),
                                 IndexOf(resident.Catalogue().VisibleWindows(), second)};
    ASSERT_GE(group[0], 0);
    ASSERT_GE(group[1], 0);
    resident.SaveGroupKey({'G', HOTKEYF_ALT}, group);
    EXPECT_TRUE(view.tips.empty()) << harness::ToUtf8(view.tips.front());
    EXPECT_NE(commands::ProfileText().find("[HotKeyWindow]"), std::string::npos) << "the key was not stored";

    // As Windows delivers a registered key's press.
    resident.SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, MAKELPARAM(MOD_ALT, 'G'));
    EXPECT_TRUE(HiddenSoon(first));
    EXPECT_TRUE(HiddenSoon(second));
    EXPECT_TRUE(Holds(resident.Catalogue().HiddenWindows(), first));
    EXPECT_TRUE(helper.Visible(bystander));
    resident.SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, MAKELPARAM(MOD_ALT, 'G'));
    EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(first) && helper.Visible(second); }, kActMs));
    EXPECT_FALSE(Holds(resident.Catalogue().HiddenWindows(), first));
    EXPECT_EQ(view.toggled, 0) << "the group key toggled the view";

    resident.SendMessage(WM_HOTKEY, IDHK_OWN_WINDOW, MAKELPARAM(MOD_ALT, 'Q'));
    EXPECT_EQ(view.toggled, 1) << "the own key's press did not reach the view";
}

// A right press the hook hands on, judged by what the window under it
// answers: only its own minimize button hides it (and keeps the release).
// The hit test's answer stands in for what Wine never does (Windows refuses
// a window of a program with higher rights, and one that hangs gives none).
TEST_F(ResidentAlone, ARightPressHidesOnlyByItsWindowsOwnMinimizeButton)
{
    HWND window = Create("resident right click");
    ASSERT_NO_FATAL_FAILURE(StartShown());
    CRightClickMinimize& clicks = resident.RightClicks();
    struct Case {
        const char* what;
        bool on;
        HitAnswer answer;
        bool hides;
    };
    const Case cases[] = {
        {"off", false, {window, window, true, HTMINBUTTON}, false},
        {"the caption", true, {window, window, true, HTCAPTION}, false},
        {"no answer (refused or hung)", true, {window, window, false, HTMINBUTTON}, false},
        {"a child window's button", true, {window, GetDesktopWindow(), true, HTMINBUTTON}, false},
        {"its minimize button", true, {window, window, true, HTMINBUTTON}, true},
    };
    for (const Case& c : cases) {
        clicks.Apply(c.on);
        clicks.UseHitProbe([&](POINT) { return c.answer; });
        EXPECT_EQ(c.hides, clicks.OnPress(1, MAKELPARAM(10, 10))) << c.what;
        EXPECT_EQ(c.hides, Holds(resident.Catalogue().HiddenWindows(), window)) << c.what;
    }
    EXPECT_TRUE(HiddenSoon(window));
    EXPECT_TRUE(view.tips.empty());
}

// Windows refuses to hide a window of a program with higher rights: the
// release goes on to it and the user is told.
TEST_F(ResidentAlone, ARightPressOnAMinimizeButtonWindowsRefusesLetsTheClickGoOn)
{
    HWND window = Create("resident right click refused");
    WindowAsking refusing = WindowAsking::System();
    refusing.hide = [](HWND) { return AskAnswer::Refused; };
    CQuellanResident refused(refusing);
    ASSERT_TRUE(refused.Start());
    RecordingView shown;
    refused.Attach(shown);
    shown.away = false;
    refused.RightClicks().Apply(true);
    refused.RightClicks().UseHitProbe([&](POINT) { return HitAnswer{window, window, true, HTMINBUTTON}; });
    EXPECT_FALSE(refused.RightClicks().OnPress(1, 0));
    EXPECT_TRUE(helper.Visible(window));
    EXPECT_FALSE(Holds(refused.Catalogue().HiddenWindows(), window));
    EXPECT_EQ(1u, shown.tips.size());
    refused.Detach();
}

// The key that brings back the last hidden goes back through the hidden
// list's order, which the journal keeps for the next run.
TEST_F(ResidentAlone, TheRevealLastKeyGoesBackThroughWhatWasHiddenAcrossARestart)
{
    HWND first = Create("resident last one");
    HWND second = Create("resident last two");
    ASSERT_NO_FATAL_FAILURE(StartShown());
    for (HWND window : {first, second}) {
        resident.Refresh();
        resident.HideVisible({IndexOf(resident.Catalogue().VisibleWindows(), window)});
        ASSERT_TRUE(HiddenSoon(window));
    }
    resident.Stop();

    CQuellanResident next;
    ASSERT_TRUE(next.Start());
    ASSERT_EQ(next.Catalogue().HiddenWindows().GetCount(), 2) << "the next run did not take back what was hidden";
    next.SendMessage(WM_HOTKEY, IDHK_REVEAL_LAST, 0);
    EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(second); }, kActMs)) << "not the one hidden last";
    EXPECT_FALSE(helper.Visible(first));
    next.SendMessage(WM_HOTKEY, IDHK_REVEAL_LAST, 0);
    EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(first); }, kActMs)) << "not the one hidden before it";
    next.SendMessage(WM_HOTKEY, IDHK_REVEAL_LAST, 0);
    EXPECT_EQ(next.Catalogue().HiddenWindows().GetCount(), 0) << "a press with nothing hidden did something";
}

// The later start finds the object's own window by its published process,
// hands its command line over and prints the answer.
TEST_F(ResidentAlone, ALaterStartsCommandLineReachesItAndIsAnswered)
{
    HWND target = Create("resident command target");
    CSingleInstance instance;
    ASSERT_TRUE(instance.WaitTurn(kActMs).here) << "another Quellan runs";
    instance.Publish();
    ASSERT_TRUE(resident.Start());
    resident.Attach(view);

    const e2e::Ran hidden = e2e::RunQuellan({"/hide", "/title", "resident command target"});
    EXPECT_EQ(hidden.exitCode, 0u) << hidden.output;
    EXPECT_TRUE(HiddenSoon(target));
    EXPECT_TRUE(Holds(resident.Catalogue().HiddenWindows(), target)) << "hidden by another catalogue than the object's";

    const e2e::Ran listed = e2e::RunQuellan({"/list", "/hidden"});
    EXPECT_EQ(listed.exitCode, 0u);
    EXPECT_NE(listed.output.find("resident command target"), std::string::npos) << listed.output;

    const e2e::Ran shown = e2e::RunQuellan({"/show"});
    EXPECT_EQ(shown.exitCode, 0u) << shown.output;
    EXPECT_TRUE(harness::WaitFor([&] { return view.broughtToFront == 1; }, kActMs)) << "the view was not brought up";
    resident.Stop();
    EXPECT_FALSE(helper.Visible(target)) << "the end of the run revealed what a command hid";
}

}  // namespace
