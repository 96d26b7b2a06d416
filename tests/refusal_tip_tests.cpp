// What the dialog tells when Windows does not let Quellan hide or show a
// window (it belongs to a program running with higher rights). Wine refuses
// nothing, so the dialog's catalogue asks through a stand-in that refuses
// the windows the test names, as Windows answers for such windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resident/Tips.h"
#include "tests/program_under_test.h"
#include "tests/commands_session.h"

namespace {

using commands::FindRow;
using commands::Press;
using commands::Select;

class RefusalTip : public commands::DialogTest {
protected:
    RefusalTip() : DialogTest("QuellanRefusalTest") {}

    // Asks as the system does, but refuses the windows in m_refuse.
    WindowAsking Asking()
    {
        WindowAsking asking = WindowAsking::System();
        const auto system = asking;
        asking.hide = [this, system](HWND hwnd) { return m_refuse.count(hwnd) ? AskAnswer::Refused : system.hide(hwnd); };
        asking.reveal = [this, system](HWND hwnd) {
            return m_refuse.count(hwnd) ? AskAnswer::Refused : system.reveal(hwnd);
        };
        return asking;
    }

    static std::wstring TipFor(const wchar_t* format, const wchar_t* title)
    {
        wchar_t text[512] = {};
        swprintf(text, 512, format, title);
        return text;
    }

    std::set<HWND> m_refuse;
};

TEST_F(RefusalTip, HideOfAWindowWindowsRefusesNamesItAndListsAndRecordsNothing)
{
    HWND refused = Create("Elevated editor");
    ProgramUnderTest program(Asking());
    CQuellanDlg& dialog = program.dialog;
    m_refuse.insert(refused);
    commands::RunDialog(dialog, [&] {
        const int row = FindRow(dialog.VisibleList(), L"Elevated editor");
        ASSERT_GE(row, 0);
        Select(dialog.VisibleList(), {row});
        const commands::SeenMessageBox box = commands::CloseMessageBoxOf(dialog, [&] { Press(dialog, IDC_HIDE); });
        ASSERT_TRUE(box.found) << "no Tip";
        EXPECT_EQ(L"Tip", box.caption);
        EXPECT_EQ(TipFor(kTipNotHiddenHigherRights, L"Elevated editor"), box.text);
        EXPECT_EQ(0, dialog.Resident().Catalogue().HiddenWindows().GetCount()) << "listed as hidden";
        EXPECT_EQ(-1, FindRow(dialog.HiddenList(), L"Elevated editor"));
        EXPECT_TRUE(helper.Visible(refused));
        EXPECT_EQ(std::string::npos, commands::ProfileText().find("[HiddenWindows]")) << "recorded as hidden";
    });
}

TEST_F(RefusalTip, RevealOfAWindowWindowsRefusesNamesItAndKeepsItHidden)
{
    HWND window = Create("Elevated later");
    ProgramUnderTest program(Asking());
    CQuellanDlg& dialog = program.dialog;
    commands::RunDialog(dialog, [&] {
        Select(dialog.VisibleList(), {FindRow(dialog.VisibleList(), L"Elevated later")});
        Press(dialog, IDC_HIDE);
        ASSERT_EQ(1, dialog.Resident().Catalogue().HiddenWindows().GetCount());
        // The program has since been given higher rights than Quellan's.
        m_refuse.insert(window);
        Select(dialog.HiddenList(), {FindRow(dialog.HiddenList(), L"Elevated later")});
        const commands::SeenMessageBox box = commands::CloseMessageBoxOf(dialog, [&] { Press(dialog, IDC_REVEAL); });
        ASSERT_TRUE(box.found) << "no Tip";
        EXPECT_EQ(TipFor(kTipNotRevealedHigherRights, L"Elevated later"), box.text);
        EXPECT_EQ(1, dialog.Resident().Catalogue().HiddenWindows().GetCount()) << "no longer listed as hidden";
        EXPECT_NE(std::string::npos, commands::ProfileText().find("[HiddenWindows]")) << "its record was dropped";
    });
}

}  // namespace
