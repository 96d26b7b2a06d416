// The rules in the settings file: whatever a section holds, what is read is
// a list of rules that could have been added (a /title, /class or /process
// with a pattern), written it is printable ASCII the profile functions keep
// as it is, and it reads back the same.
#include "FuzzInput.h"
#include "catalogue/HideRule.h"

namespace {

bool Printable(const std::wstring& block)
{
    for (wchar_t ch : block)
        if (ch != L'\0' && (ch < 0x20 || ch > 0x7E)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::wstring text = TextFromInput(data, size);
    const HideRuleBook book = ParseHideRuleSection(text);
    FUZZ_CHECK(book.rules.size() <= kMostHideRules);
    for (const WindowTarget& rule : book.rules) FUZZ_CHECK(RuleTargetError(rule).empty());
    const std::wstring block = FormatHideRuleSection(book);
    FUZZ_CHECK(Printable(block));
    FUZZ_CHECK(ParseHideRuleSection(block) == book);
    // Any text as a pattern survives the file.
    HideRuleBook one;
    WindowTarget rule;
    rule.text = text;
    if (RuleTargetError(rule).empty()) {
        one.rules.push_back(rule);
        FUZZ_CHECK(ParseHideRuleSection(FormatHideRuleSection(one)) == one);
    }
    return 0;
}
