// The notification-area icon end to end: Quellan.exe run as its own process,
// its icon in Wine's tray window clicked for real, its menu's items clicked
// or chosen with real keys, the effects read from outside (the helper's
// windows, the dialog, the tray's icons and tips, the registry).
//
// Where an item lies: Wine keeps another process's menu out of reach, so the
// test opens the same menu of its own (the program's menu builder, with the
// names the test expects) and measures it; Quellan's menu must come out the
// same size, and its items are clicked where the test's own lie.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "dialog/QuellanDlg.h"
#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_frame.h"
#include "tests/e2e_run.h"
#include "tests/e2e_settings.h"
#include "tests/e2e_person.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/TestWindow.h"
#include "tests/support/Utf8.h"
#include "tests/support/Xdotool.h"
#include "tests/tray_shell.h"
#include "tray/RunEntry.h"
#include "tray/TrayText.h"
#include "tray/TrayMenu.h"

namespace e2e {
namespace {

const std::wstring kQuellanTip = L"Quellan: ";

// A menu's items relative to its popup window's top-left corner.
struct MenuLayout {
    SIZE size{};
    std::vector<RECT> items;
};

// The menu built from `content`, opened by the test itself and measured
// while its loop idles, then closed.
MenuLayout MeasureMenu(const TrayMenuContent& content)
{
    const CPopupMenu menu = BuildTrayMenu(content);
    MenuLayout layout;
    harness::TestWindow owner(L"menu measure", {700, 500, 800, 560}, true,
                              [&](HWND, UINT message, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
                                  if (message != WM_ENTERIDLE || wp != MSGF_MENU || !layout.items.empty())
                                      return std::nullopt;
                                  RECT popup{};
                                  GetWindowRect(reinterpret_cast<HWND>(lp), &popup);
                                  layout.size = {popup.right - popup.left, popup.bottom - popup.top};
                                  for (int i = 0; i < GetMenuItemCount(menu.Handle()); ++i) {
                                      RECT item{};
                                      GetMenuItemRect(nullptr, menu.Handle(), i, &item);
                                      OffsetRect(&item, -popup.left, -popup.top);
                                      layout.items.push_back(item);
                                  }
                                  EndMenu();
                                  return 0;
                              });
    SetForegroundWindow(owner);
    TrackPopupMenuEx(menu.Handle(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, 700, 500, owner, nullptr);
    return layout;
}

class TrayUse : public EndToEnd {
protected:
    // The icon of a run that was killed stays in Wine's tray until the
    // pointer passes over it and the tray finds its window gone; no Quellan
    // runs yet, so every icon of Quellan's is such a one.
    void SetUp() override
    {
        for (int sweep = 0; sweep < 10; ++sweep) {
            const std::vector<traytest::ShownIcon> stale = traytest::ShownIconsWithTip(kQuellanTip);
            if (stale.empty()) return;
            ASSERT_TRUE(Hover(traytest::Centre(stale.front())));
            harness::WaitFor([&] { return traytest::ShownIconsWithTip(kQuellanTip).size() < stale.size(); }, kActMs);
        }
        ASSERT_TRUE(traytest::ShownIconsWithTip(kQuellanTip).empty()) << "icons of Quellan before it started";
    }

    void TearDown() override
    {
        EndToEnd::TearDown();
        SetRunEntry(m_runEntryBefore);
    }

    // Quellan's icon, once the tray shows it.
    traytest::ShownIcon Icon()
    {
        std::vector<traytest::ShownIcon> icons;
        EXPECT_TRUE(harness::WaitFor([&] { return (icons = traytest::ShownIconsWithTip(kQuellanTip)).size() == 1; },
                                     kActMs))
            << icons.size() << " icons of Quellan";
        return icons.empty() ? traytest::ShownIcon{} : icons.front();
    }

    bool TipSays(const std::wstring& tip) { return traytest::ShownIconsWithTip(tip).size() == 1; }

    // Hidden through the dialog, as a person does.
    void HideByList(const std::wstring& title, HWND window)
    {
        ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
        ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
        ASSERT_TRUE(harness::WaitFor([&] { return !Shown(window) && HiddenList().FindRow(title) >= 0; }, kActMs));
    }

    // A right click on the icon; the menu's popup window once it is up and
    // tracking the pointer, checked against the menu the test expects.
    HWND OpenMenu(const TrayMenuContent& expected)
    {
        HWND menu = TryOpenMenu(expected);
        EXPECT_TRUE(menu) << "no menu after a right click on the icon";
        return menu;
    }

    // The same, quietly none when the menu did not stay up.
    HWND TryOpenMenu(const TrayMenuContent& expected)
    {
        m_layout = MeasureMenu(expected);
        EXPECT_FALSE(m_layout.items.empty()) << "the test's own menu did not open";
        if (!RightClickIcon()) return nullptr;
        HWND menu = nullptr;
        if (!harness::WaitFor([&] { return (menu = traytest::OpenMenu()) != nullptr; }, kActMs)) return nullptr;
        RECT shown{};
        GetWindowRect(menu, &shown);
        EXPECT_EQ(m_layout.size.cx, shown.right - shown.left) << "the menu's width differs from the expected menu's";
        EXPECT_EQ(m_layout.size.cy, shown.bottom - shown.top) << "the menu's height differs from the expected menu's";
        return menu;
    }

    // Wine's tray window takes the activation when pressed, and a menu
    // whose owner loses it closes: the button comes up (and the program
    // opens its menu) once the tray is in front, as with a person's click.
    bool RightClickIcon()
    {
        const POINT at = traytest::Centre(Icon());
        if (harness::Xdo("mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " mousedown 3"))
            return false;
        const bool trayInFront = harness::WaitFor([] { return traytest::TrayInFront(); }, kActMs);
        return harness::Xdo("mouseup 3") == 0 && trayInFront;
    }

    // The menu opened and an item chosen as a person does: onto the item,
    // and the click once it is lit. Right after a start the X focus may
    // still move (with no window manager it follows the pointer, and Wine's
    // tray and the program's windows are still being mapped), and a menu
    // whose owner loses the focus closes with nothing chosen; a person
    // right-clicks again, and so does this, a few times at most.
    void Choose(const TrayMenuContent& expected, int position)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            // One that came up late after the last right click is used as it is.
            HWND menu = attempt > 0 ? traytest::OpenMenu() : nullptr;
            if (!menu) menu = TryOpenMenu(expected);
            if (!menu) continue;
            ASSERT_LT(position, static_cast<int>(m_layout.items.size()));
            RECT shown{};
            GetWindowRect(menu, &shown);
            RECT item = m_layout.items[position];
            OffsetRect(&item, shown.left, shown.top);
            // The menu's window shows before the program's menu loop takes
            // the pointer, and a move in between lights nothing: the pointer
            // goes on moving within the item, as a hand does, until it lights.
            const POINT centre = CentreOf(item);
            int step = 0;
            const bool lit = harness::WaitFor(
                [&] {
                    if (!traytest::OpenMenu()) return true;
                    Hover({centre.x + (step++ % 2 ? 2 : -2), centre.y});
                    return Lit(item);
                },
                kActMs);
            if (!traytest::OpenMenu()) continue;
            ASSERT_TRUE(lit) << "item " << position << " did not light up";
            ASSERT_TRUE(Click(centre));
            EXPECT_TRUE(harness::WaitFor([] { return traytest::OpenMenu() == nullptr; }, kActMs))
                << "the menu stayed";
            return;
        }
        FAIL() << "the menu closed by itself after each of three right clicks";
    }

    // Most of the item in the selection's colour.
    static bool Lit(const RECT& item)
    {
        const harness::Capture shown = harness::CaptureScreen().Part(item.left, item.top, item.right - item.left,
                                                                     item.bottom - item.top);
        const int area = shown.Width() * shown.Height();
        for (const int colour : {COLOR_HIGHLIGHT, COLOR_MENUHILIGHT})
            if (2 * shown.Count(GetSysColor(colour)) > area) return true;
        return false;
    }

    bool Click(POINT at, const char* button = "1")
    {
        return harness::Xdo("mousemove --sync " + std::to_string(at.x) + " " + std::to_string(at.y) + " click " +
                            button) == 0;
    }

    // The Run value of this user as the registry holds it now, however long
    // the path of the folder the tests run from.
    static std::optional<std::wstring> RunEntry()
    {
        DWORD size = 0;
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
            ERROR_SUCCESS)
            return std::nullopt;
        std::wstring value(size / sizeof(wchar_t), L'\0');
        if (RegGetValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, RRF_RT_REG_SZ, nullptr, value.data(),
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        value.resize(wcsnlen(value.c_str(), value.size()));
        return value;
    }

    static void SetRunEntry(const std::optional<std::wstring>& value)
    {
        if (!value) {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
            return;
        }
        RegSetKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, REG_SZ, value->c_str(),
                        static_cast<DWORD>((value->size() + 1) * sizeof(wchar_t)));
    }

    static RECT MoreKeysField(HWND keys)
    {
        RECT field{};
        GetWindowRect(GetDlgItem(keys, IDC_KEY_HIDE_FRONT), &field);
        return field;
    }

    // The first field's key as the control holds it (key and modifiers).
    static WORD FieldKey(HWND keys)
    {
        return static_cast<WORD>(SendDlgItemMessageW(keys, IDC_KEY_HIDE_FRONT, HKM_GETHOTKEY, 0, 0));
    }

    MenuLayout m_layout;
    const std::optional<std::wstring> m_runEntryBefore = RunEntry();
};

// Item positions in a menu with `hidden` window items.
int RevealAllItem(int hidden) { return hidden == 0 ? 1 : hidden; }
int StartWithWindowsItem(int hidden) { return RevealAllItem(hidden) + 3; }
int RightClickMinimizeItem(int hidden) { return RevealAllItem(hidden) + 4; }
int ExitItem(int hidden) { return RevealAllItem(hidden) + 8; }

TrayMenuContent Expected(std::vector<std::wstring> hidden, bool startWithWindows = false)
{
    TrayMenuContent content;
    content.hiddenWindows = std::move(hidden);
    content.startWithWindows = startWithWindows;
    return content;
}

TEST_F(TrayUse, TheMenuListsTheHiddenWindowsEachRevealsItsOwnAndRevealAllTheRest)
{
    HWND one = AddWindow("E2E tray one");
    HWND two = AddWindow("E2E tray two");
    HWND three = AddWindow("E2E tray three");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_TRUE(TipSays(L"Quellan: 0 windows hidden"));
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray one", one));
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray two", two));
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray three", three));
    EXPECT_TRUE(harness::WaitFor([&] { return TipSays(L"Quellan: 3 windows hidden"); }, kActMs));

    ASSERT_NO_FATAL_FAILURE(Choose(Expected({L"E2E tray one", L"E2E tray two", L"E2E tray three"}), 1));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(two); }, kActMs)) << "the chosen window stayed hidden";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 2; }, kActMs));
    EXPECT_FALSE(Shown(one));
    EXPECT_FALSE(Shown(three));
    EXPECT_TRUE(harness::WaitFor([&] { return TipSays(L"Quellan: 2 windows hidden"); }, kActMs));

    ASSERT_NO_FATAL_FAILURE(Choose(Expected({L"E2E tray one", L"E2E tray three"}), RevealAllItem(2)));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(one) && Shown(three); }, kActMs)) << "Reveal all left some";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
    EXPECT_TRUE(harness::WaitFor([&] { return TipSays(L"Quellan: 0 windows hidden"); }, kActMs));
}

