// The main dialog run modally, as the program runs it: what it asks of the
// mouse-chord library (recorded by the stand-in Pellix.dll beside this
// executable), its command routing, its timer and its Help button.
#include <windows.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resident/HelpViewer.h"
#include "tests/program_under_test.h"
#include "tests/dialog_driver.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

using dialogtest::Click;
using dialogtest::PellixCalls;
using dialogtest::RunDialog;
using Calls = std::vector<std::string>;

// The three calls a fresh start-up records, in order: the library object's construction, the
// hook's start and the first switch sent unchecked. CallsAfterStart checks each recording's head
// against this and strips it.
const Calls kStartCalls{"ctor", "starthook", "SetCheck1 0"};

// Each test starts with an empty call record and the cursor parked in the screen's corner, so
// every recorded call and all pointer state come from the test's own steps.
class DialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The call lists below only mean something when the recording library was loaded, so the
        // whole test stops here otherwise.
        ASSERT_TRUE(dialogtest::RecordingPellixLoaded()) << "this suite runs from bin/stub/, beside the recording Pellix.dll";
        dialogtest::ClearPellixCalls();
        // Keep the real pointer off the dialog: only the test's input counts.
        SetCursorPos(0, 0);
    }

    // The calls after start-up, once the start-up calls have been checked.
    static Calls CallsAfterStart()
    {
        Calls calls = PellixCalls();
        // The size check and the prefix comparison share one expectation, so a short recording
        // fails with the whole list printed. The literal 3 has to stay equal to
        // kStartCalls.size().
        EXPECT_TRUE(calls.size() >= kStartCalls.size() && Calls(calls.begin(), calls.begin() + 3) == kStartCalls)
            << testing::PrintToString(calls);
        // The guard keeps erase in range when start-up recorded fewer than three calls. In that
        // case the whole list comes back, already reported as a failure.
        if (calls.size() >= kStartCalls.size()) calls.erase(calls.begin(), calls.begin() + 3);
        return calls;
    }
};

// --- the mouse-chord library ---

TEST_F(DialogTest, StartUpStartsTheHookAndSendsOnlyTheFirstSwitch)
{
    // Filled inside the first step, while the dialog is up, so it holds what start-up and the
    // dialog's initialisation sent before any click.
    Calls atStart;
    CQuellanResident resident;
    EXPECT_EQ(PellixCalls(), Calls{"ctor"}) << "the library's object comes with the background object";
    ASSERT_TRUE(resident.Start());
    EXPECT_EQ(PellixCalls(), (Calls{"ctor", "starthook"})) << "the hook runs before any dialog";
    // The dialog is built on a resident object whose hook already runs, instead of through
    // ProgramUnderTest, so construction and hook start can each be checked on their own.
    CQuellanDlg dialog(resident);
    RunDialog(dialog, {
        [&](CQuellanDlg& d) {
            atStart = PellixCalls();
            for (int box : {IDC_HIDE_DESKTOP, IDC_HIDE_TASK, IDC_CLOSE_WINDOWS})
                EXPECT_EQ(IsDlgButtonChecked(d, box), BST_UNCHECKED) << box;
        },
        [](CQuellanDlg& d) { Click(d, IDC_CLOSE); },
    });
    EXPECT_EQ(atStart, kStartCalls);
}

TEST_F(DialogTest, EachSwitchSendsItsBoxStateToItsOwnMember)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [](CQuellanDlg& d) { Click(d, IDC_HIDE_TASK); },
        [](CQuellanDlg& d) {
            EXPECT_EQ(IsDlgButtonChecked(d, IDC_HIDE_TASK), BST_CHECKED);
            Click(d, IDC_HIDE_TASK);
        },
        [](CQuellanDlg& d) {
            EXPECT_EQ(IsDlgButtonChecked(d, IDC_HIDE_TASK), BST_UNCHECKED);
            Click(d, IDC_HIDE_DESKTOP);
            Click(d, IDC_CLOSE_WINDOWS);
            Click(d, IDC_CLOSE_WINDOWS);
            Click(d, IDC_HIDE_DESKTOP);
        },
        [](CQuellanDlg& d) { Click(d, IDC_CLOSE); },
    });
    // Traced: Hide Task twice gives SetCheck2 1 then 0. Desktop, Close Windows twice, then Desktop
    // gives SetCheck1 1, SetCheck3 1, SetCheck3 0, SetCheck1 0. Closing adds two UseForExit and
    // stophook. There is no "dtor" because the program object is still alive when the record is
    // read.
    const Calls expected{"SetCheck2 1", "SetCheck2 0", "SetCheck1 1", "SetCheck3 1", "SetCheck3 0", "SetCheck1 0",
                         "UseForExit", "UseForExit", "stophook"};
    EXPECT_EQ(CallsAfterStart(), expected);
}

