// Whether a command handed to the running program may act, decided from
// plain facts about its sender and its answer section: the same user, at an
// integrity level no lower than the one the program's message filter admits,
// answered through a section the sender made. Free of the platform, so the
// rule is checked with a table; resident/CommandSender.cpp reads the facts.
#pragma once
#include "store/NamedObjectRules.h"

#include <cstdint>
#include <optional>
#include <string>

struct CommandSenderFacts {
    // The process of the window the request names as its sender; none when
    // there is no such window or its process is gone or closed to this one.
    std::uint32_t senderProcessId = 0;
    std::optional<store::ProcessIdentity> sender;
    // The process id the answer section's name carries.
    std::uint32_t sectionProcessId = 0;
    // The section's owner; empty when it cannot be read.
    std::wstring sectionOwnerSid;
    // The section's integrity label; none when it has none (the system then
    // takes it for medium).
    std::optional<unsigned> sectionLabel;
};

enum class SenderVerdict { Accepted, NoSender, OtherUser, LowerIntegrity, ForeignSection };

SenderVerdict JudgeSender(const store::ProcessIdentity& self, const CommandSenderFacts& facts);
