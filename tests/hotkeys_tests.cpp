// The two hot keys in the real main dialog: the fields filled from the
// settings file, both Save commands with what they store and what they ask
// the system to register, and what real key presses on the display do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

constexpr int kProbeId = 0x5151;

// Whether some registration holds the combination: the system refuses it to
// anyone else then.
bool Held(UINT modifiers, UINT virtualKey)
{
    if (::RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey)) {
        ::UnregisterHotKey(nullptr, kProbeId);
        return false;
    }
    return true;
}

std::string WithoutCarriageReturns(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

std::string Settings(const char* section, int flags, int virtualKey)
{
    char text[96];
    std::snprintf(text, sizeof text, "[%s]\nsk=%d\nvk=%d\n", section, flags, virtualKey);
    return text;
}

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
        commands::AllowMultipleSelection(dialog.m_listVisible);
        Select(dialog.m_listVisible, {});
        for (const wchar_t* title : titles) {
            const int row = FindRow(dialog.m_listVisible, title);
            ASSERT_GE(row, 0) << "no visible row";
            dialog.m_listVisible.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        }
    }
};

TEST_F(HotKeys, FieldsStartEmptyWithoutSettings)
{
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(FieldValue(dialog.m_hotKeyWindow), 0);
        EXPECT_EQ(FieldValue(dialog.m_hotKeyGroup), 0);
    });
    EXPECT_FALSE(commands::ProfileExists()) << "nothing is written at start or stop";
}

struct StoredKeys {
    const char* what;
    const char* settings;
    WORD ownField, groupField;
};

