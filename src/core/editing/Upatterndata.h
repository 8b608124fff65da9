// The time pattern dialog's logic: the rows of each pattern kind, the
// check of the multipliers and the pattern rebuilt from the table.
#pragma once

#include <string>
#include <vector>

#include "model/Udataobjects.h"

namespace nimb {

// The row labels of the multiplier table of a kind: months, week days,
// or the hours of the day.
std::vector<std::string> PatternRowLabels(int patternType);
// The first multiplier that is not a number; -1 when all are.
int FirstBadMultiplier(const std::vector<std::string>& factors);
// The kind, and one factor per row (trimmed).
void StorePatternRows(int patternType, const std::vector<std::string>& factors, TPattern& pattern);

}  // namespace nimb
