// UTF-8 <-> UTF-16 for the helper's wire protocol and test texts.
#pragma once

#include <string>
#include <string_view>

namespace harness {

std::wstring FromUtf8(std::string_view text);
std::string ToUtf8(std::wstring_view text);

}  // namespace harness