TEST_F(HotKeys, FieldsShowTheStoredKeysThroughTheirLowEightBits)
{
    const StoredKeys cases[] = {
        {"as saved", "[HotKey]\r\nsk=6\r\nvk=81\r\n[HotKeyWindow]\r\nsk=3\r\nvk=65\r\n", 0x0651, 0x0341},
        {"above 255", "[HotKey]\r\nsk=258\r\nvk=321\r\n[HotKeyWindow]\r\nsk=1036\r\nvk=833\r\n", 0x0241, 0x0C41},
        {"key without modifiers", "[HotKeyWindow]\r\nvk=112\r\n", 0x0000, 0x0070},
    };
    for (const StoredKeys& c : cases) {
        SCOPED_TRACE(c.what);
        commands::WriteProfileText(c.settings);
        Run([&](CQuellanDlg& dialog) {
            EXPECT_EQ(FieldValue(dialog.m_hotKeyWindow), c.ownField);
            EXPECT_EQ(FieldValue(dialog.m_hotKeyGroup), c.groupField);
            EXPECT_FALSE(Held(MOD_CONTROL | MOD_ALT, 'Q')) << "stored keys are not registered at start";
            EXPECT_FALSE(Held(MOD_CONTROL | MOD_SHIFT, 'A'));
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
    const GroupKey cases[] = {
        {"Ctrl+Shift+A typed", true, 'A', HOTKEYF_CONTROL | HOTKEYF_SHIFT, 3, MOD_CONTROL | MOD_SHIFT},
        {"Alt alone", false, 'B', HOTKEYF_ALT, 4, MOD_ALT},
        {"extended key with Alt", false, 'C', HOTKEYF_ALT | HOTKEYF_EXT, 12, MOD_ALT},
        {"Shift alone", false, 'D', HOTKEYF_SHIFT, 1, MOD_SHIFT},
        {"Ctrl alone", false, 'E', HOTKEYF_CONTROL, 2, MOD_CONTROL},
        {"every flag", false, 'F', HOTKEYF_ALT | HOTKEYF_CONTROL | HOTKEYF_SHIFT | HOTKEYF_EXT, 15,
         MOD_ALT | MOD_CONTROL | MOD_SHIFT},
    };
    HWND a = Create("group a"), b = Create("group b");
    Create("not in the group");
    for (const GroupKey& c : cases) {
        SCOPED_TRACE(c.what);
        commands::RemoveProfile();
        HWND late = nullptr;
        Run([&](CQuellanDlg& dialog) {
            if (c.typed) {
                RECT field{};
                ::GetWindowRect(dialog.m_hotKeyGroup, &field);
                const std::string at = std::to_string((field.left + field.right) / 2) + " " +
                                       std::to_string((field.top + field.bottom) / 2);
                ASSERT_EQ(Xdo("mousemove " + at + " click 1"), 0);
                ASSERT_EQ(Xdo("key ctrl+shift+a"), 0);
                EXPECT_TRUE(harness::WaitFor([&] { return FieldValue(dialog.m_hotKeyGroup) == 0x0341; }));
            } else {
                dialog.m_hotKeyGroup.SendMessage(HKM_SETHOTKEY, MAKEWORD(c.virtualKey, c.flags));
            }
            SelectVisible(dialog, {L"group a", L"group b"});
            const int rowA = FindRow(dialog.m_listVisible, L"group a"), rowB = FindRow(dialog.m_listVisible, L"group b");
            late = Create("after the last refresh");
            Press(dialog, IDC_SAVE_GROUP_HOTKEY);

            EXPECT_EQ(WithoutCarriageReturns(commands::ProfileText()), Settings("HotKeyWindow", c.storedFlags, c.virtualKey));
            EXPECT_TRUE(Held(c.modifiers, c.virtualKey));
            EXPECT_TRUE(::UnregisterHotKey(dialog, IDHK_WINDOW_GROUP)) << "registered on the dialog with id 108";
            EXPECT_FALSE(Held(c.modifiers, c.virtualKey));

            EXPECT_EQ(Entries(dialog.m_catalogue.Group().windows), (rowA < rowB ? std::vector<HWND>{a, b} : std::vector<HWND>{b, a}));
            ASSERT_EQ(dialog.m_catalogue.Group().records.GetCount(), 2);
            for (int i = 0; i < dialog.m_catalogue.Group().records.GetCount(); ++i)
                for (std::uint8_t byte : dialog.m_catalogue.Group().records.GetAt(i).bytes) EXPECT_EQ(byte, 0);
            EXPECT_TRUE(helper.Visible(a)) << "the windows themselves are not touched";
            EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays open";
            EXPECT_EQ(FindRow(dialog.m_listVisible, L"after the last refresh"), -1) << "no refresh";
        });
        if (late) helper.Destroy(late);
    }
}

TEST_F(HotKeys, SecondGroupSaveAsksForId108AgainWithoutWithdrawingTheFirst)
{
    Create("member");
    Run([&](CQuellanDlg& dialog) {
        SelectVisible(dialog, {L"member"});
        dialog.m_hotKeyGroup.SendMessage(HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        ASSERT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'A'));
        dialog.m_hotKeyGroup.SendMessage(HKM_SETHOTKEY, MAKEWORD('B', HOTKEYF_ALT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);

        EXPECT_TRUE(Held(MOD_ALT, 'B'));
        if (harness::RunningOnWine()) {
            // Wine lets a registration of the same window and id replace the
            // earlier one (Windows keeps both). The first key is free, then,
            // only because the second request named the same window and id
            // 108 again: the program withdrew nothing and used no other id.
            EXPECT_FALSE(Held(MOD_CONTROL | MOD_SHIFT, 'A'));
        } else {
            EXPECT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'A')) << "the first registration stays";
        }
        EXPECT_TRUE(::UnregisterHotKey(dialog, IDHK_WINDOW_GROUP));
        EXPECT_EQ(WithoutCarriageReturns(commands::ProfileText()), Settings("HotKeyWindow", HOTKEYF_ALT, 'B'));
    });
}

using RecorderLog = int (*)(char* buffer, int size);
using RecorderClear = void (*)();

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
    auto clear = reinterpret_cast<RecorderClear>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"Pellix.dll"), "PellixRecorder_Clear")));
    ASSERT_NE(clear, nullptr) << "the test runs beside the recording stand-in of Pellix.dll";
    clear();
    const INT_PTR result = Run([&](CQuellanDlg& dialog) {
        dialog.m_hotKeyWindow.SendMessage(HKM_SETHOTKEY, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT));
        Press(dialog, IDC_SAVE_HOTKEY);
        EXPECT_FALSE(dialog.IsWindowVisible()) << "the dialog has ended";
        EXPECT_TRUE(Held(MOD_CONTROL | MOD_ALT, 'Q'));
        EXPECT_TRUE(::UnregisterHotKey(dialog, IDHK_OWN_WINDOW)) << "registered on the dialog with id 107";
    }, true);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(WithoutCarriageReturns(commands::ProfileText()), Settings("HotKey", HOTKEYF_CONTROL | HOTKEYF_ALT, 'Q'));
    EXPECT_EQ(RecordedCalls(),
              (std::vector<std::string>{"ctor", "starthook", "SetCheck1 0", "UseForExit", "stophook", "dtor"}));
}

