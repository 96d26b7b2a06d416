// The rules of a command line's answer, free of the platform: the name of
// the mapping that carries it, which the running program takes only in the
// form the program itself makes, and the answer's length, which must fit the
// view it is read from.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Room for the answer's text: every window of a crowded desktop, listed.
inline constexpr std::uint32_t kCommandAnswerBytes = 16u << 20;

// The answer mapping's layout: the length in characters and the exit code,
// then the text.
struct CommandAnswerHeader {
    std::uint32_t length;
    std::int32_t exitCode;
};

// Per session, then the asking process's id as 8 lower-case hex digits, a
// dot, and 128 random bits as 32 lower-case hex digits.
inline constexpr wchar_t kAnswerNamePrefix[] = L"Local\\Quellan.Answer.";
using AnswerNameBits = std::array<std::uint8_t, 16>;

std::wstring AnswerMappingName(std::uint32_t processId, const AnswerNameBits& bits);
// Exactly that form: nothing else is written to.
bool IsAnswerMappingName(std::wstring_view name);
// The event the asking side makes beside its mapping, set when an answer
// that follows later (a /run's) is written.
std::wstring AnswerEventName(std::wstring_view mappingName);
// The asking process's id a name of that form carries.
std::optional<std::uint32_t> AnswerNameProcess(std::wstring_view name);

// The characters an answer's header promises, when they fit in a view of
// `viewBytes` after the header; none when they would run past its end.
std::optional<std::size_t> FittingAnswerLength(std::uint32_t length, std::size_t viewBytes);

// A request's payload split at its first NUL: the answer mapping's name and
// the joined arguments. None without a NUL or with a name of another form.
struct CommandRequestParts {
    std::wstring answerName;
    std::wstring_view arguments;
};
std::optional<CommandRequestParts> SplitCommandRequest(std::wstring_view payload);
