// Rights between Quellan's runs, as plain rules: the settings lock's names,
// the named objects' descriptors in text form, and whether a command's
// sender may act, for users and integrity levels Wine does not have.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "resident/CommandSenderRules.h"
#include "store/NamedObjectRules.h"
#include "store/SettingsName.h"

namespace {

constexpr wchar_t kAlice[] = L"S-1-5-21-1-2-3-1001";
constexpr wchar_t kBob[] = L"S-1-5-21-1-2-3-1002";

// The expected names show how SettingsLockNamesOf builds them: the file name upper-cased, a
// backslash turned into an underscore, and both locks put in the Global namespace. The user's lock
// puts the SID before the file name, and the machine's lock has the file name alone. For example
// "a\\b.INI" with kAlice gives "Global\\Quellan.SettingsLock.User.S-1-5-21-1-2-3-1001.A_B.INI".
TEST(SettingsLockNames, EachUsersCopyHasItsOwnGlobalLockAndTheSharedFileOneForAll)
{
    const struct {
        const char* what;
        const wchar_t* file;
        const wchar_t* sid;
        const wchar_t* user;
        const wchar_t* machine;
    } cases[] = {
        {"the program's file", L"Quellan.INI", kAlice, L"Global\\Quellan.SettingsLock.User.S-1-5-21-1-2-3-1001.QUELLAN.INI",
         L"Global\\Quellan.SettingsLock.Machine.QUELLAN.INI"},
        {"another user, same file", L"quellan.ini", kBob,
         L"Global\\Quellan.SettingsLock.User.S-1-5-21-1-2-3-1002.QUELLAN.INI",
         L"Global\\Quellan.SettingsLock.Machine.QUELLAN.INI"},
        {"a renamed program", L"Tools.INI", kAlice, L"Global\\Quellan.SettingsLock.User.S-1-5-21-1-2-3-1001.TOOLS.INI",
         L"Global\\Quellan.SettingsLock.Machine.TOOLS.INI"},
        {"a backslash cannot open another namespace", L"a\\b.INI", kAlice,
         L"Global\\Quellan.SettingsLock.User.S-1-5-21-1-2-3-1001.A_B.INI",
         L"Global\\Quellan.SettingsLock.Machine.A_B.INI"},
        {"a file named like a user's lock stays apart", L"S-1-5-21-1-2-3-1001.QUELLAN.INI", kAlice,
         L"Global\\Quellan.SettingsLock.User.S-1-5-21-1-2-3-1001.S-1-5-21-1-2-3-1001.QUELLAN.INI",
         L"Global\\Quellan.SettingsLock.Machine.S-1-5-21-1-2-3-1001.QUELLAN.INI"},
    };
    // SCOPED_TRACE tags any failing expectation below with the case's description.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const store::SettingsLockNames names = store::SettingsLockNamesOf(c.file, c.sid);
        EXPECT_EQ(names.user, c.user);
        EXPECT_EQ(names.machine, c.machine);
        // The two names never coincide, even for the last case, whose file name already looks like
        // a user's lock name.
        EXPECT_NE(names.user, names.machine);
    }
    // The same file for two users gives two different user locks, while the machine lock stays the
    // same for both (first two cases).
    EXPECT_NE(store::SettingsLockNamesOf(L"Quellan.INI", kAlice).user,
              store::SettingsLockNamesOf(L"Quellan.INI", kBob).user);
    // SessionLockName swaps only a "Global\\" prefix for "Local\\"; a name that is already Local
    // passes through unchanged.
    EXPECT_EQ(store::SessionLockName(L"Global\\Quellan.SettingsLock.Machine.QUELLAN.INI"),
              L"Local\\Quellan.SettingsLock.Machine.QUELLAN.INI");
    EXPECT_EQ(store::SessionLockName(L"Local\\X"), L"Local\\X");
}

