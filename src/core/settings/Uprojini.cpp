/*
 * Moves a project's own settings between a TProject and its settings file. These are the "Labels"
 * section (ID increment, prefixes and next ID numbers), the "Defaults" section (default property
 * values and infiltration parameters), and the "Results" and "Calibration" sections. The map,
 * page-setup and graph units write their own sections alongside them. The label-prefix and default
 * functions also serve the program settings file through the new-project pair, which leaves out
 * the next-ID counters. WriteProjectSettings and ReadProjectSettings run all the section writers
 * or readers on one TIniFile, in the same order.
 */
#include "settings/Uprojini.h"

#include "map/Umapsettings.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "printing/Upagesetup.h"
#include "results/Ugraphopts.h"
#include "model/Uutils.h"
#include "settings/Uinifile.h"
#include "shell/Ulifecycle.h"

namespace nimb {

namespace {

// The categories whose ID prefix is kept, each under the key given by ObjectName of that category.
const int kLabelCategories[] = {ocRainGage, ocSubcatch, ocJunction, ocOutfall, ocDivider, ocStorage,
                                ocConduit,  ocPump,     ocOrifice,  ocWeir,    ocOutlet,  ocMapLabel};

// A "Defaults" key and the default properties it stands for; one key may set the same value in
// several categories.
struct TDefaultKey {
  const char* Key;
  std::vector<std::pair<int, int>> Targets;  // (category, property index)
};

// The function-local static builds the table once, on the first call.
const std::vector<TDefaultKey>& DefaultKeys() {
  // NODE_INVERT is read into four node categories, but it is written only from the junction's
  // value, its first target. PONDED_AREA uses property 10 for storage and 11 for the other node
  // kinds.
  static const std::vector<TDefaultKey> keys = {
      {"SUBCATCH_AREA", {{ocSubcatch, 7}}},
      {"SUBCATCH_WIDTH", {{ocSubcatch, 8}}},
      {"SUBCATCH_SLOPE", {{ocSubcatch, 9}}},
      {"SUBCATCH_IMPERV", {{ocSubcatch, 10}}},
      {"SUBCATCH_IMPERV_N", {{ocSubcatch, 11}}},
      {"SUBCATCH_PERV_N", {{ocSubcatch, 12}}},
      {"SUBCATCH_IMPERV_DS", {{ocSubcatch, 13}}},
      {"SUBCATCH_PERV_DS", {{ocSubcatch, 14}}},
      {"SUBCATCH_PCTZERO", {{ocSubcatch, 15}}},
      {"NODE_INVERT", {{ocJunction, 7}, {ocOutfall, 7}, {ocDivider, 7}, {ocStorage, 7}}},
      {"NODE_DEPTH", {{ocJunction, 8}, {ocDivider, 8}, {ocStorage, 8}}},
      {"PONDED_AREA", {{ocJunction, 11}, {ocDivider, 11}, {ocStorage, 10}}},
      {"CONDUIT_LENGTH", {{ocConduit, CONDUIT_LENGTH_INDEX}}},
      {"CONDUIT_SHAPE", {{ocConduit, CONDUIT_SHAPE_INDEX}}},
      {"CONDUIT_GEOM1", {{ocConduit, CONDUIT_GEOM1_INDEX}}},
      {"CONDUIT_ROUGHNESS", {{ocConduit, CONDUIT_ROUGHNESS_INDEX}}},
      {"CONDUIT_GEOM2", {{ocConduit, CONDUIT_GEOM2_INDEX}}},
      {"CONDUIT_GEOM3", {{ocConduit, CONDUIT_GEOM3_INDEX}}},
      {"CONDUIT_GEOM4", {{ocConduit, CONDUIT_GEOM4_INDEX}}},
      {"FLOW_UNITS", {{ocOptions, FLOW_UNITS_INDEX}}},
      {"INFILTRATION", {{ocOptions, INFILTRATION_INDEX}}},
      {"ROUTING_MODEL", {{ocOptions, ROUTING_MODEL_INDEX}}},
      {"FORCE_MAIN_EQUATION", {{ocOptions, FORCE_MAIN_EQN_INDEX}}},
      {"LINK_OFFSETS", {{ocOptions, LINK_OFFSETS_INDEX}}},
  };
  return keys;
}

}  // namespace

namespace {

void WriteLabelPrefixes(const TProject& p, TIniFile& ini) {
  ini.WriteInteger("Labels", "Increment", p.IdIncrement);
  for (int cat : kLabelCategories) ini.WriteString("Labels", ObjectName(cat), p.IdPrefix[cat]);
}

void ReadLabelPrefixes(TProject& p, const TIniFile& ini) {
  p.IdIncrement = ini.ReadInteger("Labels", "Increment", p.IdIncrement);
  // An increment below 1 is raised to 1, whatever the file holds.
  if (p.IdIncrement < 1) p.IdIncrement = 1;
  for (int cat : kLabelCategories) p.IdPrefix[cat] = ini.ReadString("Labels", ObjectName(cat), p.IdPrefix[cat]);
}

}  // namespace

void WriteProjectLabels(const TProject& p, TIniFile& ini) {
  WriteLabelPrefixes(p, ini);
  // Every category's next ID number is stored under its name followed by "_NextID"; on read, a
  // missing key keeps the current number.
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat)
    ini.WriteInteger("Labels", ObjectName(cat) + "_NextID", p.NextIdNumber[cat]);
}

void ReadProjectLabels(TProject& p, const TIniFile& ini) {
  ReadLabelPrefixes(p, ini);
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat)
    p.NextIdNumber[cat] = ini.ReadInteger("Labels", ObjectName(cat) + "_NextID", p.NextIdNumber[cat]);
}

