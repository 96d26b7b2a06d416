// Who may open the program's named objects, and what a process's rights
// make of the commands it sends, free of the platform: the rules are checked
// by tables; store/ObjectSecurity.cpp and the command channel read the facts.
#pragma once

#include <string>
#include <string_view>

namespace store {

// Mandatory integrity levels as the system numbers them (the label SID's
// last sub-authority).
inline constexpr unsigned kIntegrityUntrusted = 0x0000;
inline constexpr unsigned kIntegrityLow = 0x1000;
inline constexpr unsigned kIntegrityMedium = 0x2000;
inline constexpr unsigned kIntegrityHigh = 0x3000;
inline constexpr unsigned kIntegritySystem = 0x4000;

// Elevated: above the level a normal start of the same user gets.
inline bool RunsElevated(unsigned integrity) { return integrity > kIntegrityMedium; }

// The lowest level whose messages reach a process at `integrity`: its own,
// except that an elevated run lets in its user's normal starts.
inline unsigned AdmittedIntegrity(unsigned integrity)
{
    return integrity < kIntegrityMedium ? integrity : kIntegrityMedium;
}

// Whose a process is and at what integrity it runs.
struct ProcessIdentity {
    std::wstring userSid;  // "S-1-5-21-..."
    unsigned integrity;    // one of the levels above, or between them
};

// Who opens an object: this user alone, or every user of the machine (the
// lock of the one settings file in the Windows directory).
enum class ObjectReach { ThisUser, EveryUser };

// The object's descriptor in the system's text form: owned by `userSid`,
// everything for that user and SYSTEM; every signed-in user only waits on
// and releases a shared lock (so none can change its rights or take it
// away); labelled medium when the creator runs elevated, so that the same
// user's normal starts, refused any write "up" by default, open it as well.
std::wstring NamedObjectSddl(std::wstring_view userSid, ObjectReach reach, bool mediumLabel);

}  // namespace store
