/*
 * Two line helpers for the rules editor that work on plain text lines only.
 */
#include "editing/Urulesdata.h"

#include "model/Utext.h"

namespace nimb {

int FindRuleLine(const std::vector<std::string>& lines, const std::string& ruleName) {
  // An empty name would be found in every line containing RULE, so it is refused.
  if (ruleName.empty()) return -1;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (UpperCase(Trim(lines[k])).find("RULE") != std::string::npos && lines[k].find(ruleName) != std::string::npos)
      return static_cast<int>(k);
  return -1;
}

std::vector<std::string> RuleLines(std::vector<std::string> lines) {
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  return lines;
}

}  // namespace nimb
