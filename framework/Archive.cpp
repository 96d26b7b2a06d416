/*
 * Reads and writes 32-bit signed integers as four bytes, least significant first.
 */
#include "framework/Archive.h"

bool CArchive::Read(std::int32_t& value)
{
    std::uint8_t b[4];
    // Once the archive is bad, every later read fails without touching the file.
    if (!m_good || m_file->Read(b, 4) != 4) {
        m_good = false;
        return false;
    }
    // b[3] is widened before shifting by 24 so the shift cannot overflow an int; bytes 01 00 00 80
    // give 0x80000001, which reads back as -2147483647.
    std::uint32_t u = b[0] | (b[1] << 8) | (b[2] << 16) | (std::uint32_t(b[3]) << 24);
    value = static_cast<std::int32_t>(u);
    return true;
}

void CArchive::Write(std::int32_t value)
{
    auto u = static_cast<std::uint32_t>(value);
    std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
    m_file->Write(b, 4);
}
