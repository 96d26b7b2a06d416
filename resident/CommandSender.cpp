/*
 * Gathers from the system the facts the sender rule needs: the process behind the window named as
 * sender and its identity, the process id in the section's name, and the section's owner and
 * integrity label. SenderMayCommand reads this process's own identity and hands both to
 * JudgeSender, and it refuses when that identity is missing.
 */
#include "resident/CommandSender.h"

#include "resident/CommandAnswerRules.h"
#include "store/ProcessIdentity.h"

#include <aclapi.h>

namespace {

// The section's owner and, when it has one, its integrity label.
void ReadSection(HANDLE section, CommandSenderFacts& facts)
{
    PSID owner = nullptr;
    PACL labels = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(section, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, &owner,
                          nullptr, nullptr, &labels, &descriptor) != ERROR_SUCCESS)
        return;
    // The owner and the label list point into `descriptor`, so the SID is turned into text before
    // the descriptor is freed below. When the call fails, the owner stays empty and JudgeSender
    // answers ForeignSection.
    facts.sectionOwnerSid = store::SidText(owner);
    for (DWORD i = 0; labels && i < labels->AceCount; ++i) {
        void* ace = nullptr;
        if (!::GetAce(labels, i, &ace)) continue;
        const auto* label = static_cast<const SYSTEM_MANDATORY_LABEL_ACE*>(ace);
        if (label->Header.AceType != SYSTEM_MANDATORY_LABEL_ACE_TYPE) continue;
        PSID level = const_cast<DWORD*>(&label->SidStart);
        const UCHAR count = *::GetSidSubAuthorityCount(level);
        // The level is the last sub-authority of the label SID. When there are several label
        // entries, the last one wins.
        if (count) facts.sectionLabel = static_cast<unsigned>(*::GetSidSubAuthority(level, count - 1u));
    }
    ::LocalFree(descriptor);
}

}  // namespace

std::optional<store::ProcessIdentity> CCommandSender::Self() const
{
    return store::ThisProcessIdentity();
}

CommandSenderFacts CCommandSender::Facts(HWND senderWindow, const std::wstring& sectionName, HANDLE section) const
{
    CommandSenderFacts facts;
    DWORD processId = 0;
    if (senderWindow && ::IsWindow(senderWindow)) ::GetWindowThreadProcessId(senderWindow, &processId);
    facts.senderProcessId = processId;
    facts.sender = store::IdentityOfProcess(processId);
    // This is 0 for a name of another form, which JudgeSender refuses, because it has already
    // turned away a sender id of 0.
    facts.sectionProcessId = AnswerNameProcess(sectionName).value_or(0);
    ReadSection(section, facts);
    return facts;
}

bool SenderMayCommand(const CCommandSender& source, HWND senderWindow, const std::wstring& sectionName,
                      HANDLE section)
{
    const std::optional<store::ProcessIdentity> self = source.Self();
    return self && JudgeSender(*self, source.Facts(senderWindow, sectionName, section)) == SenderVerdict::Accepted;
}
