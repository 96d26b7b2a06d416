// "More keys" in the real program: opened over the main dialog, its fields
// filled from the settings file, its Save storing each key by name and
// registering it on the background window, a key another program holds told
// beside its field, and the keys it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog/MoreKeysDlg.h"
#include "tests/commands_session.h"
#include "tests/support/Pump.h"

namespace {

constexpr int kProbeId = 0x5152;
constexpr WORD kCtrlShift = HOTKEYF_CONTROL | HOTKEYF_SHIFT;

bool Held(UINT modifiers, UINT virtualKey)
{
    if (::RegisterHotKey(nullptr, kProbeId, modifiers, virtualKey)) {
        ::UnregisterHotKey(nullptr, kProbeId);
        return false;
    }
    return true;
}

WORD FieldValue(CMoreKeysDlg& keys, std::size_t which)
{
    return static_cast<WORD>(keys.KeyField(which).SendMessage(HKM_GETHOTKEY));
}

void SetField(CMoreKeysDlg& keys, std::size_t which, WORD key)
{
    keys.KeyField(which).SendMessage(HKM_SETHOTKEY, key);
}

void PressSave(CMoreKeysDlg& keys)
{
    keys.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(keys, IDOK)));
}

thread_local std::function<void(CMoreKeysDlg&)>* t_step = nullptr;
thread_local CMoreKeysDlg* t_keys = nullptr;

// The step runs once from the dialog's own loop, once its window shows.
void CALLBACK StepTick(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (!t_step || !t_keys || !t_keys->m_hWnd || !::IsWindowVisible(*t_keys)) return;
    ::KillTimer(nullptr, timer);
    auto* step = t_step;
    t_step = nullptr;
    (*step)(*t_keys);
}

// "More keys" owned by the main dialog, driven by `step`; answers how it
// ended. A step that leaves it open has it cancelled. The main dialog is put
// away meanwhile, as its own key does: the only dialog that shows is the one
// whose message boxes the test reads.
INT_PTR RunMoreKeys(CQuellanDlg& dialog, std::function<void(CMoreKeysDlg&)> step)
{
    dialog.ShowWindow(SW_HIDE);
    CMoreKeysDlg keys(dialog.Resident(), &dialog);
    std::function<void(CMoreKeysDlg&)> whole = [&](CMoreKeysDlg& open) {
        step(open);
        // An ended dialog is hidden at once and destroyed when its loop ends.
        if (::IsWindowVisible(open)) open.EndDialog(IDCANCEL);
    };
    t_step = &whole;
    t_keys = &keys;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &StepTick);
    const INT_PTR result = keys.DoModal();
    ::KillTimer(nullptr, timer);
    EXPECT_EQ(t_step, nullptr) << "the step never ran";
    t_step = nullptr;
    t_keys = nullptr;
    return result;
}

class MoreKeys : public commands::DialogTest {
protected:
    MoreKeys() : DialogTest("QuellanMoreKeysTest") {}
};

TEST_F(MoreKeys, SaveStoresEachKeyByNameRegistersItAtOnceAndTheFieldsShowItNextTime)
{
    Run([&](CQuellanDlg& dialog) {
        const INT_PTR ended = RunMoreKeys(dialog, [&](CMoreKeysDlg& keys) {
            EXPECT_EQ(keys.GetWindowText(), CString(L"More keys"));
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(FieldValue(keys, i), 0) << "nothing set before";
            SetField(keys, 0, MAKEWORD('H', kCtrlShift));
            SetField(keys, 2, MAKEWORD('M', HOTKEYF_ALT | HOTKEYF_SHIFT));
            PressSave(keys);
        });
        EXPECT_EQ(ended, IDOK) << "a Save with every key free closes the dialog";
        EXPECT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'H'));
        EXPECT_TRUE(Held(MOD_ALT | MOD_SHIFT, 'M'));
        EXPECT_TRUE(::UnregisterHotKey(dialog.Resident(), IDHK_HIDE_FRONT)) << "on the background window, by its id";
        EXPECT_FALSE(::UnregisterHotKey(dialog.Resident(), IDHK_REVEAL_LAST)) << "an empty field registers nothing";
    });
    const std::string stored = commands::ProfileText();
    EXPECT_NE(stored.find("[MoreKeys]"), std::string::npos) << stored;
    EXPECT_NE(stored.find("hide-front=Ctrl+Shift+H"), std::string::npos) << stored;
    EXPECT_NE(stored.find("menu=Shift+Alt+M"), std::string::npos) << stored;
    Run([&](CQuellanDlg& dialog) {
        RunMoreKeys(dialog, [&](CMoreKeysDlg& keys) {
            EXPECT_EQ(FieldValue(keys, 0), MAKEWORD('H', kCtrlShift));
            EXPECT_EQ(FieldValue(keys, 1), 0);
            EXPECT_EQ(FieldValue(keys, 2), MAKEWORD('M', HOTKEYF_ALT | HOTKEYF_SHIFT));
            for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(keys.NoteText(i), CString()) << "no note for a free key";
        });
    });
}

