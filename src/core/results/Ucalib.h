// Measured (calibration) data laid over time-series graphs. A project
// registers one file per kind of measurement (TProject::CalibData); a file
// names a location (an object ID) on a line of its own and lists the
// location's measurements below it, one "date time value..." line each.
// Files come from other tools: a bad line is skipped and reported by its
// number, the rest of the file is still used.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Uutils.h"
#include "results/Ugraphdata.h"

namespace nimb {

class TProject;

// The kinds of measurement, in the order of TProject::CalibData.
enum TCalibKind : int {
  ckRunoff = 0,
  ckWashoff = 1,
  ckNodeDepth = 2,
  ckLinkFlow = 3,
  ckNodeQuality = 4,
  ckLateralInflow = 5,
  ckFlooding = 6,
  ckGroundwaterFlow = 7,
  ckGroundwaterElev = 8,
  ckSnowDepth = 9,
  ckLinkDepth = 10,
  ckLinkVelocity = 11
};

// "Escorrentía Subcuenca" ... "Velocidad en Línea".
std::string CalibKindName(int kind);
// The object kind (SUBCATCHMENTS, NODES, LINKS) a measurement belongs to.
int CalibObjectKind(int kind);

// The kind of measurement of a graph variable and the pollutant whose
// column it reads (0 for kinds without pollutants); Kind -1 for variables
// without measured data.
struct TCalibVariable {
  int Kind = -1;
  int Pollutant = 0;
};
TCalibVariable CalibVariableOf(int objectKind, int viewVar);

// One line of a calibration file, with its comment removed.
struct TCalibLine {
  enum TLineKind { clEmpty, clLocation, clData, clBad } Kind = clEmpty;
  std::string Location;        // clLocation
  bool DaysFromStart = false;  // clData: the date was a number of days after the start of reporting
  double Time = 0.0;           // clData: date and time, or days and time
  TStringVec Values;           // clData: the fields after the time
  std::string Problem;         // clBad: what is wrong, in words for the user
};
TCalibLine ParseCalibLine(std::string_view line);

// A location list read from a file and what was wrong in it.
struct TCalibProblem {
  int Line = 0;  // 1-based
  std::string Text;
};
struct TCalibScan {
  bool Found = false;  // the file exists and was read
  std::vector<std::string> Locations;
  std::vector<TCalibProblem> Problems;
};
// Reads a file of a kind of measurement: its locations, and every line
// that cannot be used (too few fields, a date, time or value that does
// not read, data before any location, a location that is no object of
// the measurement's kind in the project).
TCalibScan ScanCalibFile(const TProject& project, int kind, const std::string& fileName);

// Reads every registered file again for its locations (after the
// registration dialog and after a project is opened). Missing files and
// bad lines are told in one warning.
void RebuildCalibLocations(TProject& project);

// The measured points of one object and variable within a graph's span:
// x is the date, or the time since the start of reporting on the axis's
// scale. Nothing when the variable has no measurements or the object is
// not among the file's locations; unreadable lines are skipped.
TPointList ReadCalibPoints(const TProject& project, int objectKind, int viewVar, const std::string& objectId,
                           const TGraphSpan& span, const TTimeAxis& axis, double startDate);

}  // namespace nimb
