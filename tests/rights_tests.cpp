// Each named object Quellan makes, its descriptor read back through the
// system: owner, who is let in, and the integrity label an elevated run puts
// on it (Wine keeps the label; its processes run elevated, at high). And a
// settings lock made by someone who does not let this process in is told
// apart from a busy one.
#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "resident/AnswerMapping.h"
#include "store/ObjectSecurity.h"
#include "store/ProcessIdentity.h"
#include "store/SettingsFile.h"
#include "store/SettingsLock.h"
#include "store/SettingsName.h"
#include "tests/support/Utf8.h"

namespace {

// Well-known SIDs: the local system account, authenticated users, and the medium mandatory
// integrity level.
constexpr wchar_t kSystem[] = L"S-1-5-18";
constexpr wchar_t kSignedIn[] = L"S-1-5-11";
constexpr wchar_t kMediumLabel[] = L"S-1-16-8192";

// One access entry reduced to its SID text and mask; the defaulted equality lets entry lists be
// compared in order.
struct Entry {
    std::wstring sid;
    DWORD mask;
    bool operator==(const Entry&) const = default;
};

// What a descriptor says: its owner, the allowing entries and the labels.
struct Reading {
    std::wstring owner;
    std::vector<Entry> allowed;
    std::vector<Entry> labels;
};

// Renders entries as "sid:mask " with decimal masks, for failure messages.
std::string Text(const std::vector<Entry>& entries)
{
    std::string text;
    for (const Entry& e : entries) text += harness::ToUtf8(e.sid) + ":" + std::to_string(e.mask) + " ";
    return text;
}

// Walks every entry and keeps those of the given type. A mandatory label entry has the same
// header, mask and SidStart layout, so the ACCESS_ALLOWED_ACE view reads it too. A null list gives
// no entries, and an entry GetAce cannot fetch is skipped.
std::vector<Entry> Entries(PACL list, BYTE type)
{
    std::vector<Entry> entries;
    for (DWORD i = 0; list && i < list->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(list, i, &ace)) continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        if (allowed->Header.AceType == type)
            entries.push_back({store::SidText(const_cast<DWORD*>(&allowed->SidStart)), allowed->Mask});
    }
    return entries;
}

// On failure the reading stays empty, so ExpectOurs then fails on the owner.
Reading ReadBack(HANDLE object)
{
    Reading reading;
    PSID owner = nullptr;
    PACL dacl = nullptr, sacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | LABEL_SECURITY_INFORMATION, &owner,
                        nullptr, &dacl, &sacl, &descriptor) != ERROR_SUCCESS)
        return reading;
    reading.owner = store::SidText(owner);
    reading.allowed = Entries(dacl, ACCESS_ALLOWED_ACE_TYPE);
    reading.labels = Entries(sacl, SYSTEM_MANDATORY_LABEL_ACE_TYPE);
    // Owner, DACL and SACL point into this one descriptor buffer, so it is freed only after they
    // have been turned into text.
    LocalFree(descriptor);
    return reading;
}

// The descriptor as built, before any object is made with it.
Reading ReadBuilt(PSECURITY_DESCRIPTOR descriptor)
{
    Reading reading;
    PSID owner = nullptr;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr, sacl = nullptr;
    // A descriptor without a DACL or SACL leaves that list empty.
    if (GetSecurityDescriptorOwner(descriptor, &owner, &defaulted)) reading.owner = store::SidText(owner);
    if (GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted) && present)
        reading.allowed = Entries(dacl, ACCESS_ALLOWED_ACE_TYPE);
    if (GetSecurityDescriptorSacl(descriptor, &present, &sacl, &defaulted) && present)
        reading.labels = Entries(sacl, SYSTEM_MANDATORY_LABEL_ACE_TYPE);
    return reading;
}

// SetUp reads this process's user SID and whether it runs elevated; an unreadable token stops the
// test there.
class Rights : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<store::ProcessIdentity> self = store::ThisProcessIdentity();
        ASSERT_TRUE(self) << "this process's token cannot be read";
        m_user = self->userSid;
        m_elevated = store::RunsElevated(self->integrity);
    }
    // Owned by the user, everything for the user and SYSTEM, and the given
    // others; labelled medium, no write up, when this run is elevated.
    void ExpectOurs(const Reading& read, std::vector<Entry> others = {}) const
    {
        EXPECT_EQ(read.owner, m_user);
        // Order matters: the user, then SYSTEM, then the given others, since EXPECT_EQ compares
        // the vectors entry by entry.
        std::vector<Entry> allowed{{m_user, GENERIC_ALL}, {kSystem, GENERIC_ALL}};
        allowed.insert(allowed.end(), others.begin(), others.end());
        // The system keeps generic rights mapped to the object's own.
        std::vector<Entry> read_allowed = read.allowed;
        // Full-access masks collapse back to GENERIC_ALL. The narrower SYNCHRONIZE |
        // MUTEX_MODIFY_STATE grant matches none of them and stays as it is.
        for (Entry& e : read_allowed)
            if (e.mask == MUTEX_ALL_ACCESS || e.mask == SECTION_ALL_ACCESS || e.mask == STANDARD_RIGHTS_ALL ||
                e.mask == (SECTION_ALL_ACCESS | SYNCHRONIZE))
                e.mask = GENERIC_ALL;
        EXPECT_EQ(read_allowed, allowed) << Text(read.allowed);
        // A label is expected only when the run is elevated.
        const std::vector<Entry> labels =
            m_elevated ? std::vector<Entry>{{kMediumLabel, SYSTEM_MANDATORY_LABEL_NO_WRITE_UP}} : std::vector<Entry>{};
        EXPECT_EQ(read.labels, labels) << Text(read.labels);
    }
    // READ_CONTROL is all that reading the descriptor needs, and opening succeeds only if the DACL
    // grants it to this user.
    static HANDLE OpenMutexNamed(const std::wstring& name) { return OpenMutexW(READ_CONTROL, FALSE, name.c_str()); }

    std::wstring m_user;
    bool m_elevated = false;
};

