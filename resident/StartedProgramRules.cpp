#include "resident/StartedProgramRules.h"

#include <algorithm>

namespace {

bool NeedsQuotes(const std::wstring& arg)
{
    return arg.empty() || arg.find_first_of(L" \t\n\v\"") != std::wstring::npos;
}

// Backslashes count only before a quote: doubled there, and before the
// closing quote; a quote of the argument's own is escaped.
std::wstring Quoted(const std::wstring& arg)
{
    if (!NeedsQuotes(arg)) return arg;
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t ch : arg) {
        if (ch == L'\\') {
            ++backslashes;
            continue;
        }
        const size_t times = ch == L'"' ? backslashes * 2 + 1 : backslashes;
        quoted.append(times, L'\\');
        backslashes = 0;
        quoted += ch;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace

std::wstring ProgramCommandLine(const std::vector<std::wstring>& program)
{
    if (program.empty()) return {};
    // The name is read up to the next quote or blank, backslashes as they are.
    const std::wstring& name = program[0];
    std::wstring line = name.find_first_of(L" \t") == std::wstring::npos && !name.empty() ? name
                                                                                            : L"\"" + name + L"\"";
    for (size_t i = 1; i < program.size(); ++i) line += L" " + Quoted(program[i]);
    return line;
}

ProcessFamily::ProcessFamily(std::uint32_t rootId, std::uint64_t rootCreated) : m_members{{rootId, rootCreated}} {}

const ProcessFamily::Member* ProcessFamily::Find(std::uint32_t processId) const
{
    const auto found =
        std::find_if(m_members.begin(), m_members.end(), [processId](const Member& m) { return m.id == processId; });
    return found == m_members.end() ? nullptr : &*found;
}

bool ProcessFamily::Has(std::uint32_t processId) const
{
    return Find(processId) != nullptr;
}

std::vector<std::uint32_t> ProcessFamily::Extend(std::span<const ProcessEntry> processes, const CreatedAt& createdAt)
{
    std::vector<std::uint32_t> taken;
    // Each pass takes one more generation; a pass that takes none ends it.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ProcessEntry& process : processes) {
            if (process.id == 0 || process.id == process.parentId || Has(process.id)) continue;
            const Member* parent = Find(process.parentId);
            if (!parent) continue;
            const std::uint64_t created = createdAt ? createdAt(process.id) : 0;
            if (created != 0 && parent->created != 0 && created < parent->created) continue;
            m_members.push_back({process.id, created});
            taken.push_back(process.id);
            grew = true;
        }
    }
    return taken;
}
