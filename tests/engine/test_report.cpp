// The status report's number formatting.
#include <gtest/gtest.h>

#include "Ereport.h"

namespace nimb::engine {
namespace {

// Each pair gives an input line and the text WithoutNegativeZeros must return: a free-standing
// zero written with decimals, such as -0.000 or -0.0, has its minus replaced by a space so the
// columns stay aligned. Nonzero values, dashes, and forms like -0, -0., --0.0, -.0, A-0.00 or
// -0.00x must come back unchanged.
TEST(ReportFormatting, ZeroIsWrittenWithoutASign) {
  struct TCase {
    const char* line;
    const char* written;
  } cases[] = {
      {"  Pérdidas por evaporación .........     -0.000      -0.000",
       "  Pérdidas por evaporación .........      0.000       0.000"},
      {"  SubCentro            29.50      0.00     -0.00      2.86", "  SubCentro            29.50      0.00      0.00      2.86"},
      {"-0.0", " 0.0"},
      {"  % Error de continuidad ...........     -0.000", "  % Error de continuidad ...........      0.000"},
      // Numbers that are not zero, and words, keep their signs.
      {"  J1   -0.001  -10.00  -0.50  -100.000", "  J1   -0.001  -10.00  -0.50  -100.000"},
      {"  A-0.00  -0  -0.  --0.0  -.0  -0.00x", "  A-0.00  -0  -0.  --0.0  -.0  -0.00x"},
      {"  -------------------------------", "  -------------------------------"},
      {"", ""},
  };
  // Streaming the input line names the failing case in the message.
  for (const TCase& c : cases) EXPECT_EQ(WithoutNegativeZeros(c.line), c.written) << c.line;
}

}  // namespace
}  // namespace nimb::engine
