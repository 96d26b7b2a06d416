// The dialog's keys where the focus is, typed as a person types them (real
// X keys, the pointer resting on the control that has the focus): Enter and
// Delete act on the selected rows of the focused list, letters move through
// a list by title, Enter presses a focused push button but never ends the
// program, while Escape and Alt+F4 do.
// Checked from outside: the other process's windows shown or hidden, the
// lists' rows and selection, the program's process.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_person.h"
#include "tests/support/Pixels.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"
#include "tests/support/Xdotool.h"

namespace e2e {
namespace {

class ListKeys : public EndToEnd {
protected:
    // Where the pointer rests while typing into a list: on its selected row.
    POINT SelectedRowPoint(const RemoteListView& list)
    {
        const RECT row = list.RowOnScreen(list.Selected());
        return {row.left + 40, (row.top + row.bottom) / 2};
    }

    bool Lists(const RemoteListView& list, const std::wstring& title) { return list.FindRow(title) >= 0; }

    // A row of `list` selected by a click, then the key typed over it.
    void KeyOnRow(RemoteListView& list, const std::wstring& title, const std::string& key)
    {
        ASSERT_NO_FATAL_FAILURE(SelectRow(list, title));
        ASSERT_TRUE(PressKeys(SelectedRowPoint(list), key));
    }
};

struct HideKeyCase {
    const char* name;
    const char* key;
};

class ListHideKey : public ListKeys, public testing::WithParamInterface<HideKeyCase> {};

TEST_P(ListHideKey, OnASelectedVisibleRowHidesThatWindowAndListsItAsHidden)
{
    const std::wstring title = L"E2E key hides me";
    HWND window = AddWindow("E2E key hides me");
    HWND bystander = AddWindow("E2E key bystander");
    ASSERT_NO_FATAL_FAILURE(StartProgram());

    ASSERT_NO_FATAL_FAILURE(KeyOnRow(VisibleList(), title, GetParam().key));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "still on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return Lists(HiddenList(), title); }, kActMs)) << "not listed as hidden";
    EXPECT_FALSE(Lists(VisibleList(), title));
    EXPECT_EQ(1, HiddenList().Count());
    EXPECT_TRUE(Shown(bystander));
    EXPECT_TRUE(Program().Running()) << "the key ended the program";
}

INSTANTIATE_TEST_SUITE_P(E2e, ListHideKey,
                         testing::Values(HideKeyCase{"Enter", "Return"}, HideKeyCase{"Delete", "Delete"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListKeys, EnterOnASelectedHiddenRowRevealsThatWindow)
{
    const std::wstring title = L"E2E key reveals me";
    HWND window = AddWindow("E2E key reveals me");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
    ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
    ASSERT_TRUE(harness::WaitFor([&] { return !Shown(window) && Lists(HiddenList(), title); }, kActMs));

    ASSERT_NO_FATAL_FAILURE(KeyOnRow(HiddenList(), title, "Return"));
    EXPECT_TRUE(harness::WaitFor([&] { return Shown(window); }, kActMs)) << "not back on the desktop";
    EXPECT_TRUE(harness::WaitFor([&] { return HiddenList().Count() == 0; }, kActMs));
    EXPECT_TRUE(Lists(VisibleList(), title));
    EXPECT_TRUE(Program().Running()) << "Enter ended the program";
}

// Each case's keys go to a control that Enter has no business with. What
// follows Enter shows that Enter was handled (input is taken in order) and
// that the program was still there to take it.
enum class Focus { HotKeyField, CheckBox };

struct EnterCase {
    const char* name;
    Focus focus;
};

class EnterElsewhere : public ListKeys, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterElsewhere, LeavesTheProgramRunning)
{
    HWND window = AddWindow("E2E enter bystander");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    const bool onField = GetParam().focus == Focus::HotKeyField;
    const int id = onField ? IDC_HOTKEY_GROUP : IDC_CLOSE_WINDOWS;
    HWND control = Program().Control(id);
    const POINT at = CentreOf(Program().ControlOnScreen(id));
    ASSERT_TRUE(Click(at));
    ASSERT_TRUE(harness::WaitFor([&] { return Program().GuiState().hwndFocus == control; }, kActMs)) << "no focus";
    const LRESULT checked = SendMessageW(control, BM_GETCHECK, 0, 0);

    ASSERT_TRUE(PressKeys(at, "Return"));
    if (onField) {
        constexpr WORD kCtrlShiftA = (HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | 'A';
        ASSERT_TRUE(PressKeys(at, "ctrl+shift+a"));
        EXPECT_TRUE(harness::WaitFor([&] { return SendMessageW(control, HKM_GETHOTKEY, 0, 0) == kCtrlShiftA; }, kActMs))
            << "the field took no key after Enter";
    } else {
        ASSERT_TRUE(PressKeys(at, "space"));
        EXPECT_TRUE(harness::WaitFor([&] { return IsWindow(control) && SendMessageW(control, BM_GETCHECK, 0, 0) != checked; }, kActMs))
            << "the box took no key after Enter";
    }
    EXPECT_TRUE(Program().Running()) << "Enter ended the program";
    EXPECT_TRUE(Shown(window)) << "Enter hid a window";
    EXPECT_EQ(0, HiddenList().Count());
}

INSTANTIATE_TEST_SUITE_P(E2e, EnterElsewhere,
                         testing::Values(EnterCase{"HotKeyField", Focus::HotKeyField},
                                         EnterCase{"CheckBox", Focus::CheckBox}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseKeyCase {
    const char* name;
    const char* key;
};

class CloseKeyInList : public ListKeys, public testing::WithParamInterface<CloseKeyCase> {};

// With a row selected, so that the key would have something else to act on.
TEST_P(CloseKeyInList, EndsTheProgramAndHidesNothing)
{
    HWND window = AddWindow("E2E close key bystander");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(KeyOnRow(VisibleList(), L"E2E close key bystander", GetParam().key));
    EXPECT_EQ(std::optional<DWORD>(0), Program().WaitForExit()) << "the program did not end (or not cleanly)";
    EXPECT_TRUE(Shown(window));
}

INSTANTIATE_TEST_SUITE_P(E2e, CloseKeyInList,
                         testing::Values(CloseKeyCase{"Escape", "Escape"}, CloseKeyCase{"AltF4", "alt+F4"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SearchCase {
    const char* name;
    const char* typed;
    const wchar_t* found;
};

class TypeToFind : public ListKeys, public testing::WithParamInterface<SearchCase> {};

// The titles start differently from every other window's; the search starts
// from a row that shares the first two letters with one of them.
TEST_P(TypeToFind, TypingATitlesFirstLettersSelectsThatRow)
{
    AddWindow("Velvet keys row");
    AddWindow("Vermilion keys row");
    AddWindow("Walnut keys row");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), L"Velvet keys row"));

    const POINT at = SelectedRowPoint(VisibleList());
    ASSERT_EQ(0, harness::Xdotool({"mousemove", "--sync", std::to_string(at.x), std::to_string(at.y), "type",
                                   "--delay", "40", GetParam().typed})
                     .exitCode);
    const std::wstring found = GetParam().found;
    EXPECT_TRUE(harness::WaitFor(
        [&] {
            const int row = VisibleList().FindRow(found);
            return row >= 0 && VisibleList().Selected() == row;
        },
        kActMs))
        << "selected row " << VisibleList().Selected() << ": \""
        << harness::ToUtf8(VisibleList().Text(VisibleList().Selected(), 0)) << "\"";
    EXPECT_TRUE(Program().Running());
    EXPECT_EQ(0, HiddenList().Count());
}

INSTANTIATE_TEST_SUITE_P(E2e, TypeToFind,
                         testing::Values(SearchCase{"SharedStart", "verm", L"Vermilion keys row"},
                                         SearchCase{"OtherLetter", "wal", L"Walnut keys row"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Tab, and where the focus shows ---

// The controls as a reader sees the dialog, row by row from the top, the
// caption's buttons last; Tab from the visible list goes on from there.
const std::vector<int> kTabWalkFromVisibleList{
    IDC_REVEAL,      IDC_LIST_HIDDEN, IDC_HIDE_DESKTOP, IDC_HIDE_TASK,    IDC_CLOSE_WINDOWS,
    IDC_HOTKEY_WINDOW, IDC_SAVE_HOTKEY, IDCANCEL,       IDC_HELP_BUTTON,  IDC_CLOSE,
    IDC_HIDE,        IDC_UPDATE,      IDC_HOTKEY_GROUP, IDC_SAVE_GROUP_HOTKEY, IDC_LIST_VISIBLE};

class TabKeys : public ListKeys {
protected:
    int FocusId() { return GetDlgCtrlID(Program().GuiState().hwndFocus); }

    // One key typed over the caption strip (the dialog takes the keys, no
    // button is hovered), then the focus read once it has left `from`.
    int FocusAfter(const char* key, int from)
    {
        EXPECT_TRUE(PressKeys(CaptionPoint(), key));
        harness::WaitFor([&] { return FocusId() != from; }, kActMs);
        return FocusId();
    }

    int TabTo(int id)
    {
        for (size_t step = 0; step <= kTabWalkFromVisibleList.size() && FocusId() != id; ++step)
            FocusAfter("Tab", FocusId());
        return FocusId();
    }
};

TEST_F(TabKeys, TheDialogOpensInTheVisibleListAndTabWalksItAsAReaderSeesIt)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(harness::WaitFor([&] { return FocusId() == IDC_LIST_VISIBLE; }, kActMs))
        << "the focus starts on control " << FocusId();

    std::vector<int> forward;
    for (size_t step = 0; step < kTabWalkFromVisibleList.size(); ++step)
        forward.push_back(FocusAfter("Tab", FocusId()));
    EXPECT_EQ(kTabWalkFromVisibleList, forward);

    // Shift+Tab walks the same way back to where it started.
    std::vector<int> back;
    for (size_t step = 0; step < kTabWalkFromVisibleList.size(); ++step)
        back.push_back(FocusAfter("shift+Tab", FocusId()));
    std::vector<int> expectedBack(kTabWalkFromVisibleList.rbegin() + 1, kTabWalkFromVisibleList.rend());
    expectedBack.push_back(IDC_LIST_VISIBLE);
    EXPECT_EQ(expectedBack, back);
    EXPECT_TRUE(Program().Running());
}

// Enter presses the push button that has the focus, as Space does: here
// Hide, on the row the visible list kept selected while Tab walked away.
TEST_F(TabKeys, EnterOnAFocusedHideButtonPressesIt)
{
    const std::wstring title = L"E2E enter on hide";
    HWND window = AddWindow("E2E enter on hide");
    HWND bystander = AddWindow("E2E enter bystander");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
    ASSERT_EQ(TabTo(IDC_HIDE), IDC_HIDE);

    ASSERT_TRUE(PressKeys(CaptionPoint(), "Return"));
    EXPECT_TRUE(harness::WaitFor([&] { return !Shown(window); }, kActMs)) << "Enter did not press Hide";
    EXPECT_TRUE(harness::WaitFor([&] { return Lists(HiddenList(), title); }, kActMs));
    EXPECT_TRUE(Shown(bystander));
    EXPECT_TRUE(Program().Running());
}

struct EndingButtonCase {
    const char* name;
    int id;
};

class EnterOnAnEndingButton : public TabKeys, public testing::WithParamInterface<EndingButtonCase> {};

// The buttons that end the program take Space or a click, never Enter: the
// Tab after it still finds the dialog, and the focus moves to the next stop.
TEST_P(EnterOnAnEndingButton, LeavesTheProgramRunning)
{
    const auto at = std::find(kTabWalkFromVisibleList.begin(), kTabWalkFromVisibleList.end(), GetParam().id);
    ASSERT_NE(at, kTabWalkFromVisibleList.end());
    const int next = at + 1 == kTabWalkFromVisibleList.end() ? kTabWalkFromVisibleList.front() : *(at + 1);
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_EQ(TabTo(GetParam().id), GetParam().id);
    ASSERT_TRUE(PressKeys(CaptionPoint(), "Return"));
    EXPECT_EQ(FocusAfter("Tab", GetParam().id), next) << "the dialog took no key after Enter";
    EXPECT_TRUE(Program().Running()) << "Enter ended the program";
}

INSTANTIATE_TEST_SUITE_P(E2e, EnterOnAnEndingButton,
                         testing::Values(EndingButtonCase{"Close", IDC_CLOSE}, EndingButtonCase{"Cancel", IDCANCEL},
                                         EndingButtonCase{"SaveOwnKey", IDC_SAVE_HOTKEY}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CueCase {
    const char* name;
    int id;
    UINT face;  // the bitmap of the button's normal face
};

class FocusCue : public TabKeys, public testing::WithParamInterface<CueCase> {
protected:
    harness::Capture Face()
    {
        const RECT face = Program().ControlOnScreen(GetParam().id);
        return harness::CaptureScreen().Part(face.left, face.top, face.right - face.left, face.bottom - face.top);
    }

    // The face once the program has drawn it and left it so: nothing of the
    // dialog or the button is waiting to be painted, the program's thread
    // has come back for its next message (a paint under way has ended), its
    // first pixel is its bitmap's, and two looks in a row agree. The dialog
    // paints its frame under its buttons first: on a slow machine that
    // frame alone stays on the screen for a while, with the same corner.
    harness::Capture SettledFace()
    {
        const COLORREF corner = harness::CaptureBitmap(GetParam().face).At(0, 0);
        HWND button = Program().Control(GetParam().id);
        harness::Capture last, now;
        EXPECT_TRUE(harness::WaitFor(
            [&] {
                if (GetUpdateRect(Program().Dialog(), nullptr, FALSE) || GetUpdateRect(button, nullptr, FALSE))
                    return false;
                DWORD_PTR ignored = 0;
                if (!SendMessageTimeoutW(button, WM_NULL, 0, 0, SMTO_NORMAL, kActMs, &ignored)) return false;
                now = Face();
                const bool settled = now.At(0, 0) == corner && harness::CountDifferences(now, last) == 0;
                last = now;
                return settled;
            },
            kActMs))
            << "the face was still being painted";
        return now;
    }

    // Pixels that differ from `plain` on the ring where the cue is drawn,
    // and anywhere else.
    struct Changes {
        int ring = 0, elsewhere = 0;
    };
    static Changes ChangesFrom(const harness::Capture& plain, const harness::Capture& now)
    {
        Changes changes;
        for (int y = 0; y < plain.Height(); ++y)
            for (int x = 0; x < plain.Width(); ++x) {
                if (now.At(x, y) == plain.At(x, y)) continue;
                const int in = std::min({x, y, plain.Width() - 1 - x, plain.Height() - 1 - y});
                (in == 2 || in == 3 ? changes.ring : changes.elsewhere)++;
            }
        return changes;
    }
};

// The cue is the system's dotted frame inside the face: every pixel that
// Tab changed lies on a frame a few pixels in from the edge, and the face is
// as before once the focus has gone on.
TEST_P(FocusCue, ShowsWhileTabHoldsTheFocusOnTheButtonAndGoesWithIt)
{
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    ASSERT_TRUE(harness::WaitFor([&] { return FocusId() == IDC_LIST_VISIBLE; }, kActMs));
    const int id = GetParam().id;
    const harness::Capture plain = SettledFace();

    ASSERT_EQ(id, TabTo(id));
    Changes changes;
    EXPECT_TRUE(harness::WaitFor(
        [&] {
            changes = ChangesFrom(plain, Face());
            return changes.ring > plain.Width() / 2 && changes.elsewhere == 0;
        },
        kActMs))
        << "focus cue pixels: " << changes.ring << " on its frame, " << changes.elsewhere << " elsewhere";

    FocusAfter("Tab", id);
    ASSERT_NE(id, FocusId());
    std::string first;
    EXPECT_TRUE(harness::WaitFor([&] { return harness::CountDifferences(Face(), plain, &first) == 0; }, kActMs))
        << "the cue stayed after the focus left: " << first;
}

INSTANTIATE_TEST_SUITE_P(E2e, FocusCue,
                         testing::Values(CueCase{"TextButton", IDC_UPDATE, IDB_BUTTON_NORMAL},
                                         CueCase{"CaptionHelp", IDC_HELP_BUTTON, IDB_HELP_NORMAL},
                                         CueCase{"CaptionClose", IDC_CLOSE, IDB_CLOSE_NORMAL}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
