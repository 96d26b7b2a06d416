// No lost settings, no hot key lost silently: when the Windows directory
// refuses the settings file, the settings move to the user's
// application-data folder with everything they held; when nothing can be
// written, or the key is held by someone else, the Save says so by the key's
// name, and the key stays stored (or at least registered).
#include <gtest/gtest.h>

#include <string>

#include "tests/reliability_fixture.h"
#include "tests/support/Pump.h"

namespace reliability {
namespace {

using commands::App;
using commands::ProfileText;
using commands::WriteProfileText;

// The id belongs to the test thread's own registrations, which are made with no window. kProbeId +
// 1 and the ids after it hold keys "elsewhere".
constexpr int kProbeId = 0x5252;
const std::wstring kNotStored = L"The hot key Ctrl+Shift+A could not be saved: the settings file cannot be written.";
const std::wstring kNotRegistered =
    L"The hot key Ctrl+Shift+A could not be registered: it is already in use. It stays saved; press Save again once "
    L"it is free.";

// A key counts as held if this thread cannot register it. A successful probe is unregistered at
// once, so checking leaves the key as free as it was.
bool Held(UINT modifiers, UINT virtualKey)
{
    if (::RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey)) {
        ::UnregisterHotKey(nullptr, kProbeId);
        return false;
    }
    return true;
}

class SettingsKept : public DialogRun {
protected:
    // Sets the group key and presses its Save with one visible row selected.
    Tip SaveGroupKey(CQuellanDlg& dialog, WORD key)
    {
        // The "member" window must be listed, because the group key's Save needs a selected
        // visible row.
        const int row = commands::FindRow(dialog.VisibleList(), L"member");
        EXPECT_GE(row, 0);
        commands::Select(dialog.VisibleList(), {row});
        // HKM_SETHOTKEY fills the field as if the user had typed the key. WatchTip then catches
        // any box the Save raises.
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, key);
        return WatchTip(dialog, [&] { commands::Press(dialog, IDC_SAVE_GROUP_HOTKEY); });
    }

    // HKM_GETHOTKEY returns the virtual key in the low byte and the HOTKEYF flags in the high
    // byte, the same layout MAKEWORD builds below.
    static WORD FieldValue(const CHotKeyCtrl& field) { return static_cast<WORD>(field.SendMessage(HKM_GETHOTKEY)); }
};

// The low byte is 'A' (65) and the high byte is Ctrl|Shift (3). This is why the profile checks
// below expect sk=3 and vk=65.
constexpr WORD kCtrlShiftA = MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT);
// This stands for an older settings file holding a list-column entry and the own-window key
// Ctrl+Alt+Q (sk=6, vk=81). The later run reads a first column width of 250 from it instead of the
// default 300.
const std::string kEarlierSettings =
    "[ListCtrls]\r\n1151=DAAAAAAAKPAAAAAAGJAAAAAAICAAAAAA\r\n[HotKey]\r\nsk=6\r\nvk=81\r\n";

struct Refusal {
    const char* what;
    bool fileExists;
};

// Stands for a user without write access to the Windows directory: an
// installer's settings file there can be read but not written, and no new
// file can be made there.
TEST_F(SettingsKept, AWriteTheWindowsDirectoryRefusesMovesTheSettingsToApplicationData)
{
    Create("member");
    const Refusal cases[] = {{"the file there may be read, not written", true}, {"no file there, and none may be made", false}};
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from nothing: no application-data file, and a Windows-directory file
        // only when the case has one.
        appData.Remove();
        commands::RemoveProfile();
        if (c.fileExists)
            WriteProfileText(kEarlierSettings);
        // The snapshot shows later that the move never wrote to the Windows directory's file.
        const std::string before = ProfileText();
        {
            // The lock lasts only to the closing brace, so the second Run below sees a writable
            // Windows directory.
            Unwritable locked({WindowsDir(), WindowsDirProfile()});
            if (!locked.Active())
                GTEST_SKIP() << "cannot make the Windows directory refuse writes here: " << locked.Why();
            Run([&](CQuellanDlg& dialog) {
                // The save lands in application data, so no tip is expected, and the profile path
                // now names that file.
                const Tip tip = SaveGroupKey(dialog, kCtrlShiftA);
                EXPECT_FALSE(tip.shown) << "saved, so nothing to tell: " << std::string(tip.text.begin(), tip.text.end());
                EXPECT_EQ(App().GetProfilePath().Str(), appData.Path());
                EXPECT_EQ(App().GetProfileInt(L"HotKeyWindow", L"vk", 0), 65u);
                ::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP);
            });
        }
        EXPECT_EQ(ProfileText(), before) << "the Windows directory's file is as it was";
        const std::string moved = appData.Contents();
        EXPECT_TRUE(HasKey(moved, "HotKeyWindow", "sk") && HasKey(moved, "HotKeyWindow", "vk")) << moved;
        // The list-column and own-key entries can only have come from the earlier file. They are
        // present exactly when such a file existed, which shows the move copies everything.
        EXPECT_EQ(HasKey(moved, "ListCtrls", "1151"), c.fileExists) << "everything else came along";
        EXPECT_EQ(HasKey(moved, "HotKey", "vk"), c.fileExists);

        // From now on the application-data file is the settings file, for
        // reading and for writing, also with the Windows directory writable.
        HWND hidden = Create("hidden later");
        Run([&](CQuellanDlg& dialog) {
            EXPECT_EQ(FieldValue(dialog.GroupKeyField()), kCtrlShiftA);
            // MAKEWORD('Q', 6) is the own-window key stored as vk=81 and sk=6 in the earlier
            // settings.
            EXPECT_EQ(FieldValue(dialog.OwnWindowKeyField()), c.fileExists ? MAKEWORD('Q', 6) : 0);
            EXPECT_EQ(dialog.VisibleList().GetColumnWidth(0), c.fileExists ? 250 : 300);
            HideByTitle(dialog, L"hidden later");
        });
        EXPECT_EQ(HiddenRecordsIn(appData.Contents()), std::vector<HiddenWindowRecord>{RecordOf(hidden)});
        EXPECT_EQ(ProfileText(), before);
        // Destroying the window leaves only "member" for the next case.
        helper.Destroy(hidden);
    }
}

