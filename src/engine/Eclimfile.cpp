// Climate files: reading the daily records, the hourly temperature curve,
// evaporation and wind speed.
#include "Eclimfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Einput.h"
#include "model/Udates.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb::engine {

namespace {

// Marks a missing field; Known skips over such values.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A field of a record: a number, or "*" (or nothing) for a missing value.
bool ReadField(const TStringVec& tok, std::size_t k, double& v) {
  v = NaN;
  // A missing or "*" field succeeds with NaN; only an unreadable or infinite number makes the line
  // fail.
  if (k >= tok.size() || tok[k] == "*") return true;
  return ParseDouble(tok[k], v) && std::isfinite(v);
}

double ToCelsius(const TEngine& e, double t) { return e.Units.SI ? t : (t - 32.0) / 1.8; }

// Solar declination (radians) on a day of the year.
double Declination(int doy) { return 0.409 * std::sin(2.0 * M_PI * doy / 365.0 - 1.39); }

// Hour of sunrise (local clock) at the project's latitude and longitude correction.
double SunriseHour(const TClimateData& c, double date) {
  // Sunrise comes half the daylight before noon, shifted by LonCorr in minutes; e.g. 10 hours of
  // daylight and a LonCorr of 30 give 7.5.
  return 12.0 - 0.5 * DaylightHours(c.Latitude, DayOfYear(date)) + c.LonCorr / 60.0;
}

}  // namespace

int DayOfYear(double date) {
  TDateParts d = DecodeDate(std::floor(date));
  return static_cast<int>(std::floor(date) - EncodeDate(d.Year, 1, 1)) + 1;
}

double DaylightHours(double latitude, int dayOfYear) {
  double phi = latitude * M_PI / 180.0;
  double x = -std::tan(phi) * std::tan(Declination(dayOfYear));
  // The clamp covers polar day and night: x at or below -1 gives 24 hours, and x at or above 1
  // gives 0.
  return 24.0 / M_PI * std::acos(std::clamp(x, -1.0, 1.0));
}

std::size_t TClimateFile::Find(double date) const {
  double day = std::floor(date);
  std::size_t n = Day.size();
  if (n == 0) return 0;
  // An empty file gives 0, which callers must not index. A date before the first record also gives
  // 0 and one after the last gives the last record, so the nearest record stands in.
  std::size_t k = Cursor < n && Day[Cursor] <= day ? Cursor : 0;
  while (k + 1 < n && Day[k + 1] <= day) ++k;
  Cursor = k;
  return k;
}

void ReadClimate(TEngine& e, const TProject& p, const TLookup& lk) {
  const TClimatology& c = p.Climatology;
  TReader r(e, "los datos de evaporación");
  TClimateData& cl = e.Clim;
  e.EvapType = c.EvapType;
  switch (c.EvapType) {
    case EVAP_CONSTANT:
    case EVAP_MONTHLY:
      for (int m = 0; m < 12; ++m)
        e.EvapMonthly[m] =
            r.NonNegative(c.EvapRates[c.EvapType == EVAP_CONSTANT ? 0 : m], 0.0, "evaporación") * e.Units.Evap;
      break;
    case EVAP_TIMESERIES:
      e.EvapSeries = lk.Find(lk.Series, c.EvapSeries);
      if (e.EvapSeries < 0) r.Undefined("la serie temporal", c.EvapSeries);
      break;
    case EVAP_FILE:
    case EVAP_TEMPERATURE:
      // Evaporation from the file needs temperature source 2, which is the only source that loads
      // the file.
      if (c.TempSource != 2) r.Fail("la evaporación se toma del archivo de clima, que no está definido");
      for (int m = 0; m < 12; ++m) cl.PanCoeff[m] = r.NonNegative(c.PanCoeffs[m], 1.0, "coeficiente de tanque");
      break;
    default:
      r.Fail("tipo de evaporación no reconocido");
      break;
  }
  if (!IsNone(c.RecoveryPattern)) {
    e.RecoveryPattern = lk.Find(lk.Patterns, c.RecoveryPattern);
    if (e.RecoveryPattern < 0) r.Undefined("el patrón", c.RecoveryPattern);
  }
  TReader t(e, "los datos de temperatura");
  cl.Latitude = t.Num(c.SnowMelt[4], 40.0, "latitud");
  cl.LonCorr = t.Num(c.SnowMelt[5], 0.0, "corrección por longitud");
  if (std::fabs(cl.Latitude) > 90.0) t.Fail("la latitud debe estar entre -90 y 90 grados");
  e.SnowTemp = t.Num(c.SnowMelt[0], e.Units.SI ? 1.0 : 34.0, "temperatura de nieve");
  if (c.TempSource == 1) {
    e.TempSeries = lk.Find(lk.Series, c.TempSeries);
    if (e.TempSeries < 0) t.Undefined("la serie temporal", c.TempSeries);
  } else if (c.TempSource == 2) {
    // TempFromFile stays false when reading fails; UpdateClimate then uses a temperature of 0 and
    // never treats precipitation as snow.
    cl.TempFromFile = ReadClimateFile(e, c);
  }
  // Wind comes from the file only when the temperature source is also the file; otherwise the
  // monthly means below are used, with a warning.
  cl.WindFromFile = c.WindType == 0 && c.TempSource == 2;
  if (c.WindType == 0 && c.TempSource != 2)
    e.Warning("la velocidad del viento se toma del archivo de clima, que no está definido; se usan las medias mensuales.");
  for (int m = 0; m < 12; ++m) cl.WindMonthly[m] = t.NonNegative(c.WindSpeeds[m], 0.0, "velocidad del viento");
}

