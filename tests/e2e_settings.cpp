/*
 * An INI value found by harness::IniValue becomes an int through atoi, so text that is no number
 * gives 0, not none.
 */
#include "tests/e2e_settings.h"

#include <cstdlib>
#include <string>

#include "tests/support/IniText.h"

namespace e2e {

std::optional<int> IniInt(std::string_view text, std::string_view section, std::string_view key)
{
    const std::optional<std::string> value = harness::IniValue(text, section, key);
    if (!value)
        return std::nullopt;
    return std::atoi(value->c_str());
}

}  // namespace e2e
