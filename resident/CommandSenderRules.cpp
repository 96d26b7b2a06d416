#include "resident/CommandSenderRules.h"

SenderVerdict JudgeSender(const store::ProcessIdentity& self, const CommandSenderFacts& facts)
{
    if (!facts.senderProcessId || !facts.sender) return SenderVerdict::NoSender;
    if (facts.sender->userSid != self.userSid) return SenderVerdict::OtherUser;
    const unsigned admitted = store::AdmittedIntegrity(self.integrity);
    if (facts.sender->integrity < admitted) return SenderVerdict::LowerIntegrity;
    // The section must be the sender's: named for it, owned by the user, and
    // labelled no lower than admitted (a process cannot label an object above
    // its own level, so a lower one's section shows what made it).
    if (facts.sectionProcessId != facts.senderProcessId || facts.sectionOwnerSid != self.userSid)
        return SenderVerdict::ForeignSection;
    if (facts.sectionLabel.value_or(store::kIntegrityMedium) < admitted) return SenderVerdict::LowerIntegrity;
    return SenderVerdict::Accepted;
}
