// 32-bit little-endian integers over a CMemFile. Reading past the end is a
// reported failure: the value is left untouched and the archive turns bad.
#pragma once
#include "framework/MemFile.h"

#include <cstdint>

class CArchive {
public:
    enum Mode { load, store };
    CArchive(CMemFile* file, Mode mode) : m_file(file), m_mode(mode) {}
    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    bool IsGood() const { return m_good; }

    bool Read(std::int32_t& value);
    void Write(std::int32_t value);
    CArchive& operator>>(std::int32_t& value) { Read(value); return *this; }
    CArchive& operator<<(std::int32_t value) { Write(value); return *this; }

private:
    CMemFile* m_file;
    Mode m_mode;
    bool m_good = true;
};
