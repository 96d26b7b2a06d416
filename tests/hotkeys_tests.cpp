// The two hot keys in the real main dialog: the fields filled from the
// settings file and their keys registered at start, both Save commands with
// what they store, refuse and ask the system to register, the group kept for
// the next run, and what real key presses on the display do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/HiddenWindowRecord.h"
#include "catalogue/WindowGroup.h"
#include "tests/commands_session.h"
#include "tests/support/HandleEntries.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Xdotool.h"

namespace {

using commands::FindRow;
using commands::Press;
using commands::Select;
using harness::Entries;
using harness::Xdo;

// Id of Held's short-lived probe registration, made without a window and withdrawn at once.
constexpr int kProbeId = 0x5151;

// Whether some registration holds the combination: the system refuses it to
// anyone else then.
using Handles = std::vector<HWND>;

// Tries to register the combination itself: success means no one held it, so the probe is
// withdrawn and false returned; failure is read as some registration holding it.
bool Held(UINT modifiers, UINT virtualKey)
{
    if (::RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey)) {
        ::UnregisterHotKey(nullptr, kProbeId);
        return false;
    }
    return true;
}

// The settings file is written with CR LF line ends; dropping every CR lets its text be compared
// with Settings, which uses LF alone.
std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// Builds one section as expected in the settings file: ("HotKeyWindow", 3, 65) gives
// "[HotKeyWindow]\nsk=3\nvk=65\n".
std::string Settings(const char* section, int flags, int virtualKey)
{
    char text[96];
    std::snprintf(text, sizeof text, "[%s]\nsk=%d\nvk=%d\n", section, flags, virtualKey);
    return text;
}

// Keeps the low 32 bits of a handle, the width a record's handle field is compared at.
std::uint32_t HandleValue(HWND window)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(window));
}

// The windows the settings file keeps as the group, by handle.
Handles StoredGroup()
{
    // Each record's 32-bit handle is sign-extended back to pointer width, undoing HandleValue for
    // handle values that fit in 32 signed bits.
    Handles windows;
    for (const HiddenWindowRecord& record : ParseHiddenWindowSection(commands::App().GetProfileSection(kGroupWindowsSection)))
        windows.push_back(reinterpret_cast<HWND>(static_cast<std::intptr_t>(static_cast<std::int32_t>(record.handle))));
    return windows;
}

// HKM_GETHOTKEY answers a word with the virtual key in its low byte and the HOTKEYF flags in its
// high byte, e.g. 0x0341 for Ctrl+Shift+A.
WORD FieldValue(const CHotKeyCtrl& field)
{
    return static_cast<WORD>(field.SendMessage(HKM_GETHOTKEY));
}

class HotKeys : public commands::DialogTest {
protected:
    HotKeys() : DialogTest("QuellanHotKeysTest") {}

    // Selects the visible rows with these titles, in whatever order the list has them.
    static void SelectVisible(CQuellanDlg& dialog, std::initializer_list<const wchar_t*> titles)
    {
        // Clearing the selection first means only the named rows end up selected; a title with no
        // row ends the helper with a failure.
        commands::AllowMultipleSelection(dialog.VisibleList());
        Select(dialog.VisibleList(), {});
        for (const wchar_t* title : titles) {
            const int row = FindRow(dialog.VisibleList(), title);
            ASSERT_GE(row, 0) << "no visible row";
            dialog.VisibleList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
};

TEST_F(HotKeys, FieldsStartEmptyWithoutSettings)
{
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(FieldValue(dialog.OwnWindowKeyField()), 0);
        EXPECT_EQ(FieldValue(dialog.GroupKeyField()), 0);
    });
    EXPECT_FALSE(commands::ProfileExists()) << "nothing is written at start or stop";
}

struct Registered {
    UINT modifiers, virtualKey;  // virtual key 0: no key for that id
};

