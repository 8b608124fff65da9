// The logic of the climatology dialog that needs no window: how its
// choices and tables are stored into the project's climatology.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Uoptions.h"

namespace nimb {

// The twelve month cells of a table pair; an empty cell is stored as "0.0".
void StoreMonthValues(std::array<std::string, 12>& target, const std::vector<std::string>& cells);

// The evaporation source chosen (an EVAP_ code) with what it needs: a
// constant rate (all twelve rates when not blank), a series, or the month
// tables (pan coefficients for the climate file, rates for monthly
// averages). Computing from temperatures keeps rates and coefficients.
void StoreEvaporation(TClimatology& climate, int evapType, const std::string& constant, const std::string& series,
                      const std::vector<std::string>& months);

// The start date of the climate file as stored: the date box's text, or
// nothing when the box holds no digit (a checked box left empty would
// otherwise write a date of blanks and slashes into the project file).
std::string ClimateFileStart(bool checked, const std::string& dateText);

// Each non-blank text replaces its value.
template <std::size_t N>
void StoreNonBlank(std::array<std::string, N>& target, const std::vector<std::string>& texts);

}  // namespace nimb
