// The file mapping that carries a command line's answer back: the asking
// process makes it new under a name nobody can guess, for its own user only;
// the running program opens it by that name and writes the answer.
#pragma once
#include "resident/CommandAnswerRules.h"
#include "framework/Afx.h"

#include <functional>
#include <optional>
#include <string>

// Where the asking side's names come from; none when no name can be made.
using AnswerNameSource = std::function<std::optional<std::wstring>()>;
// This process's id and 128 bits from the system's random generator, in the
// program's name form.
std::optional<std::wstring> RandomAnswerName();

class CAnswerMapping {
public:
    // How many names the asking side tries before it gives up: a name that
    // exists already is someone else's object and is never used.
    static constexpr int kNameTries = 4;

    // The asking side: a new mapping, or none when every name tried existed.
    static std::optional<CAnswerMapping> Create(const AnswerNameSource& names = RandomAnswerName);
    // The running program's side: only a name of the program's own form.
    static std::optional<CAnswerMapping> Open(const std::wstring& name);

    CAnswerMapping(CAnswerMapping&& other) noexcept;
    CAnswerMapping& operator=(CAnswerMapping&&) = delete;
    ~CAnswerMapping();

    const std::wstring& Name() const { return m_name; }
    HANDLE Handle() const { return m_mapping; }
    // The answer, or none when its length does not fit the mapping; its exit
    // code in `exitCode` when asked.
    std::optional<std::wstring> Read(int* exitCode = nullptr) const;
    // As much of the text as the mapping holds; false when it cannot be mapped.
    bool Write(const std::wstring& text, int exitCode = 0) const;

private:
    CAnswerMapping(HANDLE mapping, std::wstring name) : m_mapping(mapping), m_name(std::move(name)) {}

    HANDLE m_mapping = nullptr;
    std::wstring m_name;
};