struct StoredKeys {
    const char* what;
    const char* settings;
    WORD ownField, groupField;
    Registered own, group;
};

// A run registers the stored keys itself: a registration ends with the
// window that holds it, so nothing of the last run's is left.
TEST_F(HotKeys, FieldsShowTheStoredKeysThroughTheirLowEightBitsAndStartRegistersThem)
{
    // Each stored number keeps only its low eight bits: sk=258 and vk=321 give flags 2 (Ctrl) and
    // 'A', field 0x0241; sk=1036 gives flags 12, Alt with the extended flag, which registers as
    // Alt alone, field 0x0C41. vk=112 alone is F1 with no flags, and no own key is stored.
    const StoredKeys cases[] = {
        {"as saved", "[HotKey]\r\nsk=6\r\nvk=81\r\n[HotKeyWindow]\r\nsk=3\r\nvk=65\r\n", 0x0651, 0x0341,
         {MOD_CONTROL | MOD_ALT, 'Q'}, {MOD_CONTROL | MOD_SHIFT, 'A'}},
        {"above 255", "[HotKey]\r\nsk=258\r\nvk=321\r\n[HotKeyWindow]\r\nsk=1036\r\nvk=833\r\n", 0x0241, 0x0C41,
         {MOD_CONTROL, 'A'}, {MOD_ALT, 'A'}},
        {"function key without modifiers", "[HotKeyWindow]\r\nvk=112\r\n", 0x0000, 0x0070, {0, 0}, {0, VK_F1}},
    };
    for (const StoredKeys& c : cases) {
        SCOPED_TRACE(c.what);
        commands::WriteProfileText(c.settings);
        Run([&](CQuellanDlg& dialog) {
            EXPECT_EQ(FieldValue(dialog.OwnWindowKeyField()), c.ownField);
            EXPECT_EQ(FieldValue(dialog.GroupKeyField()), c.groupField);
            const std::pair<int, Registered> keys[] = {{IDHK_OWN_WINDOW, c.own}, {IDHK_WINDOW_GROUP, c.group}};
            for (const auto& [id, key] : keys) {
                SCOPED_TRACE(id);
                // A virtual key of 0 in the case means no key is stored for that id, so there is
                // nothing to probe.
                if (key.virtualKey != 0)
                    EXPECT_TRUE(Held(key.modifiers, key.virtualKey)) << "the stored key is registered at start";
                // Withdrawing the id from the background window must succeed exactly when a key
                // was stored, which also leaves the key free for the next case.
                EXPECT_EQ(::UnregisterHotKey(dialog.Resident(), id) != FALSE, key.virtualKey != 0)
                    << "on the background window, with the key's own id, and only when a key is stored";
            }
        });
    }
}

struct GroupKey {
    const char* what;
    bool typed;          // typed on the display instead of set through the field's message
    BYTE virtualKey, flags;
    int storedFlags;
    UINT modifiers;
};

