/*
 * Keystroke filters that judge the full text an input would leave in the box. Both functions
 * accept any text that their mask or style does not restrict.
 */
#include "editing/Ueditfilter.h"

#include <algorithm>
#include <string>

#include "model/Utext.h"

namespace nimb {

bool MaskAccepts(TEditMask mask, std::string_view text) {
  switch (mask) {
    case pmNumber:
    case pmNonNegative: {
      double value = 0.0;
      // Appending "0" lets partial entries such as "1e" (read as "1e0") or "." pass the numeric
      // masks.
      if (!ParseDouble(std::string(text) + "0", value)) return false;
      return mask == pmNumber || value >= 0.0;
    }
    case pmNoSpace:
      return text.find_first_of(" \";") == std::string_view::npos;
    case pmNone:
      break;
  }
  return true;
}

bool NumEditAccepts(TNumEditStyle style, std::string_view text) {
  auto count = [&](char c) { return std::count(text.begin(), text.end(), c); };
  switch (style) {
    case esNumber:
      if (text.find_first_not_of("0123456789.-") != std::string_view::npos) return false;
      if (count('.') > 1 || count('-') > 1) return false;
      // A minus sign passes only in front: "-12" passes and "1-2" fails. Empty text passes.
      return text.find('-') == std::string_view::npos || text.front() == '-';
    case esPosNumber:
      // Empty text passes here too, since it contains no other character and no decimal point.
      return text.find_first_not_of("0123456789.") == std::string_view::npos && count('.') <= 1;
    case esNoSpace:
      return text.find(' ') == std::string_view::npos;
    case esNone:
      break;
  }
  return true;
}

}  // namespace nimb
