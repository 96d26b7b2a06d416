// One line of the helper's protocol in, one line of answer out.
#pragma once

#include <string>
#include <string_view>

namespace helper {

class HelperWindows;

struct Answer {
    std::string text;
    bool quit = false;
    // After answering, the GUI thread stops handling messages this long (a
    // program that does not answer).
    unsigned stallMs = 0;
};

Answer RunCommand(HelperWindows& windows, std::string_view line);

}  // namespace helper
