/*
 * Reads and rewrites the hide-rule section of the settings file through the application object.
 * ChangeHideRules parses the section from the copy ChangeProfile hands in and lets the caller's
 * function edit it. It writes the formatted rules back only when that function accepts. `after` is
 * filled with the parsed rules first, so a refusal still reports them.
 */
#include "catalogue/HideRuleFile.h"

#include "framework/WinApp.h"
#include "store/SettingsFile.h"

HideRuleBook ReadHideRules()
{
    CWinApp* app = AfxGetApp();
    return app ? ParseHideRuleSection(app->GetProfileSection(kHideRulesSection)) : HideRuleBook{};
}

HideRuleChange ChangeHideRules(const std::function<bool(HideRuleBook&)>& change, HideRuleBook& after)
{
    CWinApp* app = AfxGetApp();
    if (!app) return HideRuleChange::NotWritten;
    bool refused = false;
    const BOOL written = app->ChangeProfile([&](const std::wstring& copy) {
        // Reset at each run of the function, so the flag reflects only the latest run.
        refused = false;
        HideRuleBook book = ParseHideRuleSection(store::SettingsFile::ReadSectionOf(copy, kHideRulesSection));
        after = book;
        if (!change(book)) {
            refused = true;
            return store::SettingsFile::Edit::Skip;
        }
        const store::SettingsFile::Edit edit =
            store::SettingsFile::WriteSectionOf(copy, kHideRulesSection, FormatHideRuleSection(book).c_str());
        // Takes the edited rules only when the section was written; otherwise `after` keeps the
        // rules as read.
        if (edit == store::SettingsFile::Edit::Write) after = std::move(book);
        return edit;
    });
    // Checked before `written`, because a skipped edit is a refusal and not a failed write.
    if (refused) return HideRuleChange::Refused;
    return written ? HideRuleChange::Changed : HideRuleChange::NotWritten;
}