TEST_F(HotKeys, GroupSaveStoresTheKeyRegistersId108AndCollectsTheGroup)
{
    // The stored sk is the HOTKEYF flags byte unchanged (Shift 1, Ctrl 2, Alt 4, extended 8, so
    // Ctrl+Shift stores 3 and all four 15), while the registration maps it to MOD_ flags without
    // the extended one.
    const GroupKey cases[] = {
        {"Ctrl+Shift+A typed", true, 'A', HOTKEYF_CONTROL | HOTKEYF_SHIFT, 3, MOD_CONTROL | MOD_SHIFT},
        {"Alt alone", false, 'B', HOTKEYF_ALT, 4, MOD_ALT},
        {"extended key with Alt", false, 'C', HOTKEYF_ALT | HOTKEYF_EXT, 12, MOD_ALT},
        {"Ctrl alone", false, 'E', HOTKEYF_CONTROL, 2, MOD_CONTROL},
        {"every flag", false, 'F', HOTKEYF_ALT | HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_EXT, 15,
         MOD_ALT | MOD_CONTROL | MOD_SHIFT},
    };
    // Two windows for the group and a third that stays unselected, so the stored group must hold
    // only the selected two.
    HWND a = Create("group a"), b = Create("group b");
    Create("not in the group");
    for (const GroupKey& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a settings file, so the text found afterwards comes from this
        // Save alone.
        commands::RemoveProfile();
        HWND late = nullptr;
        Run([&](CQuellanDlg& dialog) {
            if (c.typed) {
                RECT field{};
                ::GetWindowRect(dialog.GroupKeyField(), &field);
                const std::string at = std::to_string((field.left + field.right) / 2) + " " +
                                       std::to_string((field.top + field.bottom) / 2);
                ASSERT_EQ(Xdo("mousemove " + at + " click 1"), 0);
                ASSERT_EQ(Xdo("key ctrl+shift+a"), 0);
                EXPECT_TRUE(harness::WaitFor([&] { return FieldValue(dialog.GroupKeyField()) == 0x0341; }));
            } else {
                dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD(c.virtualKey, c.flags));
            }
            SelectVisible(dialog, {L"group a", L"group b"});
            // Rows are read before the Save, since the group's order is expected to follow the
            // list's row order, not the creation order.
            const int rowA = FindRow(dialog.VisibleList(), L"group a"), rowB = FindRow(dialog.VisibleList(), L"group b");
            // Created after the list was last filled: had the Save refreshed the list, this window
            // would show up in it.
            late = Create("after the last refresh");
            Press(dialog, IDC_SAVE_GROUP_HOTKEY);

            EXPECT_NE(WithoutCarriageReturns(commands::ProfileText()).find(Settings("HotKeyWindow", c.storedFlags, c.virtualKey)),
                      std::string::npos) << commands::ProfileText();
            EXPECT_EQ(StoredGroup(), (rowA < rowB ? Handles{a, b} : Handles{b, a})) << "the group is kept";
            EXPECT_TRUE(Held(c.modifiers, c.virtualKey));
            // Withdrawing id 108 from the background window lets the next Held check show that
            // this registration was the one holding the key.
            EXPECT_TRUE(::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP)) << "registered on the background window with id 108";
            EXPECT_FALSE(Held(c.modifiers, c.virtualKey));

            EXPECT_EQ(Entries(dialog.Resident().Catalogue().Group().windows), (rowA < rowB ? std::vector<HWND>{a, b} : std::vector<HWND>{b, a}));
            ASSERT_EQ(dialog.Resident().Catalogue().Group().records.GetCount(), 2);
            // Every byte of each in-memory group record must be zero after a Save.
            for (int i = 0; i < dialog.Resident().Catalogue().Group().records.GetCount(); ++i)
                for (std::uint8_t byte : dialog.Resident().Catalogue().Group().records.GetAt(i).bytes) EXPECT_EQ(byte, 0);
            EXPECT_TRUE(helper.Visible(a)) << "the windows themselves are not touched";
            EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
            EXPECT_EQ(FindRow(dialog.VisibleList(), L"after the last refresh"), -1) << "no refresh";
        });
        // The late window is destroyed after the run so later cases do not meet it.
        if (late) helper.Destroy(late);
    }
}

