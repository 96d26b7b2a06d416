// A command line handed to the running program: a WM_COPYDATA to its dialog
// whose data is the name of a file mapping for the answer, a NUL, then the
// arguments, each ended by a NUL; its wParam is a window of the asking
// process, which the answer mapping's name names, so the running program
// can tell who asks. The dialog writes its output into the
// mapping and answers the message with the exit code plus one (0 means the
// message was not understood). A /run's answer follows later: the message's
// answer is kAnswerFollows, and the event named by AnswerEventName is set
// once the exit code and output are in the mapping. The mapping's name and
// layout are in CommandAnswerRules.h.
#pragma once
#include "resident/CommandAnswerRules.h"
#include "framework/Afx.h"

inline constexpr ULONG_PTR kCommandRequestTag = 0x514C4E31;  // "QLN1"
// WM_COPYDATA's answer when the command's answer follows through the event.
inline constexpr LRESULT kAnswerFollows = 0x100;
