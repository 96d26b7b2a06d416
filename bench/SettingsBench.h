// A change of the settings file that changes nothing (a value written again
// as it stands, as every Save of an untouched field and every journal write
// of an unchanged hidden list asks) against a read of the same file: the
// change takes the file's lock and reads, and makes no copy.
#pragma once

#include <ostream>

#include "bench/Median.h"

namespace bench {

struct SettingsFigures {
    bool measured = false;
    int repetitions = 0;
    int fileBytes = 0;
    Spread readMs;       // the section read as the program reads it (the file found, then read afresh)
    Spread unchangedMs;  // the change, the file read afresh
    Spread ratio;        // the change over the read taken just before it
};

inline constexpr double kUnchangedSettingsGoal = 1.5;

SettingsFigures MeasureUnchangedSettingsChange(bool smoke);
bool SettingsGoalMet(const SettingsFigures& settings);
void PrintSettingsRows(std::ostream& out, const SettingsFigures& settings);

}  // namespace bench
