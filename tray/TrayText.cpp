/*
 * Makes the icon's texts: the tip, the menu names of hidden windows, and the rule lines. Titles
 * are cut before duplicates are counted, and ampersands are doubled last, so the cut counts shown
 * characters.
 */
#include "tray/TrayText.h"

#include <map>

namespace {

constexpr wchar_t kNoTitle[] = L"(no title)";

std::wstring ShownTitle(const std::wstring& title)
{
    if (title.empty()) return kNoTitle;
    if (title.size() <= kLongestMenuTitle) return title;
    // 57 characters plus "..." give exactly kLongestMenuTitle; a 61-character title becomes 60.
    return title.substr(0, kLongestMenuTitle - 3) + L"...";
}

// A menu takes "&x" as the item's access key.
std::wstring EscapeAmpersands(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        out += c;
        // "A&B" becomes "A&&B".
        if (c == L'&') out += L'&';
    }
    return out;
}

}  // namespace

std::wstring TrayTip(std::size_t hiddenCount)
{
    // The wording does not change for one window: 1 gives "1 windows hidden".
    return L"Quellan: " + std::to_wstring(hiddenCount) + L" windows hidden";
}

std::vector<std::wstring> MenuItemNames(const std::vector<WindowLabel>& windows)
{
    // Titles compare as shown: two long titles cut to the same text repeat.
    std::map<std::wstring, int> uses;
    for (const WindowLabel& window : windows) ++uses[ShownTitle(window.title)];
    std::vector<std::wstring> names;
    names.reserve(windows.size());
    for (const WindowLabel& window : windows) {
        std::wstring name = ShownTitle(window.title);
        // Only repeated shown titles get a program, and only when it is known. Two "(no title)"
        // windows count as a repeat too.
        if (uses[name] > 1 && !window.program.empty()) name += L" - " + window.program;
        names.push_back(EscapeAmpersands(name));
    }
    return names;
}

std::wstring RuleMenuText(const std::wstring& ruleLine)
{
    const std::size_t first = ruleLine.find(L'\t');
    // With no tab or only one, second is npos and the whole line is only escaped, its tab kept.
    const std::size_t second = first == std::wstring::npos ? first : ruleLine.find(L'\t', first + 1);
    if (second == std::wstring::npos) return EscapeAmpersands(ruleLine);
    // "1<tab>title<tab>Untitled - *" becomes 1. title "Untitled - *"; any further tabs stay in the
    // quoted part.
    return EscapeAmpersands(ruleLine.substr(0, first) + L". " + ruleLine.substr(first + 1, second - first - 1) +
                            L" \"" + ruleLine.substr(second + 1) + L"\"");
}
