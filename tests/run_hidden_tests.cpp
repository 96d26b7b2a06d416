// Quellan.exe /run with real programs: QuellanRunTarget.exe shows windows
// at once, on the test's word, or from a process it started, or none. The
// command's exit code and output, the windows' state, and the hidden list
// (/list /hidden) are read from outside; every wait is for a condition.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e_fixture.h"
#include "tests/e2e_run.h"
#include "tests/support/Paths.h"
#include "tests/support/Pump.h"
#include "tests/support/Utf8.h"

namespace {

constexpr DWORD kHiddenMs = 15000;  // how long a window may take to be hidden and listed

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Target()
{
    return harness::ToUtf8(harness::BesideTestExe(L"QuellanRunTarget.exe"));
}

HWND Find(const std::string& title)
{
    return FindWindowW(L"QuellanRunTarget", harness::FromUtf8(title).c_str());
}

bool ListedHidden(const std::string& title)
{
    const e2e::Ran listed = e2e::RunQuellan({"/list", "/hidden"});
    return listed.exitCode == 0 && Has(listed.output, "\t" + title + "\n");
}

// A window of the target hidden by Quellan: there, not visible, in the hidden list.
bool HiddenByQuellan(const std::string& title)
{
    HWND window = Find(title);
    return window && !IsWindowVisible(window) && ListedHidden(title);
}

class RunHidden : public e2e::EndToEnd, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        m_next = CreateEventW(nullptr, TRUE, FALSE, L"Local\\QuellanRunTarget.Next");
        m_quit = CreateEventW(nullptr, TRUE, FALSE, L"Local\\QuellanRunTarget.Quit");
        // Through the running Quellan, or with none (one starts in the background).
        if (GetParam()) StartProgram();
    }
    void TearDown() override
    {
        SetEvent(m_quit);
        e2e::EndToEnd::TearDown();
        // A background Quellan ends with its watch: the next test starts with none.
        EXPECT_TRUE(harness::WaitFor([] { return !FindWindowW(L"Quellan.Background", nullptr); }, 30000));
        CloseHandle(m_next);
        CloseHandle(m_quit);
    }
    void ShowSecondWindow() const { SetEvent(m_next); }

private:
    HANDLE m_next = nullptr;
    HANDLE m_quit = nullptr;
};

TEST_P(RunHidden, AnswersOnceTheFirstWindowIsHiddenAndHidesTheNextOneShownInTime)
{
    const e2e::Ran ran = e2e::RunQuellan({"/run", "/wait", "10", Target(), "windows", "RH two"});
    EXPECT_EQ(ran.exitCode, 0u) << ran.output;
    EXPECT_TRUE(Has(ran.output, "hidden\t")) << ran.output;
    EXPECT_TRUE(Has(ran.output, "\tRH two 1\n")) << ran.output;
    // The second window is shown only now, after the command has answered.
    EXPECT_FALSE(Find("RH two 2"));
    EXPECT_TRUE(HiddenByQuellan("RH two 1"));
    ShowSecondWindow();
    EXPECT_TRUE(harness::WaitFor([] { return HiddenByQuellan("RH two 2"); }, kHiddenMs));
    EXPECT_TRUE(HiddenByQuellan("RH two 1"));
}

TEST_P(RunHidden, HidesTheWindowOfAProcessThatAChildOfTheProgramStarted)
{
    const e2e::Ran ran = e2e::RunQuellan({"/run", "/wait", "10", Target(), "launch", "2", "RH grandchild"});
    EXPECT_EQ(ran.exitCode, 0u) << ran.output;
    EXPECT_TRUE(Has(ran.output, "\tRH grandchild\n")) << ran.output;
    EXPECT_TRUE(HiddenByQuellan("RH grandchild"));
}

TEST_P(RunHidden, ExitsOneWhenNoWindowShowsInTime)
{
    const DWORD start = GetTickCount();
    const e2e::Ran ran = e2e::RunQuellan({"/run", "/wait", "2", Target(), "none"});
    EXPECT_EQ(ran.exitCode, 1u) << ran.output;
    EXPECT_TRUE(Has(ran.output, "appeared within 2 seconds")) << ran.output;
    EXPECT_GE(GetTickCount() - start, 2000u);
    HWND unseen = Find("QuellanRunTarget unseen");
    EXPECT_TRUE(unseen && !IsWindowVisible(unseen));
    EXPECT_FALSE(ListedHidden("QuellanRunTarget unseen"));
}

TEST_P(RunHidden, ExitsFiveWithTheSystemsReasonWhenTheProgramCannotStart)
{
    const std::string missing = "Z:\\no\\such\\program-xyz.exe";
    const e2e::Ran ran = e2e::RunQuellan({"/run", missing});
    // What the system says when this process tries the same.
    std::wstring line = harness::FromUtf8(missing);
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    ASSERT_FALSE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    wchar_t reason[256] = {};
    FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, reason, 256,
                   nullptr);
    std::string said = harness::ToUtf8(reason);
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r' || said.back() == ' ')) said.pop_back();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(ran.exitCode, 5u) << ran.output;
    EXPECT_TRUE(Has(ran.output, "could not start " + missing + ": " + said)) << ran.output;
}

struct BadRun {
    std::vector<std::string> args;
    const char* says;
};

TEST_P(RunHidden, AWrongRunSaysWhatIsWrongWithTheUsage)
{
    const BadRun cases[] = {
        {{"/run"}, "/run needs a program"},
        {{"/run", "/wait", "x", "a.exe"}, "/wait needs a whole number of seconds"},
        {{"/run", "/wait", "0", "a.exe"}, "/wait needs a whole number of seconds"},
        {{"/run", "/wait", "5"}, "/run needs a program"},
    };
    for (const BadRun& c : cases) {
        const e2e::Ran ran = e2e::RunQuellan(c.args);
        EXPECT_EQ(ran.exitCode, 2u) << c.says;
        EXPECT_TRUE(Has(ran.output, c.says)) << ran.output;
        EXPECT_TRUE(Has(ran.output, "Usage:")) << ran.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Quellan, RunHidden, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Running" : "NoneRunning");
                         });

}  // namespace
