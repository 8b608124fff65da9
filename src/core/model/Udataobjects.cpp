/*
 * Gives each data object its default property texts and tidies a transect's station and elevation
 * lists. The defaults are set in the constructors; CheckTransect is called on an already filled
 * transect.
 */
#include "model/Udataobjects.h"

#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

// Listed in the order of the TPatternType values, so a pattern type can index this array.
const std::array<std::string, 4> PatternTypeNames = {"MONTHLY", "DAILY", "HOURLY", "WEEKEND"};

TPollutant::TPollutant() : Props{"MG/L", "0", "0", "0", "0", "0", "NO", "", ""} {}

TLanduse::TLanduse() : Props{"0", "0", "0", ""} {}

TSnowpack::TSnowpack() {
  // The first and last entries are empty.
  Props = {"",     "0.0",  "0.001", "0.001", "0.0",  "0.10",  "0.00", "0.00", "0.00", "0.001",
           "0.001", "0.0", "0.10",  "0.00",  "0.00", "0.00",  "0.001", "0.001", "0.0",  "0.10",
           "0.00", "0.00", "0.00",  "1.0",   "0.0",  "0.0",   "0.0",  "0.0",  "0.0",  ""};
}

TPattern::TPattern() { Factors.fill("1.0"); }

TTransect::TTransect() : Props{"0.0", "0.0", "0.01", "0.0", "0.0", "0.0", "0.0", "0.0"} {}

void CheckTransect(TTransect& t) {
  double first = 0.0;
  // A numeric station lower than the largest one before it means the two lists were read in
  // swapped order. Entries that are not numbers are skipped in this test.
  if (t.Stations.size() > 1 && ParseDouble(t.Stations[0], first)) {
    bool outOfOrder = false;
    double largest = first;
    for (const std::string& s : t.Stations) {
      double v = 0.0;
      if (!ParseDouble(s, v)) continue;
      if (v < largest) {
        outOfOrder = true;
        break;
      }
      largest = v;
    }
    if (outOfOrder) {
      std::size_t n = std::min(t.Stations.size(), t.Elevations.size());
      // Only as many pairs as both lists have are exchanged.
      for (std::size_t k = 0; k < n; ++k) std::swap(t.Stations[k], t.Elevations[k]);
    }
  }
  t.MaxDepth = "N/A";
  // Depth is the spread between the highest and lowest numeric elevations. For example, 10.5 and
  // 4.25 give "6.25". A spread of zero, or fewer than three elevations, leaves "N/A".
  if (t.Elevations.size() > 2) {
    bool any = false;
    double lo = 0.0, hi = 0.0;
    for (const std::string& s : t.Elevations) {
      double v = 0.0;
      if (!ParseDouble(s, v)) continue;
      if (!any) lo = hi = v;
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      any = true;
    }
    if (any && hi - lo > 0.0) t.MaxDepth = FormatFixed(hi - lo, 2);
  }
}

}  // namespace nimb
