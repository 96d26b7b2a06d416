#include "tests/e2e_settings.h"

#include <cstdlib>
#include <string>

namespace e2e {
namespace {

std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<int> IniInt(std::string_view text, std::string_view section, std::string_view key)
{
    bool inSection = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos && Trimmed(line.substr(0, equals)) == key)
            return std::atoi(std::string(Trimmed(line.substr(equals + 1))).c_str());
    }
    return std::nullopt;
}

}  // namespace e2e
