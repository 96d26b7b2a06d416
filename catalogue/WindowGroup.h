// The window group of the group hot key: the windows its Save chose, the ones
// its last press hid (to be revealed by the next), and one zero record per
// window kept beside the group.
#pragma once
#include "framework/HandleArray.h"
#include "framework/RecordArray.h"

#include <cstdint>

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
