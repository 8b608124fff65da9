/*
 * Supplies the pattern dialog's row labels for each pattern kind, finds the first multiplier that
 * does not parse, and copies the table back into a TPattern.
 */
#include "editing/Upatterndata.h"

#include <algorithm>

#include "model/Utext.h"

namespace nimb {

std::vector<std::string> PatternRowLabels(int patternType) {
  switch (patternType) {
    case ptMonthly:
      return {"Ene", "Feb", "Mar", "Abr", "May", "Jun", "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    case ptDaily:
      return {"Dom", "Lun", "Mar", "Mie", "Jue", "Vie", "Sab"};
    default: {
      std::vector<std::string> labels;
      for (const char* half : {"AM", "PM"})
        for (int h = 0; h < 12; ++h) labels.push_back(IntToStr(h == 0 ? 12 : h) + " " + half);
      return labels;
    }
  }
}

int FirstBadMultiplier(const std::vector<std::string>& factors) {
  for (std::size_t k = 0; k < factors.size(); ++k) {
    double value = 0.0;
    if (!ParseDouble(factors[k], value)) return static_cast<int>(k);
  }
  return -1;
}

void StorePatternRows(int patternType, const std::vector<std::string>& factors, TPattern& pattern) {
  pattern.PatternType = patternType;
  // Rows beyond the pattern's factor capacity are dropped, and Count records how many were stored;
  // factors past Count keep their old texts.
  const std::size_t n = std::min(factors.size(), pattern.Factors.size());
  pattern.Count = static_cast<int>(n);
  for (std::size_t k = 0; k < n; ++k) pattern.Factors[k] = Trim(factors[k]);
}

}  // namespace nimb