// Revealed from the menu while no rule is in force (no pass judges them
// then): after a kill, a rule that names them and a new start, they are
// still left alone, and a new window it names is hidden.
TEST_F(TrayUse, WindowsTheMenuRevealsStayExemptFromARuleAddedAfterAKill)
{
    HWND item = AddWindow("E2E tray exempt item");
    HWND all = AddWindow("E2E tray exempt all");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray exempt item", item));
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray exempt all", all));
    ASSERT_NO_FATAL_FAILURE(Choose(Expected({L"E2E tray exempt item", L"E2E tray exempt all"}), 0));
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(item) && HiddenList().Count() == 1; }, kActMs));
    ASSERT_NO_FATAL_FAILURE(Choose(Expected({L"E2E tray exempt all"}), RevealAllItem(1)));
    ASSERT_TRUE(harness::WaitFor([&] { return Shown(all); }, kActMs));
    ASSERT_NO_FATAL_FAILURE(KillProgram());

    ASSERT_EQ(0u, RunQuellan({"/rule-add", "/title", "E2E tray exempt *"}).exitCode);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    HWND fresh = AddWindow("E2E tray exempt fresh");
    // The system's word of a new window, or the refresh timer at the latest.
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(fresh); }, CQuellanResident::kRefreshIntervalMs + kActMs))
        << "the rule applies";
    EXPECT_FALSE(harness::WaitFor([&] { return !Shown(item) || !Shown(all); }, kActMs))
        << "by its item: " << Shown(item) << ", by Reveal all: " << Shown(all);
}

