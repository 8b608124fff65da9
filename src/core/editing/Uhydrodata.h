// The logic of the groundwater and infiltration dialogs: the property-grid
// rows of the aquifer, subcatchment groundwater and infiltration dialogs
// with their new values and hints, the checks of typed values, and what
// the dialogs give back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Udataobjects.h"
#include "model/Uproptables.h"
#include "model/Uproptexts.h"

namespace nimb {

// --- Aquifers: row 0 the name, row k the aquifer's Props[k - 1] ---

const std::vector<TPropRow>& AquiferRows();
std::vector<std::string> AquiferValues(const std::string& name, const TAquifer& aquifer);
// No row may be left blank: the refusal's message, or "".
std::string CheckAquiferValue(const std::string& value);
void StoreAquiferValues(const std::vector<std::string>& values, TAquifer& aquifer);

// --- A subcatchment's groundwater: the ten texts of its GwParams ---

enum : int { GW_AQUIFER_ROW = 0, GW_ROWS = 10 };
const std::vector<TPropRow>& GroundwaterRows();
// The new values, the first ones replaced by the subcatchment's entries.
std::vector<std::string> GroundwaterValues(const TStringList& gwParams);
// All ten texts, or none when the aquifer name is blank (no groundwater).
TStringList StoreGroundwater(const std::vector<std::string>& values);

// --- Unit hydrograph groups ---

// "Todos los Meses", "Enero" ... "Diciembre": the months of a group.
extern const std::array<std::string, 13> UnitHydMonthNames;
// A month counts as having a unit hydrograph when any of its R, T, K
// values is not blank (initial abstraction values do not count).
bool MonthHasHydrograph(const THydrograph& group, int month);
// The month's name, with " (*)" when it has a unit hydrograph.
std::string UnitHydMonthCaption(const THydrograph& group, int month);
// The first month with a unit hydrograph, else 0 (all months).
int FirstHydrographMonth(const THydrograph& group);

// --- Infiltration ---

// The models the infiltration dialog offers.
const std::vector<std::string>& InfilModelNames();
// The rows of a model's parameters (a modified model has the rows of the
// one it modifies; an unknown model has none).
const std::vector<TPropRow>& InfilRows(const std::string& model);
// Each non-blank value replaces its parameter; blank ones leave theirs.
void StoreInfilValues(const std::vector<std::string>& values, std::vector<std::string>& params);

// The parameter texts of a subcatchment, a storage unit or the defaults
// as the dialog edits them (TPropTexts::Assign puts them back).
template <std::size_t N>
std::vector<std::string> InfilTexts(const TPropTexts<N>& params) {
  std::vector<std::string> texts;
  for (std::size_t k = 0; k < N; ++k) texts.emplace_back(params[k]);
  return texts;
}

}  // namespace nimb