TEST_F(HotKeys, EachSaveLeavesOneKeyForItsIdAndAnEmptyFieldLeavesNone)
{
    // One window to select, since a group Save without a selection is refused.
    Create("member");
    Run([&](CQuellanDlg& dialog) {
        SelectVisible(dialog, {L"member"});
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        ASSERT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'A'));
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('B', HOTKEYF_ALT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        EXPECT_TRUE(Held(MOD_ALT, 'B'));
        // Windows would keep the first key beside the second unless it is
        // withdrawn; Wine replaces it anyway, so here the empty field below
        // is what shows the withdrawal.
        EXPECT_FALSE(Held(MOD_CONTROL | MOD_SHIFT, 'A')) << "the first key goes on firing";
        EXPECT_NE(WithoutCarriageReturns(commands::ProfileText()).find(Settings("HotKeyWindow", HOTKEYF_ALT, 'B')), std::string::npos);

        // A field value of 0 is an empty field: its Save withdraws the registration and stores sk
        // and vk as 0.
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, 0);
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        EXPECT_FALSE(Held(MOD_ALT, 'B'));
        EXPECT_FALSE(::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP)) << "no key is left registered for id 108";
        // GetProfileInt's default of -1 would come back if the keys were missing, so 0 shows they
        // were written as 0.
        EXPECT_EQ(commands::App().GetProfileInt(L"HotKeyWindow", L"sk", -1), 0u);
        EXPECT_EQ(commands::App().GetProfileInt(L"HotKeyWindow", L"vk", -1), 0u);
    });
}

struct RefusedKey {
    const char* what;
    int fieldId, saveId;
    WORD key;
    const wchar_t* name;
};

// A key with neither Ctrl nor Alt would swallow that key in every program.
TEST_F(HotKeys, ASaveRefusesAKeyThatTakesTypingAndChangesNothing)
{
    const RefusedKey cases[] = {
        {"own window, Shift with a letter", IDC_HOTKEY_WINDOW, IDC_SAVE_HOTKEY, MAKEWORD('A', HOTKEYF_SHIFT), L"Shift+A"},
        {"own window, a bare digit", IDC_HOTKEY_WINDOW, IDC_SAVE_HOTKEY, MAKEWORD('7', 0), L"7"},
        {"group, a bare letter", IDC_HOTKEY_GROUP, IDC_SAVE_GROUP_HOTKEY, MAKEWORD('Z', 0), L"Z"},
        {"group, Shift with Space", IDC_HOTKEY_GROUP, IDC_SAVE_GROUP_HOTKEY, MAKEWORD(VK_SPACE, HOTKEYF_SHIFT),
         L"Shift+Space"},
    };
    // The earlier settings hold Ctrl+Alt+Q for the own window and Ctrl+Shift+A for the group; each
    // refused case lacks both Ctrl and Alt and is no function key, and both earlier keys must stay
    // registered.
    const std::string earlier = "[HotKey]\r\nsk=6\r\nvk=81\r\n[HotKeyWindow]\r\nsk=3\r\nvk=65\r\n";
    Create("member");
    for (const RefusedKey& c : cases) {
        SCOPED_TRACE(c.what);
        commands::WriteProfileText(earlier);
        Run([&](CQuellanDlg& dialog) {
            SelectVisible(dialog, {L"member"});
            ::SendDlgItemMessageW(dialog, c.fieldId, HKM_SETHOTKEY, c.key, 0);
            // The message box is closed while the Save runs, and its caption, text, icon and owner
            // are captured for the checks below.
            const commands::SeenMessageBox box = commands::CloseMessageBoxOf(dialog, [&] { Press(dialog, c.saveId); });
            EXPECT_TRUE(box.found);
            EXPECT_EQ(box.caption, L"Tip");
            EXPECT_EQ(box.text, std::wstring(L"The hot key ") + c.name +
                                    L" was not saved: a hot key needs Ctrl or Alt, or one of the keys F1 to F24, so "
                                    L"that it does not take a key away from typing.");
            EXPECT_TRUE(box.informationIcon);
            EXPECT_EQ(box.owner, dialog.GetSafeHwnd());
            EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
            // HotKeyFlagsToModifiers turns the field's high byte into registration modifiers and
            // LOBYTE is the virtual key, so the probe looks for exactly the refused combination.
            EXPECT_FALSE(Held(HotKeyFlagsToModifiers(HIBYTE(c.key)), LOBYTE(c.key))) << "nothing registered";
            EXPECT_TRUE(Held(MOD_CONTROL | MOD_ALT, 'Q')) << "the earlier keys stay";
            EXPECT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'A'));
            EXPECT_EQ(dialog.Resident().Catalogue().Group().windows.GetCount(), 0) << "no group collected";
        });
        // The whole file, CRs included, must still be the text written before the run.
        EXPECT_EQ(commands::ProfileText(), earlier) << "nothing stored";
    }
}

