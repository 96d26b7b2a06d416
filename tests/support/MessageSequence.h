// Comparing a MessageLog with an expected table:
//
//   EXPECT_MESSAGES(log, {
//       {WM_WINDOWPOSCHANGING},                           // any wParam, lParam
//       {WM_SIZE, SIZE_RESTORED, MAKELPARAM(200, 100)},
//       {WM_NOTIFY, Any, Any, LVN_ITEMCHANGED},           // by notification code
//       {WM_COMMAND, Any, Any, BN_CLICKED},               // by command code
//       {WM_MOVE, Any, Any, Any, Optional},               // may be missing
//   });
//
// In a log of several windows an entry may name the window it goes to:
//   {"parent", WM_NOTIFY, Any, Any, LVN_COLUMNCLICK}, {"list", LVM_SORTITEMS}
//
// EXPECT_MESSAGES wants exactly that sequence; EXPECT_MESSAGES_IN_ORDER only
// wants those entries in that order, other messages in between being fine.
// A mismatch fails the test at the macro's line and prints expected beside
// actual.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/support/MessageLog.h"

namespace harness {

// A value to compare, or "any value".
struct Field {
    bool any = true;
    uint64_t value = 0;

    constexpr Field() = default;
    template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
    constexpr Field(T v) : any(false), value(static_cast<uint64_t>(static_cast<int64_t>(v)))
    {
    }
    template <typename T>
    Field(T* pointer) : any(false), value(reinterpret_cast<uintptr_t>(pointer))
    {
    }
};

inline constexpr Field Any{};
inline constexpr bool Optional = true;

struct Expected {
    constexpr Expected(UINT message_, Field wParam_ = Any, Field lParam_ = Any, Field code_ = Any,
                       bool optional_ = false)
        : message(message_), wParam(wParam_), lParam(lParam_), code(code_), optional(optional_)
    {
    }
    constexpr Expected(const char* window_, UINT message_, Field wParam_ = Any, Field lParam_ = Any,
                       Field code_ = Any, bool optional_ = false)
        : Expected(message_, wParam_, lParam_, code_, optional_)
    {
        window = window_;
    }

    const char* window = nullptr;  // the name of the window in a log of several; null: any
    UINT message;
    Field wParam;
    Field lParam;
    Field code;  // WM_NOTIFY's NMHDR code or WM_COMMAND's notification code
    bool optional;
};

enum class SequenceMatch { Exact, InOrder };

// Answers whether the log matched; on a mismatch adds a failure at file:line.
bool ExpectSequence(const MessageLog& log, const std::vector<Expected>& expected, const char* file, int line,
                    SequenceMatch match = SequenceMatch::Exact);

std::string Describe(const Expected& expected);

}  // namespace harness

#define EXPECT_MESSAGES(log, ...) ::harness::ExpectSequence((log), __VA_ARGS__, __FILE__, __LINE__)
#define EXPECT_MESSAGES_IN_ORDER(log, ...) \
    ::harness::ExpectSequence((log), __VA_ARGS__, __FILE__, __LINE__, ::harness::SequenceMatch::InOrder)
