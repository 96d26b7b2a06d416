// A soak: many refreshes of the real program while a second process opens,
// closes, shows and hides windows at random, some of them hidden by the
// program. The program must answer every refresh and hold no more memory,
// GDI or USER objects at the end than after the warm-up.
//
// QUELLAN_SOAK_REFRESHES sets the count (default below, about two minutes
// under Wine here; 10,000 take about seven).
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "res/resource.h"
#include "tests/e2e_fixture.h"
#include "tests/e2e_person.h"
#include "tests/reliability_support.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"

namespace {

constexpr int kDefaultRefreshes = 3000;
constexpr int kMostChurnWindows = 40;
// Room for the heap to settle (Wine commits it in steps of 64 KB): a leak of
// 100 bytes a refresh passes it within the default count.
constexpr long long kMemorySlack = 256 * 1024;

int SoakRefreshes()
{
    const char* text = std::getenv("QUELLAN_SOAK_REFRESHES");
    const int count = text ? std::atoi(text) : 0;
    return count >= 10 ? count : kDefaultRefreshes;
}

// What the process holds, as far as the system tells another process.
struct Usage {
    long long privateUsage = 0;  // GetProcessMemoryInfo; Wine reports 0
    long long committed = 0;     // committed private pages, summed with VirtualQueryEx
    DWORD gdiObjects = 0;        // GetGuiResources; Wine reports 0
    DWORD userObjects = 0;       // GetGuiResources; Wine reports 0
    DWORD handles = 0;           // GetProcessHandleCount; Wine reports 0
    int windows = 0;             // the process's windows, top-level and child
};

BOOL CALLBACK CountWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

int WindowsOf(DWORD pid)
{
    struct Count {
        DWORD pid;
        int windows;
    } count{pid, 0};
    EnumWindows([](HWND window, LPARAM context) -> BOOL {
        auto& c = *reinterpret_cast<Count*>(context);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == c.pid) {
            ++c.windows;
            EnumChildWindows(window, CountWindow, reinterpret_cast<LPARAM>(&c.windows));
        }
        return TRUE;
    }, reinterpret_cast<LPARAM>(&count));
    return count.windows;
}

long long CommittedPrivate(HANDLE process)
{
    long long bytes = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE)
            bytes += static_cast<long long>(region.RegionSize);
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at)
            break;
        at = next;
    }
    return bytes;
}

Usage Measure(HANDLE process, DWORD pid)
{
    Usage usage;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory))
        usage.privateUsage = static_cast<long long>(memory.PrivateUsage);
    usage.committed = CommittedPrivate(process);
    usage.gdiObjects = GetGuiResources(process, GR_GDIOBJECTS);
    usage.userObjects = GetGuiResources(process, GR_USEROBJECTS);
    GetProcessHandleCount(process, &usage.handles);
    usage.windows = WindowsOf(pid);
    return usage;
}

void Print(const char* when, int refreshes, const Usage& u)
{
    std::printf("%-9s %6d refreshes: private %lld, committed %lld, GDI %lu, USER %lu, handles %lu, windows %d\n", when,
                refreshes, u.privateUsage, u.committed, u.gdiObjects, u.userObjects, u.handles, u.windows);
    std::fflush(stdout);
}

// A second helper process, driven from a thread of its own, that opens,
// closes, shows and hides windows at random for as long as it lives.
class Churn {
public:
    Churn() : m_thread([this] { Run(); }) {}
    ~Churn()
    {
        m_stop = true;
        m_thread.join();
    }
    Churn(const Churn&) = delete;
    Churn& operator=(const Churn&) = delete;