// The group is kept by who its windows are: a window that has closed, or a
// record whose window is another one by now, is left out.
TEST_F(HotKeys, TheNextRunTakesBackTheGroupsWindowsThatAreStillTheSame)
{
    // All three windows join the group in the first run; the second run should take back only a.
    HWND a = Create("kept a"), b = Create("kept b"), closed = Create("kept but closed");
    Run([&](CQuellanDlg& dialog) {
        SelectVisible(dialog, {L"kept a", L"kept b", L"kept but closed"});
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('G', HOTKEYF_ALT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        ASSERT_EQ(dialog.Resident().Catalogue().Group().windows.GetCount(), 3);
    });
    // Closing this window between runs is the first way a record goes stale.
    helper.Destroy(closed);
    // A record of b's handle under another class stands for a handle given
    // to another window meanwhile.
    std::vector<HiddenWindowRecord> records = ParseHiddenWindowSection(commands::App().GetProfileSection(kGroupWindowsSection));
    ASSERT_EQ(records.size(), 3u);
    // Giving b's record another class name while its handle still names a live window is the
    // second way.
    for (HiddenWindowRecord& record : records)
        if (record.handle == HandleValue(b)) record.className = L"SomeoneElse";
    commands::App().WriteProfileSection(kGroupWindowsSection, FormatHiddenWindowSection(records).c_str());

    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().Group().windows), std::vector<HWND>{a});
        ASSERT_EQ(dialog.Resident().Catalogue().Group().records.GetCount(), 1);
        for (std::uint8_t byte : dialog.Resident().Catalogue().Group().records.GetAt(0).bytes) EXPECT_EQ(byte, 0);
        // WM_HOTKEY is sent straight to the background window with the id in wParam and modifiers
        // and key in lParam; the first send hides the taken-back group, a alone, and the second
        // reveals it.
        dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, MAKELPARAM(MOD_ALT, 'G'));
        EXPECT_FALSE(helper.Visible(a));
        EXPECT_TRUE(helper.Visible(b)) << "not the window that was saved";
        dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, MAKELPARAM(MOD_ALT, 'G'));
        EXPECT_TRUE(helper.Visible(a));
    });
}

// A group Save refused for want of a selection keeps the group saved
// before, in memory and in the file: the key still hides and reveals it, and
// the next run takes it back.
TEST_F(HotKeys, AGroupSaveWithNothingSelectedKeepsTheGroupSavedBefore)
{
    HWND a = Create("saved a"), b = Create("saved b");
    Handles group;
    Run([&](CQuellanDlg& dialog) {
        // Delivers the group key as the system would, without a real key press.
        const auto press = [&] { dialog.Resident().SendMessage(WM_HOTKEY, IDHK_WINDOW_GROUP, MAKELPARAM(MOD_ALT, 'G')); };
        SelectVisible(dialog, {L"saved a", L"saved b"});
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('G', HOTKEYF_ALT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        group = Entries(dialog.Resident().Catalogue().Group().windows);
        ASSERT_EQ(group.size(), 2u);
        // The file's text after the good Save is the baseline the refused Save must leave
        // unchanged.
        const std::string settings = commands::ProfileText();

        // Clearing the selection makes the next group Save refuse, with the message box checked
        // below.
        Select(dialog.VisibleList(), {});
        const commands::SeenMessageBox box =
            commands::CloseMessageBoxOf(dialog, [&] { Press(dialog, IDC_SAVE_GROUP_HOTKEY); });
        EXPECT_TRUE(box.found);
        EXPECT_EQ(box.text, L"Please select the item for the visible window.");
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().Group().windows), group);
        EXPECT_EQ(dialog.Resident().Catalogue().Group().records.GetCount(), 2);
        EXPECT_EQ(commands::ProfileText(), settings) << "nothing stored";
        EXPECT_EQ(StoredGroup(), group);

        // The earlier group still answers the key: the first press hides both windows, the second
        // reveals both.
        press();
        EXPECT_FALSE(helper.Visible(a)) << "the key hid nothing";
        EXPECT_FALSE(helper.Visible(b));
        press();
        EXPECT_TRUE(helper.Visible(a));
        EXPECT_TRUE(helper.Visible(b));
        ::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP);
    });
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().Group().windows), group) << "the next run has it too";
        ::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP);
    });
}

