// Daily climate records of a climate file (maximum and minimum temperature,
// pan evaporation, wind speed) and what the run takes from them: the air
// temperature of each hour, evaporation from the pan records or from the
// temperatures, and the wind speed. The file layout is described in
// docs/climate-file.md.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nimb {
class TProject;
struct TClimatology;
}

namespace nimb::engine {

struct TEngine;
struct TLookup;

struct TClimateFile {
  // One record per day in increasing order; values in the project's units
  // (ºF or ºC, in/day or mm/day, mph or km/h); NaN where the file has none.
  std::vector<double> Day, TMax, TMin, Evap, Wind;
  mutable std::size_t Cursor = 0;
  bool Empty() const { return Day.empty(); }
  // Record of the day of a date, or the nearest record before it (the first
  // one before the file's start).
  std::size_t Find(double date) const;
};

struct TClimateData {
  TClimateFile File;
  bool TempFromFile = false;   // temperatures from the climate file
  bool WindFromFile = false;   // wind speed from the climate file
  std::array<double, 12> PanCoeff{};
  std::array<double, 12> WindMonthly{};  // project units
  double Latitude = 40.0;   // degrees
  double LonCorr = 0.0;     // minutes
  double Wind = 0.0;        // now, project units
  bool Warned = false;      // a date outside the file has been reported
};

// Evaporation, temperature, wind and the climate file of a project.
void ReadClimate(TEngine& e, const TProject& p, const TLookup& lk);
// Reads the climate file named by the climatology (records before its start
// date are skipped); "  ERROR " messages name the file and the line.
bool ReadClimateFile(TEngine& e, const TClimatology& c);
// Air temperature (project units) at a date from the daily extremes: the
// minimum at sunrise, the maximum at 15:00, sine curves between.
double FileTemperature(TEngine& e, double date);
// Evaporation (m/s) at a date: pan records times the month's coefficient,
// or from the day's temperatures (Hargreaves) when fromTemperature.
double FileEvaporation(TEngine& e, double date, bool fromTemperature);
// Wind speed (project units) at a date.
double WindSpeed(TEngine& e, double date);

// Day of the year, 1 to 366.
int DayOfYear(double date);
// Hours of daylight at a latitude (degrees) on a day of the year.
double DaylightHours(double latitude, int dayOfYear);

}  // namespace nimb::engine
