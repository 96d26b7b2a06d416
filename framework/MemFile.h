// A byte block in memory, read or written sequentially.
#pragma once
#include "framework/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CMemFile : public CObject {
public:
    CMemFile() = default;
    CMemFile(const std::uint8_t* data, std::size_t size) : m_data(data, data + size) {}
    // Copies up to count bytes; returns how many were there.
    std::size_t Read(void* out, std::size_t count);
    void Write(const void* in, std::size_t count);
    std::size_t GetLength() const { return m_data.size(); }
    const std::vector<std::uint8_t>& Data() const { return m_data; }
    void SeekToBegin() { m_pos = 0; }

private:
    std::vector<std::uint8_t> m_data;
    std::size_t m_pos = 0;
};