using RecorderLog = int (*)(char* buffer, int size);
using RecorderClear = void (*)();

// Reads the library's call log: a first call with no buffer returns its length, one more byte
// leaves room for a terminator, and the text is split on '\n', keeping only lines that end with
// one.
std::vector<std::string> RecordedCalls()
{
    auto log = reinterpret_cast<RecorderLog>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"Pellix.dll"), "PellixRecorder_Log")));
    std::string text(static_cast<size_t>(log(nullptr, 0)) + 1, '\0');
    log(text.data(), static_cast<int>(text.size()));
    std::vector<std::string> calls;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        calls.push_back(text.substr(start, end - start));
    return calls;
}

TEST_F(HotKeys, OwnWindowSaveStoresRegistersId107AndEndsTheDialogThroughOk)
{
    // The clear and log entry points are looked up by name in the already loaded library; clearing
    // first makes the log hold only this run's calls.
    auto clear = reinterpret_cast<RecorderClear>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"Pellix.dll"), "PellixRecorder_Clear")));
    ASSERT_NE(clear, nullptr) << "the test runs beside the recording stand-in of Pellix.dll";
    clear();
    const INT_PTR result = Run([&](CQuellanDlg& dialog) {
        dialog.OwnWindowKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT));
        Press(dialog, IDC_SAVE_HOTKEY);
        EXPECT_FALSE(dialog.IsWindowVisible()) << "the dialog has ended";
        EXPECT_TRUE(Held(MOD_CONTROL | MOD_ALT, 'Q'));
        EXPECT_TRUE(::UnregisterHotKey(dialog.Resident(), IDHK_OWN_WINDOW)) << "registered on the background window with id 107";
    }, true);
    // The own-window Save ends the dialog through OK, so Run returns IDOK.
    EXPECT_EQ(result, IDOK);
    // The file holds the own-window section alone, with the flags Ctrl and Alt as sk and 'Q' as
    // vk.
    EXPECT_EQ(WithoutCarriageReturns(commands::ProfileText()), Settings("HotKey", HOTKEYF_CONTROL | HOTKEYF_ALT, 'Q'));
    // The library calls expected in order, from construction through the hook's start and stop to
    // destruction.
    EXPECT_EQ(RecordedCalls(),
              (std::vector<std::string>{"ctor", "starthook", "SetCheck1 0", "UseForExit", "stophook", "dtor"}));
}