// The own-window key toggles the dialog away; a click on the icon brings it
// back in front, and the key's next press hides it again (the click told
// the toggle that the dialog is shown).
TEST_F(TrayUse, ALeftClickShowsTheDialogThatItsOwnKeyToggledAway)
{
    m_settings.Write("[HotKey]\r\nsk=3\r\nvk=66\r\n");
    const POINT pad = CentreOf(m_helper.Rect(AddWindow("E2E tray key pad")));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    harness::WaitFor([&] { return GetForegroundWindow() == Program().Dialog(); }, kActMs);
    HWND dialog = Program().Dialog();
    auto pressKey = [&](bool thenVisible) {
        // A key pressed while the program is still being activated may reach
        // no Wine window: once more, a little elsewhere, only if it did nothing.
        for (const POINT at : {pad, POINT{pad.x + 10, pad.y + 10}}) {
            if (!PressKeys(at, "ctrl+shift+b")) return false;
            if (harness::WaitFor([&] { return (IsWindowVisible(dialog) != FALSE) == thenVisible; }, kActMs))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(pressKey(false)) << "the own-window key did not toggle the dialog away";

    ASSERT_TRUE(Click(traytest::Centre(Icon())));
    EXPECT_TRUE(harness::WaitFor([&] { return IsWindowVisible(dialog) != FALSE; }, kActMs)) << "the click showed nothing";
    EXPECT_TRUE(harness::WaitFor([&] { return GetForegroundWindow() == dialog; }, kActMs)) << "not in front";
    EXPECT_TRUE(pressKey(false)) << "the key's next press did not hide the dialog again";
}

// A new taskbar knows no icon (the test deletes it as the old one goes);
// every TaskbarCreated leaves exactly one. "Exit" ends the program as Close
// does: the icon goes, the hidden window stays hidden.
TEST_F(TrayUse, ARecreatedTaskbarLeavesOneIconAndExitTakesItAwayLeavingWindowsHidden)
{
    HWND window = AddWindow("E2E tray stays hidden");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray stays hidden", window));
    Icon();
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    // The program's own hidden window holds the icon.
    data.hWnd = FindWindowW(kResidentWindowClass, kResidentWindowTitle);
    data.uID = 1;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data)) << "the icon is not the background window's icon 1";
    ASSERT_EQ(0u, traytest::ShownIconsWithTip(kQuellanTip).size());
    // The broadcast returns once every window has handled it.
    traytest::BroadcastTaskbarCreated();
    EXPECT_EQ(1u, traytest::ShownIconsWithTip(kQuellanTip).size()) << "after the taskbar was created";
    traytest::BroadcastTaskbarCreated();
    EXPECT_EQ(1u, traytest::ShownIconsWithTip(kQuellanTip).size()) << "after a second broadcast";

    ASSERT_NO_FATAL_FAILURE(Choose(Expected({L"E2E tray stays hidden"}), ExitItem(1)));
    EXPECT_EQ(std::optional<DWORD>(0), Program().WaitForExit()) << "Exit did not end the program (cleanly)";
    EXPECT_EQ(0u, traytest::ShownIconsWithTip(kQuellanTip).size()) << "the icon outlived the program";
    EXPECT_FALSE(Shown(window)) << "Exit brought the hidden window back";
}