// Another registration holds Ctrl+Shift+J: its field says so in plain words,
// the dialog stays for another choice, the key stays stored and the other
// keys are in force.
TEST_F(MoreKeys, AKeyHeldElsewhereIsToldBesideItsFieldAndStaysSaved)
{
    ASSERT_TRUE(::RegisterHotKey(nullptr, kProbeId + 1, MOD_CONTROL | MOD_SHIFT, 'J'));
    Run([&](CQuellanDlg& dialog) {
        const INT_PTR ended = RunMoreKeys(dialog, [&](CMoreKeysDlg& keys) {
            SetField(keys, 0, MAKEWORD('H', kCtrlShift));
            SetField(keys, 1, MAKEWORD('J', kCtrlShift));
            PressSave(keys);
            EXPECT_TRUE(keys.IsWindowVisible()) << "the dialog stays while a key waits";
            EXPECT_EQ(keys.NoteText(0), CString());
            EXPECT_EQ(keys.NoteText(1), CString(kNoteKeyHeld));
            EXPECT_EQ(::GetFocus(), keys.KeyField(1).m_hWnd) << "the held key's field takes the focus";
            EXPECT_TRUE(Held(MOD_CONTROL | MOD_SHIFT, 'H'));
        });
        EXPECT_EQ(ended, IDCANCEL);
        // Opened again, the note is there from the start; once the key is
        // free, Save again takes it.
        const INT_PTR again = RunMoreKeys(dialog, [&](CMoreKeysDlg& keys) {
            EXPECT_EQ(keys.NoteText(1), CString(kNoteKeyHeld));
            ::UnregisterHotKey(nullptr, kProbeId + 1);
            PressSave(keys);
            EXPECT_EQ(keys.NoteText(1), CString());
        });
        EXPECT_EQ(again, IDOK);
        EXPECT_TRUE(::UnregisterHotKey(dialog.Resident(), IDHK_REVEAL_LAST)) << "registered by the second Save";
    });
    ::UnregisterHotKey(nullptr, kProbeId + 1);
    EXPECT_NE(commands::ProfileText().find("reveal-last=Ctrl+Shift+J"), std::string::npos) << commands::ProfileText();
}

struct RefusedKeys {
    const char* what;
    WORD fields[3];
    const wchar_t* tip;
    std::size_t focused;
};

// Refused with a "Tip", nothing stored or registered, the field in question
// focused: a key that takes typing, a key the main dialog's keys use, and
// one key in two fields.
TEST_F(MoreKeys, KeysThatTakeTypingOrAreQuellansAlreadyAreRefusedAndNothingIsStored)
{
    const RefusedKeys cases[] = {
        {"a bare letter", {MAKEWORD('H', kCtrlShift), MAKEWORD('A', 0), 0},
         L"The hot key A was not saved: a hot key needs Ctrl or Alt, or one of the keys F1 to F24, so that it does not "
         L"take a key away from typing.",
         1},
        {"the own window's key", {0, 0, MAKEWORD('Q', HOTKEYF_CONTROL | HOTKEYF_ALT)},
         L"The keys were not saved: Ctrl+Alt+Q is already Quellan's key to show or put away its own window. Choose "
         L"another key for each purpose, or none.",
         2},
        {"one key twice", {MAKEWORD('K', kCtrlShift), MAKEWORD('K', kCtrlShift), 0},
         L"The keys were not saved: Ctrl+Shift+K is already Quellan's key to hide the window in front. Choose another "
         L"key for each purpose, or none.",
         1},
    };
    const std::string earlier = "[HotKey]\r\nsk=6\r\nvk=81\r\n";
    for (const RefusedKeys& c : cases) {
        SCOPED_TRACE(c.what);
        commands::WriteProfileText(earlier);
        Run([&](CQuellanDlg& dialog) {
            RunMoreKeys(dialog, [&](CMoreKeysDlg& keys) {
                for (std::size_t i = 0; i < 3; ++i) SetField(keys, i, c.fields[i]);
                const commands::SeenMessageBox box = commands::CloseMessageBoxOf(keys, [&] { PressSave(keys); });
                EXPECT_TRUE(box.found);
                EXPECT_EQ(box.caption, L"Tip");
                EXPECT_EQ(box.text, c.tip);
                EXPECT_EQ(box.owner, keys.m_hWnd) << "told over More keys";
                EXPECT_TRUE(keys.IsWindowVisible()) << "the dialog stays open";
                EXPECT_EQ(::GetFocus(), keys.KeyField(c.focused).m_hWnd);
                EXPECT_FALSE(::UnregisterHotKey(dialog.Resident(), IDHK_HIDE_FRONT)) << "nothing registered";
            });
        });
        EXPECT_EQ(commands::ProfileText(), earlier) << "nothing stored";
    }
}

// At another display scale the dialog grows with it, as the main one does.
TEST_F(MoreKeys, ADisplayScaleChangeLaysTheDialogOutAtTheNewScale)
{
    Run([&](CQuellanDlg& dialog) {
        RunMoreKeys(dialog, [&](CMoreKeysDlg& keys) {
            CRect field, window;
            keys.KeyField(0).GetWindowRect(&field);
            keys.GetWindowRect(&window);
            const UINT to = keys.Dpi() * 3 / 2;
            RECT suggested{window.left, window.top, window.left + window.Width() * 3 / 2,
                           window.top + window.Height() * 3 / 2};
            keys.SendMessage(WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(&suggested));
            EXPECT_EQ(keys.Dpi(), to);
            CRect scaled;
            keys.KeyField(0).GetWindowRect(&scaled);
            EXPECT_NEAR(scaled.Width(), field.Width() * 3 / 2, 2);
            EXPECT_NEAR(scaled.Height(), field.Height() * 3 / 2, 2);
        });
    });
}

}  // namespace
