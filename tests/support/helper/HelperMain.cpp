// QuellanTestHelper.exe: a second real process whose top-level windows tests
// create, change and destroy through a line protocol on stdin/stdout (see
// tests/README.md). A reader thread hands each line to the GUI thread, which
// does the work, answers one line, and keeps pumping messages in between.
#include <windows.h>

#include <string>
#include <thread>

#include "tests/support/PipeLines.h"
#include "tests/support/WindowClass.h"
#include "tests/support/helper/HelperCommands.h"
#include "tests/support/helper/HelperWindows.h"

namespace {

constexpr UINT WM_APP_LINE = WM_APP + 1;  // lParam: std::string* the sink deletes
constexpr UINT WM_APP_EOF = WM_APP + 2;

helper::HelperWindows* g_windows = nullptr;

void WriteLine(std::string line)
{
    line += '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

LRESULT CALLBACK SinkProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP_LINE) {
        std::string* line = reinterpret_cast<std::string*>(lParam);
        const helper::Answer answer = helper::RunCommand(*g_windows, *line);
        delete line;
        WriteLine(answer.text);
        if (answer.quit)
            PostQuitMessage(0);
        if (answer.stallMs)
            Sleep(answer.stallMs);
        return 0;
    }
    if (message == WM_APP_EOF) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateSink()
{
    constexpr const wchar_t* kSinkClass = L"QuellanTestHelperSink";
    harness::EnsureWindowClass(kSinkClass, COLOR_WINDOW, SinkProc);
    // Message-only: never seen by EnumWindows, so never in a test's way.
    return CreateWindowExW(0, kSinkClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

void ReadLines(HWND sink)
{
    harness::ForEachLine(GetStdHandle(STD_INPUT_HANDLE), [sink](std::string line) {
        PostMessageW(sink, WM_APP_LINE, 0, reinterpret_cast<LPARAM>(new std::string(std::move(line))));
    });
    // The test process closed our input or ended: nobody is left to talk to.
    PostMessageW(sink, WM_APP_EOF, 0, 0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR, int)
{
    helper::HelperWindows windows;
    g_windows = &windows;
    HWND sink = CreateSink();
    std::thread reader(ReadLines, sink);
    reader.detach();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    windows.DestroyAll();
    // The reader may still be blocked in ReadFile; ending the process ends it.
    ExitProcess(0);
}