TEST_F(SettingsKept, AKeyThatCannotBeSavedAnywhereIsToldByNameAndStillRegistered)
{
    Create("member");
    // With both folders locked, the key cannot be stored anywhere.
    Unwritable locked({WindowsDir(), AppDataDir()});
    if (!locked.Active())
        GTEST_SKIP() << "cannot make the folders refuse writes here: " << locked.Why();
    Run([&](CQuellanDlg& dialog) {
        const Tip tip = SaveGroupKey(dialog, kCtrlShiftA);
        EXPECT_TRUE(tip.shown);
        EXPECT_EQ(tip.text, kNotStored);
        EXPECT_EQ(tip.owner, dialog.GetSafeHwnd());
        // Held is true because the dialog already holds the key, so the key works for this run
        // even though it was not stored.
        EXPECT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'A')) << "it works for this run";
        EXPECT_TRUE(::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP));
    });
    EXPECT_FALSE(appData.Exists());
    // The empty text stands for a settings file that was never written.
    EXPECT_EQ(ProfileText(), "");
}

// A window is recorded before it is hidden: one that cannot be recorded
// anywhere stays on the desktop, whether "Hide" or the group key asked.
TEST_F(SettingsKept, AWindowThatCannotBeRecordedIsNotHiddenAndTheTipSaysWhereItWasTried)
{
    HWND member = Create("member");
    Unwritable locked({WindowsDir(), AppDataDir()});
    if (!locked.Active())
        GTEST_SKIP() << "cannot make the folders refuse writes here: " << locked.Why();
    Run([&](CQuellanDlg& dialog) {
        // The tip names every file it tried, the Windows directory's first and the
        // application-data one second, joined by " and ".
        const std::wstring where = WindowsDirProfile() + L" and " + appData.Path();
        const std::wstring expected =
            L"The window was not hidden: it could not be recorded in the settings file, so it could not be found "
            L"again if the program ended unexpectedly. Tried: " + where + L".";
        const int row = commands::FindRow(dialog.VisibleList(), L"member");
        ASSERT_GE(row, 0);
        commands::Select(dialog.VisibleList(), {row});
        Tip tip = WatchTip(dialog, [&] { commands::Press(dialog, IDC_HIDE); });
        EXPECT_TRUE(tip.shown);
        EXPECT_EQ(tip.text, expected);
        EXPECT_EQ(tip.owner, dialog.GetSafeHwnd());
        EXPECT_TRUE(helper.Visible(member));
        EXPECT_EQ(dialog.HiddenList().GetItemCount(), 0);
        EXPECT_GE(commands::FindRow(dialog.VisibleList(), L"member"), 0);

        // The save fails to store the key but still registers it. Sending WM_HOTKEY directly then
        // drives the group path without a real key press.
        SaveGroupKey(dialog, kCtrlShiftA);
        tip = WatchTip(dialog, [&] { dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP); });
        EXPECT_EQ(tip.text, expected);
        EXPECT_TRUE(helper.Visible(member)) << "the group key hid it unrecorded";
        EXPECT_EQ(dialog.HiddenList().GetItemCount(), 0);
        // Nothing was hidden, so the group keeps no hidden members.
        EXPECT_TRUE(dialog.Resident().Catalogue().Group().hidden.IsEmpty());
        ::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP);
    });
    EXPECT_EQ(ProfileText(), "");
}

