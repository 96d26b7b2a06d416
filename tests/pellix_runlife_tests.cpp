// Whether the run that wrote the chord's journal still lives: the rule over
// every answer the system may give (a table; Wine never refuses to open a
// process), and the system's real answers for processes Wine does have.
#include <windows.h>

#include <gtest/gtest.h>

#include "pellix/RunLife.h"
#include "pellix/SystemProcesses.h"
#include "tests/support/HelperProcess.h"

using namespace pellix;

namespace {

constexpr std::uint32_t kId = 4242;
constexpr std::uint64_t kStart = 0x01DD8A48DFC70F60;

using Opened = OpenedProcess::State;
using Listed = ListedProcess::State;

class FakeProcesses final : public ProcessQuery {
public:
    FakeProcesses(OpenedProcess opened, ListedProcess listed) : m_opened(opened), m_listed(listed) {}
    OpenedProcess Open(std::uint32_t) const override { return m_opened; }
    ListedProcess FindInList(std::uint32_t) const override { return m_listed; }

private:
    OpenedProcess m_opened;
    ListedProcess m_listed;
};

struct LifeCase {
    const char* name;
    OpenedProcess opened;
    ListedProcess listed;
    bool lives;
};

void PrintTo(const LifeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunLife : public testing::TestWithParam<LifeCase> {};

TEST_P(RunLife, IsToldByTheProcessIdAndItsStart)
{
    const LifeCase& c = GetParam();
    EXPECT_EQ(c.lives, RunLives(RunId{kId, kStart}, FakeProcesses(c.opened, c.listed))) << c.name;
}

// What the list says when the process was opened does not count: it may lag.
INSTANTIATE_TEST_SUITE_P(
    Answers, RunLife,
    testing::Values(
        LifeCase{"running, same start", {Opened::Running, kStart}, {Listed::ListUnknown}, true},
        LifeCase{"same id, other start", {Opened::Running, kStart + 1}, {Listed::Listed, kStart}, false},
        LifeCase{"exited", {Opened::Exited}, {Listed::Listed, kStart}, false},
        LifeCase{"not there", {Opened::NotThere}, {Listed::Listed, kStart}, false},
        LifeCase{"access denied, listed with the same start", {Opened::AccessDenied}, {Listed::Listed, kStart}, true},
        LifeCase{"access denied, listed with another start", {Opened::AccessDenied}, {Listed::Listed, kStart - 1}, false},
        LifeCase{"access denied, not in the list", {Opened::AccessDenied}, {Listed::NotListed}, false},
        // Nothing proves it gone: it lives.
        LifeCase{"access denied, no list", {Opened::AccessDenied}, {Listed::ListUnknown}, true},
        LifeCase{"open failed otherwise, listed with the same start", {Opened::Failed}, {Listed::Listed, kStart}, true},
        LifeCase{"open failed otherwise, no list", {Opened::Failed}, {Listed::ListUnknown}, true},
        // A start that cannot be read now proves nothing.
        LifeCase{"running, its start unreadable now", {Opened::Running, 0}, {Listed::Listed, kStart + 1}, true},
        LifeCase{"access denied, listed without a start", {Opened::AccessDenied}, {Listed::Listed, 0}, true}));

// The run's own start could not be read when it wrote its record.
TEST(RunLifeOfAnUnknownStart, IsGoneOnlyWhenTheIdIsProvenGone)
{
    const struct {
        const char* name;
        OpenedProcess opened;
        ListedProcess listed;
        bool lives;
    } cases[] = {
        {"running under its id", {Opened::Running, kStart}, {Listed::ListUnknown}, true},
        {"access denied, listed", {Opened::AccessDenied}, {Listed::Listed, kStart}, true},
        {"access denied, nothing known", {Opened::AccessDenied}, {Listed::ListUnknown}, true},
        {"exited", {Opened::Exited}, {Listed::ListUnknown}, false},
        {"no process under its id", {Opened::NotThere}, {Listed::ListUnknown}, false},
        {"access denied, not in the list", {Opened::AccessDenied}, {Listed::NotListed}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lives, RunLives(RunId{kId, 0}, FakeProcesses(c.opened, c.listed))) << c.name;
}

std::uint64_t StartOf(HANDLE process)
{
    FILETIME created{}, exited{}, kernel{}, user{};
    GetProcessTimes(process, &created, &exited, &kernel, &user);
    return (static_cast<std::uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// The list's start time is the one the process's own handle gives: the
// rule compares the one with the other.
TEST(SystemProcesses, OpenAndListGiveTheSameStart)
{
    harness::HelperProcess helper;
    const SystemProcesses system;
    const OpenedProcess opened = system.Open(helper.Pid());
    ASSERT_EQ(Opened::Running, opened.state);
    EXPECT_EQ(StartOf(helper.Process()), opened.start);
    const ListedProcess listed = system.FindInList(helper.Pid());
    ASSERT_EQ(Listed::Listed, listed.state);
    EXPECT_EQ(StartOf(helper.Process()), listed.start);
    const ListedProcess self = system.FindInList(GetCurrentProcessId());
    ASSERT_EQ(Listed::Listed, self.state);
    EXPECT_EQ(StartOf(GetCurrentProcess()), self.start);
}

TEST(SystemProcesses, AProcessThatEndedIsNotRunning)
{
    harness::HelperProcess helper;
    const DWORD pid = helper.Pid();
    HANDLE process = nullptr;
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), helper.Process(), GetCurrentProcess(), &process, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    helper.Quit();
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process, 10000));
    const SystemProcesses system;
    // Our handle keeps the ended process known to the system.
    EXPECT_EQ(Opened::Exited, system.Open(pid).state);
    CloseHandle(process);
    EXPECT_EQ(Opened::NotThere, system.Open(0xFFFFFFF0u).state);
    EXPECT_EQ(Listed::NotListed, system.FindInList(0xFFFFFFF0u).state);
}

}  // namespace