// Every expected string has the user as owner and a protected DACL (D:P) granting generic all to
// the user and to SYSTEM (SY). EveryUser reach adds authenticated users (AU) with 0x00100001, the
// SYNCHRONIZE | MUTEX_MODIFY_STATE the system tests expect. That lets them wait on and release the
// lock and nothing more. The label flag appends a SACL with a medium mandatory label and
// no-write-up, after the AU entry.
TEST(NamedObjectSddl, TheUserAndSystemOnlyEveryUserOnlyWaitsAndElevatedRunsLabelMedium)
{
    using store::ObjectReach;
    const std::wstring user = std::wstring(L"O:") + kAlice + L"D:P(A;;GA;;;" + kAlice + L")(A;;GA;;;SY)";
    const struct {
        const char* what;
        ObjectReach reach;
        bool label;
        std::wstring sddl;
    } cases[] = {
        {"normal run", ObjectReach::ThisUser, false, user},
        {"elevated run", ObjectReach::ThisUser, true, user + L"S:(ML;;NW;;;ME)"},
        {"the machine's lock", ObjectReach::EveryUser, false, user + L"(A;;0x00100001;;;AU)"},
        {"the machine's lock, elevated", ObjectReach::EveryUser, true, user + L"(A;;0x00100001;;;AU)S:(ML;;NW;;;ME)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store::NamedObjectSddl(kAlice, c.reach, c.label), c.sddl);
    }
}

TEST(CommandSender, OnlyTheSameUserAtNoLowerLevelThroughItsOwnSectionMayCommand)
{
    using namespace store;
    const ProcessIdentity medium{kAlice, kIntegrityMedium}, high{kAlice, kIntegrityHigh};
    // Builds facts in which the sender's and the section's process ids agree (42) and the section
    // is owned by kAlice. Each variant below then differs in one field only.
    const auto from = [](const wchar_t* sid, unsigned level) {
        CommandSenderFacts facts;
        facts.senderProcessId = facts.sectionProcessId = 42;
        facts.sender = ProcessIdentity{sid, level};
        facts.sectionOwnerSid = kAlice;
        return facts;
    };
    CommandSenderFacts missing = from(kAlice, kIntegrityMedium);
    // The sender's identity could not be read, which is judged NoSender.
    missing.sender.reset();
    CommandSenderFacts noWindow = from(kAlice, kIntegrityMedium);
    // A sender process id of 0 is also judged NoSender.
    noWindow.senderProcessId = 0;
    CommandSenderFacts forged = from(kAlice, kIntegrityMedium);
    // The section names process 43 while the sender is 42, so it is ForeignSection.
    forged.sectionProcessId = 43;
    CommandSenderFacts foreignOwner = from(kAlice, kIntegrityMedium);
    foreignOwner.sectionOwnerSid = kBob;
    CommandSenderFacts unreadOwner = from(kAlice, kIntegrityMedium);
    // An empty owner SID is treated like a foreign owner: ForeignSection.
    unreadOwner.sectionOwnerSid.clear();
    // A low process naming a medium one's window: its section shows it.
    CommandSenderFacts lowSection = from(kAlice, kIntegrityMedium);
    // The sender's token says medium but its section is labelled low, and against a high run the
    // section's label gives LowerIntegrity.
    lowSection.sectionLabel = kIntegrityLow;
    CommandSenderFacts mediumSection = from(kAlice, kIntegrityHigh);
    // A high sender whose section is labelled medium is still Accepted by a high run, though the
    // label is below the run's own level.
    mediumSection.sectionLabel = kIntegrityMedium;
    // Read down the table: a sender of the same user at or above the run's level is Accepted, and
    // one below is LowerIntegrity. Another user is OtherUser at any level, even system. A missing
    // sender or a mismatched section is refused whatever the levels.
    const struct {
        const char* what;
        ProcessIdentity self;
        CommandSenderFacts facts;
        SenderVerdict verdict;
    } cases[] = {
        {"same user, medium to medium", medium, from(kAlice, kIntegrityMedium), SenderVerdict::Accepted},
        {"same user, high to medium", medium, from(kAlice, kIntegrityHigh), SenderVerdict::Accepted},
        {"same user, system to medium", medium, from(kAlice, kIntegritySystem), SenderVerdict::Accepted},
        {"same user, low to medium", medium, from(kAlice, kIntegrityLow), SenderVerdict::LowerIntegrity},
        {"same user, untrusted to medium", medium, from(kAlice, kIntegrityUntrusted), SenderVerdict::LowerIntegrity},
        {"same user, medium to elevated", high, from(kAlice, kIntegrityMedium), SenderVerdict::Accepted},
        {"same user, high to elevated", high, from(kAlice, kIntegrityHigh), SenderVerdict::Accepted},
        {"same user, low to elevated", high, from(kAlice, kIntegrityLow), SenderVerdict::LowerIntegrity},
        {"same user, medium to a low run", ProcessIdentity{kAlice, kIntegrityLow}, from(kAlice, kIntegrityMedium),
         SenderVerdict::Accepted},
        {"same user, high to system", ProcessIdentity{kAlice, kIntegritySystem}, from(kAlice, kIntegrityHigh),
         SenderVerdict::Accepted},
        {"other user, medium", medium, from(kBob, kIntegrityMedium), SenderVerdict::OtherUser},
        {"other user, system", high, from(kBob, kIntegritySystem), SenderVerdict::OtherUser},
        {"the process is gone", medium, missing, SenderVerdict::NoSender},
        {"no sender window", medium, noWindow, SenderVerdict::NoSender},
        {"a section named for another process", medium, forged, SenderVerdict::ForeignSection},
        {"a section of another owner", medium, foreignOwner, SenderVerdict::ForeignSection},
        {"a section whose owner is unreadable", medium, unreadOwner, SenderVerdict::ForeignSection},
        {"a section labelled low", high, lowSection, SenderVerdict::LowerIntegrity},
        {"an elevated sender's section labelled medium", high, mediumSection, SenderVerdict::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JudgeSender(c.self, c.facts), c.verdict);
    }
}

}  // namespace