// Where "Hide by rules" stands with no window hidden and one rule.
int HideByRulesItem() { return RevealAllItem(0) + 3; }

TEST_F(TrayUse, TheMenuShowsTheRulesAndHideByRulesPausesAndResumesThem)
{
    ASSERT_EQ(0u, RunQuellan({"/rule-add", "/title", "E2E tray rule *"}).exitCode);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    TrayMenuContent expected = Expected({});
    expected.rules.lines = {RuleMenuText(L"1\ttitle\tE2E tray rule *")};
    ASSERT_NO_FATAL_FAILURE(Choose(expected, HideByRulesItem()));
    EXPECT_TRUE(harness::WaitFor([&] { return IniInt(m_settings.Contents(), "HideRules", "Paused") == 1; }, kActMs))
        << "the pause was not kept";

    // Paused: a matching window that appears stays shown through a refresh.
    HWND window = AddWindow("E2E tray rule one");
    ASSERT_NO_FATAL_FAILURE(Press(IDC_UPDATE));
    ASSERT_TRUE(harness::WaitFor([&] { return VisibleList().FindRow(L"E2E tray rule one") >= 0; }, kActMs));
    EXPECT_TRUE(Shown(window)) << "a paused rule hid it";

    expected.rules.active = false;
    ASSERT_NO_FATAL_FAILURE(Choose(expected, HideByRulesItem()));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window) && HiddenList().FindRow(L"E2E tray rule one") >= 0; },
                                 kActMs))
        << "resuming did not apply the rule";
}