bool ReadClimateFile(TEngine& e, const TClimatology& c) {
  std::string name = Trim(c.TempFile);
  // Surrounding double quotes are dropped so that a quoted name with blanks can be opened.
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  TDataFile in(name);
  if (IsNone(name) || !in) {
    e.Error("317: no se puede abrir el archivo de clima '" + name + "'.");
    return false;
  }
  double from = -1.0e30;
  std::string start = Trim(c.TempFileStart);
  if (!start.empty()) {
    TDateTime d = 0.0;
    if (!StrToDate(NormaliseDate(start), d)) {
      e.Error("207: fecha de inicio de lectura no válida '" + start + "' del archivo de clima.");
      return false;
    }
    from = d;
  }
  TClimateFile& f = e.Clim.File;
  std::string line;
  TStringVec tok;
  long long lineNo = 0;
  while (in.Next(line)) {
    ++lineNo;
    Tokenize(line, tok);
    if (tok.empty()) continue;
    // An optional station name comes before the date.
    std::size_t k = 0;
    double probe = 0.0;
    // A first token that is not a number is a station name, which shifts the date and value fields
    // one place to the right.
    if (!ParseDouble(tok[0], probe)) k = 1;
    int y = 0, m = 0, d = 0;
    double tmax = NaN, tmin = NaN, evap = NaN, wind = NaN;
    // Fewer than three date fields, an invalid date or an unreadable value stops the reading at
    // that line; missing trailing values are accepted as NaN.
    if (tok.size() < k + 3 || !ParseInt(tok[k], y) || !ParseInt(tok[k + 1], m) || !ParseInt(tok[k + 2], d) ||
        !IsValidDate(y, m, d) || !ReadField(tok, k + 3, tmax) || !ReadField(tok, k + 4, tmin) ||
        !ReadField(tok, k + 5, evap) || !ReadField(tok, k + 6, wind)) {
      e.Error("318: línea " + std::to_string(lineNo) + " no válida en el archivo de clima '" + name + "'.");
      return false;
    }
    double day = EncodeDate(y, m, d);
    // Records before the start date are skipped before the order check, so only the records that
    // are kept must increase.
    if (day < from) continue;
    // Days must strictly increase, so a repeated day fails; Find's forward scan relies on this.
    if (!f.Day.empty() && day <= f.Day.back()) {
      e.Error("318: las fechas del archivo de clima '" + name + "' no son crecientes (línea " +
              std::to_string(lineNo) + ").");
      return false;
    }
    f.Day.push_back(day);
    f.TMax.push_back(tmax);
    f.TMin.push_back(tmin);
    f.Evap.push_back(evap);
    f.Wind.push_back(wind);
  }
  if (f.Day.empty()) {
    e.Error("319: el archivo de clima '" + name + "' no tiene registros desde la fecha pedida.");
    return false;
  }
  return true;
}

