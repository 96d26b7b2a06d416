// Fuzz input as wide text: each pair of bytes is one 16-bit code unit, as the
// program sees text on Windows, whatever the width of wchar_t here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

inline std::wstring WideFromBytes(const std::uint8_t* data, std::size_t size)
{
    std::wstring text;
    text.reserve(size / 2);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
    return text;
}

// Narrow bytes turned into code units one by one: keeps ASCII-heavy inputs
// easy for the fuzzer to build.
inline std::wstring WideFromNarrow(const std::uint8_t* data, std::size_t size)
{
    return std::wstring(data, data + size);
}

// The first byte chooses how the rest is read: odd means 16-bit units.
inline std::wstring TextFromInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return {};
    return (data[0] & 1) ? WideFromBytes(data + 1, size - 1) : WideFromNarrow(data + 1, size - 1);
}

// A broken property is a crash, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)
