// The keystroke filters of the property grid's masks and of the number box
// styles, judged on the text an input would leave in the box.
#include <gtest/gtest.h>

#include "editing/Ueditfilter.h"

using namespace nimb;

// Each case is the whole text a keystroke would leave in the box. Partial numbers such as "-", "."
// or "1e" pass so typing can go on. A second decimal point, stray letters, "inf" and a comma fail.
// pmNoSpace refuses spaces, double quotes and semicolons.
TEST(EditFilter, GridMasks) {
  struct Case {
    TEditMask mask;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {pmNone, "a b;\"", true},
      {pmNumber, "", true},        {pmNumber, "-", true},    {pmNumber, ".", true},
      {pmNumber, "1e", true},      {pmNumber, "1e5", true},  {pmNumber, "-1.5e-", true},
      {pmNumber, "a", false},      {pmNumber, "1.2.", false}, {pmNumber, "1x", false},
      {pmNumber, "inf", false},    {pmNumber, "1,5", false},
      {pmNonNegative, "-", true},  // "-0" is not below 0
      {pmNonNegative, "-5", false}, {pmNonNegative, "0.25", true}, {pmNonNegative, "e", false},
      {pmNoSpace, "J-1.a", true},  {pmNoSpace, "J 1", false}, {pmNoSpace, "J\"1", false},
      {pmNoSpace, "J;1", false},
  };
  for (const Case& c : cases) EXPECT_EQ(MaskAccepts(c.mask, c.text), c.accepted) << int(c.mask) << " " << c.text;
}

// The number box styles are stricter than the grid masks. esNumber allows no exponent and a minus
// only at the front, and esPosNumber allows no minus at all. esNoSpace refuses only spaces, so
// dates and semicolons pass.
TEST(EditFilter, NumberBoxStyles) {
  struct Case {
    TNumEditStyle style;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {esNone, "a b", true},
      {esNumber, "-12.5", true},  {esNumber, "-", true},     {esNumber, ".5", true},
      {esNumber, "1-", false},    {esNumber, "--1", false},  {esNumber, "1.2.3", false},
      {esNumber, "1e5", false},   {esNumber, "1 2", false},
      {esPosNumber, "12.5", true}, {esPosNumber, "-1", false}, {esPosNumber, "1..", false},
      {esNoSpace, "01/15/2008", true}, {esNoSpace, "1 2", false}, {esNoSpace, "a;b", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NumEditAccepts(c.style, c.text), c.accepted) << int(c.style) << " " << c.text;
}
