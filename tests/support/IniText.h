// Reading a settings file's text as it stands on disk, without the profile
// functions (whose per-process cache could show an older file).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace harness {

// The lines of `[section]` (of every block of that name), blanks trimmed.
std::vector<std::string> IniSectionLines(std::string_view text, std::string_view section);

// The value of the first `key=` line of `[section]`, blanks trimmed; none when
// the section or the key is missing.
std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key);

}  // namespace harness
