/*
 * Drives a child helper process over two anonymous pipes: each command is one text line written to
 * its stdin, and each answer is one line read from its stdout. Start launches the child and a
 * reader thread that queues every answer line under m_lock and signals m_answerReady. Command
 * sends a line, and NextAnswer takes the oldest queued line or waits on the event until a
 * deadline. The typed methods format commands, with window handles as decimal text, and parse the
 * answers. Stop asks the child to quit, terminates it if it lingers, then closes the write pipe,
 * joins the reader and releases the other handles.
 */
#include "tests/support/HelperProcess.h"

#include <cstdint>
#include <sstream>

#include "tests/support/Paths.h"
#include "tests/support/PipeLines.h"
#include "tests/support/Pump.h"

namespace harness {
namespace {

// How long Quit and Stop wait for the helper to end after asking it to, and how long Stop waits
// again after terminating it.
constexpr DWORD kStopWaitMs = 5000;

// Reverses HandleText by turning the answer's decimal digits back into the handle's integer value.
// An answer without leading digits makes std::stoull throw std::invalid_argument, which is not a
// HelperError.
HWND ParseHandle(const std::string& text)
{
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(text)));
}

// Only the exact answer "1" is true; "0", "1 " or any other text is false.
bool ParseFlag(const std::string& text)
{
    return text == "1";
}

// Returns the milliseconds left on the 64-bit tick count, clamped to 0 once the deadline has
// passed so the unsigned subtraction cannot wrap. For example, a deadline of 10500 at a tick count
// of 10200 gives 300.
DWORD Remaining(ULONGLONG deadline)
{
    const ULONGLONG now = GetTickCount64();
    return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

}  // namespace

// A handle whose value is 0x1A2B goes out as "6699".
std::string HandleText(HWND window)
{
    return std::to_string(reinterpret_cast<uintptr_t>(window));
}

// The ping round trip shows the helper reads commands and answers before any test uses it. If it
// fails, Stop ends the child and the reader thread, because no destructor runs for a constructor
// that throws.
HelperProcess::HelperProcess()
{
    Start();
    try {
        if (Command("ping") != "pong")
            throw HelperError("QuellanTestHelper.exe did not answer ping");
    } catch (...) {
        Stop();
        throw;
    }
}

HelperProcess::~HelperProcess()
{
    Stop();
}

// The child reads childInput while this process writes m_toHelper, and the child writes
// childOutput while this process reads m_fromHelper. All four ends are created inheritable, and
// then this process's own ends are made non-inheritable.
void HelperProcess::Start()
{
    SECURITY_ATTRIBUTES inherit{};
    inherit.nLength = sizeof inherit;
    inherit.bInheritHandle = TRUE;
    HANDLE childInput = nullptr, childOutput = nullptr;
    CreatePipe(&childInput, &m_toHelper, &inherit, 0);
    CreatePipe(&m_fromHelper, &childOutput, &inherit, 0);
    // Otherwise the child would inherit a copy of m_toHelper, and its stdin would never reach end
    // of file while it lives.
    SetHandleInformation(m_toHelper, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(m_fromHelper, HANDLE_FLAG_INHERIT, 0);
    // Not our stderr: a helper that outlived us would keep CTest's pipe open.
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                             nullptr);

    STARTUPINFOW startup{};

    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = childInput;
    startup.hStdOutput = childOutput;
    startup.hStdError = nul;
    PROCESS_INFORMATION info{};
    const std::wstring path = BesideTestExe(L"QuellanTestHelper.exe");
    std::wstring commandLine = L"\"" + path + L"\"";
    const BOOL started = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                        nullptr, &startup, &info);
    // This is read at once, before the CloseHandle calls below can overwrite the last error.
    const DWORD error = GetLastError();
    // The child holds its own copies now. Dropping these lets the read pipe end when the child
    // ends, instead of staying open through this process's copy of the write end.
    CloseHandle(childInput);
    CloseHandle(childOutput);
    CloseHandle(nul);
    if (!started) {
        CloseHandle(m_toHelper);
        CloseHandle(m_fromHelper);
        m_toHelper = m_fromHelper = nullptr;
        throw HelperError("cannot start QuellanTestHelper.exe beside the test, error " + std::to_string(error));
    }
    // The thread handle is not needed. The process handle is kept for Running, Stop and Process.
    CloseHandle(info.hThread);
    m_process = info.hProcess;
    // The event is auto-reset, so each wait consumes one signal. NextAnswer rechecks the queue
    // after every wake, so lines that arrive together are not lost.
    m_answerReady = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The reader starts only after the event exists, because it signals the event for each line.
    m_reader = std::thread(&HelperProcess::ReadAnswers, this);
}

// Runs on m_reader until ForEachLine returns. Setting m_closed then lets NextAnswer give up as
// soon as the queue is empty, rather than waiting out its timeout.
void HelperProcess::ReadAnswers()
{
    ForEachLine(m_fromHelper, [this](std::string line) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_answers.push_back(std::move(line));
        SetEvent(m_answerReady);
    });
    std::lock_guard<std::mutex> hold(m_lock);
    m_closed = true;
    SetEvent(m_answerReady);
}

