// Text forms of the values kept in the settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A byte block as two letters per byte: 'A' + low nibble, then 'A' + high
// nibble (03 2C is "DAMC").
std::wstring EncodeProfileBlock(std::span<const std::uint8_t> bytes);

// The bytes of a block text, or nothing when the text has an odd length or any
// letter outside 'A'..'P': a damaged block is rejected whole, never half-read.
// The empty text is the empty block.
std::optional<std::vector<std::uint8_t>> DecodeProfileBlock(std::wstring_view text);

// Decimal integer as the profile reads it: leading white space and a sign are
// accepted and anything after the digits is ignored ("12abc" is 12). No digits,
// or a value outside 32 bits, gives nothing, so the caller falls back to its
// default.
std::optional<std::int32_t> ParseProfileInt(std::wstring_view text);

// Plain decimal, with a minus sign for negative values.
std::wstring FormatProfileInt(std::int32_t value);
