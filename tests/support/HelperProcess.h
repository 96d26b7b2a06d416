// A running QuellanTestHelper.exe: another real process whose top-level
// windows a test creates and inspects. Ends the process when destroyed.
// Protocol failures (no helper, no answer in time, an "error" answer) throw
// HelperError, which GoogleTest reports as a failure of the running test.
#pragma once

#include <windows.h>

#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace harness {

struct HelperError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HelperProcess {
public:
    static constexpr DWORD kDefaultTimeoutMs = 10000;

    // Starts QuellanTestHelper.exe from the test executable's directory and
    // waits until it answers.
    HelperProcess();
    ~HelperProcess();
    HelperProcess(const HelperProcess&) = delete;
    HelperProcess& operator=(const HelperProcess&) = delete;

    // Sends one command line and answers the helper's one-line answer. While
    // waiting, messages sent to this thread by other threads are handled.
    std::string Command(std::string_view line, DWORD timeoutMs = kDefaultTimeoutMs);

    HWND Create(std::string_view className, std::string_view title, bool shown = true, bool maximised = false);
    // A shown window owned by `owner` (a window of the helper), as a Find box is.
    HWND CreateOwned(HWND owner, std::string_view title);
    std::pair<HWND, HWND> CreateMany(int count, std::string_view className, std::string_view titlePrefix);
    void Destroy(HWND window);
    int DestroyAll();
    bool Show(HWND window, int showCommand);  // ShowWindow's answer: was it visible
    void SetTitle(HWND window, std::string_view titleUtf8);
    std::string Title(HWND window);
    bool Visible(HWND window);
    bool Zoomed(HWND window);
    RECT Rect(HWND window);
    void Move(HWND window, int left, int top, int width, int height);
    DWORD Pid();

    // Asks the helper to end and waits for it.
    void Quit();
    bool Running() const;
    HANDLE Process() const { return m_process; }

private:
    void Start();
    void ReadAnswers();
    void Send(std::string_view line);
    bool NextAnswer(std::string& answer, DWORD timeoutMs);
    void Stop();

    HANDLE m_process = nullptr;
    HANDLE m_toHelper = nullptr;
    HANDLE m_fromHelper = nullptr;
    HANDLE m_answerReady = nullptr;  // set by the reader for every line and at the end
    std::thread m_reader;
    std::mutex m_lock;
    std::deque<std::string> m_answers;
    bool m_closed = false;
};

// The decimal form the protocol uses for a window handle.
std::string HandleText(HWND window);

}  // namespace harness
