/*
 * Checks a MessageLog against a table of Expected entries. Alignment runs a depth-first search
 * over states pairing a table index with a log index. Each step matches an entry, leaves out an
 * optional entry, or, in InOrder mode, passes over a log message. Each state is entered once and
 * stores the step that reached it, so Path can walk back from the end. When no full path exists,
 * ExpectSequence raises a GoogleTest failure at the caller's file and line. Report lays out the
 * expected and actual columns side by side.
 */
#include "tests/support/MessageSequence.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/support/MessageNames.h"

namespace harness {
namespace {

// Records the step that entered a state; the start state keeps None.
enum class Step : char { None, Matched, SkippedOptional, SkippedActual };

struct State {
    size_t expected;
    size_t actual;
};

// A null window matches any window. wParam and lParam compare as 64-bit values unless marked any.
// A code that is not any matches only a decoded entry with that code.
bool Matches(const Expected& e, const LoggedMessage& a)
{
    if (e.message != a.message || (e.window && a.window != e.window))
        return false;
    if (!e.wParam.any && e.wParam.value != static_cast<uint64_t>(a.wParam))
        return false;
    if (!e.lParam.any && e.lParam.value != static_cast<uint64_t>(a.lParam))
        return false;
    return e.code.any || (a.decoded != Decoded::None && static_cast<UINT>(e.code.value) == a.code);
}

// An any field prints "*"; a value of 255 prints "0xff" in hex or "255" otherwise.
std::string FieldText(const Field& field, bool hex)
{
    if (field.any)
        return "*";
    char text[32];
    std::snprintf(text, sizeof text, hex ? "0x%llx" : "%llu", static_cast<unsigned long long>(field.value));
    return text;
}

// Finds how the log lines up with the table: a path of steps from (0, 0) to
// the end, matching entries first, then leaving out optional ones, then (in
// order only) passing over other messages. Without one, the path that got
// furthest through the table shows where they part.
class Alignment {
public:
    // The grid has one cell per state: 3 entries and 4 messages give 4 × 5 = 20 cells.
    Alignment(const std::vector<Expected>& expected, const std::vector<LoggedMessage>& actual, SequenceMatch match)
        : m_expected(expected), m_actual(actual), m_match(match),
          m_width(actual.size() + 1), m_steps((expected.size() + 1) * m_width, Step::None),
          m_seen(m_steps.size(), false)
    {
        m_found = Search();
    }

    bool Found() const { return m_found; }
    State End() const { return m_found ? m_end : m_furthest; }

