// Lends a test a profile file (Quellan.INI of the Windows directory, say) and
// puts the file back byte for byte at the end of the scope, so no test leaks
// settings into the next.
#pragma once

#include <string>
#include <string_view>

namespace harness {

class TempIniScope {
public:
    enum class Start { Empty, AsItWas };

    // `file` is a full path, or a bare name in the Windows directory as the
    // profile functions take it. Start::Empty removes the file for the scope.
    explicit TempIniScope(std::wstring file, Start start = Start::Empty);
    ~TempIniScope();
    TempIniScope(const TempIniScope&) = delete;
    TempIniScope& operator=(const TempIniScope&) = delete;

    const std::wstring& Path() const { return m_path; }
    bool Exists() const;
    // The file's bytes now ("" when missing).
    std::string Contents() const;
    // Replaces the file's bytes (to seed a UTF-16 file, say).
    void Write(std::string_view bytes) const;
    void Remove() const;

private:
    std::wstring m_path;
    bool m_existed = false;
    std::string m_saved;
};

}  // namespace harness
