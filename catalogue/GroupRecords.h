// One zero record per window of the group, kept beside the group by its Save.
#pragma once
#include "framework/RecordArray.h"

#include <cstdint>

struct GroupRecord {
    std::uint8_t bytes[44];
};
static_assert(sizeof(GroupRecord) == 44, "a group record is 44 bytes");

// Emptied at the start of each group Save, sized to the group at its end.
extern CRecordArray<GroupRecord> g_groupRecords;
