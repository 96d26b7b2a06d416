/*
 * Carries out the add, remove and list rule commands. Add and remove each hand a function to
 * ChangeHideRules, which runs it on the rules as the file holds them and writes only when it
 * returns true. The exit code and text come from the resulting HideRuleChange together with what
 * the function recorded in its captured variables. Listing reads the file and changes nothing.
 */
#include "catalogue/HideRuleCommand.h"

#include "catalogue/HideRuleFile.h"

namespace {

bool SameRule(const WindowTarget& a, const WindowTarget& b)
{
    return a.kind == b.kind && a.text == b.text;
}

CommandAnswer NotWritten(const std::wstring& tried)
{
    return {kExitNotRecorded, L"the rules could not be written (tried " + tried + L")\n"};
}

// A rule that is there already is not added twice.
CommandAnswer Add(const WindowTarget& target, HideRuleBook& after, const std::wstring& tried)
{
    // Stays 0 only when the rule is new and the book is full. A rule that already exists sets its
    // 1-based position and refuses, so nothing is written but the answer still names it.
    size_t number = 0;
    const HideRuleChange change = ChangeHideRules(
        [&](HideRuleBook& book) {
            for (size_t i = 0; i < book.rules.size(); ++i)
                if (SameRule(book.rules[i], target)) {
                    number = i + 1;
                    return false;
                }
            // With kMostHideRules rules already held, a new rule is refused with number still 0.
            if (book.rules.size() >= kMostHideRules) return false;
            book.rules.push_back(target);
            number = book.rules.size();
            return true;
        },
        after);
    if (change == HideRuleChange::NotWritten) return NotWritten(tried);
    // Reached only from the cap branch, since a duplicate or an appended rule always sets number.
    if (number == 0) return {kExitUsage, L"there are " + std::to_wstring(kMostHideRules) + L" rules already\n"};
    // Refused with a number means the rule was found already; Changed means it was appended at
    // position number.
    const wchar_t* what = change == HideRuleChange::Changed ? L"added\t" : L"already a rule\t";
    return {kExitDone, what + RuleLine(number, target) + L"\n"};
}

CommandAnswer Remove(size_t number, HideRuleBook& after, const std::wstring& tried)
{
    WindowTarget removed;
    const HideRuleChange change = ChangeHideRules(
        [&](HideRuleBook& book) {
            // Numbers are 1-based, so a book of 3 rules accepts 1 to 3, while 0 or 4 refuses and
            // writes nothing.
            if (number == 0 || number > book.rules.size()) return false;
            removed = book.rules[number - 1];
            // Later rules shift down, so each of their numbers falls by one after this.
            book.rules.erase(book.rules.begin() + static_cast<std::ptrdiff_t>(number - 1));
            return true;
        },
        after);
    if (change == HideRuleChange::NotWritten) return NotWritten(tried);
    if (change == HideRuleChange::Refused)
        return {kExitUsage, L"there is no rule " + std::to_wstring(number) + L"\n" + kCommandUsage};
    // The rule is reported with the number it had before it was removed.
    return {kExitDone, L"removed\t" + RuleLine(number, removed) + L"\n"};
}

}  // namespace

CommandAnswer RunHideRuleCommand(const RuleCommand& command, HideRuleBook& after, const std::wstring& tried)
{
    switch (command.kind) {
    case RuleCommand::Add: return Add(command.target, after, tried);
    case RuleCommand::Remove: return Remove(command.number, after, tried);
    case RuleCommand::List: break;
    }
    // List falls out of the switch to here and reads the file directly, without ChangeHideRules
    // and without any write.
    after = ReadHideRules();
    CommandAnswer answer;
    // Numbering starts at 1, matching the numbers that remove accepts.
    for (size_t i = 0; i < after.rules.size(); ++i) answer.output += RuleLine(i + 1, after.rules[i]) + L"\n";
    return answer;
}