// One way of ending the dialog: the step that triggers it, what RunDialog must return, and the
// calls expected once the start-up prefix is removed.
struct Closing {
    const char* name;
    std::function<void(CQuellanDlg&)> close;
    INT_PTR result;
    Calls calls;  // after the start-up calls
};

void PostKey(CQuellanDlg& d, UINT key)
{
    // Keys go to the focused control when the focus lies inside the dialog, else to the dialog
    // window itself.
    HWND focus = GetFocus();
    HWND target = focus && (focus == d.m_hWnd || IsChild(d, focus)) ? focus : d.m_hWnd;
    // Posted, not sent, so they travel through the modal loop. The lParam of 1 is a repeat count
    // of one; 0xC0000001 adds bits 30 and 31, the previous-state and transition flags that mark a
    // release.
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, 0xC0000001);
}

TEST_F(DialogTest, EveryWayOutStopsTheHookAfterUseForExit)
{
    // Every way out ends alike: UseForExit twice, the hook stopped, then the library object
    // destroyed.
    const Calls cancelled{"UseForExit", "UseForExit", "stophook", "dtor"};
    const Closing closings[] = {
        {"Close button", [](CQuellanDlg& d) { Click(d, IDC_CLOSE); }, IDCANCEL, cancelled},
        {"Cancel button", [](CQuellanDlg& d) { Click(d, IDCANCEL); }, IDCANCEL, cancelled},
        // The key goes through the modal loop's dialog manager.
        {"Escape key", [](CQuellanDlg& d) { PostKey(d, VK_ESCAPE); }, IDCANCEL, cancelled},
        {"system close request", [](CQuellanDlg& d) { d.PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }, IDCANCEL,
         cancelled},
    };
    // Each closing gets a cleared record and its own program object, so no calls carry over from
    // the previous closing.
    for (const Closing& closing : closings) {
        SCOPED_TRACE(closing.name);
        dialogtest::ClearPellixCalls();
        INT_PTR result = 0;
        {
            // The inner scope destroys the program before the record is read; that destruction is
            // what appends "dtor".
            ProgramUnderTest program;
            CQuellanDlg& dialog = program.dialog;
            result = RunDialog(dialog, {closing.close});
            EXPECT_EQ(dialog.m_hWnd, nullptr) << "window destroyed";
        }
        EXPECT_EQ(result, closing.result);
        EXPECT_EQ(CallsAfterStart(), closing.calls);
    }
}

// Enter reaches the dialog as IDOK wherever the focus is; the dialog has no
// OK button, so outside the lists it does nothing (the own-window Save's end
// through OK is the hot-key tests').
TEST_F(DialogTest, IdokCommandOutsideTheListsEndsNothing)
{
    dialogtest::ClearPellixCalls();
    INT_PTR result = 0;
    {
        ProgramUnderTest program;
        CQuellanDlg& dialog = program.dialog;
        result = RunDialog(dialog, {
            [](CQuellanDlg& d) {
                // IDOK is tried with the focus on the group hot-key field and then on the Close
                // button; after each, the dialog must still be up.
                for (CWnd* focus : {static_cast<CWnd*>(&d.GroupKeyField()), d.GetDlgItem(IDC_CLOSE)}) {
                    focus->SetFocus();
                    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                    EXPECT_TRUE(d.IsWindowVisible()) << "IDOK ended the dialog";
                }
            },
            [](CQuellanDlg& d) { Click(d, IDC_CLOSE); },
        });
    }
    // The dialog still ends only through the Close step, hence IDCANCEL and the same closing calls
    // as any cancel.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(CallsAfterStart(), (Calls{"UseForExit", "UseForExit", "stophook", "dtor"}));
}

