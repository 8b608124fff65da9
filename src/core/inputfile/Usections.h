// The sections of a project file by number (the reader's section table),
// with the header each is written under. Shared by the reader, the writer
// and whatever reports the lines a project keeps of them.
#pragma once

#include <string_view>

namespace nimb {

enum TInputSection : int {
  secTitle, secOptions, secRaingage, secHydrograph, secEvaporation, secSubcatchment, secSubarea,
  secInfiltration, secAquifer, secGroundwater, secJunction, secOutfall, secStorage, secDivider,
  secConduit, secPump, secOrifice, secWeir, secOutlet, secXsection, secTransect, secLoss,
  secControl, secPollutant, secLanduse, secBuildup, secWashoff, secCoverage, secInflow, secDwf,
  secPattern, secRdii, secLoad, secCurve, secTimeseries, secReport, secFile, secMap,
  secCoordinate, secVertex, secPolygon, secSymbol, secLabel, secBackdrop, secProfile, secTable,
  secTemperature, secSnowpack, secTreatment, secTag, secGwf,
  SECTION_COUNT,
  secNone = -1,     // before the first header
  secUnknown = -2,  // a header this program does not know: lines are kept verbatim
};

// The header the writer gives a section ("[OPTIONS]", "[Polygons]", ...).
std::string_view SectionHeader(int section);

// True for the sections the engine reads (those of the run file).
bool IsEngineSection(int section);

}  // namespace nimb