    // The steps from the start to End(), in order.
    std::vector<std::pair<State, Step>> Path() const
    {
        std::vector<std::pair<State, Step>> path;
        State at = End();
        // Each stored step tells which index to step back: a match steps back both, a left-out
        // entry only the table index, and a passed-over message only the log index.
        while (at.expected || at.actual) {
            const Step step = m_steps[Index(at)];
            State from = at;
            from.expected -= step == Step::SkippedActual ? 0 : 1;
            from.actual -= step == Step::SkippedOptional ? 0 : 1;
            path.push_back({from, step});
            at = from;
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

private:
    size_t Index(State s) const { return s.expected * m_width + s.actual; }

    bool Done(State s) const
    {
        // In InOrder mode, log messages left after the last entry are allowed; otherwise the log
        // must be used up too.
        return s.expected == m_expected.size() && (m_match == SequenceMatch::InOrder || s.actual == m_actual.size());
    }

    // The stack is last in, first out, so the match pushed last is tried first. m_furthest keeps
    // the state with the highest table index, and the highest log index among ties.
    bool Search()
    {
        std::vector<State> stack{{0, 0}};
        m_seen[0] = true;
        m_furthest = {0, 0};
        while (!stack.empty()) {
            const State s = stack.back();
            stack.pop_back();
            if (s.expected > m_furthest.expected ||
                (s.expected == m_furthest.expected && s.actual > m_furthest.actual))
                m_furthest = s;
            if (Done(s)) {
                m_end = s;
                return true;
            }
            // Pushed in reverse order of preference.
            const bool more = s.actual < m_actual.size(), open = s.expected < m_expected.size();
            if (m_match == SequenceMatch::InOrder && more)
                Push(stack, {s.expected, s.actual + 1}, Step::SkippedActual);
            if (open && m_expected[s.expected].optional)
                Push(stack, {s.expected + 1, s.actual}, Step::SkippedOptional);
            if (open && more && Matches(m_expected[s.expected], m_actual[s.actual]))
                Push(stack, {s.expected + 1, s.actual + 1}, Step::Matched);
        }
        return false;
    }

    // The first step to reach a state is kept, and later routes to it are dropped. So each state
    // is searched at most once, and the search visits at most one state per grid cell.
    void Push(std::vector<State>& stack, State to, Step step)
    {
        if (m_seen[Index(to)])
            return;
        m_seen[Index(to)] = true;
        m_steps[Index(to)] = step;
        stack.push_back(to);
    }

    const std::vector<Expected>& m_expected;
    const std::vector<LoggedMessage>& m_actual;
    SequenceMatch m_match;
    size_t m_width;
    std::vector<Step> m_steps;
    std::vector<bool> m_seen;
    State m_end{}, m_furthest{};
    bool m_found = false;
};

// The column where the actual side starts.
constexpr size_t kColumn = 58;
// Caps the rows over both loops; once past the cap, the tail loop prints "...".
constexpr size_t kMaxRows = 300;

void Row(std::string& out, const char* mark, const std::string& index, const std::string& left,
         const std::string& right, const char* note = "")
{
    std::string row = std::string(mark) + index;
    // The mark and index take at least 6 characters, and the expected text is padded to kColumn
    // with at least one space before the bar.
    row.resize(std::max<size_t>(row.size(), 6), ' ');
    row += left;
    row.resize(std::max(row.size() + 1, kColumn), ' ');
    out += row + "| " + right + note + "\n";
}

std::string Report(const MessageLog& log, const std::vector<Expected>& expected, const Alignment& alignment,
                   SequenceMatch match)
{
    const auto& actual = log.Messages();
    std::string out = "message log \"" + log.Name() + "\" differs from the expected sequence" +
                      (match == SequenceMatch::InOrder ? " (in order, others allowed)" : "") + ":\n";
    Row(out, "  ", "", "expected", "actual");
    size_t rows = 0;
    for (const auto& [at, step] : alignment.Path()) {
        if (++rows > kMaxRows)
            break;
        const std::string index = std::to_string(at.expected);
        if (step == Step::Matched)
            Row(out, "  ", index, Describe(expected[at.expected]), Describe(actual[at.actual]));
        else if (step == Step::SkippedOptional)
            Row(out, "  ", index, Describe(expected[at.expected]), "-", "   (left out)");
        else
            Row(out, "  ", "", "", Describe(actual[at.actual]), "   (passed over)");
    }
    State end = alignment.End();
    const char* mark = "> ";
    const char* note = "   <-- first difference";
    // From End onward the remaining entries and messages are paired row by row, the first row
    // marked as the difference. Whichever side runs out first shows "-".
    while (end.expected < expected.size() || end.actual < actual.size()) {
        if (++rows > kMaxRows) {
            out += "  ...\n";
            break;
        }
        const bool left = end.expected < expected.size(), right = end.actual < actual.size();
        Row(out, mark, left ? std::to_string(end.expected) : "", left ? Describe(expected[end.expected]) : "-",
            right ? Describe(actual[end.actual]) : "-", note);
        mark = "  ";
        note = "";
        end.expected += left ? 1 : 0;
        end.actual += right ? 1 : 0;
    }
    return out;
}

}  // namespace

std::string Describe(const Expected& expected)
{
    const std::string window = expected.window ? std::string(expected.window) + ": " : "";
    std::string text = window + MessageName(expected.message) + " w=" + FieldText(expected.wParam, false) +
                       " l=" + FieldText(expected.lParam, true);
    if (!expected.code.any) {
        const UINT code = static_cast<UINT>(expected.code.value);
        // WM_COMMAND codes print as numbers; other codes go through NotifyCodeName.
        text += " code=" + (expected.message == WM_COMMAND ? std::to_string(code) : NotifyCodeName(code));
    }
    return expected.optional ? text + " (optional)" : text;
}

// On a match this returns true and reports nothing.
bool ExpectSequence(const MessageLog& log, const std::vector<Expected>& expected, const char* file, int line,
                    SequenceMatch match)
{
    const Alignment alignment(expected, log.Messages(), match);
    if (alignment.Found())
        return true;
    ADD_FAILURE_AT(file, line) << Report(log, expected, alignment, match);
    return false;
}

}  // namespace harness
