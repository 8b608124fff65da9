// The logic of the control rules editor: finding a rule's first line and
// the rule lines it gives back.
#pragma once

#include <string>
#include <vector>

namespace nimb {

// The first line whose trimmed, upper-cased text contains "RULE" and that
// contains the rule's name; -1 when there is none (or no name).
int FindRuleLine(const std::vector<std::string>& lines, const std::string& ruleName);
// The lines without the empty ones at the end.
std::vector<std::string> RuleLines(std::vector<std::string> lines);

}  // namespace nimb
