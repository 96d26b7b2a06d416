// Carrying out /rule-add, /rule-list and /rule-remove on the settings file,
// in the running program or, when none runs, in the starting process.
#pragma once
#include "catalogue/HideRule.h"
#include "catalogue/WindowCommandRun.h"

#include <string>

// `after` receives the rules as the file holds them once the command is
// done. A number that names no rule is a usage error and changes nothing.
// `tried` names the settings files, for a change that could not be written.
CommandAnswer RunHideRuleCommand(const RuleCommand& command, HideRuleBook& after, const std::wstring& tried);
