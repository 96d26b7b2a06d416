// Writers of one settings file at once, each changing only what is its own:
// two threads of this process, two QuellanSettingsRival.exe processes, and
// two processes recording their hidden windows through the journal. Every
// change is one read-change-replace under the file's lock, so none puts back
// a copy that misses another's change. Then the lock itself: a change waits
// for the one another process is making, and gives up when the wait is over.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/HiddenWindowJournal.h"
#include "framework/WinApp.h"
#include "tests/settings_rival/RivalLoops.h"
#include "tests/support/Files.h"
#include "tests/support/IniText.h"
#include "tests/support/Paths.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/Utf8.h"

namespace {

constexpr wchar_t kFile[] = L"QuellanSettingsRivals.INI";
constexpr unsigned kChanges = 300;
constexpr DWORD kLongWaitMs = 120000;

// A manual-reset event of a name no other test run uses.
class NamedEvent {
public:
    explicit NamedEvent(const std::wstring& what)
        : m_name(L"Local\\QuellanSettingsRivals." + what + L"." + std::to_wstring(::GetCurrentProcessId())),
          m_handle(::CreateEventW(nullptr, TRUE, FALSE, m_name.c_str()))
    {
    }
    ~NamedEvent() { ::CloseHandle(m_handle); }
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    const std::wstring& Name() const { return m_name; }
    HANDLE Handle() const { return m_handle; }
    void Set() const { ::SetEvent(m_handle); }

private:
    std::wstring m_name;
    HANDLE m_handle;
};

// QuellanSettingsRival.exe with these arguments; ended in the destructor
// if it is still running.
class Rival {
public:
    explicit Rival(const std::wstring& arguments)
    {
        const std::wstring exe = harness::BesideTestExe(L"QuellanSettingsRival.exe");
        std::wstring line = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW si{};
        si.cb = sizeof si;
        if (::CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &m_info))
            ::CloseHandle(m_info.hThread);
    }
    ~Rival()
    {
        if (!m_info.hProcess) return;
        if (::WaitForSingleObject(m_info.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(m_info.hProcess, 1);
        ::CloseHandle(m_info.hProcess);
    }
    Rival(const Rival&) = delete;
    Rival& operator=(const Rival&) = delete;

    HANDLE Process() const { return m_info.hProcess; }
    // Its tally once it has ended within `waitMs`.
    std::optional<rival::Tally> Result(DWORD waitMs = kLongWaitMs) const
    {
        DWORD code = 0;
        if (!m_info.hProcess || ::WaitForSingleObject(m_info.hProcess, waitMs) != WAIT_OBJECT_0 ||
            !::GetExitCodeProcess(m_info.hProcess, &code))
            return std::nullopt;
        return rival::TallyOf(code);
    }

private:
    PROCESS_INFORMATION m_info{};
};

// Whether `event` is set before `process` ends or the wait is over.
bool SignalledBeforeExit(const NamedEvent& event, const Rival& process, DWORD waitMs = kLongWaitMs)
{
    const HANDLE both[] = {event.Handle(), process.Process()};
    return ::WaitForMultipleObjects(2, both, FALSE, waitMs) == WAIT_OBJECT_0;
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

class SettingsRivals : public testing::Test {
protected:
    void SetUp() override
    {
        app.m_strProfileName = kFile;
        ASSERT_EQ(app.GetProfilePath(), CString(kFile)) << "no file of that name in the application-data folder";
    }

    std::string Text() const { return harness::ReadWholeFile(ini.Path()); }
    std::optional<std::string> Value(const char* section) const
    {
        return harness::IniValue(Text(), section, "n");
    }

    // Both files are lent: a change the Windows directory refused would go
    // on in the application-data folder.
    harness::TempIniScope ini{harness::WindowsDirFile(kFile)};
    harness::TempIniScope appData{store::SettingsFile(kFile).AppDataPath()};
    CWinApp app;
};

TEST_F(SettingsRivals, TwoThreadsEachKeepTheirOwnLastChange)
{
    NamedEvent start(L"ThreadStart");
    rival::Tally tallies[2];
    std::vector<std::thread> writers;
    for (int i = 0; i < 2; ++i) {
        writers.emplace_back([&, i] {
            ::WaitForSingleObject(start.Handle(), INFINITE);
            tallies[i] = rival::WriteSectionManyTimes(app, L"Thread" + std::to_wstring(i + 1), kChanges);
        });
    }
    start.Set();
    for (std::thread& writer : writers) writer.join();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(tallies[i].undone, 0u) << "times the writer found its last change undone";
        EXPECT_EQ(tallies[i].refused, 0u);
    }
    EXPECT_EQ(Value("Thread1"), std::to_string(kChanges)) << Text();
    EXPECT_EQ(Value("Thread2"), std::to_string(kChanges)) << Text();
    EXPECT_EQ(app.ProfileWrites(), 2 * kChanges);
    EXPECT_FALSE(appData.Exists()) << "a change was refused in the Windows directory";
}

TEST_F(SettingsRivals, TwoProcessesEachKeepTheirOwnLastChange)
{
    NamedEvent start(L"ProcessStart");
    const std::wstring count = std::to_wstring(kChanges);
    Rival first(L"section " + Quoted(kFile) + L" Rival1 " + count + L" " + Quoted(start.Name()));
    Rival second(L"section " + Quoted(kFile) + L" Rival2 " + count + L" " + Quoted(start.Name()));
    ASSERT_TRUE(first.Process() && second.Process()) << "QuellanSettingsRival.exe did not start";
    start.Set();

    const auto firstTally = first.Result();
    const auto secondTally = second.Result();
    ASSERT_TRUE(firstTally && secondTally) << "a writer did not end";
    EXPECT_EQ(firstTally->undone, 0u) << "times the first writer found its last change undone";
    EXPECT_EQ(secondTally->undone, 0u) << "times the second writer found its last change undone";
    EXPECT_EQ(firstTally->refused + secondTally->refused, 0u);
    EXPECT_EQ(Value("Rival1"), std::to_string(kChanges)) << Text();
    EXPECT_EQ(Value("Rival2"), std::to_string(kChanges)) << Text();
    EXPECT_FALSE(appData.Exists()) << "a change was refused in the Windows directory";
}

// Each process hides a changing subset of three windows of its own; the
// journal keeps the other run's records (its windows are still hidden) and
// must read them in the same change that writes its own.
TEST_F(SettingsRivals, TwoProcessesRecordingHiddenWindowsKeepEachOthersRecords)
{
    NamedEvent start(L"HideStart"), firstDone(L"FirstDone"), secondDone(L"SecondDone"), quit(L"HideQuit");
    const std::wstring common = L"hide " + Quoted(kFile) + L" " + std::to_wstring(kChanges / 2) + L" " +
                                Quoted(start.Name()) + L" ";
    Rival first(common + Quoted(firstDone.Name()) + L" " + Quoted(quit.Name()));
    Rival second(common + Quoted(secondDone.Name()) + L" " + Quoted(quit.Name()));
    ASSERT_TRUE(first.Process() && second.Process()) << "QuellanSettingsRival.exe did not start";
    start.Set();
    ASSERT_TRUE(SignalledBeforeExit(firstDone, first)) << "the first writer did not finish";
    ASSERT_TRUE(SignalledBeforeExit(secondDone, second)) << "the second writer did not finish";

    // Both still run: each one's three windows are recorded, nothing else.
    std::map<std::uint32_t, std::set<std::uint32_t>> byProcess;
    for (const std::string& line : harness::IniSectionLines(Text(), "HiddenWindows")) {
        const auto record = ParseHiddenWindowRecord(harness::FromUtf8(line.substr(line.find('=') + 1)));
        ASSERT_TRUE(record) << line;
        byProcess[record->processId].insert(record->handle);
    }
    EXPECT_EQ(byProcess.size(), 2u) << Text();
    EXPECT_EQ(byProcess[::GetProcessId(first.Process())].size(), 3u) << Text();
    EXPECT_EQ(byProcess[::GetProcessId(second.Process())].size(), 3u) << Text();
    EXPECT_FALSE(appData.Exists()) << "a change was refused in the Windows directory";

    quit.Set();
    const auto firstTally = first.Result();
    const auto secondTally = second.Result();
    ASSERT_TRUE(firstTally && secondTally) << "a writer did not end";
    EXPECT_EQ(*firstTally, rival::Tally{}) << "undone " << firstTally->undone << ", refused " << firstTally->refused;
    EXPECT_EQ(*secondTally, rival::Tally{}) << "undone " << secondTally->undone << ", refused " << secondTally->refused;
}

// Another process's change that holds the lock: started, and told when to end.
class HeldByAnotherProcess : public SettingsRivals {
protected:
    void SetUp() override
    {
        SettingsRivals::SetUp();
        ASSERT_TRUE(harness::WriteWholeFile(ini.Path(), kEarlier));
        holder.emplace(L"hold " + Quoted(kFile) + L" Holder " + Quoted(held.Name()) + L" " + Quoted(release.Name()));
        ASSERT_TRUE(holder->Process()) << "QuellanSettingsRival.exe did not start";
        ASSERT_TRUE(SignalledBeforeExit(held, *holder)) << "the other process never took the lock";
    }

    void TearDown() override
    {
        release.Set();
        if (holder) {
            EXPECT_EQ(holder->Result(), rival::Tally{}) << "the other process's change was refused";
        }
    }

    static constexpr char kEarlier[] = "[Earlier]\r\nn=1\r\n";
    NamedEvent held{L"Held"}, release{L"Release"};
    std::optional<Rival> holder;
};

TEST_F(HeldByAnotherProcess, AChangeWaitsAndIsMadeOnTheFileTheOtherLeaves)
{
    NamedEvent done(L"WaiterDone");
    BOOL written = FALSE;
    std::thread waiter([&] {
        written = app.WriteProfileInt(L"Waiter", rival::kValueKey, 7);
        done.Set();
    });
    EXPECT_EQ(::WaitForSingleObject(done.Handle(), 500), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the change did not wait for the lock";
    EXPECT_EQ(Text(), kEarlier);

    release.Set();
    waiter.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(app.ProfileWrites(), 1u);
    EXPECT_EQ(Value("Earlier"), "1") << Text();
    EXPECT_EQ(Value("Holder"), "held") << "the waiting change was made on a copy of the other's file\n" << Text();
    EXPECT_EQ(Value("Waiter"), "7") << Text();
}

TEST_F(HeldByAnotherProcess, AChangeThatCannotGetTheLockInTimeIsRefusedAndChangesNothing)
{
    app.m_profileLockWaitMs = 200;
    // A window of this process, never shown, for the journal to record.
    const HWND window = ::CreateWindowExW(0, L"STATIC", L"hidden", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                          nullptr, nullptr);
    ASSERT_TRUE(window);
    CHandleArray hidden;
    hidden.Add(window);
    CHiddenWindowJournal journal;
    const struct {
        const char* what;
        std::function<bool()> write;
    } cases[] = {
        {"WriteProfileInt", [&] { return app.WriteProfileInt(L"Waiter", rival::kValueKey, 7) != FALSE; }},
        {"WriteProfileSection", [&] { return app.WriteProfileSection(L"Waiter", L"n=7\0\0") != FALSE; }},
        {"ChangeProfile",
         [&] {
             return app.ChangeProfile([](const std::wstring&) { return store::SettingsFile::Edit::Write; }) != FALSE;
         }},
        {"the journal's Save", [&] { return journal.Save(hidden); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.write());
        EXPECT_EQ(Text(), kEarlier);
    }
    EXPECT_EQ(app.ProfileWrites(), 0u);
    ::DestroyWindow(window);

    release.Set();
    ASSERT_EQ(holder->Result(), rival::Tally{});
    EXPECT_EQ(Value("Holder"), "held") << Text();
    EXPECT_EQ(Value("Earlier"), "1") << Text();
}

}  // namespace