TEST_F(TrayUse, StartWithWindowsWritesThisProgramsRunEntryAndTakesItAway)
{
    SetRunEntry(std::nullopt);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(Choose(Expected({}, false), StartWithWindowsItem(0)));
    const std::wstring command = L"\"" + harness::BesideTestExe(L"Quellan.exe") + L"\"";
    std::optional<std::wstring> entry;
    EXPECT_TRUE(harness::WaitFor([&] { return (entry = RunEntry()).has_value(); }, kActMs)) << "nothing written";
    EXPECT_EQ(0, lstrcmpiW(command.c_str(), entry.value_or(L"").c_str()))
        << harness::ToUtf8(entry.value_or(L"")) << " is not " << harness::ToUtf8(command);

    // Checked now: the menu reads the registry.
    ASSERT_NO_FATAL_FAILURE(Choose(Expected({}, true), StartWithWindowsItem(0)));
    EXPECT_TRUE(harness::WaitFor([&] { return !RunEntry().has_value(); }, kActMs)) << "the entry stayed";
}

// Chosen from the menu, the option is stored and in force at once; checked,
// chosen again, it is stored off.
TEST_F(TrayUse, RightClickOnMinimizeIsChosenStoredAndInForceAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const FramedWindow target(L"E2E tray right click", {820, 300, 1220, 500});
    const auto stored = [&] { return IniInt(m_settings.Contents(), "RightClick", "MinimizeHides"); };
    ASSERT_NO_FATAL_FAILURE(Choose(Expected({}), RightClickMinimizeItem(0)));
    EXPECT_TRUE(harness::WaitFor([&] { return stored() == 1; }, kActMs)) << "the choice was not kept";

    const std::optional<POINT> button = target.MinimizeButton();
    ASSERT_TRUE(button) << "no minimize button in the frame";
    ASSERT_TRUE(RightClickAt(*button));
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindowVisible(target.Handle()); }, kActMs))
        << "a right click on the minimize button did not hide the window";

    TrayMenuContent checked = Expected({L"E2E tray right click"});
    checked.rightClickMinimize = true;
    ASSERT_NO_FATAL_FAILURE(Choose(checked, RightClickMinimizeItem(1)));
    EXPECT_TRUE(harness::WaitFor([&] { return stored() == 0; }, kActMs)) << "the option stayed on";
}

