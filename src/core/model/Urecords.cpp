/*
 * Built-in infiltration defaults and parameter counts per model keyword, compared with letter case
 * ignored.
 */
#include "model/Urecords.h"

#include "model/Utext.h"

namespace nimb {

TInfilParams InfilDefaultsFor(const std::string& model) {
  if (SameText(model, "GREEN_AMPT") || SameText(model, "MODIFIED_GREEN_AMPT")) return {"90", "10", "0.25", "", "", ""};
  if (SameText(model, "CURVE_NUMBER")) return {"80", "0.5", "7", "", "", ""};
  // Horton, its modified form and any unknown keyword get five values; the sixth stays empty.
  return {"75", "10", "4", "7", "0", ""};
}

int InfilParamCount(std::string_view model) {
  if (SameText(model, "HORTON") || SameText(model, "MODIFIED_HORTON")) return 5;
  if (SameText(model, "GREEN_AMPT") || SameText(model, "MODIFIED_GREEN_AMPT") || SameText(model, "CURVE_NUMBER"))
    return 3;
  return 0;
}

}  // namespace nimb