void WriteProjectDefaults(const TProject& p, TIniFile& ini) {
  for (const TDefaultKey& key : DefaultKeys()) {
    // Only the first target is written, and a read sets every target to that one value.
    auto [cat, index] = key.Targets.front();
    ini.WriteString("Defaults", key.Key, p.DefProps[cat].Values[index]);
  }
  for (int k = 0; k <= MAXINFILPROPS; ++k)
    ini.WriteString("Defaults", "INFIL_PARAM" + IntToStr(k + 1), std::string(InfilDefaults[k]));
}

void ReadProjectDefaults(TProject& p, const TIniFile& ini) {
  for (const TDefaultKey& key : DefaultKeys()) {
    // A missing key is skipped rather than read as empty text, so the property keeps its current
    // default.
    if (!ini.ValueExists("Defaults", key.Key)) continue;
    std::string value = ini.ReadString("Defaults", key.Key, "");
    for (auto [cat, index] : key.Targets) p.DefProps[cat].Values[index] = value;
  }
  // The infiltration parameters start from the default model's own set.
  InfilDefaults = InfilDefaultsFor(p.DefProps[ocOptions].Values[INFILTRATION_INDEX]);
  // This runs after the loop above, so that the INFILTRATION default just read picks the parameter
  // set. Keys are 1-based, so INFIL_PARAM1 holds parameter 0, and a blank or missing value keeps
  // the model's own default.
  for (int k = 0; k <= MAXINFILPROPS; ++k) {
    std::string value = Trim(ini.ReadString("Defaults", "INFIL_PARAM" + IntToStr(k + 1), ""));
    if (!value.empty()) InfilDefaults.Set(k, value);
  }
  // The five option defaults also become the project's current options, so the project takes the
  // flow units, infiltration and routing models, force-main equation and offsets named in
  // "Defaults".
  for (int k : {FLOW_UNITS_INDEX, INFILTRATION_INDEX, ROUTING_MODEL_INDEX, FORCE_MAIN_EQN_INDEX, LINK_OFFSETS_INDEX})
    p.Options.Props[k] = p.DefProps[ocOptions].Values[k];
}

void ReadNewProjectDefaults(TProject& p, const TIniFile& ini) {
  ReadLabelPrefixes(p, ini);
  ReadProjectDefaults(p, ini);
}

void WriteNewProjectDefaults(const TProject& p, TIniFile& ini) {
  WriteLabelPrefixes(p, ini);
  WriteProjectDefaults(p, ini);
}

void WriteResultsState(TIniFile& ini) {
  ini.WriteBool("Results", "Saved", ResultsSaved);
  // "Current" stores the negation of ResultsOutOfDate.
  ini.WriteBool("Results", "Current", !ResultsOutOfDate);
}

void ReadResultsState(const TIniFile& ini) {
  // Unlike the other readers, these do not keep the prior state when keys are missing: a file
  // without a "Results" section gives not saved and not out of date.
  ResultsSaved = ini.ReadBool("Results", "Saved", false);
  ResultsOutOfDate = !ini.ReadBool("Results", "Current", true);
}

namespace {
// The keys are 1-based, so CalibData[0] goes under "File1".
std::string CalibKey(int k) { return "File" + IntToStr(k + 1); }
}  // namespace

void WriteCalibFiles(const TProject& p, TIniFile& ini) {
  for (int k = 0; k < MAXCALIBFILES; ++k) ini.WriteString("Calibration", CalibKey(k), p.CalibData[k].FileName);
}

void ReadCalibFiles(TProject& p, const TIniFile& ini) {
  for (int k = 0; k < MAXCALIBFILES; ++k)
    p.CalibData[k].FileName = Trim(ini.ReadString("Calibration", CalibKey(k), p.CalibData[k].FileName));
}

bool WriteProjectSettings(const TProject& project, const TMapLook& look, const std::string& projectFile,
                          const std::string& previousFile) {
  std::string name = ProjectSettingsFileName(projectFile);
  // A project file with the extension ".ini" has no settings file, and this is reported as
  // success.
  if (name.empty()) return true;
  std::string previous = previousFile.empty() ? std::string() : ProjectSettingsFileName(previousFile);
  // Loading an existing file first keeps the sections that no writer below rewrites. That file is
  // the previous name's one when it exists, otherwise the target's own, and a missing file starts
  // empty.
  TIniFile ini(!previous.empty() && FileExists(previous) ? previous : name);
  WriteMapSettings(ini, look.Options, look.Themes, project.Backdrop);
  WriteProjectLabels(project, ini);
  WriteProjectDefaults(project, ini);
  WritePageSetup(ini);
  WriteProjectGraphSettings(ini);
  WriteResultsState(ini);
  WriteCalibFiles(project, ini);
  // The result is that of Save alone, and the previous name's file is only read, never changed.
  return ini.Save(name);
}

void ReadProjectSettings(TProject& project, const TMapLook& look, const std::string& projectFile) {
  std::string name = ProjectSettingsFileName(projectFile);
  if (name.empty()) return;
  // A missing file reads as empty, so readers keep their current values, except the results state,
  // which becomes not saved and current.
  TIniFile ini(name);
  ReadMapSettings(ini, look.Options, look.Themes, project.Backdrop);
  ReadProjectLabels(project, ini);
  ReadProjectDefaults(project, ini);
  ReadPageSetup(ini);
  ReadProjectGraphSettings(ini);
  ReadResultsState(ini);
  ReadCalibFiles(project, ini);
}

}  // namespace nimb