TEST_F(HotKeys, GroupSavedWhileTheLastOneIsHiddenWaitsUntilThatComesBack)
{
    HWND first = Create("first group"), second = Create("second group");
    Run([&](CQuellanDlg& dialog) {
        const auto press = [&](int id) { dialog.SendMessage(WM_HOTKEY, id, MAKELPARAM(MOD_ALT, 'G')); };
        dialog.m_hotKeyGroup.SendMessage(HKM_SETHOTKEY, MAKEWORD('G', HOTKEYF_ALT));
        SelectVisible(dialog, {L"first group"});
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        press(IDHK_WINDOW_GROUP);
        ASSERT_FALSE(helper.Visible(first));

        SelectVisible(dialog, {L"second group"});
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        press(IDHK_WINDOW_GROUP + 1);
        EXPECT_FALSE(helper.Visible(first)) << "another id does nothing";
        press(IDHK_WINDOW_GROUP);
        EXPECT_TRUE(helper.Visible(first));
        EXPECT_TRUE(helper.Visible(second));
        EXPECT_TRUE(dialog.m_catalogue.HiddenWindows().IsEmpty());
        press(IDHK_WINDOW_GROUP);
        EXPECT_TRUE(helper.Visible(first));
        EXPECT_FALSE(helper.Visible(second));
        EXPECT_EQ(Entries(dialog.m_catalogue.HiddenWindows()), std::vector<HWND>{second});
        ::UnregisterHotKey(dialog, IDHK_WINDOW_GROUP);
    });
}

TEST_F(HotKeys, RealKeyPressesToggleTheDialogAndHideThenRevealTheGroup)
{
    HWND a = Create("pressed a"), b = Create("pressed b"), gone = Create("pressed gone");
    // The keys reach Wine only through a Wine window under the pointer.
    HWND pad = Create("pointer pad");
    helper.Move(pad, 1050, 900, 200, 100);
    Run([&](CQuellanDlg& dialog) {
        SelectVisible(dialog, {L"pressed a", L"pressed b", L"pressed gone"});
        dialog.m_hotKeyGroup.SendMessage(HKM_SETHOTKEY, MAKEWORD('A', HOTKEYF_CONTROL | HOTKEYF_SHIFT));
        Press(dialog, IDC_SAVE_GROUP_HOTKEY);
        ASSERT_EQ(dialog.m_catalogue.Group().windows.GetCount(), 3);
        // The own-window Save registers id 107 and ends the dialog at once, so
        // the test registers that id on the dialog itself.
        ASSERT_TRUE(::RegisterHotKey(dialog, IDHK_OWN_WINDOW, MOD_CONTROL | MOD_ALT, 'Q'));
        helper.Destroy(gone);
        ASSERT_EQ(Xdo("mousemove 1150 950"), 0);

        ASSERT_EQ(Xdo("key ctrl+shift+a"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return !helper.Visible(a) && !helper.Visible(b); }));
        EXPECT_EQ(Entries(dialog.m_catalogue.HiddenWindows()).size(), 2u);
        EXPECT_EQ(Entries(dialog.m_catalogue.Group().hidden), Entries(dialog.m_catalogue.HiddenWindows())) << "exactly the group's live windows";
        EXPECT_GE(FindRow(dialog.m_listHidden, L"pressed a"), 0) << "the lists were refreshed";
        EXPECT_EQ(FindRow(dialog.m_listVisible, L"pressed a"), -1);

        helper.Destroy(b);
        ASSERT_EQ(Xdo("key ctrl+shift+a"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(a); }));
        EXPECT_EQ(Entries(dialog.m_catalogue.HiddenWindows()), std::vector<HWND>{b}) << "a closed window is skipped";
        EXPECT_TRUE(dialog.m_catalogue.Group().hidden.IsEmpty());
        EXPECT_GE(FindRow(dialog.m_listVisible, L"pressed a"), 0);

        ASSERT_EQ(Xdo("key ctrl+alt+q"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return !dialog.IsWindowVisible(); }));
        EXPECT_FALSE(dialog.m_bShown);
        ASSERT_EQ(Xdo("key ctrl+alt+q"), 0);
        EXPECT_TRUE(harness::WaitFor([&] { return dialog.IsWindowVisible() != FALSE; }));
        EXPECT_TRUE(dialog.m_bShown);
    });
}

}  // namespace
