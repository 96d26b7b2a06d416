/*
 * Splits one protocol line into a command word and arguments, runs it on the helper's windows, and
 * returns one answer line. RunCommand handles process-wide commands and window creation itself and
 * passes every other word to OnWindow, which reads a window handle first. Failures answer a line
 * starting "error", yes/no results answer "1" or "0", and handles go back as unsigned decimals
 * that Words::Window reads again.
 */
#include "tests/support/helper/HelperCommands.h"

#include <windows.h>

#include <charconv>
#include <cstdint>

#include "tests/support/Utf8.h"
#include "tests/support/helper/HelperWindows.h"

namespace helper {
namespace {

// Words separated by single spaces; the last argument of a command may be
// "the rest of the line", spaces and all, possibly empty.
class Words {
public:
    explicit Words(std::string_view line) : m_rest(line) {}

    std::string_view Next()
    {
        const size_t space = m_rest.find(' ');
        const std::string_view word = m_rest.substr(0, space);
        // Two spaces in a row yield an empty word; once the line is used up, every further call
        // answers an empty word.
        m_rest = space == std::string_view::npos ? std::string_view{} : m_rest.substr(space + 1);
        return word;
    }

    bool Number(int64_t& value)
    {
        const std::string_view word = Next();
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        // from_chars stops at the first non-digit, so "12x" is refused though 12 was read. A
        // leading minus is accepted, a leading plus or space is not.
        return result.ec == std::errc{} && result.ptr == word.data() + word.size() && !word.empty();
    }

    bool Window(HWND& window)
    {
        int64_t value = 0;
        if (!Number(value))
            return false;
        // The number goes through uintptr_t, so a negative value wraps; Decimal writes handles in
        // the same unsigned form.
        window = reinterpret_cast<HWND>(static_cast<uintptr_t>(value));
        return true;
    }

    std::string_view Rest() const { return m_rest; }

private:
    std::string_view m_rest;
};

std::string Decimal(HWND window)
{
    return std::to_string(reinterpret_cast<uintptr_t>(window));
}

std::string Flag(bool value)
{
    return value ? "1" : "0";
}

const std::string kBadArguments = "error bad arguments";

// Form: create CLASS SHOWN MAXIMISED TITLE; "create Probe 1 0 my window" gives class Probe, shown,
// not maximised, titled "my window". Any non-zero number means yes.
Answer Create(HelperWindows& windows, Words& words)
{
    const std::wstring className = harness::FromUtf8(words.Next());
    int64_t shown = 0, maximised = 0;
    if (className.empty() || !words.Number(shown) || !words.Number(maximised))
        return {kBadArguments};
    HWND window = windows.Create(className, harness::FromUtf8(words.Rest()), shown != 0, maximised != 0);
    return {window ? Decimal(window) : "error create failed " + std::to_string(GetLastError())};
}

Answer Owned(HelperWindows& windows, Words& words)
{
    HWND owner = nullptr;
    if (!words.Window(owner))
        return {kBadArguments};
    HWND window = windows.CreateOwned(owner, harness::FromUtf8(words.Rest()));
    return {window ? Decimal(window) : "error create failed " + std::to_string(GetLastError())};
}

// "many 3 C w " makes three shown windows titled "w 0", "w 1", "w 2" and answers the first and
// last handles. A failure stops the loop; windows made so far stay listed for destroyall.
Answer Many(HelperWindows& windows, Words& words)
{
    int64_t count = 0;
    if (!words.Number(count) || count < 1)
        return {kBadArguments};
    const std::wstring className = harness::FromUtf8(words.Next());
    const std::wstring prefix = harness::FromUtf8(words.Rest());
    HWND first = nullptr, last = nullptr;
    for (int64_t i = 0; i < count; ++i) {
        last = windows.Create(className, prefix + std::to_wstring(i), true, false);
        if (!last)
            return {"error create failed at " + std::to_string(i)};
        first = first ? first : last;
    }
    return {Decimal(first) + " " + Decimal(last)};
}

std::string Title(HWND window)
{
    // The buffer leaves room for the terminator GetWindowTextW writes; the resize keeps only the
    // characters copied.
    std::wstring title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, title.data(), static_cast<int>(title.size()))));
    return harness::ToUtf8(title);
}

std::string Rect(HWND window)
{
    RECT r{};
    if (!GetWindowRect(window, &r))
        return "error no window";
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}

Answer OnWindow(HelperWindows& windows, std::string_view command, Words& words)
{
    HWND window = nullptr;
    // Every command reaching here needs a handle first, so a lone unknown word such as
    // "no-such-command" answers bad arguments, not unknown command.
    if (!words.Window(window))
        return {kBadArguments};
    if (command == "destroy")
        return {windows.Destroy(window) ? "ok" : "error destroy failed"};
    if (command == "visible")
        return {Flag(IsWindowVisible(window))};
    if (command == "zoomed")
        return {Flag(IsZoomed(window))};
    if (command == "iconic")
        return {Flag(IsIconic(window))};
    if (command == "exists")
        return {Flag(IsWindow(window))};
    if (command == "rect")
        return {Rect(window)};
    if (command == "gettitle")
        return {Title(window)};
    if (command == "settitle")
        return {SetWindowTextW(window, harness::FromUtf8(words.Rest()).c_str()) ? "ok" : "error settitle failed"};
    if (command == "activate")
        return {Flag(SetForegroundWindow(window))};
    int64_t a = 0, b = 0, c = 0, d = 0;
    // ShowWindow reports whether the window was visible before the call, so hiding a shown window
    // answers 1.
    if (command == "show")
        return words.Number(a) ? Answer{Flag(ShowWindow(window, static_cast<int>(a)))} : Answer{kBadArguments};
    if (command == "move") {
        if (!words.Number(a) || !words.Number(b) || !words.Number(c) || !words.Number(d))
            return {kBadArguments};
        const BOOL moved = MoveWindow(window, static_cast<int>(a), static_cast<int>(b), static_cast<int>(c),
                                      static_cast<int>(d), TRUE);
        return {moved ? "ok" : "error move failed"};
    }
    return {"error unknown command " + std::string(command)};
}

}  // namespace

Answer RunCommand(HelperWindows& windows, std::string_view line)
{
    Words words(line);
    const std::string_view command = words.Next();
    if (command == "ping")
        return {"pong"};
    if (command == "pid")
        return {std::to_string(GetCurrentProcessId())};
    if (command == "quit")
        return {"bye", true};
    int64_t ms = 0;
    if (command == "stall")
        return words.Number(ms) && ms >= 0 ? Answer{"ok", false, static_cast<unsigned>(ms)} : Answer{kBadArguments};
    if (command == "create")
        return Create(windows, words);
    if (command == "many")
        return Many(windows, words);
    if (command == "owned")
        return Owned(windows, words);
    if (command == "destroyall")
        return {std::to_string(windows.DestroyAll())};
    return OnWindow(windows, command, words);
}

}  // namespace helper
