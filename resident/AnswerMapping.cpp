#include "resident/AnswerMapping.h"

#include "store/ObjectSecurity.h"

#include <bcrypt.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <utility>

namespace {

// The system's random numbers, from bcrypt.dll loaded for the call alone:
// only a start that sends a command needs them, and under Wine the library
// takes milliseconds to load, which every start would pay if it were imported.
class CRandomSource {
public:
    CRandomSource() : m_library(::LoadLibraryW(L"bcrypt.dll")) {}
    ~CRandomSource()
    {
        if (m_library) ::FreeLibrary(m_library);
    }
    CRandomSource(const CRandomSource&) = delete;
    CRandomSource& operator=(const CRandomSource&) = delete;

    bool Fill(std::span<unsigned char> bytes) const
    {
        using GenRandomFn = NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG);
        const auto generate = m_library ? reinterpret_cast<GenRandomFn>(reinterpret_cast<void*>(
                                              ::GetProcAddress(m_library, "BCryptGenRandom")))
                                        : nullptr;
        return generate && BCRYPT_SUCCESS(generate(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()),
                                                   BCRYPT_USE_SYSTEM_PREFERRED_RNG));
    }

private:
    HMODULE m_library;
};

// A view of the whole answer mapping, unmapped with the object.
class CAnswerView {
public:
    CAnswerView(HANDLE mapping, DWORD access) : m_view(::MapViewOfFile(mapping, access, 0, 0, kCommandAnswerBytes)) {}
    ~CAnswerView()
    {
        if (m_view) ::UnmapViewOfFile(m_view);
    }
    CAnswerView(const CAnswerView&) = delete;
    CAnswerView& operator=(const CAnswerView&) = delete;

    char* Bytes() const { return static_cast<char*>(m_view); }

private:
    void* m_view;
};

}  // namespace

std::optional<std::wstring> RandomAnswerName()
{
    AnswerNameBits bits{};
    if (!CRandomSource().Fill(bits)) return std::nullopt;
    return AnswerMappingName(::GetCurrentProcessId(), bits);
}

std::optional<CAnswerMapping> CAnswerMapping::Create(const AnswerNameSource& names)
{
    // This user only, labelled medium when elevated: the running program
    // opens it whether it runs elevated or not.
    store::ObjectSecurity security;
    for (int tries = 0; tries < kNameTries; ++tries) {
        const std::optional<std::wstring> name = names();
        if (!name) return std::nullopt;
        HANDLE mapping = ::CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE, 0,
                                              kCommandAnswerBytes, name->c_str());
        // Read before anything else can set it.
        const DWORD error = ::GetLastError();
        if (mapping && error != ERROR_ALREADY_EXISTS) return CAnswerMapping(mapping, *name);
        // Someone made it first: theirs to read, so never ours to use.
        if (mapping) ::CloseHandle(mapping);
    }
    return std::nullopt;
}

std::optional<CAnswerMapping> CAnswerMapping::Open(const std::wstring& name)
{
    if (!IsAnswerMappingName(name)) return std::nullopt;
    // Its descriptor too: whose it is decides whether the command may act.
    HANDLE mapping = ::OpenFileMappingW(FILE_MAP_WRITE | READ_CONTROL, FALSE, name.c_str());
    if (!mapping) return std::nullopt;
    return CAnswerMapping(mapping, name);
}

CAnswerMapping::CAnswerMapping(CAnswerMapping&& other) noexcept
    : m_mapping(std::exchange(other.m_mapping, nullptr)), m_name(std::move(other.m_name))
{
}

CAnswerMapping::~CAnswerMapping()
{
    if (m_mapping) ::CloseHandle(m_mapping);
}

std::optional<std::wstring> CAnswerMapping::Read(int* exitCode) const
{
    const CAnswerView view(m_mapping, FILE_MAP_READ);
    if (!view.Bytes()) return std::nullopt;
    CommandAnswerHeader header{};
    std::memcpy(&header, view.Bytes(), sizeof header);
    const std::optional<std::size_t> length = FittingAnswerLength(header.length, kCommandAnswerBytes);
    if (!length) return std::nullopt;
    if (exitCode) *exitCode = header.exitCode;
    std::wstring text(*length, L'\0');
    std::memcpy(text.data(), view.Bytes() + sizeof header, *length * sizeof(wchar_t));
    return text;
}

bool CAnswerMapping::Write(const std::wstring& text, int exitCode) const
{
    const CAnswerView view(m_mapping, FILE_MAP_WRITE);
    if (!view.Bytes()) return false;
    const std::size_t room = (kCommandAnswerBytes - sizeof(CommandAnswerHeader)) / sizeof(wchar_t);
    const CommandAnswerHeader header{static_cast<std::uint32_t>(std::min(text.size(), room)), exitCode};
    std::memcpy(view.Bytes(), &header, sizeof header);
    std::memcpy(view.Bytes() + sizeof header, text.data(), header.length * sizeof(wchar_t));
    return true;
}