namespace {

// A record's value, or the nearest earlier value the file has; 0 when none.
double Known(const std::vector<double>& v, std::size_t k) {
  // The search goes from k back to record 0 and then forward; e.g. with values [a, b, NaN, NaN]
  // and k = 3, it returns b.
  for (std::size_t i = k + 1; i-- > 0;)
    if (!std::isnan(v[i])) return v[i];
  for (std::size_t i = k + 1; i < v.size(); ++i)
    if (!std::isnan(v[i])) return v[i];
  return 0.0;
}

std::size_t RecordOf(TEngine& e, double date) {
  const TClimateFile& f = e.Clim.File;
  std::size_t k = f.Find(date);
  // Warned limits the warning to one per engine, and the nearest record from Find is still used.
  if (!e.Clim.Warned && (std::floor(date) < f.Day.front() || std::floor(date) > f.Day.back())) {
    e.Warning("el archivo de clima no tiene datos del día " + DateToStr(std::floor(date)) +
              "; se usan los del día más próximo.");
    e.Clim.Warned = true;
  }
  return k;
}

}  // namespace

double FileTemperature(TEngine& e, double date) {
  const TClimateFile& f = e.Clim.File;
  std::size_t k = RecordOf(e, date);
  std::size_t prev = k > 0 ? k - 1 : k, next = k + 1 < f.Day.size() ? k + 1 : k;
  double tmax = Known(f.TMax, k), tmin = Known(f.TMin, k);
  double hour = (date - std::floor(date)) * 24.0;
  double rise = SunriseHour(e.Clim, date);
  const double peak = 15.0;
  if (hour < rise) {
    // From yesterday's maximum down to today's minimum.
    double t0 = Known(f.TMax, prev);
    double span = 24.0 - peak + rise;
    // Before sunrise the span runs from 15:00 of the day before to sunrise; e.g. a sunrise at 6
    // and an hour of 3 give a span of 15 and a fraction of (3 + 9) / 15 = 0.8.
    return t0 - (t0 - tmin) * std::sin(M_PI / 2.0 * (hour + 24.0 - peak) / span);
  }
  // At the hour of sunrise this gives tmin and at 15:00 it gives tmax, so the three pieces of the
  // curve join.
  if (hour <= peak) return tmin + (tmax - tmin) * std::sin(M_PI / 2.0 * (hour - rise) / (peak - rise));
  double t1 = Known(f.TMin, next);
  // After 15:00 the fall ends at the next day's sunrise, at the next record's minimum.
  double span = 24.0 - peak + SunriseHour(e.Clim, date + 1.0);
  return tmax - (tmax - t1) * std::sin(M_PI / 2.0 * (hour - peak) / span);
}

double FileEvaporation(TEngine& e, double date, bool fromTemperature) {
  const TClimateFile& f = e.Clim.File;
  std::size_t k = RecordOf(e, date);
  double mmPerDay = 0.0;
  if (fromTemperature) {
    // Hargreaves: 0.0023·Ra·(T + 17.8)·√(Tmax − Tmin), Ra as evaporation (mm/day).
    double tmax = ToCelsius(e, Known(f.TMax, k)), tmin = ToCelsius(e, Known(f.TMin, k));
    int doy = DayOfYear(date);
    double phi = e.Clim.Latitude * M_PI / 180.0, delta = Declination(doy);
    double ws = std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0));
    double dr = 1.0 + 0.033 * std::cos(2.0 * M_PI * doy / 365.0);
    double ra = 24.0 * 60.0 / M_PI * 0.0820 * dr *
                (ws * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(ws));
    double tavg = 0.5 * (tmax + tmin);
    mmPerDay = std::max(0.0, 0.0023 * (ra / 2.45) * (tavg + 17.8) * std::sqrt(std::max(0.0, tmax - tmin)));
    // Millimetres per day become metres per second; e.g. 5 mm/day gives about 5.8e-8. This path
    // does not use Units.Evap.
    return mmPerDay * 0.001 / 86400.0;
  }
  // Pan values are scaled by the month's pan coefficient and then by Units.Evap; negative products
  // become 0.
  double pan = Known(f.Evap, k) * e.Clim.PanCoeff[MonthOf(date)];
  return std::max(0.0, pan) * e.Units.Evap;
}

double WindSpeed(TEngine& e, double date) {
  // An empty file or a false WindFromFile falls back to the monthly mean.
  if (e.Clim.WindFromFile && !e.Clim.File.Empty()) return Known(e.Clim.File.Wind, RecordOf(e, date));
  return e.Clim.WindMonthly[MonthOf(date)];
}

}  // namespace nimb::engine