TEST_F(HotKeys, GroupSavedWhileTheLastOneIsHiddenWaitsUntilThatComesBack)
{
    HWND first = Create("first group"), second = Create("second group");
    Run([&](CQuellanDlg& dialog) {
        const auto press = [&](int id) { dialog.Resident().SendMessage(WM_HOTKEY, id, MAKELPARAM(MOD_ALT, 'G')); };
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('G', HOTKEYF_ALT));
        SelectVisible(dialog, {L"first group"});
        // The first group is saved and hidden with the key before the second Save is made.
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        press(IDHK_WINDOW_GROUP);
        ASSERT_FALSE(helper.Visible(first));

        SelectVisible(dialog, {L"second group"});
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        // An id one above 108 is not the group key, so the hidden first group must stay hidden.
        press(IDHK_WINDOW_GROUP + 1);
        EXPECT_FALSE(helper.Visible(first)) << "another id does nothing";
        // With the first group hidden, the key reveals it and leaves nothing hidden; only the next
        // press hides the newly saved group, second alone.
        press(IDHK_WINDOW_GROUP);
        EXPECT_TRUE(helper.Visible(first));
        EXPECT_TRUE(helper.Visible(second));
        EXPECT_TRUE(dialog.Resident().Catalogue().HiddenWindows().IsEmpty());
        press(IDHK_WINDOW_GROUP);
        EXPECT_TRUE(helper.Visible(first));
        EXPECT_FALSE(helper.Visible(second));
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), std::vector<HWND>{second});
        ::UnregisterHotKey(dialog.Resident(), IDHK_WINDOW_GROUP);
    });
}

TEST_F(HotKeys, RealKeyPressesToggleTheDialogAndHideThenRevealTheGroup)
{
    HWND a = Create("pressed a"), b = Create("pressed b"), gone = Create("pressed gone");
    // The keys reach Wine only through a Wine window under the pointer.
    HWND pad = Create("pointer pad");
    // With the pad moved to 1050, 900 and given 200 by 100, the pointer position 1150, 950 used
    // below lies at its centre.
    helper.Move(pad, 1050, 900, 200, 100);
    // The own-window Save ends the dialog, so that key comes from the
    // settings file, registered at start.
    commands::WriteProfileText("[HotKey]\r\nsk=6\r\nvk=81\r\n");
    Run([&](CQuellanDlg& dialog) {
        SelectVisible(dialog, {L"pressed a", L"pressed b", L"pressed gone"});
        dialog.GroupKeyField().SendMessage(HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        ASSERT_EQ(dialog.Resident().Catalogue().Group().windows.GetCount(), 3);
        // This window is closed after the Save, so the group holds three windows but only two can
        // be hidden.
        helper.Destroy(gone);
        ASSERT_EQ(Xdo("mousemove 1150 950"), 0);

        ASSERT_EQ(Xdo("key ctrl+shift+a"), 0);
        // Real key presses arrive through the display, so each result is awaited rather than
        // checked at once.
        EXPECT_TRUE(harness::WaitFor([&] { return !helper.Visible(a) && !helper.Visible(b); }));
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()).size(), 2u);
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().Group().hidden), Entries(dialog.Resident().Catalogue().HiddenWindows())) << "exactly the group's live windows";
        EXPECT_GE(FindRow(dialog.HiddenList(), L"pressed a"), 0) << "the lists were refreshed";
        EXPECT_EQ(FindRow(dialog.VisibleList(), L"pressed a"), -1);

        // b is closed while hidden; the next press reveals a, and b stays in the hidden list,
        // skipped by the reveal.
        helper.Destroy(b);
        ASSERT_EQ(Xdo("key ctrl+shift+a"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(a); }));
        EXPECT_EQ(Entries(dialog.Resident().Catalogue().HiddenWindows()), std::vector<HWND>{b}) << "a closed window is skipped";
        EXPECT_TRUE(dialog.Resident().Catalogue().Group().hidden.IsEmpty());
        EXPECT_GE(FindRow(dialog.VisibleList(), L"pressed a"), 0);

        // Ctrl+Alt+Q is the own-window key from the settings file (sk=6, vk=81); the first press
        // hides the dialog, the second shows it again.
        ASSERT_EQ(Xdo("key ctrl+alt+q"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return !dialog.IsWindowVisible(); }));
        EXPECT_FALSE(dialog.Shown());
        ASSERT_EQ(Xdo("key ctrl+alt+q"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return dialog.IsWindowVisible() != FALSE; }));
        EXPECT_TRUE(dialog.Shown());
    });
}

}  // namespace
