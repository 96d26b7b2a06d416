// The running program's dialog as a whole, used as a person uses it: moved by
// dragging, hot keys typed into their fields, saved and pressed again after a
// restart, closed by key and by button, and the mouse chord pressed. Checked from outside: the dialog's
// place, the settings file on disk, the process's end and exit code, and the
// other process's windows shown or hidden.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_person.h"
#include "tests/e2e_settings.h"
#include "tests/support/Pump.h"

namespace e2e {
namespace {

constexpr POINT kDragBy{40, 30};
constexpr POINT kSecondDragBy{25, 15};
constexpr WORD kCtrlShiftA = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | 'A';
constexpr WORD kCtrlShiftB = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | 'B';

POINT Plus(POINT a, POINT b)
{
    return {a.x + b.x, a.y + b.y};
}

POINT TopLeft(const RECT& rect)
{
    return {rect.left, rect.top};
}

bool Same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

// Whether only group boxes and static texts, which let presses through to
// the dialog, lie under a point. A static that notifies takes its presses.
bool OnlyBackdropAt(HWND dialog, POINT at)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        GetWindowRect(child, &rect);
        if (!IsWindowVisible(child) || !PtInRect(&rect, at))
            continue;
        wchar_t className[32] = {};
        GetClassNameW(child, className, 32);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const bool groupBox = std::wstring(className) == L"Button" && (style & BS_TYPEMASK) == BS_GROUPBOX;
        const bool text = std::wstring(className) == L"Static" && !(style & SS_NOTIFY);
        if (!groupBox && !text)
            return false;
    }
    return true;
}

WORD HotKeyIn(HWND field)
{
    return static_cast<WORD>(SendMessageW(field, HKM_GETHOTKEY, 0, 0));
}

class DialogUse : public EndToEnd {
protected:
    POINT DialogPlace() { return TopLeft(Program().DialogOnScreen()); }

    // Press, hold until the program has taken the press (a move loop of the
    // dialog runs, or `control` has the mouse captured or the focus), move,
    // release. Answers the GUI state while the button was held.
    GUITHREADINFO Drag(POINT from, POINT to, HWND control = nullptr)
    {
        GUITHREADINFO held{};
        EXPECT_TRUE(PressLeft(from));
        const bool taken = harness::WaitFor(
            [&] {
                held = Program().GuiState();
                return Moving(held) || (control && (held.hwndCapture == control || held.hwndFocus == control));
            },
            kActMs);
        EXPECT_TRUE(taken) << "the program did not take the press";
        EXPECT_TRUE(DragAndRelease(from, to));
        return held;
    }

    bool Moving(const GUITHREADINFO& state)
    {
        return (state.flags & GUI_INMOVESIZE) != 0 && state.hwndMoveSize == Program().Dialog();
    }

    // A spot of the dialog's own surface above the hidden list, right of
    // "Reveal", inside the big group box.
    POINT BackgroundPoint()
    {
        const RECT list = Program().ControlOnScreen(IDC_LIST_HIDDEN);
        return {(list.left + list.right) / 2, list.top - 10};
    }

    // On the label "Hidden Windows", left of "Reveal".
    POINT LabelPoint()
    {
        const RECT reveal = Program().ControlOnScreen(IDC_REVEAL);
        return {reveal.left - 30, (reveal.top + reveal.bottom) / 2};
    }

    // Typed with the pointer resting on the field after a click into it.
    void TypeHotKey(int fieldId, const std::string& keys, WORD expected)
    {
        const POINT field = CentreOf(Program().ControlOnScreen(fieldId));
        ASSERT_TRUE(Click(field));
        ASSERT_TRUE(PressKeys(field, keys));
        ASSERT_TRUE(harness::WaitFor([&] { return HotKeyIn(Program().Control(fieldId)) == expected; }, kActMs))
            << "field " << fieldId << " holds " << std::hex << HotKeyIn(Program().Control(fieldId));
    }

    // The window of that row as the group, Ctrl+Shift+A typed as its key,
    // saved, and stored once the Save has run.
    void SaveGroupKeyCtrlShiftA(const std::wstring& member)
    {
        ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), member));
        ASSERT_NO_FATAL_FAILURE(TypeHotKey(IDC_HOTKEY_GROUP, "ctrl+shift+a", kCtrlShiftA));
        ASSERT_NO_FATAL_FAILURE(Press(IDC_SAVE_GROUP_HOTKEY));
        ASSERT_TRUE(harness::WaitFor([&] { return Stored("HotKeyWindow", "vk") == 65; }, kActMs))
            << "settings file:\n" << m_settings.Contents();
    }

    std::optional<int> Stored(const char* section, const char* key) { return IniInt(m_settings.Contents(), section, key); }
};

enum class Place { Caption, Background, Label, LeftEdge, List, Button };