// --- command routing ---

TEST_F(DialogTest, CommandWithWParamZeroAndLeftButtonDownTogglesTheWindow)
{
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [](CQuellanDlg& d) {
            ASSERT_TRUE(IsWindowVisible(d));
            // Only WPARAM 0 with WM_LBUTTONDOWN as LPARAM toggles. This first send hides the
            // dialog and clears Shown; the same send below shows it again.
            d.SendMessage(WM_COMMAND, 0, WM_LBUTTONDOWN);
            EXPECT_FALSE(IsWindowVisible(d));
            EXPECT_FALSE(d.Shown());
            // Other LPARAMs with WPARAM 0 change nothing.
            for (LPARAM other : {LPARAM{0}, LPARAM{WM_LBUTTONUP}, LPARAM{WM_RBUTTONDOWN}, LPARAM{WM_LBUTTONDBLCLK}}) {
                // These LPARAMs are tried while hidden, and others while shown, to see that
                // neither state changes.
                d.SendMessage(WM_COMMAND, 0, other);
                EXPECT_FALSE(IsWindowVisible(d)) << other;
            }
            d.SendMessage(WM_COMMAND, 0, WM_LBUTTONDOWN);
            EXPECT_TRUE(IsWindowVisible(d));
            EXPECT_TRUE(d.Shown());
            for (LPARAM other : {LPARAM{0}, LPARAM{WM_MOUSEMOVE}}) {
                d.SendMessage(WM_COMMAND, 0, other);
                EXPECT_TRUE(IsWindowVisible(d)) << other;
            }
        },
        [](CQuellanDlg& d) { Click(d, IDC_CLOSE); },
    });
    // Nothing between start-up and closing, so none of the toggle's sends reached a library
    // member.
    EXPECT_EQ(CallsAfterStart(), (Calls{"UseForExit", "UseForExit", "stophook"}))
        << "WPARAM 0 reached no handler";
}

// LVM_FINDITEMW with start index -1 searches from the first row and answers -1 when no row's text
// matches, so any index from 0 counts as found.
bool ListShows(HWND list, const std::wstring& title)
{
    LVFINDINFOW find{};
    find.flags = LVFI_STRING;
    find.psz = title.c_str();
    return SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)) >= 0;
}

TEST_F(DialogTest, OnlyTheRefreshTimerAndUpdateRefreshTheLists)
{
    harness::HelperProcess helper;
    // The tick count makes the title unique, so no window left by an earlier run can match it.
    const std::wstring first = L"Quellan timer probe " + std::to_wstring(GetTickCount64());
    const std::wstring second = first + L" two";
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    RunDialog(dialog, {
        [&](CQuellanDlg& d) {
            HWND list = GetDlgItem(d, IDC_LIST_VISIBLE);
            // The row count is taken before the helper window exists, so a refresh by a wrong
            // timer id would show as a changed count.
            const auto rows = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
            helper.Create("QuellanTimerProbe", harness::ToUtf8(first));
            d.SendMessage(WM_TIMER, 2, 0);
            d.SendMessage(WM_TIMER, 7, 0);
            EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), rows) << "another timer id did nothing";
            EXPECT_FALSE(ListShows(list, first));
            // The refresh timer is handled by the resident object, not the dialog, so the message
            // goes there.
            d.Resident().SendMessage(WM_TIMER, CQuellanResident::kRefreshTimerId, 0);
            EXPECT_TRUE(ListShows(list, first)) << "timer 1 refreshed the list";
            // The first refresh ran before the dialog was shown; now it lists itself too.
            EXPECT_TRUE(ListShows(list, L"Shortcut Key Setting"));

            // The second window appears after the timer's refresh, so only the Update button can
            // bring it into the list.
            helper.Create("QuellanTimerProbe", harness::ToUtf8(second));
            Click(d, IDC_UPDATE);
            EXPECT_TRUE(ListShows(list, second)) << "Update refreshed the list";
        },
        [](CQuellanDlg& d) { Click(d, IDC_CLOSE); },
    });
    helper.DestroyAll();
}