// The menu as Windows menus go: Escape and a click elsewhere close it with
// nothing done; Down and Enter choose. Keys go where the pointer rests: on
// the dialog, which is Quellan's, off the menu.
TEST_F(TrayUse, KeysDriveTheMenuAndAClickElsewhereClosesIt)
{
    HWND one = AddWindow("E2E tray key one");
    HWND two = AddWindow("E2E tray key two");
    HWND elsewhere = AddWindow("E2E tray elsewhere");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray key one", one));
    ASSERT_NO_FATAL_FAILURE(HideByList(L"E2E tray key two", two));
    const TrayMenuContent expected = Expected({L"E2E tray key one", L"E2E tray key two"});

    ASSERT_TRUE(OpenMenu(expected));
    ASSERT_TRUE(PressKeys(CaptionPoint(), "Escape"));
    EXPECT_TRUE(harness::WaitFor([] { return traytest::OpenMenu() == nullptr; }, kActMs)) << "Escape left the menu";

    ASSERT_TRUE(OpenMenu(expected));
    ASSERT_TRUE(Click(CentreOf(m_helper.Rect(elsewhere))));
    EXPECT_TRUE(harness::WaitFor([] { return traytest::OpenMenu() == nullptr; }, kActMs))
        << "a click elsewhere left the menu";

    ASSERT_TRUE(OpenMenu(expected));
    for (const char* key : {"Down", "Down", "Return"}) ASSERT_TRUE(PressKeys(CaptionPoint(), key)) << key;
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(two); }, kActMs)) << "Down, Down, Enter did not choose the second";
    EXPECT_FALSE(Shown(one));
    EXPECT_TRUE(Program().Running());
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 1; }, kActMs));
}

// "More keys…" chosen with K, a key typed into its first field and Enter:
// saved under its name, in force at once, and it hides the window in front.
// A later start's /keys brings the dialog up again, showing the key.
TEST_F(TrayUse, MoreKeysFromTheMenuSetsAKeyThatHidesTheWindowInFront)
{
    HWND front = AddWindow("E2E more keys front");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    // Worked in first, as a person does: keys typed over the dialog reach a
    // menu of its own only once it is the active window.
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"E2E more keys front"));
    ASSERT_TRUE(OpenMenu(Expected({})));
    ASSERT_TRUE(PressKeys(CaptionPoint(), "k"));
    HWND keys = nullptr;
    ASSERT_TRUE(harness::WaitFor([&] { return (keys = Program().FindOwnWindow(L"#32770", L"More keys")) != nullptr &&
                                              IsWindowVisible(keys); }, kActMs))
        << "K in the menu did not open More keys";
    const POINT over = CentreOf(MoreKeysField(keys));
    ASSERT_TRUE(PressKeys(over, "ctrl+shift+h"));
    ASSERT_TRUE(harness::WaitFor([&] { return FieldKey(keys) == MAKEWORD('H', HOTKEYF_CONTROL | HOTKEYF_SHIFT); },
                                 kActMs))
        << "the first field did not take the key";
    ASSERT_TRUE(PressKeys(over, "Return"));
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindow(keys); }, kActMs)) << "Save left the dialog open";
    EXPECT_NE(m_settings.Contents().find("hide-front=Ctrl+Shift+H"), std::string::npos) << m_settings.Contents();

    const POINT inFront = CentreOf(m_helper.Rect(front));
    ASSERT_TRUE(Click(inFront));
    ASSERT_TRUE(harness::WaitFor([&] { return GetForegroundWindow() == front; }, kActMs)) << "not in front";
    ASSERT_TRUE(PressKeys(inFront, "ctrl+shift+h"));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(front); }, kActMs)) << "the key did not hide the window in front";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().FindRow(L"E2E more keys front") >= 0; }, kActMs));

    const Ran again = RunQuellan({"/keys"});
    EXPECT_EQ(again.exitCode, 0u) << again.output;
    ASSERT_TRUE(harness::WaitFor([&] { return (keys = Program().FindOwnWindow(L"#32770", L"More keys")) != nullptr &&
                                              IsWindowVisible(keys); }, kActMs))
        << "/keys did not open More keys in the running program";
    EXPECT_EQ(FieldKey(keys), MAKEWORD('H', HOTKEYF_CONTROL | HOTKEYF_SHIFT)) << "the saved key is not in its field";
    ASSERT_TRUE(PressKeys(CentreOf(MoreKeysField(keys)), "Escape"));
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindow(keys); }, kActMs)) << "Escape left the dialog open";
    EXPECT_TRUE(Program().Running());
}

