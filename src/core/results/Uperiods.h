// The dates the result views offer for an open results file, and the
// reporting period a chosen date stands for. One date per day runs from the
// day of the first reporting period to the day of the last; with a step
// longer than a day the dates are spaced by the step instead.
#pragma once

#include <vector>

#include "model/Udates.h"
#include "results/Uoutfile.h"

namespace nimb {

// The dates, each at midnight.
std::vector<TDateTime> ResultDates(const TResultsHeader& header);
// The date of a date index, counted as the list counts them.
TDateTime ResultDate(const TResultsHeader& header, int dateIndex);
// The last reporting period that ends at or before a date index's
// midnight, clamped to 0..N-1; 0 when the step is not positive. A range of
// dates d1..d2 therefore runs from period DateIndexToPeriod(d1) to
// DateIndexToPeriod(d2 + 1).
int DateIndexToPeriod(const TResultsHeader& header, int dateIndex);
// The reporting periods whose times fall on a date index (the map's time
// list for that date): with a step of a day or more the one period of the
// date, otherwise every period from the day's start up to the next midnight.
std::vector<int> PeriodsOfDate(const TResultsHeader& header, int dateIndex);

}  // namespace nimb