struct DragCase {
    const char* name;
    Place place;
    bool moves;
};

class DialogDrag : public DialogUse, public testing::WithParamInterface<DragCase> {
protected:
    POINT PointOn(Place place)
    {
        const RECT dialog = Program().DialogOnScreen();
        switch (place) {
        case Place::Caption: return CaptionPoint();
        case Place::Background: return BackgroundPoint();
        case Place::Label: return LabelPoint();
        case Place::LeftEdge: return {dialog.left + 1, (dialog.top + dialog.bottom) / 2};
        case Place::List: return CentreOf(Program().ControlOnScreen(IDC_LIST_HIDDEN));
        case Place::Button: return CentreOf(Program().ControlOnScreen(IDC_UPDATE));
        }
        return {};
    }

    HWND ControlAt(Place place)
    {
        if (place == Place::List)
            return Program().Control(IDC_LIST_HIDDEN);
        return place == Place::Button ? Program().Control(IDC_UPDATE) : nullptr;
    }
};

// The button is held until the program has taken the press: a person's
// press lasts that long, and an instant one could end before a move loop
// starts. Whether the press started the dialog's move loop is read from its
// GUI thread's state. A drag that must not move the dialog is followed by
// one on the caption: input is handled in order, so the dialog's place after
// the second tells what the first did without waiting for a non-event.
TEST_P(DialogDrag, MovesTheDialogOnlyFromItsOwnSurface)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const POINT start = DialogPlace();
    const POINT from = PointOn(GetParam().place);
    if (GetParam().place == Place::Background || GetParam().place == Place::Label) {
        ASSERT_TRUE(OnlyBackdropAt(Program().Dialog(), from)) << "the spot lies on a control";
    }

    const GUITHREADINFO held = Drag(from, Plus(from, kDragBy), ControlAt(GetParam().place));
    EXPECT_EQ(GetParam().moves, Moving(held)) << "captured by " << held.hwndCapture << ", flags " << held.flags;
    if (GetParam().moves) {
        EXPECT_TRUE(harness::WaitFor([&] { return Same(DialogPlace(), Plus(start, kDragBy)); }, kActMs))
            << "dialog at " << DialogPlace().x << "," << DialogPlace().y << ", from " << start.x << "," << start.y;
        return;
    }
    const POINT caption = CaptionPoint();
    Drag(caption, Plus(caption, kSecondDragBy));
    EXPECT_TRUE(harness::WaitFor([&] { return Same(DialogPlace(), Plus(start, kSecondDragBy)); }, kActMs))
        << "dialog at " << DialogPlace().x << "," << DialogPlace().y << ", from " << start.x << "," << start.y;
}

INSTANTIATE_TEST_SUITE_P(E2e, DialogDrag,
                         testing::Values(DragCase{"Caption", Place::Caption, true},
                                         DragCase{"Background", Place::Background, true},
                                         DragCase{"Label", Place::Label, true},
                                         DragCase{"LeftEdge", Place::LeftEdge, true},
                                         DragCase{"List", Place::List, false},
                                         DragCase{"Button", Place::Button, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogUse, GroupSaveStoresTheTypedKeyWhichThenHidesAndShowsTheGroup)
{
    HWND window = AddWindow("E2E group member");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveGroupKeyCtrlShiftA(L"E2E group member"));
    EXPECT_EQ(3, Stored("HotKeyWindow", "sk"));
    EXPECT_FALSE(Stored("HotKey", "vk").has_value());
    EXPECT_TRUE(Program().Running()) << "the group Save ends nothing";

    ASSERT_TRUE(PressKeys(CaptionPoint(), "ctrl+shift+a"));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "the group key hid nothing";
    ASSERT_TRUE(PressKeys(CaptionPoint(), "ctrl+shift+a"));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs)) << "the group key did not bring it back";
}

