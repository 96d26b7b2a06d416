// The window group of the group hot key: the windows its Save chose, the ones
// its last press hid (to be revealed by the next), and one zero record per
// window kept beside the group. The chosen windows are kept in the settings
// file too, so the key acts on them in the next run.
#pragma once
#include "framework/HandleArray.h"
#include "framework/RecordArray.h"

#include <cstdint>

// Who each window of the group is, one record a line as the hidden-window
// records are written, so a later run knows them again by the same identity.
inline constexpr wchar_t kGroupWindowsSection[] = L"HotKeyWindowGroup";

struct GroupRecord {
    std::uint8_t bytes[44];
};
static_assert(sizeof(GroupRecord) == 44, "a group record is 44 bytes");

struct CWindowGroup {
    CHandleArray windows;
    CHandleArray hidden;
    // Emptied at the start of each group Save, sized to the group at its end.
    CRecordArray<GroupRecord> records;
};

// Writes the section whole: the windows of `windows` that still exist (none:
// the section goes). False when the settings file refused it.
bool StoreGroupWindows(const CHandleArray& windows);
// The stored group's windows that are still the same windows, in order.
void LoadGroupWindows(CHandleArray& windows);
