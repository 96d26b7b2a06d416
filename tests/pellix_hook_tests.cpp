// The chord library's hook only watches: while the settings file's lock is
// held by another process (so the chord's record waits), every mouse event
// still passes the hook at once, and the chord is carried out once the lock
// is free. The events are timed by a second low-level hook of this test,
// set before the library's, so it runs when the library's hook hands the
// event on: from the injection (SendInput) to there (HookTimer).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pellix/Pellix.h"
#include "store/SettingsFile.h"
#include "store/SettingsLock.h"
#include "tests/support/HelperProcess.h"
#include "tests/support/HookTimer.h"
#include "tests/support/IniText.h"
#include "tests/support/Pump.h"
#include "tests/support/TempIniScope.h"
#include "tests/support/WindowClass.h"
#include "tests/support/Xdotool.h"

namespace {

constexpr wchar_t kSettingsFile[] = L"pellix_tests.INI";
constexpr wchar_t kLockHeld[] = L"Local\\PellixHookTests.LockHeld";
constexpr wchar_t kReleaseLock[] = L"Local\\PellixHookTests.ReleaseLock";
constexpr RECT kPadPlace{700, 650, 1000, 750};
constexpr DWORD kHoldMs = 5000;
constexpr double kLongestHookMs = 50.0;

// This test program started again as the holder of the settings file's lock.
class LockHolder {
public:
    LockHolder()
        : m_held(CreateEventW(nullptr, TRUE, FALSE, kLockHeld)), m_release(CreateEventW(nullptr, TRUE, FALSE, kReleaseLock))
    {
        ResetEvent(m_held);
        ResetEvent(m_release);
        std::wstring exe(MAX_PATH, L'\0');
        exe.resize(GetModuleFileNameW(nullptr, exe.data(), MAX_PATH));
        std::wstring line = L"\"" + exe +
                            L"\" --gtest_filter=SettingsLockHolder.DISABLED_HoldsTheLockUntilTold --gtest_also_run_disabled_tests";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (CreateProcessW(exe.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                           &info)) {
            CloseHandle(info.hThread);
            m_process = info.hProcess;
        }
    }
    ~LockHolder()
    {
        Release();
        if (m_process) {
            if (WaitForSingleObject(m_process, 10000) != WAIT_OBJECT_0)
                TerminateProcess(m_process, 1);
            CloseHandle(m_process);
        }
        CloseHandle(m_held);
        CloseHandle(m_release);
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool Holding() const { return m_process && WaitForSingleObject(m_held, 20000) == WAIT_OBJECT_0; }
    void Release() { SetEvent(m_release); }
    bool Ended() const { return WaitForSingleObject(m_process, 10000) == WAIT_OBJECT_0; }

private:
    HANDLE m_held;
    HANDLE m_release;
    HANDLE m_process = nullptr;
};

// Run only as LockHolder's process: the lock of this program's settings
// file, as every writer of it takes it, held until the test says.
TEST(SettingsLockHolder, DISABLED_HoldsTheLockUntilTold)
{
    HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, kLockHeld);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, kReleaseLock);
    ASSERT_TRUE(held && release);
    store::SettingsLock lock(store::SettingsFile::OfThisProcess().FileName(), 10000);
    ASSERT_TRUE(lock.Held());
    SetEvent(held);
    WaitForSingleObject(release, 60000);
    CloseHandle(held);
    CloseHandle(release);
}

class Pad {
public:
    Pad()
    {
        harness::EnsurePlainWindowClass(L"PellixHookTestPad");
        m_window = CreateWindowExW(0, L"PellixHookTestPad", L"pad", WS_POPUP | WS_BORDER, kPadPlace.left, kPadPlace.top,
                                   kPadPlace.right - kPadPlace.left, kPadPlace.bottom - kPadPlace.top, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
    }
    ~Pad() { DestroyWindow(m_window); }
    Pad(const Pad&) = delete;
    Pad& operator=(const Pad&) = delete;

private:
    HWND m_window = nullptr;
};

TEST(PellixHook, EveryMouseEventPassesAtOnceWhileTheSettingsLockIsHeldElsewhere)
{
    harness::TempIniScope settings{kSettingsFile};
    harness::HelperProcess helper;
    HWND application = helper.Create("PellixTestApp", "application");
    Pad pad;
    harness::HookTimer timer;
    ASSERT_TRUE(timer.Ready());
    CPellix hook;
    hook.SetCheck3(1);
    ASSERT_EQ(1, hook.starthook());

    LockHolder holder;
    ASSERT_TRUE(holder.Holding());
    const int x = (kPadPlace.left + kPadPlace.right) / 2, y = (kPadPlace.top + kPadPlace.bottom) / 2;
    const harness::XdotoolResult chord = harness::Xdotool(
        ("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 mousedown 3 mouseup 3 mouseup 1").c_str());
    ASSERT_EQ(0, chord.exitCode) << chord.output;
    const harness::HookTimes times = harness::TimeMoves(timer, kHoldMs);
    std::printf("hook time per mouse event while the lock was held: longest %.2f ms over %u events, %u lost\n",
                times.longestMs, times.events, times.lost);
    EXPECT_TRUE(helper.Visible(application)) << "hidden before its record could be written";
    holder.Release();
    ASSERT_TRUE(holder.Ended());

    EXPECT_EQ(0u, times.lost) << "events that never passed the library's hook";
    EXPECT_LT(times.longestMs, kLongestHookMs);
    EXPECT_GT(times.events, 50u);
    EXPECT_TRUE(harness::WaitFor([&] { return !helper.Visible(application); }, 15000))
        << "the chord was not carried out once the lock was free";
    EXPECT_EQ(2u, harness::IniSectionLines(settings.Contents(), "ChordHidden").size()) << settings.Contents();
    hook.UseForExit();
    EXPECT_TRUE(harness::WaitFor([&] { return helper.Visible(application); }));
    hook.stophook();
}

}  // namespace
