// The logic of the water quality dialogs: the property-grid rows of the
// pollutant and land use dialogs with their new values and hints, the
// checks of typed values, and what the dialogs give back: a pollutant's
// values, a new land use with one buildup/washoff set per pollutant, a
// subcatchment's initial buildup and its land use shares.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Udataobjects.h"
#include "model/Uproptables.h"

namespace nimb {

class TProject;

// --- Pollutants: row 0 the name, row k the pollutant's Props[k - 1] ---

const std::vector<TPropRow>& PollutantRows();
std::vector<std::string> PollutantValues(const std::string& name, const TPollutant& pollutant);
// The refusal of a typed value ("" when it is accepted): the five
// concentration and decay rows may not be left blank.
std::string CheckPollutantValue(int row, const std::string& value);
void StorePollutantValues(const std::vector<std::string>& values, TPollutant& pollutant);

// --- Land uses ---

enum : int { LANDUSE_NAME_ROW = 0, LANDUSE_DESC_ROW = 1, LANDUSE_SWEEP_ROW = 3 };
// The "General" page: name, description, a heading, the three sweeping values.
const std::vector<TPropRow>& LanduseGeneralRows();
// The five buildup rows ("Acumulación") and the five washoff rows ("Arrastre").
const std::vector<TPropRow>& BuildupRows();
const std::vector<TPropRow>& WashoffRows();

// What the land use dialog edits: the general values and, per pollutant of
// the project in list order, its five buildup and five washoff values.
struct TLanduseData {
  std::vector<std::string> General;
  std::vector<std::string> Pollutants;
  std::vector<std::vector<std::string>> Buildup;
  std::vector<std::vector<std::string>> Washoff;
};

// The data of land use `index` (-1: a new one). Every pollutant starts
// from the new values; an existing land use's own set of a pollutant
// (matched by name) replaces them.
TLanduseData LoadLanduseData(const TProject& project, int index);
std::string LanduseName(const TLanduseData& data);
// A land use holding the general values and one nonpoint source per
// pollutant, in pollutant order.
void BuildLanduse(const TLanduseData& data, TLanduse& landuse);

// --- A subcatchment's initial buildup (one value per pollutant) and its
// land use shares (one percent per land use): "name=value" entries ---

// One non-negative number row captioned by each name.
std::vector<TPropRecord> NamedValueRecords(const std::vector<std::string>& names);
// The value of each name's entry, "" for a name without one.
std::vector<std::string> EntryValues(const std::vector<std::string>& names, const TStringList& entries);
// The entries "name=value" of every value that reads as a number above 0,
// in the order of the names; returns how many there are.
int StorePositiveEntries(const std::vector<std::string>& names, const std::vector<std::string>& values,
                         TStringList& entries);
// The sum of the land use shares may not exceed 101 percent: the
// refusal's message, or "".
std::string CheckCoverages(const std::vector<std::string>& values);

}  // namespace nimb
