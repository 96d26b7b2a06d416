// The rules in the settings file: read as they are, and changed by the one
// read-change-replace of the file under its lock, so that a rule another
// start added a moment ago is kept.
#pragma once
#include "catalogue/HideRule.h"

#include <functional>

// The rules the settings file holds now; none without an application object.
HideRuleBook ReadHideRules();

enum class HideRuleChange { Changed, Refused, NotWritten };
// `change` edits the rules as the file holds them under its lock; false
// refuses, and nothing is written. `after` receives the rules as they stand
// once the change is done (or refused).
HideRuleChange ChangeHideRules(const std::function<bool(HideRuleBook&)>& change, HideRuleBook& after);
