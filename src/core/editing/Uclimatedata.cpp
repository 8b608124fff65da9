/*
 * Converts what the climatology dialog entered into the strings stored in TClimatology. Blank
 * entries either fall back to "0.0" or leave the stored value as it was, depending on the helper.
 */
#include "editing/Uclimatedata.h"

#include "model/Utext.h"

namespace nimb {

void StoreMonthValues(std::array<std::string, 12>& target, const std::vector<std::string>& cells) {
  for (std::size_t m = 0; m < target.size(); ++m) {
    // Missing cells count as empty: ten cells leave months 11 and 12 as "0.0".
    std::string text = m < cells.size() ? Trim(cells[m]) : std::string();
    target[m] = text.empty() ? "0.0" : text;
  }
}

void StoreEvaporation(TClimatology& climate, int evapType, const std::string& constant, const std::string& series,
                      const std::vector<std::string>& months) {
  climate.EvapType = evapType;
  switch (evapType) {
    case EVAP_CONSTANT:
      // A blank constant leaves all twelve rates as they were; only EvapType changes.
      if (!Trim(constant).empty()) climate.EvapRates.fill(Trim(constant));
      break;
    case EVAP_TIMESERIES:
      climate.EvapSeries = Trim(series);
      break;
    case EVAP_FILE:
      StoreMonthValues(climate.PanCoeffs, months);
      break;
    case EVAP_MONTHLY:
      StoreMonthValues(climate.EvapRates, months);
      break;
    // Any other code only sets EvapType.
    default:
      break;
  }
}

std::string ClimateFileStart(bool checked, const std::string& dateText) {
  // An unchecked box gives an empty string even when a date was typed.
  if (!checked || dateText.find_first_of("0123456789") == std::string::npos) return {};
  return Trim(dateText);
}

template <std::size_t N>
void StoreNonBlank(std::array<std::string, N>& target, const std::vector<std::string>& texts) {
  for (std::size_t k = 0; k < N && k < texts.size(); ++k)
    if (!Trim(texts[k]).empty()) target[k] = Trim(texts[k]);
}

// Only sizes 6 and 10 are instantiated here, so using another size would fail at link time.
template void StoreNonBlank(std::array<std::string, 6>&, const std::vector<std::string>&);
template void StoreNonBlank(std::array<std::string, 10>&, const std::vector<std::string>&);

}  // namespace nimb
