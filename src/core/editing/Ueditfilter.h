// The keystroke filters of the editors: the masks of the property grid's
// edit box and the styles of the number box of the data tables. Each
// judges the whole text that an input would leave in the box, so typing,
// pasting and dropping text are filtered alike.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/Uproptables.h"

namespace nimb {

// What a number box accepts.
enum TNumEditStyle : std::uint8_t {
  esNone,       // every character
  esNumber,     // digits, one decimal point and one "-" that stands first
  esPosNumber,  // digits and one decimal point
  esNoSpace     // every character but the blank
};

// Whether the property grid's edit box may hold the text. Numeric masks
// append "0" before converting, so partial entries ("-", ".", "1e") pass;
// the non-negative mask also refuses numbers below 0. The no-space mask
// refuses blanks, double quotes and semicolons, which would split an input
// file token.
bool MaskAccepts(TEditMask mask, std::string_view text);

// Whether a number box of the style may hold the text.
bool NumEditAccepts(TNumEditStyle style, std::string_view text);

}  // namespace nimb
