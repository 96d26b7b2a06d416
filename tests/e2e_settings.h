// Numbers of the settings file's text as it stands on disk (see
// tests/support/IniText.h).
#pragma once

#include <optional>
#include <string_view>

namespace e2e {

// The integer under `key` of `[section]` in an INI text; none when the
// section or the key is missing.
std::optional<int> IniInt(std::string_view text, std::string_view section, std::string_view key);

}  // namespace e2e