// The Save ends the program, and with it the registration: the key works
// again because the next run registers the stored key at its start.
TEST_F(DialogUse, OwnWindowSaveStoresItsKeyAndEndsTheProgramAndTheKeyWorksAfterARestart)
{
    // The keys reach Wine only through a Wine window under the pointer, and
    // the dialog is hidden after the first press.
    const POINT pad = CentreOf(m_helper.Rect(AddWindow("E2E key pad")));
    // A synchronous move to where the pointer already is never ends.
    const POINT padAgain{pad.x + 10, pad.y + 10};
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(TypeHotKey(IDC_HOTKEY_WINDOW, "ctrl+shift+b", kCtrlShiftB));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_SAVE_HOTKEY));

    EXPECT_EQ(std::optional<DWORD>(0), Program().WaitForExit()) << "the program did not end (or not cleanly)";
    EXPECT_EQ(3, Stored("HotKey", "sk")) << "settings file:\n" << m_settings.Contents();
    EXPECT_EQ(66, Stored("HotKey", "vk"));
    EXPECT_FALSE(Stored("HotKeyWindow", "vk").has_value());

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(kCtrlShiftB, HotKeyIn(Program().Control(IDC_HOTKEY_WINDOW)));
    EXPECT_EQ(0, HotKeyIn(Program().Control(IDC_HOTKEY_GROUP)));
    // A freshly started program is still being activated; a key pressed
    // meanwhile may reach no Wine window. One more press only if the first
    // did nothing.
    harness::WaitFor([&] { return GetForegroundWindow() == Program().Dialog(); }, kActMs);
    POINT at = pad;
    ASSERT_TRUE(PressKeys(at, "ctrl+shift+b"));
    if (!harness::WaitFor([&] { return !IsWindowVisible(Program().Dialog()); }, kActMs)) {
        at = padAgain;
        ASSERT_TRUE(PressKeys(at, "ctrl+shift+b"));
    }
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindowVisible(Program().Dialog()); }, kActMs)) << "the key did nothing";
    ASSERT_TRUE(PressKeys(at.x == pad.x ? padAgain : pad, "ctrl+shift+b"));
    EXPECT_TRUE(harness::WaitFor([&] { return IsWindowVisible(Program().Dialog()) != FALSE; }, kActMs))
        << "the key did not bring the dialog back";
}

// The group is kept with its key: the next run knows its windows again.
TEST_F(DialogUse, GroupKeySavedInOneRunHidesAndShowsTheGroupInTheNext)
{
    HWND member = AddWindow("E2E kept member");
    HWND other = AddWindow("E2E not a member");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SaveGroupKeyCtrlShiftA(L"E2E kept member"));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE));
    ASSERT_EQ(std::optional<DWORD>(0), Program().WaitForExit());
    EXPECT_TRUE(Shown(member)) << "the Save touched the window";

    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(PressKeys(CaptionPoint(), "ctrl+shift+a"));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(member); }, kActMs)) << "the kept group's key hid nothing";
    EXPECT_TRUE(Shown(other));
    ASSERT_TRUE(PressKeys(CaptionPoint(), "ctrl+shift+a"));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(member); }, kActMs)) << "the group key did not bring it back";
}

enum class Closer { EscapeKey, CloseButton, CancelButton };

struct CloseCase {
    const char* name;
    Closer closer;
};

class DialogClose : public DialogUse, public testing::WithParamInterface<CloseCase> {};

TEST_P(DialogClose, EndsTheProgramAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    switch (GetParam().closer) {
    case Closer::EscapeKey: ASSERT_TRUE(PressKeys(BackgroundPoint(), "Escape")); break;
    case Closer::CloseButton: ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE)); break;
    case Closer::CancelButton: ASSERT_NO_FATAL_FAILURE(Press(IDCANCEL)); break;
    }
    EXPECT_EQ(std::optional<DWORD>(0), Program().WaitForExit()) << "the program did not end (or not cleanly)";
    EXPECT_FALSE(m_settings.Exists()) << "a settings file appeared";
}

INSTANTIATE_TEST_SUITE_P(E2e, DialogClose,
                         testing::Values(CloseCase{"Escape", Closer::EscapeKey},
                                         CloseCase{"Close", Closer::CloseButton},
                                         CloseCase{"Cancel", Closer::CancelButton}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first chord comes before "Close Windows" is checked and must hide
// nothing: had it hidden the windows, the next chord would show them again.
TEST_F(DialogUse, ChordWithCloseWindowsCheckedHidesTheOtherProgramsWindowsAndTheNextBringsThemBack)
{
    HWND one = AddWindow("E2E chord one");
    HWND two = AddWindow("E2E chord two");
    ChordPad pad;
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    ASSERT_TRUE(Chord(pad.Centre()));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE_WINDOWS));
    HWND box = Program().Control(IDC_CLOSE_WINDOWS);
    ASSERT_TRUE(harness::WaitFor([&] { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }, kActMs));

    ASSERT_TRUE(Chord(pad.Centre()));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(one) && !Shown(two); }, kActMs)) << "the chord hid nothing";
    EXPECT_TRUE(IsWindowVisible(Program().Dialog())) << "the chord hid Quellan itself";
    EXPECT_TRUE(IsWindowVisible(pad.Handle()));

    ASSERT_TRUE(Chord(pad.Centre()));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(one) && Shown(two); }, kActMs)) << "the next chord showed nothing";

    // Closing the program undoes what the chord hid.
    ASSERT_TRUE(Chord(pad.Centre()));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(one) && !Shown(two); }, kActMs));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_CLOSE));
    EXPECT_EQ(std::optional<DWORD>(0), Program().WaitForExit());
    EXPECT_TRUE(Shown(one) && Shown(two)) << "the chord's windows stayed hidden after the program ended";
}

}  // namespace
}  // namespace e2e
