// Faults survived: a settings file edited by hand into garbage, in every
// section and key the program reads, and a desktop of 5,000 windows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/ProfileCodec.h"
#include "tests/reliability_fixture.h"
#include "tests/support/Utf8.h"

namespace reliability {
namespace {

using commands::App;
using commands::FindRow;
using Records = std::vector<HiddenWindowRecord>;

// Each wchar_t is written low byte first after the two leading bytes. A UTF-16 string can
// therefore be planted, including one cut in the middle of a character.
std::string Utf16WithBom(const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t ch : text) {
        bytes.push_back(static_cast<char>(ch & 0xFF));
        bytes.push_back(static_cast<char>(ch >> 8));
    }
    return bytes;
}

// A fixed seed yields the same bytes on every run, so a failure repeats. Each byte is bits 16 to
// 23 of the state.
std::string BinaryJunk(size_t size)
{
    std::string bytes;
    std::uint32_t state = 12345;
    for (size_t i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 16));
    }
    return bytes;
}

// Each value becomes four bytes, low byte first, before encoding. For example, 3 gives 03 00 00 00
// and -5 gives FB FF FF FF.
std::string WidthBlock(std::vector<std::int32_t> values)
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
    return harness::ToUtf8(EncodeProfileBlock(bytes));
}

// Odd entries get a hex-like value: i = 3 gives "FFFFFF30". Even entries get "junk". Every line
// carries the same three trailing fields.
std::string JunkRecords(int count)
{
    std::string text = "[HiddenWindows]\r\n";
    for (int i = 0; i < count; ++i)
        text += "Window" + std::to_string(i) + "=" + (i % 2 ? "FFFFFF" + std::to_string(i % 10) + "0" : "junk") +
                ",1,0000000000000000,Nothing\r\n";
    return text;
}

// `what` labels each case through SCOPED_TRACE, so a failure names the damage that caused it.
struct Garbage {
    const char* what;
    std::string text;
};

// What the fields should show: the low 8 bits of what the profile functions
// read for "vk" and "sk" (0 for anything that is no number).
WORD ExpectedField(const wchar_t* section)
{
    // This reads the same file through the same profile functions the program uses. For example,
    // vk=65 and sk=3 give 0x0341, the key in the low byte and the flags in the high byte.
    const UINT virtualKey = App().GetProfileInt(section, L"vk", 0), flags = App().GetProfileInt(section, L"sk", 0);
    return static_cast<WORD>(((flags & 0xFF) << 8) | (virtualKey & 0xFF));
}

class DamagedSettings : public DialogRun {};

