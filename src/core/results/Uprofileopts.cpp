/*
 * Saves and loads the program-wide ProfileOptions record in the "ProfilePlot" section of a
 * settings file. Reading starts from the values already held, so a missing key keeps its current
 * value. Only invalid colours and out-of-range arrow lengths fall back to the defaults. The label
 * size is neither written nor read.
 */
#include "results/Uprofileopts.h"

#include <cstdint>

#include "settings/Uinifile.h"

namespace nimb {

namespace {

const std::string PROFILE = "ProfilePlot";

// The system colours are numbered 0 to 30.
constexpr std::uint32_t LAST_SYSTEM_COLOR = 30;

// An RGB colour, or one of the system's colours.
bool ValidColor(TColorCode color) {
  const auto bits = static_cast<std::uint32_t>(color);
  // A colour that IsSystemColor accepts must carry a number of at most 30 in its low 24 bits. Any
  // other colour must leave the top byte zero, so 0xFFFF00 passes and 0x01000000 does not.
  if (IsSystemColor(color)) return (bits & 0x00FFFFFFu) <= LAST_SYSTEM_COLOR;
  return (bits >> 24) == 0;
}

TColorCode ReadColor(const TIniFile& ini, const char* key, TColorCode held, TColorCode def) {
  // The held value is returned by the read only when the key is missing. A stored value that is
  // invalid gives def, not the held value.
  const TColorCode color = ini.ReadInteger(PROFILE, key, held);
  return ValidColor(color) ? color : def;
}

}  // namespace

void ResetProfileOptions() { ProfileOptions = TProfileOptions{}; }

void WriteProfileSettings(TIniFile& ini) {
  const TProfileOptions& o = ProfileOptions;
  ini.WriteInteger(PROFILE, "ConduitColor", o.ConduitColor);
  ini.WriteInteger(PROFILE, "WaterColor", o.WaterColor);
  ini.WriteBool(PROFILE, "LabelsOnAxis", o.LabelsOnAxis);
  ini.WriteBool(PROFILE, "LabelsOnPlot", o.LabelsOnPlot);
  ini.WriteInteger(PROFILE, "LabelsArrowLength", o.LabelsArrowLength);
}

void ReadProfileSettings(const TIniFile& ini) {
  const TProfileOptions defaults;
  TProfileOptions& o = ProfileOptions;
  o.ConduitColor = ReadColor(ini, "ConduitColor", o.ConduitColor, defaults.ConduitColor);
  o.WaterColor = ReadColor(ini, "WaterColor", o.WaterColor, defaults.WaterColor);
  o.LabelsOnAxis = ini.ReadBool(PROFILE, "LabelsOnAxis", o.LabelsOnAxis);
  o.LabelsOnPlot = ini.ReadBool(PROFILE, "LabelsOnPlot", o.LabelsOnPlot);
  o.LabelsArrowLength = ini.ReadInteger(PROFILE, "LabelsArrowLength", o.LabelsArrowLength);
  if (o.LabelsArrowLength < 0 || o.LabelsArrowLength > MAXARROWLENGTH)
    o.LabelsArrowLength = defaults.LabelsArrowLength;
}

}  // namespace nimb
