// The default look of profile plots: one program-wide record that the
// program settings file keeps in its "ProfilePlot" section.
#pragma once

#include "results/Ugraphopts.h"

namespace nimb {

class TIniFile;

constexpr int MAXARROWLENGTH = 100;
constexpr int MINLABELSIZE = 6;
constexpr int MAXLABELSIZE = 12;

struct TProfileOptions {
  TColorCode ConduitColor = 0xFFFFFF;  // white: link interiors and node shafts
  TColorCode WaterColor = 0xFFFF00;    // aqua
  bool LabelsOnAxis = true;            // node IDs along the top axis
  bool LabelsOnPlot = false;           // node IDs beside the ground line
  int LabelsArrowLength = 10;          // 0..MAXARROWLENGTH pixels
  int LabelsSize = 8;                  // MINLABELSIZE..MAXLABELSIZE points; not kept in the settings file
};

inline TProfileOptions ProfileOptions;

void ResetProfileOptions();

// Missing keys keep the values held; a colour that is neither an RGB
// colour nor a system colour, or an arrow length out of 0..MAXARROWLENGTH,
// takes the default.
void WriteProfileSettings(TIniFile& ini);
void ReadProfileSettings(const TIniFile& ini);

}  // namespace nimb
