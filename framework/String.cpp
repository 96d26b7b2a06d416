/*
 * Implements the CString operations on the wrapped std::wstring. Positions are clamped, so a
 * negative or too-large argument shrinks to the string's bounds instead of throwing. Searches turn
 * npos into -1. Format grows a buffer by doubling until vswprintf fits. GetBuffer and
 * ReleaseBuffer let a C API write straight into the string's storage.
 */
#include "framework/String.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {
// Pins value into [0, high]: Clamp(-3, 5) gives 0 and Clamp(9, 5) gives 5, so substr never gets a
// start past the size.
size_t Clamp(int value, size_t high)
{
    if (value < 0) return 0;
    return static_cast<size_t>(value) > high ? high : static_cast<size_t>(value);
}
}

CString CString::Left(int count) const { return CString(m_text.substr(0, Clamp(count, m_text.size()))); }

CString CString::Right(int count) const
{
    size_t n = Clamp(count, m_text.size());
    // n is at most the size, so the subtraction cannot wrap: Right(10) of "abc" gives "abc".
    return CString(m_text.substr(m_text.size() - n));
}

CString CString::Mid(int first, int count) const
{
    size_t start = Clamp(first, m_text.size());
    // A negative count means the rest of the string; a count past the end is cut by substr.
    size_t n = count < 0 ? std::wstring::npos : static_cast<size_t>(count);
    return CString(m_text.substr(start, n));
}

int CString::Find(wchar_t ch, int start) const
{
    size_t at = m_text.find(ch, Clamp(start, m_text.size()));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const wchar_t* sub, int start) const
{
    size_t at = m_text.find(sub ? sub : L"", Clamp(start, m_text.size()));
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(wchar_t ch) const
{
    size_t at = m_text.rfind(ch);
    return at == std::wstring::npos ? -1 : static_cast<int>(at);
}

CString& CString::TrimRight(const wchar_t* set)
{
    // When every character is in the set, npos erases from 0 and empties the string. A null set
    // trims nothing.
    size_t end = m_text.find_last_not_of(set ? set : L"");
    m_text.erase(end == std::wstring::npos ? 0 : end + 1);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_text.empty() && std::iswspace(m_text.back())) m_text.pop_back();
    return *this;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_text.size() && std::iswspace(m_text[i])) ++i;
    m_text.erase(0, i);
    return *this;
}

CString& CString::MakeUpper()
{
    for (auto& ch : m_text) ch = static_cast<wchar_t>(std::towupper(ch));
    return *this;
}

int CString::Compare(const wchar_t* other) const { return m_text.compare(other ? other : L""); }

void CString::Format(const wchar_t* format, ...)
{
    std::vector<wchar_t> buffer(64);
    for (;;) {
        va_list args;
        va_start(args, format);
        // vswprintf returns a negative value when the output does not fit. The va_list is started
        // afresh on each pass because a used one cannot be reused.
        int n = std::vswprintf(buffer.data(), buffer.size(), format, args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size()) {
            m_text.assign(buffer.data(), static_cast<size_t>(n));
            return;
        }
        // Gives up past 1<<24 characters and leaves the string empty, so a format that fails at
        // every size still ends the loop.
        if (buffer.size() > (1u << 24)) { m_text.clear(); return; }
        buffer.resize(buffer.size() * 2);
    }
}

wchar_t* CString::GetBuffer(int minLength)
{
    // Only grows the string, never shrinks it.
    if (minLength > 0 && static_cast<size_t>(minLength) > m_text.size()) m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength)
{
    // The default cuts at the first NUL: after GetBuffer(10) and an API writing "hi\0", the length
    // becomes 2.
    if (newLength < 0) m_text.resize(std::wcslen(m_text.c_str()));
    else m_text.resize(Clamp(newLength, m_text.size()));
}
