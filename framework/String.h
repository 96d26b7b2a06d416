// Wide-character string with the operations the program uses.
#pragma once
#include <string>
#include <string_view>

// A value wrapper over std::wstring; most pointer inputs treat null as the empty string.
class CString {
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    // length is not checked against text; a null text ignores length.
    CString(const wchar_t* text, int length) : m_text(text ? std::wstring(text, length) : std::wstring()) {}
    CString(std::wstring_view text) : m_text(text) {}
    CString(std::wstring text) : m_text(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    // No bounds check; i must be below GetLength().
    wchar_t GetAt(int i) const { return m_text[static_cast<size_t>(i)]; }
    // The pointer stays valid only until the string is next changed.
    operator const wchar_t*() const { return m_text.c_str(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    std::wstring_view View() const { return m_text; }
    const std::wstring& Str() const { return m_text; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first, int count = -1) const;
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    CString& TrimRight(const wchar_t* set);
    CString& TrimRight();
    CString& TrimLeft();
    CString& MakeUpper();
    int Compare(const wchar_t* other) const;
    void Format(const wchar_t* format, ...);

    // Room for at least minLength characters; ReleaseBuffer cuts at the first NUL (or at newLength).
    wchar_t* GetBuffer(int minLength);
    // The default of -1 cuts at the first NUL; a length is clamped to the current size.
    void ReleaseBuffer(int newLength = -1);

    CString& operator+=(const CString& other) { m_text += other.m_text; return *this; }
    CString& operator+=(const wchar_t* other) { m_text += (other ? other : L""); return *this; }
    CString& operator+=(wchar_t ch) { m_text += ch; return *this; }
    // Each operator+ builds a new string; null operands count as empty.
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
    friend CString operator+(const CString& a, const wchar_t* b) { return CString(a.m_text + (b ? b : L"")); }
    friend CString operator+(const wchar_t* a, const CString& b) { return CString((a ? a : L"") + b.m_text); }
    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_text == (b ? b : L""); }
    // Ordinal comparison by code unit, so a CString can key ordered containers.
    friend bool operator<(const CString& a, const CString& b) { return a.m_text < b.m_text; }

private:
    // The only state; every operation reads or changes this string.
    std::wstring m_text;
};