// --- help ---

struct HelpRequest {
    HWND owner;
    std::wstring file;
    UINT command;
    DWORD_PTR data;
};
// Global because RecordHelp is a plain function pointer with no context to write into; the help
// test clears it before use.
std::vector<HelpRequest> g_helpRequests;

// Records each request and answers no window, as if no viewer had opened.
HWND WINAPI RecordHelp(HWND owner, LPCWSTR file, UINT command, DWORD_PTR data)
{
    // A null file name is stored as "(null)", so a comparison failure still prints something
    // readable.
    g_helpRequests.push_back({owner, file ? file : L"(null)", command, data});
    return nullptr;
}

TEST_F(DialogTest, HelpAsksForItsTopicInTheHelpFileBesideTheProgram)
{
    // Given this executable's path, the dialog looks for the help file beside the test executable,
    // which the checks below expect.
    dialogtest::App().SetPaths(ModuleFilePath(nullptr));
    g_helpRequests.clear();
    ProgramUnderTest program;
    CQuellanDlg& dialog = program.dialog;
    // Requests go to RecordHelp rather than the system viewer, so no viewer opens during the test.
    dialog.Help().UseInstead(&RecordHelp);
    RunDialog(dialog, {
        [](CQuellanDlg& d) {
            EXPECT_EQ(GetWindowContextHelpId(GetDlgItem(d, IDC_HELP_BUTTON)), 10018u);
            Click(d, IDC_HELP_BUTTON);
        },
        [](CQuellanDlg& d) {
            // Whichever control has the focus.
            SetFocus(GetDlgItem(d, IDC_HOTKEY_WINDOW));
            Click(d, IDC_HELP_BUTTON);
        },
        [](CQuellanDlg& d) { Click(d, IDC_CLOSE); },
    });
    // Two clicks, two identical requests: no owner, HH_HELP_CONTEXT (15) and the button's context
    // id, whatever had the focus.
    ASSERT_EQ(g_helpRequests.size(), 2u);
    for (const HelpRequest& request : g_helpRequests) {
        EXPECT_EQ(request.owner, nullptr);
        EXPECT_EQ(request.file, harness::BesideTestExe(L"Corvane.chm"));
        EXPECT_EQ(request.command, 15u) << "HH_HELP_CONTEXT";
        EXPECT_EQ(request.data, 10018u);
    }
}

TEST(HelpViewer, TheSystemViewerOpensTopic10018OfCorvaneChmAndClosesWithTheProgram)
{
    // The program's real help file lies in bin/, one level above this suite.
    const std::wstring helpFile = harness::TestExeDir() + L"\\..\\Corvane.chm";
    ASSERT_NE(GetFileAttributesW(helpFile.c_str()), INVALID_FILE_ATTRIBUTES);
    // Declared outside the scope so the handle can be checked after the CHelpViewer that opened it
    // is destroyed.
    HWND viewer = nullptr;
    {
        CHelpViewer help;
        // A file that doesn't exist gives no window.
        EXPECT_EQ(help.Show(nullptr, (harness::TestExeDir() + L"\\missing.chm").c_str(), kHelpContextCommand, 10018),
                  nullptr);
        // The viewer answers its window only for a context that the file maps.
        EXPECT_EQ(help.Show(nullptr, helpFile.c_str(), kHelpContextCommand, 4242), nullptr) << "an unmapped context";
        // Only this mapped context opens the viewer; its window has to exist for as long as help
        // is alive.
        viewer = help.Show(nullptr, helpFile.c_str(), kHelpContextCommand, 10018);
        ASSERT_NE(viewer, nullptr);
        EXPECT_TRUE(IsWindow(viewer));
    }
    // Gone with the object that opened it, as with the dialog that owns one.
    EXPECT_TRUE(harness::WaitFor([&] { return !IsWindow(viewer); }));
}

}  // namespace
