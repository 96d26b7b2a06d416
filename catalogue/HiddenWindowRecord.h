// What the settings file keeps of a window this program hid: one record of
// the form the program and Pellix.dll share, under a section of its own.
#pragma once

#include "store/WindowRecord.h"

inline constexpr wchar_t kHiddenWindowsSection[] = L"HiddenWindows";

using HiddenWindowRecord = store::WindowRecord;
using store::kLongestClassName;
inline constexpr std::size_t kMostHiddenWindowRecords = store::kMostWindowRecords;

inline std::wstring FormatHiddenWindowRecord(const HiddenWindowRecord& record)
{
    return store::FormatWindowRecord(record);
}

inline std::optional<HiddenWindowRecord> ParseHiddenWindowRecord(std::wstring_view text)
{
    return store::ParseWindowRecord(text);
}

inline std::wstring FormatHiddenWindowSection(const std::vector<HiddenWindowRecord>& records)
{
    return store::FormatWindowSection(records);
}

inline std::vector<HiddenWindowRecord> ParseHiddenWindowSection(std::wstring_view block)
{
    return store::ParseWindowSection(block);
}