// Held for scripts/screenshot: the menu open over the tray with two windows
// hidden.
TEST_F(TrayUse, DISABLED_ScreenshotScene)
{
    const char* done = std::getenv("QUELLAN_SCENE_DONE");
    ASSERT_TRUE(done) << "QUELLAN_SCENE_DONE names no file";
    HWND mail = AddWindow("Inbox - Mail");
    HWND notes = AddWindow("Untitled - Notepad");
    AddWindow("Calculator");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(HideByList(L"Inbox - Mail", mail));
    ASSERT_NO_FATAL_FAILURE(HideByList(L"Untitled - Notepad", notes));
    HWND menu = OpenMenu(Expected({L"Inbox - Mail", L"Untitled - Notepad"}));
    ASSERT_TRUE(menu);
    RECT shown{};
    GetWindowRect(menu, &shown);
    const RECT dialog = Program().DialogOnScreen();
    std::printf("scene 0 0 %ld %ld\n", dialog.right + 10, std::max(shown.bottom, dialog.bottom) + 10);
    std::fflush(stdout);
    const std::wstring doneFile = harness::FromUtf8(done);
    EXPECT_TRUE(harness::WaitFor([&] { return GetFileAttributesW(doneFile.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                 120000));
}

// Held for scripts/screenshot keys: "More keys" with its keys set, the second
// held by another program and told so beside its field.
TEST_F(TrayUse, DISABLED_MoreKeysScene)
{
    const char* done = std::getenv("QUELLAN_SCENE_DONE");
    ASSERT_TRUE(done) << "QUELLAN_SCENE_DONE names no file";
    for (const auto& [name, key] : {std::pair{"hide-front", "Ctrl+Shift+H"}, std::pair{"reveal-last", "Ctrl+Shift+J"},
                                    std::pair{"menu", "Ctrl+Shift+M"}})
        ASSERT_EQ(RunQuellan({"/key", name, key}).exitCode, 0u);
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_SHIFT, 'J'));
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(RunQuellan({"/keys"}).exitCode, 0u);
    HWND keys = nullptr;
    ASSERT_TRUE(harness::WaitFor([&] { return (keys = Program().FindOwnWindow(L"#32770", L"More keys")) != nullptr &&
                                              IsWindowVisible(keys); }, kActMs));
    RECT shown{};
    GetWindowRect(keys, &shown);
    std::printf("scene %ld %ld %ld %ld\n", shown.left, shown.top, shown.right - shown.left, shown.bottom - shown.top);
    std::fflush(stdout);
    const std::wstring doneFile = harness::FromUtf8(done);
    EXPECT_TRUE(harness::WaitFor([&] { return GetFileAttributesW(doneFile.c_str()) != INVALID_FILE_ATTRIBUTES; },
                                 120000));
    UnregisterHotKey(nullptr, 1);
}

}  // namespace
}  // namespace e2e
