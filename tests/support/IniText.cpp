/*
 * Splits INI-style text into lines and tracks the most recent section header. Trimmed lines under
 * every header equal to `section` are collected, and IniValue scans them for the first `key=`
 * line. Section and key names compare exactly, so they are case-sensitive.
 */
#include "tests/support/IniText.h"

namespace harness {
namespace {

// Strips spaces, tabs and carriage returns at both ends; an all-blank line becomes empty.
std::string_view Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<std::string> IniSectionLines(std::string_view text, std::string_view section)
{
    std::vector<std::string> lines;
    bool inSection = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        // A last line without a newline ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Any other header ends the section. Blank lines inside the section are kept as empty
        // strings.
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = line.substr(1, line.size() - 2) == section;
            continue;
        }
        if (inSection)
            lines.emplace_back(line);
    }
    return lines;
}

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key)
{
    for (const std::string& line : IniSectionLines(text, section)) {
        // The key is everything before the first '=', so the value may itself contain '='.
        const size_t equals = line.find('=');
        if (equals != std::string::npos && Trimmed(std::string_view(line).substr(0, equals)) == key)
            return std::string(Trimmed(std::string_view(line).substr(equals + 1)));
    }
    return std::nullopt;
}

}  // namespace harness
