// The variables a map theme, a graph or a table can show for each object
// kind: their names, where their values come from (an object property, the
// computed conduit slope or a value code of the results file), their default
// legend intervals and their units in the US and SI systems. Pollutants
// follow the fixed rows of each kind under their own names and units.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/Ureportsel.h"

namespace nimb {

class TIniFile;
class TProject;

// Object kinds of the results file; the first three are the report kinds.
constexpr int SUBCATCHMENTS = rkSubcatch;
constexpr int NODES = rkNode;
constexpr int LINKS = rkLink;
constexpr int SYS = 3;

// First view variable of each kind read from the results file.
constexpr int SUBCATCHOUTVAR = 5;
constexpr int NODEOUTVAR = 2;
constexpr int LINKOUTVAR = 4;
// The row of each kind that stands for the first pollutant.
constexpr int SUBCATCHQUAL = 11;
constexpr int NODEQUAL = 8;
constexpr int LINKQUAL = 9;
// Link view variable computed from the conduit's geometry.
constexpr int LINKSLOPE = 3;
constexpr int SYSVIEWS = 14;

enum class TViewSource { vsNone, vsProperty, vsSlope, vsResult };

struct TViewVariable {
  std::string_view Name;
  TViewSource Source = TViewSource::vsNone;
  int Index = 0;  // property index or value code
  std::array<float, 4> DefIntervals{};
  std::string_view UnitsUS;
  std::string_view UnitsSI;
  bool FlowUnits = false;  // the unit is the project's flow-unit text
};

// Number of fixed rows of a kind (pollutant rows excluded for the map
// kinds): 12, 9, 10 and 14.
int ViewVarRows(int kind);
// The row of a view variable; pollutant variables give the pollutant row.
// Variables outside the kind's range give the "Ninguna" row.
const TViewVariable& ViewVariable(int kind, int v);
// First results variable of a map kind (0 for the system).
int FirstOutputVar(int kind);
bool IsOutputVar(int kind, int v);
// Value code in an object's block of the results file; -1 for a variable
// that is not read from the file.
int ViewVarCode(int kind, int v);
// Pollutant number of a view variable, -1 when it is not a pollutant.
int PollutantOf(int kind, int v);

// Decimals shown for a variable of a map kind (pollutants share their
// kind's quality row): the display precision, 2 until the user chose.
constexpr int DEFAULT_DECIMALS = 2;
constexpr int MAX_DECIMALS = 6;
int ViewVarDecimals(int kind, int v);
void SetViewVarDecimals(int kind, int v, int decimals);
void ResetDisplayPrecision();
// The "Display Precision" section of the program settings file: one key
// per results variable, named by its name (a name two kinds share is one
// key; the link's value is written last). A value outside 0..6 takes the
// default.
void WriteDisplayPrecision(TIniFile& ini);
void ReadDisplayPrecision(const TIniFile& ini);

// The name shown for a variable (the pollutant's own name for pollutants);
// empty for a pollutant the project does not have.
std::string ViewVarName(const TProject& project, int kind, int v);
// The unit text in the project's unit system: the flow-unit text for flows,
// the pollutant's concentration unit for pollutants, empty when unitless.
std::string ViewVarUnits(const TProject& project, int kind, int v);

// Fixed-point text of a value rounded to `precision` significant digits,
// with `decimals` digits after the point; values whose whole part has more
// digits than the precision are written in scientific notation.
std::string FormatFloatFixed(double value, int precision, int decimals);
// A value of a view variable as every view shows it (7 significant digits).
std::string FormatViewValue(double value, int decimals);

}  // namespace nimb
