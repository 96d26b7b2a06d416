// Whole files read and written in one go: profile files lent to a test, and
// the results a host program leaves behind.
#pragma once

#include <string>
#include <string_view>

namespace harness {

// The file's bytes; "" when it cannot be opened. Others may go on writing,
// renaming or deleting it meanwhile.
std::string ReadWholeFile(const std::wstring& path);

// Replaces the file's bytes, creating it when missing; false when it could
// not be opened or written whole.
bool WriteWholeFile(const std::wstring& path, std::string_view bytes);

}  // namespace harness
