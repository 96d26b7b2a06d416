// Where the running program learns who sent a command: the facts the rule
// in CommandSenderRules.h decides on, read from the system. A test gives the
// dialog another source where the system has nothing to tell (no integrity
// levels under Wine).
#pragma once
#include "resident/CommandSenderRules.h"
#include "framework/Afx.h"

#include <optional>
#include <string>

class CCommandSender {
public:
    virtual ~CCommandSender() = default;
    // This process's user and level; none when its token cannot be read.
    virtual std::optional<store::ProcessIdentity> Self() const;
    // About the window that names itself the sender and the answer section
    // (its name, and the mapping opened by it).
    virtual CommandSenderFacts Facts(HWND senderWindow, const std::wstring& sectionName, HANDLE section) const;
};

// The command may act: the sender passes the rule (refused when this
// process's own identity cannot be read).
bool SenderMayCommand(const CCommandSender& source, HWND senderWindow, const std::wstring& sectionName,
                      HANDLE section);