TEST_F(Rights, TheDescriptorAsBuiltLetsInTheUserAndSystemAndLabelsAnElevatedRunMedium)
{
    store::ObjectSecurity mine;
    ASSERT_TRUE(mine.Attributes());
    ExpectOurs(ReadBuilt(mine.Descriptor()));
    store::ObjectSecurity shared(store::ObjectReach::EveryUser);
    ASSERT_TRUE(shared.Attributes());
    // The EveryUser descriptor adds the authenticated users' wait-and-release grant after the two
    // full ones.
    ExpectOurs(ReadBuilt(shared.Descriptor()), {{kSignedIn, SYNCHRONIZE | MUTEX_MODIFY_STATE}});
}

TEST_F(Rights, EachNamedObjectReadsBackAsTheUsersAlone)
{
    {
        // The instance creates the running mutex and the published process mapping; the block's
        // end closes them before the later checks.
        CSingleInstance instance;
        for (const wchar_t* name : {L"Local\\Quellan.Running"}) {
            SCOPED_TRACE(harness::ToUtf8(name));
            HANDLE object = OpenMutexNamed(name);
            ASSERT_TRUE(object);
            ExpectOurs(ReadBack(object));
            CloseHandle(object);
        }
        HANDLE published = OpenFileMappingW(READ_CONTROL, FALSE, L"Local\\Quellan.RunningProcess");
        ASSERT_TRUE(published);
        SCOPED_TRACE("the published process");
        ExpectOurs(ReadBack(published));
        CloseHandle(published);
    }
    {
        const std::optional<CAnswerMapping> answer = CAnswerMapping::Create();
        ASSERT_TRUE(answer);
        SCOPED_TRACE("the answer section");
        ExpectOurs(ReadBack(answer->Handle()));
    }
    // Holding the lock creates both named mutexes, which are then opened by names computed apart
    // from the lock.
    const store::SettingsLock lock(L"RightsProbe.INI", 5000);
    ASSERT_TRUE(lock.Held());
    const store::SettingsLockNames names = store::SettingsLockNamesOf(L"RightsProbe.INI", m_user);
    HANDLE user = OpenMutexNamed(names.user), machine = OpenMutexNamed(names.machine);
    // Opening by the Global names is what shows the locks live in the global namespace.
    ASSERT_TRUE(user && machine) << "the locks are not in the global namespace";
    {
        SCOPED_TRACE("the user's settings lock");
        ExpectOurs(ReadBack(user));
    }
    {
        SCOPED_TRACE("the machine's settings lock");
        ExpectOurs(ReadBack(machine), {{kSignedIn, SYNCHRONIZE | MUTEX_MODIFY_STATE}});
    }
    CloseHandle(user);
    CloseHandle(machine);
}

// Someone with other rights made the lock first and lets nobody else in.
TEST_F(Rights, ASettingsLockThatRefusesThisProcessIsDeniedNotBusy)
{
    const store::SettingsLockNames names = store::SettingsLockNamesOf(L"RightsDenied.INI", m_user);
    for (const std::wstring& name : {names.user, names.machine}) {
        SCOPED_TRACE(harness::ToUtf8(name));
        PSECURITY_DESCRIPTOR nobody = nullptr;
        // "D:P" is a protected, empty DACL: it grants nobody access, so any later open of this
        // name is refused.
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &nobody, nullptr));
        SECURITY_ATTRIBUTES attributes{sizeof attributes, nobody, FALSE};
        HANDLE foreign = CreateMutexW(&attributes, FALSE, name.c_str());
        LocalFree(nobody);
        ASSERT_TRUE(foreign);
        {
            // A short wait: a refused lock must report Denied rather than simply not Held.
            const store::SettingsLock lock(L"RightsDenied.INI", 100);
            EXPECT_FALSE(lock.Held());
            EXPECT_TRUE(lock.Denied());
        }
        // Told as refused at once, never as busy: waiting would not help.
        const auto outcome = store::SettingsFile(L"RightsDenied.INI").Change(
            [](const std::wstring& copy) { return store::SettingsFile::WriteValueOf(copy, L"S", L"k", L"v"); }, 100);
        EXPECT_EQ(outcome, store::SettingsFile::Outcome::Refused);
        // This is the only handle, so closing it destroys the mutex and the next lock creates its
        // own.
        CloseHandle(foreign);
        const store::SettingsLock free(L"RightsDenied.INI", 100);
        EXPECT_TRUE(free.Held());
        EXPECT_FALSE(free.Denied());
    }
}

}  // namespace
