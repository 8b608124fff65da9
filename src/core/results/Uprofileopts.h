// The default look of profile plots: one program-wide record that the
// program settings file keeps in its "ProfilePlot" section.
#pragma once

#include "results/Ugraphopts.h"

namespace nimb {

class TIniFile;

struct TProfileOptions {
  TColorCode ConduitColor = 0xFFFFFF;  // white
  TColorCode WaterColor = 0xFFFF00;    // aqua
  bool LabelsOnAxis = true;
  bool LabelsOnPlot = false;
  int LabelsArrowLength = 10;
};

inline TProfileOptions ProfileOptions;

void ResetProfileOptions();

// Missing keys keep the values held; a colour that is neither an RGB
// colour nor a system colour, or a negative arrow length, takes the default.
void WriteProfileSettings(TIniFile& ini);
void ReadProfileSettings(const TIniFile& ini);

}  // namespace nimb