// Appends the newline that ends each command. A null write handle, as after Stop, or a failed
// write throws an error that names the command.
void HelperProcess::Send(std::string_view line)
{
    std::string text(line);
    text += '\n';
    DWORD written = 0;
    if (!m_toHelper || !WriteFile(m_toHelper, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
        throw HelperError("cannot write to QuellanTestHelper.exe: " + std::string(line));
}

// Checks the queue under the lock, then waits for the time left. An answer queued between the
// check and the wait leaves the event set, so it is not missed. Returns false once the reader has
// closed with an empty queue, or when the deadline passes.
bool HelperProcess::NextAnswer(std::string& answer, DWORD timeoutMs)
{
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            if (!m_answers.empty()) {
                answer = std::move(m_answers.front());
                m_answers.pop_front();
                return true;
            }
            if (m_closed)
                return false;
        }
        const DWORD left = Remaining(deadline);
        if (left == 0)
            return false;
        WaitForHandle(m_answerReady, left);
    }
}

std::string HelperProcess::Command(std::string_view line, DWORD timeoutMs)
{
    Send(line);
    std::string answer;
    if (!NextAnswer(answer, timeoutMs)) {
        throw HelperError("QuellanTestHelper.exe gave no answer to \"" + std::string(line) + "\" within " +
                          std::to_string(timeoutMs) + " ms" + (Running() ? "" : " (it has ended)"));
    }
    // With a start position of 0, rfind only tests the prefix: "error: no window" throws, while
    // "noerror" is returned as it is.
    if (answer.rfind("error", 0) == 0)
        throw HelperError("QuellanTestHelper.exe: \"" + std::string(line) + "\" -> " + answer);
    return answer;
}

HWND HelperProcess::Create(std::string_view className, std::string_view title, bool shown, bool maximised)
{
    // The title goes last so it may contain spaces. For example, Create("Cls", "My title", true,
    // false) sends "create Cls 1 0 My title".
    std::string line = "create " + std::string(className) + (shown ? " 1" : " 0") + (maximised ? " 1 " : " 0 ");
    return ParseHandle(Command(line.append(title)));
}

HWND HelperProcess::CreateOwned(HWND owner, std::string_view title)
{
    return ParseHandle(Command("owned " + HandleText(owner) + " " + std::string(title)));
}

// The answer holds the first and the last handle made, as two decimal numbers. A missing or
// unreadable number leaves that handle null.
std::pair<HWND, HWND> HelperProcess::CreateMany(int count, std::string_view className, std::string_view titlePrefix)
{
    std::istringstream answer(Command("many " + std::to_string(count) + " " + std::string(className) + " " +
                                      std::string(titlePrefix)));
    uint64_t first = 0, last = 0;
    answer >> first >> last;
    return {reinterpret_cast<HWND>(static_cast<uintptr_t>(first)), reinterpret_cast<HWND>(static_cast<uintptr_t>(last))};
}

void HelperProcess::Destroy(HWND window)
{
    Command("destroy " + HandleText(window));
}

int HelperProcess::DestroyAll()
{
    return std::stoi(Command("destroyall"));
}

bool HelperProcess::Show(HWND window, int showCommand)
{
    return ParseFlag(Command("show " + HandleText(window) + " " + std::to_string(showCommand)));
}

void HelperProcess::SetTitle(HWND window, std::string_view titleUtf8)
{
    Command("settitle " + HandleText(window) + " " + std::string(titleUtf8));
}

std::string HelperProcess::Title(HWND window)
{
    return Command("gettitle " + HandleText(window));
}

bool HelperProcess::Visible(HWND window)
{
    return ParseFlag(Command("visible " + HandleText(window)));
}

bool HelperProcess::Zoomed(HWND window)
{
    return ParseFlag(Command("zoomed " + HandleText(window)));
}

RECT HelperProcess::Rect(HWND window)
{
    std::istringstream answer(Command("rect " + HandleText(window)));
    RECT r{};
    answer >> r.left >> r.top >> r.right >> r.bottom;
    return r;
}

void HelperProcess::Move(HWND window, int left, int top, int width, int height)
{
    Command("move " + HandleText(window) + " " + std::to_string(left) + " " + std::to_string(top) + " " +
            std::to_string(width) + " " + std::to_string(height));
}

DWORD HelperProcess::Pid()
{
    return static_cast<DWORD>(std::stoul(Command("pid")));
}

// Unlike the quit inside Stop, this one waits for the helper's answer, so an error answer or
// silence throws before Stop runs.
void HelperProcess::Quit()
{
    Command("quit");
    WaitForHandle(m_process, kStopWaitMs);
    Stop();
}

bool HelperProcess::Running() const
{
    // A zero-timeout wait returns WAIT_TIMEOUT only while the process is unsignalled, that is,
    // still running. Once Stop has nulled the handle, this is false.
    return m_process && WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT;
}

void HelperProcess::Stop()
{
    if (!m_process)
        return;
    // The process is asked to end first, and a failed write is ignored because the pipe may
    // already be broken.
    if (Running()) {
        try {
            Send("quit");
        } catch (const HelperError&) {
        }
        WaitForHandle(m_process, kStopWaitMs);
    }
    if (Running()) {
        TerminateProcess(m_process, 1);
        WaitForSingleObject(m_process, kStopWaitMs);
    }
    // Closing the write end first gives the child end of file on stdin. The reader is joined
    // before m_fromHelper is closed, so it never reads from a closed handle.
    CloseHandle(m_toHelper);
    if (m_reader.joinable())
        m_reader.join();
    CloseHandle(m_fromHelper);
    CloseHandle(m_answerReady);
    CloseHandle(m_process);
    // With every handle null, a second call, such as the destructor's after Quit, returns at once.
    m_process = m_toHelper = m_fromHelper = m_answerReady = nullptr;
}

}  // namespace harness