TEST_F(SettingsKept, AKeyHeldElsewhereIsToldByNameStaysSavedAndRegistersOnceFree)
{
    Create("member");
    // The test thread takes Ctrl+Shift+A first, so the dialog's registration must fail.
    ASSERT_TRUE(::RegisterHotKey(nullptr, kProbeId + 1, MOD_CONTROL | MOD_SHIFT, 'A')) << "the key is free at first";
    Run([&](CQuellanDlg& dialog) {
        Tip tip = SaveGroupKey(dialog, kCtrlShiftA);
        EXPECT_TRUE(tip.shown);
        EXPECT_EQ(tip.text, kNotRegistered);
        EXPECT_EQ(tip.owner, dialog.GetSafeHwnd());
        // Even when registration fails, the key is still stored with sk=3 and vk=65, which is why
        // the tip says it stays saved.
        EXPECT_EQ(App().GetProfileInt(L"HotKeyWindow", L"sk", 0), 3u);
        EXPECT_EQ(App().GetProfileInt(L"HotKeyWindow", L"vk", 0), 65u);
        // UnregisterHotKey failing shows the dialog holds no registration for the group id.
        EXPECT_FALSE(::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP)) << "nothing registered";

        ::UnregisterHotKey(nullptr, kProbeId + 1);
        // Once the key is free, the same Save registers it silently.
        tip = SaveGroupKey(dialog, kCtrlShiftA);
        EXPECT_FALSE(tip.shown);
        EXPECT_TRUE(::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP));
    });
    ::UnregisterHotKey(nullptr, kProbeId + 1);
}

TEST_F(SettingsKept, BothFailuresShowInOneTip)
{
    Create("member");
    Unwritable locked({WindowsDir(), AppDataDir()});
    if (!locked.Active())
        GTEST_SKIP() << "cannot make the folders refuse writes here: " << locked.Why();
    ASSERT_TRUE(::RegisterHotKey(nullptr, kProbeId + 1, MOD_CONTROL | MOD_SHIFT, 'A'));
    Run([&](CQuellanDlg& dialog) {
        const Tip tip = SaveGroupKey(dialog, kCtrlShiftA);
        // When both failures happen, the storage failure comes first and the registration failure
        // follows, joined by a newline.
        EXPECT_EQ(tip.text, kNotStored + L"\n" + kNotRegistered);
    });
    ::UnregisterHotKey(nullptr, kProbeId + 1);
}

TEST_F(SettingsKept, TheOwnWindowKeysTipComesBeforeTheDialogCloses)
{
    ASSERT_TRUE(::RegisterHotKey(nullptr, kProbeId + 1, MOD_CONTROL | MOD_ALT, 'Q'));
    Tip tip;
    // The Save closes the dialog, so the tip must be caught while the dialog is still visible. The
    // result shows the Save closed it.
    const INT_PTR result = Run([&](CQuellanDlg& dialog) {
        dialog.OwnWindowKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT));
        tip = WatchTip(dialog, [&] { commands::Press(dialog, IDC_SAVE_HOTKEY); });
    }, true);
    ::UnregisterHotKey(nullptr, kProbeId + 1);
    EXPECT_TRUE(tip.shown);
    EXPECT_TRUE(tip.dialogVisible) << "the box showed while the dialog was still open";
    EXPECT_EQ(tip.text, L"The hot key Ctrl+Alt+Q could not be registered: it is already in use. It stays saved; press "
                        L"Save again once it is free.");
    EXPECT_EQ(result, IDOK) << "and the Save still closed it";
    // The key is still stored, even though registration failed.
    EXPECT_EQ(App().GetProfileInt(L"HotKey", L"vk", 0), static_cast<UINT>('Q'));
}

TEST_F(SettingsKept, TheSameKeySavedAgainIsNoConflictButTheOtherHotKeysIs)
{
    Create("member");
    const WORD key = MAKEWORD('B', HOTKEYF_CONTROL | HOTKEYF_SHIFT);
    Tip own;
    Run([&](CQuellanDlg& dialog) {
        // Saving the group key twice must not count the registration from the first Save as a
        // conflict. Held stays true after each Save.
        for (int save = 1; save <= 2; ++save) {
            SCOPED_TRACE(save);
            const Tip tip = SaveGroupKey(dialog, key);
            EXPECT_FALSE(tip.shown) << std::string(tip.text.begin(), tip.text.end());
            EXPECT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'B'));
        }
        // The same key for the own-window hot key conflicts with the group's registration.
        dialog.OwnWindowKeyField().SendMessage(HKM_SETHOTKEY, key);
        own = WatchTip(dialog, [&] { commands::Press(dialog, IDC_SAVE_HOTKEY); });
    }, true);
    EXPECT_TRUE(own.shown) << "the group's key is no key for the window";
    EXPECT_EQ(own.text, L"The hot key Ctrl+Shift+B could not be registered: it is already in use. It stays saved; "
                        L"press Save again once it is free.");
}