TEST_F(DamagedSettings, GarbageInEverySectionLeavesTheProgramWhole)
{
    HWND member = Create("member");
    // The widths include both ends of the int32 range and a negative one.
    const std::string widths = WidthBlock({3, -5, 2147483647, INT32_MIN});
    const Garbage cases[] = {
        {"empty file", ""},
        {"binary junk", BinaryJunk(8192)},
        {"UTF-16, cut in the middle of a character",
         Utf16WithBom(L"[HotKey]\r\nvk=\xD800\r\nsk=3\r\n[HiddenWindows]\r\nWindow1=\xDC00") + "A"},
        {"numbers beyond every range",
         "[HotKey]\r\nvk=99999999999999999999\r\nsk=-2147483649\r\n[HotKeyWindow]\r\nvk=-1\r\nsk=4294967295\r\n"},
        {"broken sections and keys",
         "[HotKey\r\nvk=65\r\nHotKey]\r\nsk=3\r\n[[HotKeyWindow]]\r\nvk=66\r\n[ HotKeyWindow ]\r\n=67\r\nvk\r\n"
         "[ListCtrls]\r\n1151=\r\n1152=DAM\r\n[HiddenWindows]\r\n=\r\nWindow1\r\nWindow2=,,,\r\n"},
        {"widths negative and huge, a count beyond the block",
         "[ListCtrls]\r\n1151=" + widths + "\r\n1152=" + WidthBlock({1000000, 1}) + "\r\n"},
        {"a megabyte on one line",
         "[HotKey]\r\nvk=" + std::string(1 << 20, '7') + "\r\n[ListCtrls]\r\n1151=" + std::string((1 << 20) + 2, 'A') +
             "\r\n"},
        {"20,000 records of no window", JunkRecords(20000)},
    };
    // Every case is written, then read by a new start, so cases do not see each other's file.
    for (const Garbage& c : cases) {
        SCOPED_TRACE(c.what);
        commands::WriteProfileText(c.text);
        const auto body = [&](CQuellanDlg& dialog) {
            // SendMessage returns an LRESULT, and only its low word holds the key and flags, so
            // both sides are compared as WORD.
            EXPECT_EQ(static_cast<WORD>(dialog.OwnWindowKeyField().SendMessage(HKM_GETHOTKEY)), ExpectedField(L"HotKey"));
            EXPECT_EQ(static_cast<WORD>(dialog.GroupKeyField().SendMessage(HKM_GETHOTKEY)),
                      ExpectedField(L"HotKeyWindow"));
            // No record in any damaged file names a window of this desktop, so nothing may be
            // listed as hidden.
            EXPECT_EQ(dialog.HiddenList().GetItemCount(), 0);
            EXPECT_EQ(dialog.HiddenList().GetColumnWidth(0), 300) << "no width block there was whole";
            // The lists still paint and work.
            ::RedrawWindow(dialog.VisibleList(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            // Hiding writes the section anew, which drops all junk records, and revealing then
            // empties it.
            HideByTitle(dialog, L"member");
            EXPECT_FALSE(helper.Visible(member));
            EXPECT_EQ(Recorded(), Records{RecordOf(member)}) << "the section holds the one real record";
            RevealByTitle(dialog, L"member");
            EXPECT_TRUE(helper.Visible(member));
        };
        // A start registers the stored keys; one that cannot be registered
        // (or takes typing) is told in a "Tip", which the watcher closes.
        WatchTip(nullptr, [&] { Run(body); });
    }
}

TEST_F(DamagedSettings, TheSameHandleRecordedTwiceIsListedOnce)
{
    // Created hidden, so the recorded handle still counts as a window that is hidden.
    HWND twice = Create("twice", false);
    const std::string section = SectionText({RecordOf(twice)});
    // The text after the first '=' is the first record's value, with its line ending. The same
    // record is therefore stored again under Window9.
    commands::WriteProfileText(section + "Window9=" + section.substr(section.find('=') + 1));
    Run([&](CQuellanDlg& dialog) {
        EXPECT_EQ(HiddenTitles(dialog), std::vector<std::wstring>{L"twice"});
    });
}

class CrowdedDesktop : public DialogRun {};

TEST_F(CrowdedDesktop, FiveThousandWindowsAreListedAndTheLastOneHiddenAndRevealed)
{
    constexpr int kWindows = 5000;
    using Clock = std::chrono::steady_clock;
    const auto created = Clock::now();
    // The helper makes windows titled crowd0 to crowd4999, as the search for the last one below
    // relies on.
    helper.Command("many " + std::to_string(kWindows) + " " + kClass + " crowd", 600000);
    const double createSeconds = std::chrono::duration<double>(Clock::now() - created).count();
    Run([&](CQuellanDlg& dialog) {
        const auto refreshed = Clock::now();
        commands::Press(dialog, IDC_UPDATE);
        const double refreshSeconds = std::chrono::duration<double>(Clock::now() - refreshed).count();
        // The timings are only printed, never checked.
        std::printf("%d windows: created in %.1f s, one refresh %.2f s\n", kWindows, createSeconds, refreshSeconds);
        // At least, not exactly: the desktop also holds windows that are not this test's.
        ASSERT_GE(dialog.VisibleList().GetItemCount(), kWindows);
        EXPECT_EQ(dialog.VisibleList().GetItemCount(), dialog.Resident().Catalogue().VisibleWindows().GetCount());

        const std::wstring last = L"crowd" + std::to_wstring(kWindows - 1);
        ASSERT_GE(FindRow(dialog.VisibleList(), last), 0);
        HideByTitle(dialog, last.c_str());
        EXPECT_EQ(HiddenTitles(dialog), std::vector<std::wstring>{last});
        EXPECT_EQ(FindRow(dialog.VisibleList(), last), -1);
        EXPECT_EQ(Recorded().size(), 1u);
        RevealByTitle(dialog, last.c_str());
        EXPECT_GE(FindRow(dialog.VisibleList(), last), 0);
        EXPECT_TRUE(Recorded().empty());
    });
}

}  // namespace
}  // namespace reliability
