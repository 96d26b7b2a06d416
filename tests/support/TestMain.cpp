// Entry of every test executable: GoogleTest and gMock, plus what a GUI test
// needs before its first window, and a crash report instead of Wine's
// debugger.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info)
{
    const auto* record = info->ExceptionRecord;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::fflush(stdout);
    std::fprintf(stderr, "\n*** crash: exception 0x%08lx at %p in %s.%s\n",
                 static_cast<unsigned long>(record->ExceptionCode), record->ExceptionAddress,
                 test ? test->test_suite_name() : "(no test)", test ? test->name() : "");
    std::fflush(stderr);
    // No unwinding: the state is broken, and DLL detach could hang.
    TerminateProcess(GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv)
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(ReportCrash);

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);

    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
