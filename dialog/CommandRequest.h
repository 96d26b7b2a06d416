// A command line handed to the running program: a WM_COPYDATA to its dialog
// whose data is the name of a file mapping for the answer, a NUL, then the
// arguments, each ended by a NUL. The dialog writes its output into the
// mapping and answers the message with the exit code plus one (0 means the
// message was not understood).
#pragma once
#include "framework/Afx.h"

#include <cstdint>

inline constexpr ULONG_PTR kCommandRequestTag = 0x514C4E31;  // "QLN1"
// Room for the answer's text: every window of a crowded desktop, listed.
inline constexpr std::uint32_t kCommandAnswerBytes = 16u << 20;

// The answer mapping's layout: the length in characters, then the text.
struct CommandAnswerHeader {
    std::uint32_t length;
};
