/*
 * Read and Write share one position that only moves forward until SeekToBegin. Read stops at the
 * end of the data, and Write grows the block.
 */
#include "framework/MemFile.h"

#include <cstring>

std::size_t CMemFile::Read(void* out, std::size_t count)
{
    // m_pos never passes the size here, so left cannot wrap around.
    std::size_t left = m_data.size() - m_pos;
    std::size_t n = count < left ? count : left;
    if (n) std::memcpy(out, m_data.data() + m_pos, n);
    m_pos += n;
    return n;
}

void CMemFile::Write(const void* in, std::size_t count)
{
    const auto* bytes = static_cast<const std::uint8_t*>(in);
    // Writing past the end extends the block: 4 bytes at position 8 of a 10-byte block grow it to
    // 12.
    if (m_pos + count > m_data.size()) m_data.resize(m_pos + count);
    std::memcpy(m_data.data() + m_pos, bytes, count);
    m_pos += count;
}
