// The status report's own text formatting.
#pragma once

#include <string>

namespace nimb::engine {

// A report line with the sign taken off every number written as zero
// ("-0.000" becomes " 0.000", the columns kept): a value that rounds to
// zero is written without a sign.
std::string WithoutNegativeZeros(std::string line);

}  // namespace nimb::engine