struct StartCase {
    const char* what;
    const char* settings;
    std::vector<std::pair<UINT, UINT>> heldElsewhere;  // modifiers, virtual key
    std::wstring tip;                                  // empty: no box
    std::vector<int> registeredIds;
};

// A run registers the stored keys; one that cannot be is told once, in one
// box over the dialog, and the dialog opens all the same.
TEST_F(SettingsKept, StoredKeysThatCannotBeRegisteredAtStartAreToldOnceInOneTip)
{
    // The own-window key is Ctrl+Alt+Q (sk=6, vk=81) and the group key is Ctrl+Shift+A (sk=3,
    // vk=65).
    const char* bothKeys = "[HotKey]\r\nsk=6\r\nvk=81\r\n[HotKeyWindow]\r\nsk=3\r\nvk=65\r\n";
    const std::wstring ownHeld = L"The hot key Ctrl+Alt+Q could not be registered: it is already in use. It stays "
                                 L"saved; press Save again once it is free.";
    // In the last case, sk=1 is Shift alone, so the typing rule refuses Shift+A. Only the group
    // key is refused, and the own-window key is still registered.
    const StartCase cases[] = {
        {"both free", bothKeys, {}, L"", {IDHK_OWN_WINDOW, IDHK_WINDOW_GROUP}},
        {"the group's key held elsewhere", bothKeys, {{MOD_CONTROL | MOD_SHIFT, 'A'}}, kNotRegistered, {IDHK_OWN_WINDOW}},
        {"both held elsewhere", bothKeys, {{MOD_CONTROL | MOD_ALT, 'Q'}, {MOD_CONTROL | MOD_SHIFT, 'A'}},
         ownHeld + L"\n" + kNotRegistered, {}},
        {"a stored key that takes typing", "[HotKey]\r\nsk=6\r\nvk=81\r\n[HotKeyWindow]\r\nsk=1\r\nvk=65\r\n", {},
         L"The saved hot key Shift+A is not in use: a hot key needs Ctrl or Alt, or one of the keys F1 to F24, so that "
         L"it does not take a key away from typing. Choose another key and press Save.",
         {IDHK_OWN_WINDOW}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProfileText(c.settings);
        for (size_t i = 0; i < c.heldElsewhere.size(); ++i)
            ASSERT_TRUE(::RegisterHotKey(nullptr, kProbeId + 1 + static_cast<int>(i), c.heldElsewhere[i].first,
                                         c.heldElsewhere[i].second));
        HWND dialogWindow = nullptr;
        bool opened = false;
        std::vector<int> registered;
        // WatchTip is given a pointer to this counter and updates it while the run reads it, hence
        // the atomic.
        std::atomic<int> boxesSeen{0};
        // Watching starts before the dialog exists, because the box comes up while the run is
        // starting.
        const Tip tip = WatchTip(nullptr, [&] {
            Run([&](CQuellanDlg& dialog) {
                dialogWindow = dialog;
                opened = dialog.IsWindowVisible() != FALSE;
                // Until the box has come and been closed by the watcher, which
                // may have closed it before this step ran.
                if (!c.tip.empty()) {
                    // The wait covers both cases: the box has already been seen, and it has been
                    // closed, even if the watcher closed it before this step ran.
                    EXPECT_TRUE(harness::WaitFor([&] { return boxesSeen > 0 && !FindTip(); }));
                }
                // Pumping for a while gives any second box time to show, so the count below can
                // catch it.
                harness::PumpMessages(300);
                // An unregister that succeeds shows the run had registered that id. It also frees
                // the key for the next case.
                for (int id : {IDHK_OWN_WINDOW, IDHK_WINDOW_GROUP})
                    if (::UnregisterHotKey(dialog.Resident(), id)) registered.push_back(id);
            });
        }, &boxesSeen);
        for (size_t i = 0; i < c.heldElsewhere.size(); ++i)
            ::UnregisterHotKey(nullptr, kProbeId + 1 + static_cast<int>(i));
        EXPECT_TRUE(opened) << "the dialog opens all the same";
        EXPECT_EQ(tip.count, c.tip.empty() ? 0 : 1);
        EXPECT_EQ(tip.text, c.tip);
        if (tip.shown) {
            EXPECT_EQ(tip.owner, dialogWindow);
            EXPECT_TRUE(tip.dialogVisible) << "the box stands over the dialog";
        }
        EXPECT_EQ(registered, c.registeredIds);
        // Starting only reads the settings: the file still holds exactly what the case wrote.
        EXPECT_EQ(ProfileText(), c.settings) << "a start writes nothing";
    }
}

}  // namespace
}  // namespace reliability
