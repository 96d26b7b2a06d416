#include "pellix/ChordJournal.h"

#include <algorithm>

namespace pellix {
namespace {

constexpr std::wstring_view kHexDigits = L"0123456789ABCDEF";
constexpr std::wstring_view kPlainMarks = L"-_.#$&()*+/:<>?@^`{|}~!";
constexpr std::wstring_view kRunKey = L"Run";
constexpr std::wstring_view kWindowKey = L"Window";
constexpr std::size_t kLongestClassName = 256;
// A damaged file could list any number; more are not read.
constexpr std::size_t kMostWindows = 10000;

bool IsPlain(wchar_t ch)
{
    return (ch >= L'0' && ch <= L'9') || (ch >= L'A' && ch <= L'Z') || (ch >= L'a' && ch <= L'z') ||
           kPlainMarks.find(ch) != std::wstring_view::npos;
}

void AppendHex(std::wstring& text, std::uint64_t value, int digits)
{
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text.push_back(kHexDigits[(value >> shift) & 0xF]);
}

// Upper-case digits of `base` (10 or 16) and nothing else: a hex number has
// exactly `width` digits, a decimal one at most `width` and no leading zero.
std::optional<std::uint64_t> ReadDigits(std::wstring_view text, unsigned base, std::size_t width)
{
    const bool fixedWidth = base == 16;
    if (text.empty() || (fixedWidth ? text.size() != width : text.size() > width || text.front() == L'0'))
        return std::nullopt;
    std::uint64_t value = 0;
    for (wchar_t ch : text) {
        const std::size_t digit = kHexDigits.substr(0, base).find(ch);
        if (digit == std::wstring_view::npos)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

std::optional<std::uint64_t> ReadHex(std::wstring_view text, std::size_t digits)
{
    return ReadDigits(text, 16, digits);
}

// A process id: 1 to 4294967295.
std::optional<std::uint32_t> ReadProcessId(std::wstring_view text)
{
    const auto value = ReadDigits(text, 10, 10);
    if (!value || *value > 0xFFFFFFFFu)
        return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

std::optional<std::wstring> ReadClassName(std::wstring_view text)
{
    std::wstring name;
    while (!text.empty()) {
        if (IsPlain(text.front())) {
            name.push_back(text.front());
            text.remove_prefix(1);
            continue;
        }
        // Only what formatting writes, so a parsed record formats back to its text.
        const auto unit = text.front() == L'%' ? ReadHex(text.substr(1, 4), 4) : std::nullopt;
        if (!unit || IsPlain(static_cast<wchar_t>(*unit)))
            return std::nullopt;
        name.push_back(static_cast<wchar_t>(*unit));
        text.remove_prefix(5);
    }
    if (name.empty() || name.size() > kLongestClassName)
        return std::nullopt;
    return name;
}

// The text up to the next comma, taken off `rest`; none when there is no comma.
std::optional<std::wstring_view> TakeField(std::wstring_view& rest)
{
    const std::size_t comma = rest.find(L',');
    if (comma == std::wstring_view::npos)
        return std::nullopt;
    const std::wstring_view field = rest.substr(0, comma);
    rest.remove_prefix(comma + 1);
    return field;
}

std::wstring FormatRun(const RunId& run)
{
    std::wstring text = std::to_wstring(run.processId) + L',';
    AppendHex(text, run.processStart, 16);
    return text;
}

std::optional<RunId> ParseRun(std::wstring_view text)
{
    const auto processId = TakeField(text);
    const auto id = processId ? ReadProcessId(*processId) : std::nullopt;
    const auto start = ReadHex(text, 16);
    if (!id || !start)
        return std::nullopt;
    return RunId{*id, *start};
}

// A value edited by hand may have blanks around it.
std::wstring_view Trimmed(std::wstring_view text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

std::wstring_view TakeLine(std::wstring_view& block)
{
    const std::size_t end = block.find_first_of(std::wstring_view(L"\0\r\n", 3));
    const std::wstring_view line = block.substr(0, end);
    block.remove_prefix(end == std::wstring_view::npos ? block.size() : end + 1);
    return line;
}

void AddWindow(ChordJournal& journal, std::wstring_view value)
{
    auto window = ParseWindowRecord(value);
    const auto sameHandle = [&](const HiddenWindow& known) { return window && known.id == window->id; };
    if (window && journal.windows.size() < kMostWindows &&
        std::none_of(journal.windows.begin(), journal.windows.end(), sameHandle))
        journal.windows.push_back(std::move(*window));
}

}  // namespace

std::wstring SettingsFileName(std::wstring_view exePath)
{
    const std::size_t slash = exePath.find_last_of(L"\\/");
    std::wstring_view name = slash == std::wstring_view::npos ? exePath : exePath.substr(slash + 1);
    const std::size_t dot = name.rfind(L'.');
    if (dot != std::wstring_view::npos)
        name = name.substr(0, dot);
    return std::wstring(name) + L".INI";
}

std::wstring FormatWindowRecord(const HiddenWindow& window)
{
    std::wstring text;
    AppendHex(text, static_cast<std::uint32_t>(window.id), 8);
    text += L',' + std::to_wstring(window.processId) + L',';
    AppendHex(text, window.processStart, 16);
    text.push_back(L',');
    for (wchar_t ch : window.className) {
        if (IsPlain(ch)) {
            text.push_back(ch);
        } else {
            text.push_back(L'%');
            AppendHex(text, static_cast<std::uint16_t>(ch), 4);
        }
    }
    return text;
}

std::optional<HiddenWindow> ParseWindowRecord(std::wstring_view text)
{
    const auto handleText = TakeField(text);
    const auto processIdText = TakeField(text);
    const auto startText = TakeField(text);
    if (!handleText || !processIdText || !startText)
        return std::nullopt;
    const auto handle = ReadHex(*handleText, 8);
    const auto processId = ReadProcessId(*processIdText);
    const auto start = ReadHex(*startText, 16);
    auto className = ReadClassName(text);
    if (!handle || *handle == 0 || !processId || !start || !className)
        return std::nullopt;
    const auto id = static_cast<WindowId>(static_cast<std::intptr_t>(static_cast<std::int32_t>(*handle)));
    return HiddenWindow{id, *processId, *start, std::move(*className)};
}

std::wstring FormatChordSection(const ChordJournal& journal)
{
    std::wstring block = std::wstring(kRunKey) + L'=' + FormatRun(journal.run);
    block.push_back(L'\0');
    for (std::size_t i = 0; i < journal.windows.size(); ++i) {
        block += std::wstring(kWindowKey) + std::to_wstring(i + 1) + L'=' + FormatWindowRecord(journal.windows[i]);
        block.push_back(L'\0');
    }
    block.push_back(L'\0');
    return block;
}

std::optional<ChordJournal> ParseChordSection(std::wstring_view block)
{
    ChordJournal journal;
    std::optional<RunId> run;
    while (!block.empty()) {
        const std::wstring_view line = TakeLine(block);
        const std::size_t equals = line.find(L'=');
        if (equals == std::wstring_view::npos)
            continue;
        const std::wstring_view key = Trimmed(line.substr(0, equals));
        const std::wstring_view value = Trimmed(line.substr(equals + 1));
        if (key == kRunKey && !run)
            run = ParseRun(value);
        else if (key.substr(0, kWindowKey.size()) == kWindowKey)
            AddWindow(journal, value);
    }
    if (!run)
        return std::nullopt;
    journal.run = *run;
    return journal;
}

}  // namespace pellix
