// Records of hidden windows in the settings file: a value is read only in the
// exact form written, a written record reads back the same, a section read,
// written and read again keeps its records, and what is written is plain
// printable ASCII the profile functions keep as it is.
#include "FuzzInput.h"
#include "catalogue/HiddenWindowRecord.h"

#include <cstring>

namespace {

bool Printable(const std::wstring& text)
{
    for (wchar_t ch : text) {
        if (ch < 0x21 || ch > 0x7E || ch == L'"' || ch == L'\'' || ch == L';' || ch == L'=' || ch == L'[' ||
            ch == L']')
            return false;
    }
    return true;
}

bool Valid(const HiddenWindowRecord& record)
{
    return record.handle != 0 && record.processId != 0 && !record.className.empty() &&
           record.className.size() <= kLongestClassName;
}

// A record from raw bytes: 4 handle, 4 process id, 8 start, then the class.
void CheckRecordFromBytes(const std::uint8_t* data, std::size_t size)
{
    if (size < 16)
        return;
    HiddenWindowRecord record;
    std::memcpy(&record.handle, data, 4);
    std::memcpy(&record.processId, data + 4, 4);
    std::memcpy(&record.processStart, data + 8, 8);
    record.className = WideFromBytes(data + 16, size - 16);
    const std::wstring text = FormatHiddenWindowRecord(record);
    FUZZ_CHECK(Printable(text));
    const auto back = ParseHiddenWindowRecord(text);
    FUZZ_CHECK(back.has_value() == Valid(record));
    if (back)
        FUZZ_CHECK(*back == record);
}

void CheckText(const std::wstring& text)
{
    if (const auto record = ParseHiddenWindowRecord(text)) {
        FUZZ_CHECK(Valid(*record));
        FUZZ_CHECK(FormatHiddenWindowRecord(*record) == text);
    }
    const auto records = ParseHiddenWindowSection(text);
    FUZZ_CHECK(records.size() <= kMostHiddenWindowRecords);
    for (const auto& record : records)
        FUZZ_CHECK(Valid(record));
    const std::wstring block = FormatHiddenWindowSection(records);
    FUZZ_CHECK(block.size() >= 1 && block.back() == L'\0');
    FUZZ_CHECK(ParseHiddenWindowSection(block) == records);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 2)
        CheckRecordFromBytes(data + 1, size - 1);
    else
        CheckText(TextFromInput(data, size));
    return 0;
}