    int Actions() const { return m_actions; }
    const std::string& Error() const { return m_error; }

private:
    void Run()
    {
        try {
            harness::HelperProcess helper;
            std::mt19937 random(20240611);
            std::vector<HWND> windows;
            for (int n = 0; !m_stop; ++n) {
                const int roll = static_cast<int>(random() % 100);
                if (windows.size() < 5 || (roll < 30 && windows.size() < kMostChurnWindows)) {
                    windows.push_back(helper.Create("QuellanSoakWindow", "soak " + std::to_string(n), roll % 2 == 0));
                } else {
                    const size_t pick = random() % windows.size();
                    if (roll < 55) {
                        helper.Destroy(windows[pick]);
                        windows.erase(windows.begin() + static_cast<long>(pick));
                    } else {
                        helper.Show(windows[pick], roll < 80 ? SW_SHOWNOACTIVATE : SW_HIDE);
                    }
                }
                ++m_actions;
            }
        } catch (const std::exception& error) {
            m_error = error.what();
        }
    }

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_actions{0};
    std::string m_error;
    std::thread m_thread;
};

class Soak : public e2e::EndToEnd {
protected:
    void SetUp() override { reliability::Unwritable::Release({m_settings.Path(), m_appData.Path()}); }

    harness::TempIniScope m_appData{reliability::AppDataFile(L"Quellan.INI")};
};

TEST_F(Soak, RefreshesWhileAnotherProcessChurnsWindowsNeitherCrashNorGrow)
{
    const int refreshes = SoakRefreshes();
    // Two windows the program hides; one of them closes half-way.
    AddWindow("E2E soak hidden");
    HWND closing = AddWindow("E2E soak closes while hidden");
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    for (const wchar_t* title : {L"E2E soak hidden", L"E2E soak closes while hidden"}) {
        ASSERT_NO_FATAL_FAILURE(SelectRow(VisibleList(), title));
        ASSERT_NO_FATAL_FAILURE(Press(IDC_HIDE));
        ASSERT_TRUE(harness::WaitFor([&] { return HiddenList().FindRow(title) >= 0; }, e2e::kActMs));
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, Program().Pid());
    ASSERT_TRUE(process);

    HWND dialog = Program().Dialog(), update = Program().Control(IDC_UPDATE);
    const auto refresh = [&] {
        DWORD_PTR result = 0;
        return SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(IDC_UPDATE, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(update), SMTO_NORMAL, 30000, &result) != 0;
    };
    const int warmUp = refreshes / 10;
    Usage afterWarmUp, last;
    int answered = 0;
    const auto started = std::chrono::steady_clock::now();
    {
        Churn churn;
        for (int i = 1; i <= refreshes; ++i) {
            if (!refresh())
                break;
            ++answered;
            if (i == refreshes / 2)
                m_helper.Destroy(closing);
            if (i == warmUp)
                Print("warm-up", i, afterWarmUp = Measure(process, Program().Pid()));
            else if (i % (refreshes / 10) == 0)
                Print("", i, Measure(process, Program().Pid()));
        }
        std::printf("churn: %d window changes\n", churn.Actions());
        EXPECT_EQ(churn.Error(), "");
        EXPECT_GT(churn.Actions(), refreshes / 10) << "the desktop hardly changed";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d refreshes in %.1f s (%.1f ms each)\n", answered, seconds, 1000.0 * seconds / answered);
    ASSERT_EQ(answered, refreshes) << "the program stopped answering";
    ASSERT_TRUE(Program().Running());
    // After the churn, so that the desktop is as still as after the warm-up.
    ASSERT_TRUE(refresh());
    Print("end", refreshes + 1, last = Measure(process, Program().Pid()));
    CloseHandle(process);

    EXPECT_LE(last.committed, afterWarmUp.committed + kMemorySlack) << "committed private memory grew";
    // Where the system reports them (Windows; Wine answers 0 for these).
    if (afterWarmUp.privateUsage > 0) {
        EXPECT_LE(last.privateUsage, afterWarmUp.privateUsage + kMemorySlack);
    }
    if (afterWarmUp.gdiObjects > 0) {
        EXPECT_LE(last.gdiObjects, afterWarmUp.gdiObjects);
    }
    if (afterWarmUp.userObjects > 0) {
        EXPECT_LE(last.userObjects, afterWarmUp.userObjects);
    }
    if (afterWarmUp.handles > 0) {
        EXPECT_LE(last.handles, afterWarmUp.handles + 2);
    }
    EXPECT_EQ(last.windows, afterWarmUp.windows);
    EXPECT_EQ(HiddenList().Count(), 2) << "the closed one stays listed until revealed";
}

}  // namespace
