// Translation of a project (objects holding their properties as texts) into
// the engine's numeric model, with a message for every property that does
// not make sense.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "Eiface.h"
#include "Einput.h"
#include "model/Udates.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb::engine {

// A blank field and a lone "*" both mean no object is named, so optional references such as a
// gage, a pattern or a data file name are skipped on either.
bool IsNone(std::string_view s) {
  std::string t = Trim(s);
  return t.empty() || t == "*";
}

// The comparison ignores surrounding blanks and letter case, so " yes" turns an option on; every
// other text, the empty one included, leaves it off.
bool YesText(std::string_view s) { return SameText(Trim(s), "YES"); }

// The HoursFromText result is scaled by 86400 here, so the code reads it as a fraction of a day. A
// negative result marks unreadable text, and -1 passes that on, so callers can reject it with a
// test such as !(s > 0).
double ClockSeconds(std::string_view text) {
  double d = HoursFromText(Trim(text));
  return d < 0.0 ? -1.0 : d * 86400.0;
}

// Opening without blocking keeps a named pipe or device from stalling the open, and the fstat test
// then refuses anything but a regular file. On success fdopen takes over the descriptor, so it is
// closed by hand only when no stream was made.
TDataFile::TDataFile(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) File = ::fdopen(fd, "r");
  if (!File) ::close(fd);
}

// Buffer is grown by getline with malloc, so it is released with free, and releasing a null Buffer
// does nothing.
TDataFile::~TDataFile() {
  if (File) std::fclose(File);
  std::free(Buffer);
}

// getline reuses and enlarges Buffer and Capacity across calls, so one allocation serves every
// line. Only the trailing newline is removed; a carriage return before it stays in the line. The
// result is false at end of file, on a read error or when no file was opened.
bool TDataFile::Next(std::string& line) {
  ssize_t n = File ? ::getline(&Buffer, &Capacity, File) : -1;
  if (n < 0) return false;
  line.assign(Buffer, static_cast<std::size_t>(n));
  if (!line.empty() && line.back() == '\n') line.pop_back();
  return true;
}

// Reads everything left after the current position in 64 KiB chunks and appends it; a false result
// means either no open file or a read error, while an empty file gives true with no bytes.
bool TDataFile::Rest(std::string& bytes) {
  bytes.clear();
  if (!File) return false;
  char chunk[65536];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, File)) > 0) bytes.append(chunk, n);
  return !std::ferror(File);
}

// True only when the path names a regular file that opened and was read to its end without error.
bool ReadWholeDataFile(const std::string& name, std::string& bytes) {
  TDataFile in(name);
  return in && in.Rest(bytes);
}

// The maps are keyed by UpperCase of the object names, so trimming and upper-casing the wanted
// name makes the search ignore case and surrounding blanks; -1 means not found.
int TLookup::Find(const std::unordered_map<std::string, int>& m, std::string_view id) const {
  auto it = m.find(UpperCase(Trim(id)));
  return it == m.end() ? -1 : it->second;
}

// An empty field quietly gives the fallback, with no message. Text that does not parse, or parses
// to infinity or NaN, raises error 211 naming the object, marks the reader failed and also returns
// the fallback, so callers keep going with a usable number while the model as a whole fails.
double TReader::Num(std::string_view text, double fallback, const char* what) {
  double v = 0.0;
  std::string t = Trim(text);
  if (t.empty()) return fallback;
  if (!ParseDouble(t, v) || !std::isfinite(v)) {
    E.Error("211: valor numérico no válido '" + t + "' (" + what + ") en " + Object + ".");
    Ok = false;
    return fallback;
  }
  return v;
}

// An empty field comes back as 0 and so is refused here as well. The check runs only while the
// reader is still Ok, so a property already reported, such as unreadable text, does not get a
// second message.
double TReader::Positive(std::string_view text, const char* what) {
  double v = Num(text, 0.0, what);
  if (Ok && !(v > 0.0)) Fail(std::string(what) + " debe ser mayor que cero");
  return v;
}

// Unlike Positive, this test also runs after an earlier failure, and an empty field returns the
// caller's fallback, so a default such as 1.0 for a snow catch factor passes untouched.
double TReader::NonNegative(std::string_view text, double fallback, const char* what) {
  double v = Num(text, fallback, what);
  if (v < 0.0) Fail(std::string(what) + " no puede ser negativo");
  return v;
}

// Clearing Ok is what ends the per-row loops of series and curves after the first bad row.
void TReader::Fail(const std::string& reason) {
  E.Error("213: " + reason + " en " + Object + ".");
  Ok = false;
}

// Reported as error 209 and fails the object, like Fail.
void TReader::Undefined(const std::string& kind, std::string_view name) {
  E.Error("209: referencia no definida a " + kind + " '" + std::string(name) + "' en " + Object + ".");
  Ok = false;
}

namespace {

// ---------------------------------------------------------------- options
bool ReadOptions(TEngine& e, const TProject& p) {
  // Every option is stored as text, indexed by the *_INDEX constants, and is converted here into
  // TOptionsE. Errors are collected in ok rather than returned at once, so one run reports every
  // bad option.
  const auto& o = p.Options.Props;
  TOptionsE& opt = e.Opt;
  bool ok = true;
  // The flow units also fix the unit factors in e.Units that every later reader multiplies by,
  // which is why BuildModel stops when the options fail.
  e.FlowUnitsText = UpperCase(Trim(o[FLOW_UNITS_INDEX]));
  if (!SetUnits(e.FlowUnitsText, e.Units)) {
    e.Error("205: unidades de caudal no reconocidas '" + o[FLOW_UNITS_INDEX] + "'.");
    ok = false;
  }
  std::string infil = UpperCase(Trim(o[INFILTRATION_INDEX]));
  if (infil == "HORTON") opt.Infil = imHorton;
  else if (infil == "MODIFIED_HORTON") opt.Infil = imModHorton;
  else if (infil == "GREEN_AMPT") opt.Infil = imGreenAmpt;
  else if (infil == "MODIFIED_GREEN_AMPT") opt.Infil = imModGreenAmpt;
  else if (infil == "CURVE_NUMBER") opt.Infil = imCurveNumber;
  else {
    e.Error("205: modelo de infiltración no reconocido '" + o[INFILTRATION_INDEX] + "'.");
    ok = false;
  }
  std::string routing = UpperCase(Trim(o[ROUTING_MODEL_INDEX]));
  if (routing == "STEADY") opt.Routing = rtSteady;
  else if (routing == "KINWAVE") opt.Routing = rtKinwave;
  else if (routing == "DYNWAVE") opt.Routing = rtDynwave;
  else {
    e.Error("205: modelo de cálculo hidráulico no reconocido '" + o[ROUTING_MODEL_INDEX] + "'.");
    ok = false;
  }
  // Builds a date and time from a pair of fields, each falling back when blank. The time is taken
  // from HoursFromText when that succeeds, and otherwise from StrToTime; it fails only when
  // neither can read it.
  auto dateTime = [&](int dateIndex, int timeIndex, const std::string& dateFallback, const std::string& timeFallback,
                      double& out, const char* what) {
    std::string d = Trim(o[dateIndex]).empty() ? dateFallback : Trim(o[dateIndex]);
    std::string t = Trim(o[timeIndex]).empty() ? timeFallback : Trim(o[timeIndex]);
    TDateTime date = 0.0, time = 0.0;
    if (!StrToDate(d, date)) {
      e.Error("207: fecha no válida '" + d + "' (" + what + ").");
      ok = false;
      return;
    }
    double h = HoursFromText(t);
    if (!StrToTime(t, time) && h < 0.0) {
      e.Error("207: hora no válida '" + t + "' (" + what + ").");
      ok = false;
      return;
    }
    // Both branches give a fraction of a day added to the date, so 06:00 on a given day lands a
    // quarter of a day after its midnight.
    out = date + (h >= 0.0 ? h : time);
  };
  std::string startDate = Trim(o[START_DATE_INDEX]);
  // Blank report start and end fields take the simulation start date and time, so an empty end
  // date with a later end time still means the same day.
  std::string startTime = Trim(o[START_TIME_INDEX]).empty() ? "00:00:00" : Trim(o[START_TIME_INDEX]);
  dateTime(START_DATE_INDEX, START_TIME_INDEX, startDate, "00:00:00", opt.Start, "fecha de inicio");
  dateTime(REPORT_START_DATE_INDEX, REPORT_START_TIME_INDEX, startDate, startTime, opt.ReportStart,
           "inicio del informe");
  dateTime(END_DATE_INDEX, END_TIME_INDEX, startDate, startTime, opt.End, "fecha final");
  // Each comparison is made only when every date so far was read; a failed date leaves its field
  // unset.
  if (ok && opt.End <= opt.Start) {
    e.Error("208: la fecha y hora de inicio no son anteriores a las finales.");
    ok = false;
  }
  // A report that starts before the simulation is moved to the simulation start instead of being
  // refused.
  if (ok && opt.ReportStart < opt.Start) opt.ReportStart = opt.Start;
  if (ok && opt.ReportStart >= opt.End) {
    e.Error("208: el inicio del informe no es anterior al final de la simulación.");
    ok = false;
  }
  auto step = [&](int index, double& out, const char* what) {
    // Intervals of under one second are refused, and so is unreadable text, because ClockSeconds
    // gives -1 and the negated test catches that as well as NaN.
    double s = ClockSeconds(o[index]);
    if (!(s >= 1.0)) {
      e.Error("206: intervalo de tiempo no válido '" + o[index] + "' (" + what + ").");
      ok = false;
      return;
    }
    out = s;
  };
  step(REPORT_STEP_INDEX, opt.ReportStep, "REPORT_STEP");
  step(WET_STEP_INDEX, opt.WetStep, "WET_STEP");
  step(DRY_STEP_INDEX, opt.DryStep, "DRY_STEP");
  // Example: a report start at noon and an end at midnight leave 43200 seconds, so a REPORT_STEP
  // of 1 day (86400 s) would produce no report period and is refused; the tolerance lets a step
  // equal to the span pass.
  double reported = (opt.End - opt.ReportStart) * 86400.0;
  if (ok && opt.ReportStep > reported + 1.0e-6) {
    e.Error("208: el intervalo de informe (" + Trim(o[REPORT_STEP_INDEX]) +
            ") es más largo que el tiempo simulado desde el inicio del informe (" + Trim(SecondsToClock(std::llround(reported))) +
            "): no habría ningún resultado que escribir.");
    ok = false;
  }
  {
    // ROUTING_STEP may be a plain number of seconds, such as 30, or a clock text; the smallest
    // step accepted is 0.01 s.
    double v = 0.0;
    std::string r = Trim(o[ROUTING_STEP_INDEX]);
    if (ParseDouble(r, v)) opt.RouteStep = v;
    else opt.RouteStep = ClockSeconds(r);
    if (!(opt.RouteStep >= 0.01) || !std::isfinite(opt.RouteStep)) {
      e.Error("206: intervalo de cálculo hidráulico no válido '" + r + "' (ROUTING_STEP).");
      ok = false;
    }
  }
  opt.AllowPonding = YesText(o[ALLOW_PONDING_INDEX]);
  std::string damping = UpperCase(Trim(o[INERTIAL_DAMPING_INDEX]));
  // Only NONE and FULL are matched; any other text, a blank one included, selects partial damping.
  opt.Damping = damping == "NONE" ? dmNone : damping == "FULL" ? dmFull : dmPartial;
  double v = 0.0;
  // The percentage becomes a fraction kept between 0 and 2, so 75 gives 0.75 and 500 gives 2; text
  // that does not parse turns the variable step off.
  opt.VariableStep = ParseDouble(o[VARIABLE_STEP_INDEX], v) ? std::clamp(v / 100.0, 0.0, 2.0) : 0.0;
  opt.LengtheningStep = ParseDouble(o[LENGTHEN_STEP_INDEX], v) ? std::max(0.0, v) : 0.0;
  opt.MinSurfArea = ParseDouble(o[MIN_SURFAREA_INDEX], v) && v > 0 ? v * e.Units.SurfArea : 0.0;
  std::string nfl = UpperCase(Trim(o[NORMAL_FLOW_LIMITED_INDEX]));
  // Older YES/NO values map onto the newer keywords: NO means the slope test, YES the Froude test,
  // and anything else uses both.
  opt.NormalFlow = nfl == "SLOPE" || nfl == "NO" ? nfSlope : nfl == "FROUDE" || nfl == "YES" ? nfFroude : nfBoth;
  opt.SkipSteadyState = YesText(o[SKIP_STEADY_STATE_INDEX]);
  opt.HazenWilliams = StartsText("H-W", Trim(o[FORCE_MAIN_EQN_INDEX]));
  opt.OffsetsAreElevations = StartsText("ELEVATION", Trim(o[LINK_OFFSETS_INDEX]));
  // MIN_SLOPE is given in percent and stored as a fraction, so 0.1 becomes 0.001; zero or bad text
  // means no minimum.
  opt.MinSlope = ParseDouble(o[MIN_SLOPE_INDEX], v) && v > 0 ? v / 100.0 : 0.0;
  opt.IgnoreRainfall = YesText(o[IGNORE_RAINFALL_INDEX]);
  opt.IgnoreSnowmelt = YesText(o[IGNORE_SNOWMELT_INDEX]);
  opt.IgnoreGroundwater = YesText(o[IGNORE_GWATER_INDEX]);
  opt.IgnoreRouting = YesText(o[IGNORE_ROUTING_INDEX]);
  opt.IgnoreQuality = YesText(o[IGNORE_QUALITY_INDEX]);
  // A missing or nonpositive minimum surface area takes a default of 12.566 square feet, converted
  // to the engine's units by FT.
  if (opt.MinSurfArea <= 0.0) opt.MinSurfArea = 12.566 * FT * FT;
  // Tuning options: an empty text keeps the default.
  auto tuning = [&](int index, double low, double& out, const char* why) {
    std::string text = Trim(o[index]);
    if (text.empty()) return;
    double value = 0.0;
    if (!ParseDouble(text, value) || !std::isfinite(value) || value < low) {
      e.Error("205: valor no válido '" + text + "' de la opción " + std::string(OptionKeywords[index]) + " (" + why + ").");
      ok = false;
      return;
    }
    out = value;
  };
  // Defaults are converted to the form the user types, with the head tolerance in project length
  // units and flow tolerances in percent, so that a blank field, which tuning leaves untouched,
  // converts straight back to the same default below.
  double trials = opt.MaxTrials, threads = opt.Threads, headTol = opt.HeadTol / e.Units.Length;
  double sysTol = opt.SysFlowTol * 100.0, latTol = opt.LatFlowTol * 100.0;
  tuning(MAX_TRIALS_INDEX, 1.0, trials, "un número de intentos de al menos 1");
  tuning(HEAD_TOLERANCE_INDEX, 1.0e-9, headTol, "una altura mayor que cero");
  tuning(MINIMUM_STEP_INDEX, 0.001, opt.MinStep, "segundos, al menos 0.001");
  tuning(SYS_FLOW_TOL_INDEX, 0.0, sysTol, "un porcentaje");
  tuning(LAT_FLOW_TOL_INDEX, 0.0, latTol, "un porcentaje");
  tuning(THREADS_INDEX, 1.0, threads, "un número de hilos de al menos 1");
  // Trials are capped at 1000 and threads at 64; fractional values are truncated, so 2.9 threads
  // gives 2.
  opt.MaxTrials = static_cast<int>(std::min(trials, 1000.0));
  opt.Threads = static_cast<int>(std::min(threads, 64.0));
  opt.HeadTol = headTol * e.Units.Length;
  opt.SysFlowTol = sysTol / 100.0;
  opt.LatFlowTol = latTol / 100.0;
  // RULE_STEP, like ROUTING_STEP, accepts seconds or a clock text; zero is allowed, a negative or
  // unreadable value is not.
  if (std::string rule = Trim(o[RULE_STEP_INDEX]); !rule.empty()) {
    opt.RuleStep = ParseDouble(rule, v) ? v : ClockSeconds(rule);
    if (!(opt.RuleStep >= 0.0) || !std::isfinite(opt.RuleStep)) {
      e.Error("206: intervalo de reglas de control no válido '" + rule + "' (RULE_STEP).");
      ok = false;
    }
  }
  return ok;
}

// ---------------------------------------------------------------- data objects
bool ReadSeriesFile(const std::string& name, std::vector<std::string>& dates, std::vector<std::string>& times,
                    std::vector<std::string>& values) {
  // Each line with two tokens is a time and a value with no date, and each line with three or more
  // tokens a date, time and value; any other line, blank ones included, is skipped. The result is
  // false only when the file cannot be opened, so a file with no readings still succeeds.
  TDataFile in(name);
  if (!in) return false;
  std::string line;
  TStringVec tok;
  while (in.Next(line)) {
    Tokenize(line, tok);
    if (tok.size() == 2) {
      dates.emplace_back();
      times.push_back(tok[0]);
      values.push_back(tok[1]);
    } else if (tok.size() >= 3) {
      dates.push_back(tok[0]);
      times.push_back(tok[1]);
      values.push_back(tok[2]);
    }
  }
  return true;
}

// Series are numbered in project order. Each one is registered in the lookup even when its data
// fail, so later references to it resolve and only the data error is reported.
void ReadSeries(TEngine& e, const TProject& p, TLookup& lk) {
  const TItemList& list = p.Lists[ocTimeSeries];
  for (int i = 0; i < list.Count(); ++i) {
    const TTimeSeries* ts = list.ObjectAs<TTimeSeries>(i);
    TSeries s;
    s.Id = list.Text(i);
    TReader r(e, "la serie temporal " + s.Id);
    // Readings typed into the project are used unless a data file is named, in which case the file
    // replaces them completely.
    std::vector<std::string> dates = ts->Dates, times = ts->Times, values = ts->Readings;
    if (!IsNone(ts->FileName)) {
      dates.clear();
      times.clear();
      values.clear();
      // When the file cannot be read, the series is still added, with no points, after error 317.
      if (!ReadSeriesFile(ts->FileName, dates, times, values))
        e.Error("317: no se puede abrir el archivo de datos '" + ts->FileName + "' de la serie temporal " + s.Id + ".");
    }
    std::size_t n = std::min(times.size(), values.size());
    double lastDate = -1.0;
    // A value that does not parse is stored as 0, but it clears r.Ok and so ends the loop after
    // that row.
    for (std::size_t k = 0; k < n && r.Ok; ++k) {
      double t = 0.0;
      std::string d = k < dates.size() ? Trim(dates[k]) : std::string();
      double h = HoursFromText(Trim(times[k]));
      if (h < 0.0) {
        r.Fail("hora no válida '" + times[k] + "'");
        break;
      }
      if (!d.empty()) {
        TDateTime date = 0.0;
        if (!StrToDate(NormaliseDate(d), date)) {
          r.Fail("fecha no válida '" + d + "'");
          break;
        }
        lastDate = date;
      }
      // A row without a date keeps the last date given, or the simulation start when none has
      // appeared yet, so rows 01/05 06:00 then 12:00 both fall on 01/05.
      t = (lastDate >= 0.0 ? lastDate : e.Opt.Start) + h;
      double value = r.Num(values[k], 0.0, "valor");
      // Equal times are accepted, so a series can jump at an instant; only a step backwards is
      // refused.
      if (!s.X.empty() && t < s.X.back()) {
        r.Fail("los tiempos no están en orden creciente");
        break;
      }
      s.X.push_back(t);
      s.Y.push_back(value);
    }
    lk.Series[UpperCase(s.Id)] = static_cast<int>(e.Series.size());
    e.Series.push_back(std::move(s));
  }
}

void ReadCurves(TEngine& e, const TProject& p, TLookup& lk) {
  // All curve categories from control curves through tidal curves share one numbering, so a curve
  // name is found without knowing its category, and CurveTypes stays parallel to Curves for checks
  // such as the pump curve type.
  for (int cat = ocControlCurve; cat <= ocTidalCurve; ++cat) {
    const TItemList& list = p.Lists[cat];
    for (int i = 0; i < list.Count(); ++i) {
      const TCurve* c = list.ObjectAs<TCurve>(i);
      TTable t;
      t.Id = list.Text(i);
      TReader r(e, "la curva " + t.Id);
      std::size_t n = std::min(c->XValues.size(), c->YValues.size());
      for (std::size_t k = 0; k < n && r.Ok; ++k) {
        double x = r.Num(c->XValues[k], 0.0, "valor X");
        double y = r.Num(c->YValues[k], 0.0, "valor Y");
        // Unlike series times, X values must rise strictly, so a repeated X is refused.
        if (!t.X.empty() && x <= t.X.back()) {
          r.Fail("los valores X no son crecientes");
          break;
        }
        t.X.push_back(x);
        t.Y.push_back(y);
      }
      lk.Curves[UpperCase(t.Id)] = static_cast<int>(e.Curves.size());
      e.Curves.push_back(std::move(t));
      e.CurveTypes.push_back(UpperCase(c->CurveType));
    }
  }
}

void ReadPatterns(TEngine& e, const TProject& p, TLookup& lk) {
  const TItemList& list = p.Lists[ocPattern];
  for (int i = 0; i < list.Count(); ++i) {
    const TPattern* pat = list.ObjectAs<TPattern>(i);
    TPatternData d;
    d.Id = list.Text(i);
    // Kind is kept within 0 to 3 because it indexes the four-slot pattern array of a dry-weather
    // inflow.
    d.Kind = std::clamp(pat->PatternType, 0, 3);
    TReader r(e, "el patrón " + d.Id);
    // Monthly patterns need 12 factors, daily ones 7, and both hourly and weekend patterns 24; any
    // factor not supplied defaults to 1.0, leaving that period unchanged.
    int needed = d.Kind == patMonthly ? 12 : d.Kind == patDaily ? 7 : 24;
    for (int k = 0; k < needed; ++k)
      d.Factors.push_back(k < pat->Count ? r.NonNegative(pat->Factors[k], 1.0, "factor") : 1.0);
    lk.Patterns[UpperCase(d.Id)] = static_cast<int>(e.Patterns.size());
    e.Patterns.push_back(std::move(d));
  }
}

// ---------------------------------------------------------------- rain gages
bool ReadRainFile(TEngine& e, TGage& g, double unit) {
  // Every nonblank line must hold station, year, month, day, hour, minute and value. A malformed
  // line aborts the read even when it belongs to another station, because it is checked before the
  // station filter.
  TDataFile in(g.FileName);
  if (!in) {
    e.Error("317: no se puede abrir el archivo de lluvia '" + g.FileName + "' del pluviómetro " + g.Id + ".");
    return false;
  }
  std::string line;
  TStringVec tok;
  std::vector<double> times, values;
  long long lineNo = 0;
  while (in.Next(line)) {
    ++lineNo;
    Tokenize(line, tok);
    if (tok.empty()) continue;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double v = 0.0;
    if (tok.size() < 7 || !ParseInt(tok[1], y) || !ParseInt(tok[2], mo) || !ParseInt(tok[3], d) ||
        !ParseInt(tok[4], h) || !ParseInt(tok[5], mi) || !ParseDouble(tok[6], v) || !IsValidDate(y, mo, d) ||
        h < 0 || h > 24 || mi < 0 || mi > 59 || !std::isfinite(v)) {
      e.Error("318: línea " + std::to_string(lineNo) + " no válida en el archivo de lluvia '" + g.FileName + "'.");
      return false;
    }
    if (!SameText(tok[0], g.Station)) continue;
    // Times are kept as day numbers: the hour and minute add fractions of a day, so 06:30 adds
    // 0.25 plus 30/1440.
    double t = EncodeDate(y, mo, d) + h / 24.0 + mi / 1440.0;
    // Equal times are allowed, but the station's records must never go back in time.
    if (!times.empty() && t < times.back()) {
      e.Error("318: los registros de la estación " + g.Station + " no están en orden en '" + g.FileName + "'.");
      return false;
    }
    times.push_back(t);
    // unit converts the file's depths to metres: 0.0254 per inch, 0.001 per millimetre.
    values.push_back(v * unit);
  }
  // Also reached when the file reads fine but none of its lines carry this gage's station name.
  if (times.empty()) {
    e.Error("319: el archivo de lluvia '" + g.FileName + "' no tiene datos de la estación " + g.Station + ".");
    return false;
  }
  g.Start = std::move(times);
  g.Intensity = std::move(values);
  return true;
}

// Turns readings (depth units already converted to m, or m/h for
// intensities) into intensities (m/s) over intervals.
void ReadingsToIntensity(TGage& g) {
  // prev carries the last cumulative reading between rows; it matters only for the cumulative
  // format.
  double prev = 0.0;
  for (std::size_t k = 0; k < g.Start.size(); ++k) {
    double v = g.Intensity[k];
    switch (g.Format) {
      // Intensity readings arrive as m/h and become m/s.
      case rfIntensity: g.Intensity[k] = v / 3600.0; break;
      // A volume reading is the depth that fell over one recording interval, so it is spread
      // evenly over that interval.
      case rfVolume: g.Intensity[k] = v / g.Interval; break;
      default: {
        // A cumulative reading that drops is taken as the start of a new total. Example with a
        // 1-hour interval: readings 2, 5 and 1 mm give depths 2, 3 and 1 mm, each divided by 3600
        // s.
        double depth = v >= prev ? v - prev : v;
        prev = v;
        g.Intensity[k] = depth / g.Interval;
        // A cumulative reading marks the end of the interval it covers, so its start time is moved
        // back by one interval.
        g.Start[k] -= g.Interval / 86400.0;
        break;
      }
    }
    // Negative readings give no rain rather than a negative rate.
    g.Intensity[k] = std::max(0.0, g.Intensity[k]);
  }
}

void ReadGages(TEngine& e, const TProject& p, TLookup& lk) {
  const TItemList& list = p.Lists[ocRainGage];
  for (int i = 0; i < list.Count(); ++i) {
    const TRaingage* rg = list.ObjectAs<TRaingage>(i);
    TGage g;
    g.Id = list.Text(i);
    TReader r(e, "el pluviómetro " + g.Id);
    std::string fmt = UpperCase(Trim(rg->Props[GAGE_DATA_FORMAT]));
    // A blank format is read as intensity; any other unknown text is also stored as intensity but
    // fails the gage.
    g.Format = fmt == "VOLUME" ? rfVolume : fmt == "CUMULATIVE" ? rfCumulative : rfIntensity;
    if (fmt != "VOLUME" && fmt != "CUMULATIVE" && fmt != "INTENSITY" && !fmt.empty())
      r.Fail("formato de lluvia no reconocido '" + fmt + "'");
    g.Interval = ClockSeconds(rg->Props[GAGE_DATA_FREQ]);
    // A gage with a bad interval is still added, so subcatchments naming it resolve, but
    // LoadGageData later skips it.
    if (!(g.Interval > 0.0)) r.Fail("intervalo de lluvia no válido '" + std::string(rg->Props[GAGE_DATA_FREQ]) + "'");
    // The snow catch factor defaults to 1.0 when blank.
    g.SnowCatch = r.NonNegative(rg->Props[GAGE_SNOW_CATCH], 1.0, "factor de nieve");
    g.FromFile = SameText(Trim(rg->Props[GAGE_DATA_SOURCE]), "FILE");
    lk.Gages[UpperCase(g.Id)] = static_cast<int>(e.Gages.size());
    e.Gages.push_back(std::move(g));
  }
  // Rain data are read only for gages that subcatchments use (after they are read).
}

void LoadGageData(TEngine& e, const TProject& p, const TLookup& lk) {
  for (std::size_t i = 0; i < e.Gages.size(); ++i) {
    TGage& g = e.Gages[i];
    // Only gages marked Used by a subcatchment are loaded, so an unused gage with a missing file
    // raises no error.
    if (!g.Used || !(g.Interval > 0.0)) continue;
    // Gages were added in project order, so engine position i is also project gage i.
    const TRaingage* rg = p.GageAt(static_cast<int>(i));
    if (g.FromFile) {
      g.FileName = Trim(rg->Props[GAGE_FILE_NAME]);
      g.Station = Trim(rg->Props[GAGE_STATION_NAME]);
      // Only the text IN selects inches; any other unit text is read as millimetres.
      double unit = SameText(Trim(rg->Props[GAGE_RAIN_UNITS]), "IN") ? 0.0254 : 0.001;
      if (IsNone(g.FileName)) {
        e.Error("317: el pluviómetro " + g.Id + " no tiene archivo de lluvia.");
        continue;
      }
      if (!ReadRainFile(e, g, unit)) continue;
    } else {
      // Series values are taken in project depth units and scaled to metres below; an intensity
      // series then counts as depth per hour, which ReadingsToIntensity divides by 3600.
      int s = lk.Find(lk.Series, rg->Props[GAGE_SERIES_NAME]);
      if (s < 0) {
        TReader(e, "el pluviómetro " + g.Id).Undefined("la serie temporal", rg->Props[GAGE_SERIES_NAME]);
        continue;
      }
      g.Start = e.Series[s].X;
      g.Intensity = e.Series[s].Y;
      for (double& v : g.Intensity) v *= e.Units.Depth;
    }
    ReadingsToIntensity(g);
  }
}

// ---------------------------------------------------------------- subcatchments
void ReadInfil(TEngine& e, const TSubcatch& sc, TSubcatchE& s, TReader& r) {
  // The infiltration parameters sit by position in InfilParams, with a meaning that depends on the
  // model chosen in the options; rates are scaled by u.Rain and depths by u.Depth.
  const TUnits& u = e.Units;
  TInfilState& f = s.Infil;
  auto param = [&](int k, double fallback, const char* what) { return r.NonNegative(sc.InfilParams[k], fallback, what); };
  switch (e.Opt.Infil) {
    case imHorton:
    case imModHorton: {
      f.F0 = param(0, 0.0, "tasa máxima de infiltración") * u.Rain;
      f.FMin = param(1, 0.0, "tasa mínima de infiltración") * u.Rain;
      // The decay constant is given per hour and stored per second.
      f.Decay = param(2, 0.0, "constante de disminución") / 3600.0;
      // A blank drying time gives 7 days.
      double dry = param(3, 7.0, "tiempo de secado");
      f.FMax = param(4, 0.0, "infiltración máxima") * u.Depth;
      if (f.FMin > f.F0) r.Fail("la tasa mínima de infiltración supera a la máxima");
      // Regen is set so that after dry days without water exp(-Regen·t) has fallen to 1/50, so 98
      // per cent of the lost capacity has been regained. Example: 7 days gives ln 50 / 604800 s,
      // about 6.5e-6 per second. A zero drying time turns recovery off.
      f.Regen = dry > 0.0 ? std::log(50.0) / (dry * 86400.0) : 0.0;
      break;
    }
    case imGreenAmpt:
    case imModGreenAmpt:
      // For Green-Ampt, parameter 0 is suction head, 1 conductivity and 2 initial moisture
      // deficit, which is a fraction and so has no unit factor.
      f.Suction = param(0, 0.0, "succión") * u.Depth;
      f.Ks = param(1, 0.0, "conductividad") * u.Rain;
      f.Imd = param(2, 0.0, "déficit inicial");
      if (f.Imd > 1.0) r.Fail("el déficit inicial de humedad supera 1");
      // Recovery of the upper soil: a quarter of the deficit per day at 1 in/h.
      f.Regen = std::sqrt(f.Ks / (0.0254 / 3600.0)) / 75.0 / 3600.0;
      break;
    // Curve number uses parameter 0 for the number and parameter 2 for the drying time; parameter
    // 1 is not read.
    default: {
      double cn = param(0, 0.0, "número de curva");
      if (cn < 10.0 || cn > 99.9) r.Fail("el número de curva debe estar entre 10 y 99.9");
      double dry = param(2, 7.0, "tiempo de secado");
      // The maximum retention comes from the curve number in inches, then metres. Example: CN 80
      // gives 1000/80 − 10 = 2.5 in, or 0.0635 m.
      f.SMax = cn > 0.0 ? (1000.0 / cn - 10.0) * 0.0254 : 0.0;
      f.Regen = dry > 0.0 ? std::log(50.0) / (dry * 86400.0) : 0.0;
      break;
    }
  }
}

// Every subcatchment name is registered before any is read, so an outlet naming a subcatchment
// later in the list resolves.
void ReadSubcatchments(TEngine& e, const TProject& p, TLookup& lk) {
  const TItemList& list = p.Lists[ocSubcatch];
  e.Subcatch.resize(list.Count());
  for (int i = 0; i < list.Count(); ++i) lk.Subcatch[UpperCase(list.Text(i))] = i;
  const TUnits& u = e.Units;
  for (int i = 0; i < list.Count(); ++i) {
    const TSubcatch* sc = list.ObjectAs<TSubcatch>(i);
    TSubcatchE& s = e.Subcatch[i];
    s.Id = list.Text(i);
    TReader r(e, "la subcuenca " + s.Id);
    const auto& P = sc->Props;
    // Naming a gage marks it Used, which is the only way its rain data get loaded.
    if (!IsNone(P[SUBCATCH_RAINGAGE_INDEX])) {
      s.Gage = lk.Find(lk.Gages, P[SUBCATCH_RAINGAGE_INDEX]);
      if (s.Gage < 0) r.Undefined("el pluviómetro", P[SUBCATCH_RAINGAGE_INDEX]);
      else e.Gages[s.Gage].Used = true;
    }
    std::string outlet = Trim(P[SUBCATCH_OUTLET_INDEX]);
    if (IsNone(outlet)) {
      r.Fail("no tiene salida");
    } else {
      s.OutSubcatch = lk.Find(lk.Subcatch, outlet);
      // A subcatchment name wins over a node of the same name; nodes must already be read for node
      // outlets to resolve.
      if (s.OutSubcatch < 0) s.OutNode = lk.Find(lk.Nodes, outlet);
      if (s.OutSubcatch < 0 && s.OutNode < 0) r.Undefined("el nudo o la subcuenca", outlet);
      if (s.OutSubcatch == i) r.Fail("la subcuenca descarga en sí misma");
    }
    // The slope is given in percent, so 0.5 becomes 0.005.
    s.Area = r.Positive(P[SUBCATCH_AREA_INDEX], "el área") * u.Area;
    s.Width = r.Positive(P[SUBCATCH_WIDTH_INDEX], "el ancho") * u.Length;
    s.Slope = r.Positive(P[SUBCATCH_SLOPE_INDEX], "la pendiente") / 100.0;
    double imperv = r.NonNegative(P[SUBCATCH_IMPERV_INDEX], 0.0, "el porcentaje impermeable");
    if (imperv > 100.0) r.Fail("el porcentaje impermeable supera 100");
    s.FracImperv = std::clamp(imperv, 0.0, 100.0) / 100.0;
    // Fields 11 to 17 are, in order, impervious n, pervious n, impervious storage, pervious
    // storage, percent of impervious area with no storage, internal routing and percent routed.
    double nImp = r.NonNegative(P[11], 0.0, "n impermeable");
    double nPerv = r.NonNegative(P[12], 0.0, "n permeable");
    double sImp = r.NonNegative(P[13], 0.0, "almacenamiento impermeable") * u.Depth;
    double sPerv = r.NonNegative(P[14], 0.0, "almacenamiento permeable") * u.Depth;
    double pctZero = std::clamp(r.NonNegative(P[15], 0.0, "porcentaje sin almacenamiento"), 0.0, 100.0) / 100.0;
    std::string route = UpperCase(Trim(P[16]));
    // RouteTo is 0 for routing to the outlet, 1 to the impervious area and 2 to the pervious area;
    // a blank text counts as outlet.
    s.RouteTo = route == "IMPERVIOUS" ? 1 : route == "PERVIOUS" ? 2 : 0;
    if (route != "IMPERVIOUS" && route != "PERVIOUS" && route != "OUTLET" && !route.empty())
      r.Fail("encauzamiento interno no reconocido '" + route + "'");
    // With outlet routing all runoff leaves, so the routed fraction is fixed at 1; otherwise a
    // blank field gives 100 per cent.
    s.FracRouted = s.RouteTo == 0 ? 1.0 : std::clamp(r.NonNegative(P[17], 100.0, "porcentaje encauzado"), 0.0, 100.0) / 100.0;
    // The three subareas split the whole area. Example: 40 per cent impervious with 25 per cent of
    // it storage-free gives 0.1 impervious without storage, 0.3 impervious with storage and 0.6
    // pervious.
    s.Sub[0].Frac = s.FracImperv * pctZero;
    s.Sub[1].Frac = s.FracImperv * (1.0 - pctZero);
    s.Sub[2].Frac = 1.0 - s.FracImperv;
    s.Sub[0].N = s.Sub[1].N = nImp;
    s.Sub[2].N = nPerv;
    s.Sub[0].DStore = 0.0;
    s.Sub[1].DStore = sImp;
    s.Sub[2].DStore = sPerv;
    // A roughness is required only for the kind of area that exists, so an all-pervious
    // subcatchment needs no impervious n.
    if (s.FracImperv > 0.0 && !(nImp > 0.0)) r.Fail("el coeficiente n impermeable debe ser mayor que cero");
    if (s.FracImperv < 1.0 && !(nPerv > 0.0)) r.Fail("el coeficiente n permeable debe ser mayor que cero");
    for (TSubarea& a : s.Sub)
      a.Alpha = a.N > 0.0 && s.Area > 0.0 ? s.Width * std::sqrt(s.Slope) / (a.N * s.Area) : 0.0;
    ReadInfil(e, *sc, s, r);
  }
  // Subcatchments draining into each other in a circle would never settle.
  for (std::size_t i = 0; i < e.Subcatch.size(); ++i) {
    // Following outlets from i stops at a node outlet (-1). A chain longer than the number of
    // subcatchments must revisit one, so it is a cycle; only the first subcatchment found in a
    // cycle is reported.
    std::size_t steps = 0;
    int k = e.Subcatch[i].OutSubcatch;
    while (k >= 0 && steps <= e.Subcatch.size()) {
      k = e.Subcatch[k].OutSubcatch;
      ++steps;
    }
    if (steps > e.Subcatch.size()) {
      e.Error("213: la subcuenca " + e.Subcatch[i].Id + " forma un ciclo de descargas entre subcuencas.");
      break;
    }
  }
}

// ---------------------------------------------------------------- nodes

// A storage unit's geometry: a curve of area against depth, area =
// A1·d^A2 + A0 in the project's units, or a shape given by its dimensions
// (the three numbers, lengths but for a side slope), whose area is a
// polynomial in the depth d (m):
//   CYLINDRICAL L W -        an elliptic cylinder of axes L and W: π/4·L·W;
//   CONICAL L W Z            an elliptic cone widening by Z across per unit of
//                            height along L (and in proportion along W):
//                            π/4·(L + 2Zd)·(W + 2Zd·W/L);
//   PARABOLOID L W H         an elliptic paraboloid with axes L and W at
//                            height H: π/4·L·W·d/H;
//   PYRAMIDAL L W Z          a rectangular frustum: (L + 2Zd)·(W + 2Zd).
template <class TProps>
void ReadStorageShape(const TEngine& e, const TProps& P, TNodeE& n, TReader& r, const TLookup& lk) {
  // A blank geometry is read as functional, which requires a coefficient or constant above zero.
  std::string kind = UpperCase(Trim(P[STORAGE_GEOMETRY_INDEX]));
  if (kind == "TABULAR") {
    n.StorageShape = ssTabular;
    n.Curve = lk.Find(lk.Curves, P[STORAGE_ATABLE_INDEX]);
    if (n.Curve < 0) r.Undefined("la curva de almacenamiento", P[STORAGE_ATABLE_INDEX]);
    else if (e.Curves[n.Curve].X.empty()) r.Fail("la curva de almacenamiento no tiene puntos");
    return;
  }
  if (kind == "FUNCTIONAL" || kind.empty()) {
    n.StorageShape = ssFunctional;
    n.A1 = r.NonNegative(P[STORAGE_COEFF_INDEX], 0.0, "coeficiente");
    n.A2 = r.NonNegative(P[STORAGE_EXPON_INDEX], 0.0, "exponente");
    n.A0 = r.NonNegative(P[STORAGE_CONSTANT_INDEX], 0.0, "constante");
    if (n.A1 + n.A0 <= 0.0) r.Fail("la geometría del depósito no tiene área");
    return;
  }
  static const std::pair<const char*, TStorageShape> shapes[] = {
      {"CYLINDRICAL", ssCylindrical}, {"CONICAL", ssConical}, {"PARABOLOID", ssParaboloid}, {"PYRAMIDAL", ssPyramidal}};
  auto found = std::find_if(std::begin(shapes), std::end(shapes), [&](const auto& s) { return kind == s.first; });
  if (found == std::end(shapes)) {
    r.Fail("forma de depósito no reconocida '" + kind + "'");
    return;
  }
  n.StorageShape = found->second;
  // For the shaped storages, fields that hold coefficient, exponent and constant for a functional
  // curve hold length, width and the third parameter instead.
  double len = r.Positive(P[STORAGE_COEFF_INDEX], "la longitud del depósito") * e.Units.Length;
  double wid = r.Positive(P[STORAGE_EXPON_INDEX], "la anchura del depósito") * e.Units.Length;
  double third = n.StorageShape == ssCylindrical ? 0.0 : r.NonNegative(P[STORAGE_CONSTANT_INDEX], 0.0, "el tercer parámetro");
  // Any bad dimension stops here so no area polynomial is built from fallback values.
  if (!r.Ok) return;
  const double quarterPi = M_PI / 4.0;
  switch (n.StorageShape) {
    case ssCylindrical: n.Poly = {quarterPi * len * wid, 0.0, 0.0}; break;
    // Expanding π/4·(L + 2Zd)·(W + 2Zd·W/L) gives the constant π/4·L·W, the linear term π·Z·W and
    // the squared term π·Z²·W/L.
    case ssConical: n.Poly = {quarterPi * len * wid, M_PI * third * wid, M_PI * third * third * wid / len}; break;
    case ssParaboloid: {
      // Only the paraboloid's third parameter is a length; the cone and pyramid use it as a side
      // slope without units.
      double h = third * e.Units.Length;
      if (!(h > 0.0)) r.Fail("el paraboloide necesita una altura mayor que cero");
      else n.Poly = {0.0, quarterPi * len * wid / h, 0.0};
      break;
    }
    // The pyramidal frustum's area (L + 2Zd)·(W + 2Zd) expands to L·W + 2Z(L + W)·d + 4Z²·d².
    default: n.Poly = {len * wid, 2.0 * third * (len + wid), 4.0 * third * third}; break;
  }
}

// Nodes are read in two passes. The first numbers every junction, outfall, divider and storage
// unit in that order and fills both the name lookup and the pointer index, so the second pass can
// read properties in the same order, idx tracking the position.
void ReadNodes(TEngine& e, const TProject& p, TLookup& lk, std::unordered_map<const TNode*, int>& index) {
  const TUnits& u = e.Units;
  static const int cats[] = {ocJunction, ocOutfall, ocDivider, ocStorage};
  static const int kinds[] = {nkJunction, nkOutfall, nkDivider, nkStorage};
  for (int c = 0; c < 4; ++c) {
    const TItemList& list = p.Lists[cats[c]];
    for (int i = 0; i < list.Count(); ++i) {
      const TNode* pn = list.ObjectAs<TNode>(i);
      TNodeE n;
      n.Id = list.Text(i);
      n.Kind = kinds[c];
      index[pn] = static_cast<int>(e.Nodes.size());
      std::string key = UpperCase(n.Id);
      // A repeated name is reported, and its later node replaces the earlier one in the lookup.
      if (lk.Nodes.count(key)) e.Error("215: el nudo " + n.Id + " está definido dos veces.");
      lk.Nodes[key] = static_cast<int>(e.Nodes.size());
      e.Nodes.push_back(std::move(n));
    }
  }
  for (int c = 0, idx = 0; c < 4; ++c) {
    const TItemList& list = p.Lists[cats[c]];
    for (int i = 0; i < list.Count(); ++i, ++idx) {
      const TNode* pn = list.ObjectAs<TNode>(i);
      TNodeE& n = e.Nodes[idx];
      const auto& P = pn->Props;
      TReader r(e, std::string("el ") + (n.Kind == nkStorage ? "depósito " : n.Kind == nkOutfall ? "vertido " : n.Kind == nkDivider ? "divisor " : "nudo ") + n.Id);
      // The invert may be negative, so it is read with Num and not NonNegative.
      n.Invert = r.Num(P[NODE_INVERT_INDEX], 0.0, "cota de fondo") * u.Length;
      switch (n.Kind) {
        case nkJunction:
        case nkDivider:
          n.FullDepth = r.NonNegative(P[8], 0.0, "profundidad máxima") * u.Length;
          n.InitDepth = r.NonNegative(P[9], 0.0, "nivel inicial") * u.Length;
          n.SurDepth = r.NonNegative(P[10], 0.0, "sobrecarga") * u.Length;
          n.PondedArea = r.NonNegative(P[11], 0.0, "área de inundación") * u.SurfArea;
          break;
        case nkStorage: {
          n.FullDepth = r.NonNegative(P[STORAGE_MAX_DEPTH_INDEX], 0.0, "nivel máximo") * u.Length;
          n.InitDepth = r.NonNegative(P[STORAGE_INIT_DEPTH_INDEX], 0.0, "nivel inicial") * u.Length;
          n.PondedArea = r.NonNegative(P[STORAGE_PONDED_AREA_INDEX], 0.0, "área de inundación") * u.SurfArea;
          n.EvapFactor = r.NonNegative(P[STORAGE_EVAP_FACTOR_INDEX], 0.0, "factor de evaporación");
          ReadStorageShape(e, P, n, r, lk);
          // Seepage is read when its flag is YES or a conductivity other than "0" is given; it is
          // switched on only when the conductivity is above zero.
          if (YesText(P[STORAGE_SEEPAGE_INDEX]) || (!pn->SeepParams[1].empty() && pn->SeepParams[1] != "0")) {
            n.SeepSuction = r.NonNegative(pn->SeepParams[0], 0.0, "succión") * u.Depth;
            n.SeepKs = r.NonNegative(pn->SeepParams[1], 0.0, "conductividad") * u.Rain;
            n.SeepImd = r.NonNegative(pn->SeepParams[2], 0.0, "déficit inicial");
            n.Seepage = n.SeepKs > 0.0;
          }
          if (!(n.FullDepth > 0.0)) r.Fail("el nivel máximo del depósito debe ser mayor que cero");
          break;
        }
        case nkOutfall: {
          std::string type = UpperCase(Trim(P[OUTFALL_TYPE_INDEX]));
          n.FlapGate = YesText(P[OUTFALL_TIDE_GATE_INDEX]);
          // FIXED, TIDAL and TIMESERIES read their extra field; any other type sets nothing more
          // here.
          if (type == "NORMAL") n.OutfallType = ofNormal;
          else if (type == "FIXED") {
            n.OutfallType = ofFixed;
            n.FixedStage = r.Num(P[OUTFALL_FIXED_STAGE_INDEX], 0.0, "nivel fijo") * u.Length;
          } else if (type == "TIDAL") {
            n.OutfallType = ofTidal;
            n.Curve = lk.Find(lk.Curves, P[OUTFALL_TIDE_TABLE_INDEX]);
            if (n.Curve < 0) r.Undefined("la curva de marea", P[OUTFALL_TIDE_TABLE_INDEX]);
          } else if (type == "TIMESERIES") {
            n.OutfallType = ofTimeseries;
            n.Series = lk.Find(lk.Series, P[OUTFALL_TIME_SERIES_INDEX]);
            if (n.Series < 0) r.Undefined("la serie temporal", P[OUTFALL_TIME_SERIES_INDEX]);
          }
          break;
        }
      }
      if (n.Kind == nkDivider) {
        std::string type = UpperCase(Trim(P[DIVIDER_TYPE_INDEX]));
        n.DivType = type == "TABULAR" ? dvTabular : type == "WEIR" ? dvWeir : type == "OVERFLOW" ? dvOverflow : dvCutoff;
        // An unknown divider type is stored as a cutoff divider but fails below, so no cutoff flow
        // is read for it.
        if (type == "CUTOFF") n.CutoffFlow = r.NonNegative(P[DIVIDER_CUTOFF_INDEX], 0.0, "caudal de corte") * u.Flow;
        else if (type == "TABULAR") {
          n.Curve = lk.Find(lk.Curves, P[DIVIDER_TABLE_INDEX]);
          if (n.Curve < 0) r.Undefined("la curva de derivación", P[DIVIDER_TABLE_INDEX]);
        } else if (type == "WEIR") {
          n.WeirQMin = r.NonNegative(P[DIVIDER_QMIN_INDEX], 0.0, "caudal mínimo") * u.Flow;
          n.WeirDMax = r.Positive(P[DIVIDER_DMAX_INDEX], "la altura del vertedero") * u.Length;
          n.WeirCoeff = r.Positive(P[DIVIDER_QCOEFF_INDEX], "el coeficiente del vertedero");
        } else if (type != "OVERFLOW") {
          r.Fail("tipo de divisor no reconocido '" + type + "'");
        }
      }
    }
  }
}

// ---------------------------------------------------------------- links

// Height of a link's end above its node's invert: given as a depth, or as
// an elevation when the project's offsets are elevations; "*" puts the end
// at the node's invert.
double EndOffset(const TEngine& e, TReader& r, std::string_view text, int node, const char* what) {
  // "*" is checked before parsing; an empty field gives 0 through Num, which also leaves the end
  // at the invert when offsets are depths.
  if (Trim(text) == "*") return 0.0;
  double offset = r.Num(text, 0.0, what) * e.Units.Length;
  // Example: with elevations, a node invert of 100 m and an entered offset of 101.5 m give an
  // offset of 1.5 m. Nodes are read before links, so the invert is already known.
  if (e.Opt.OffsetsAreElevations && node >= 0) offset -= e.Nodes[node].Invert;
  return offset;
}
// Common conduit properties are read first, then the section by shape: dummy, irregular from a
// transect, custom from a shape curve, or a standard shape from four geometry values. Any section
// that cannot be built fails the conduit with the builder's reason.
void ReadConduit(TEngine& e, const TProject& p, const TLink* pl, TLinkE& l, TReader& r, const TLookup& lk) {
  const TUnits& u = e.Units;
  const auto& P = pl->Props;
  l.Length = r.Positive(P[CONDUIT_LENGTH_INDEX], "la longitud") * u.Length;
  l.Roughness = r.Positive(P[CONDUIT_ROUGHNESS_INDEX], "el coeficiente de Manning");
  l.Offset1 = EndOffset(e, r, P[CONDUIT_INLET_HT_INDEX], l.Node1, "desnivel de entrada");
  l.Offset2 = EndOffset(e, r, P[CONDUIT_OUTLET_HT_INDEX], l.Node2, "desnivel de salida");
  l.InitFlow = r.Num(P[CONDUIT_INIT_FLOW_INDEX], 0.0, "caudal inicial") * u.Flow;
  l.MaxFlow = r.NonNegative(P[CONDUIT_MAX_FLOW_INDEX], 0.0, "caudal máximo") * u.Flow;
  l.KEntry = r.NonNegative(P[CONDUIT_ENTRY_LOSS_INDEX], 0.0, "pérdida de entrada");
  l.KExit = r.NonNegative(P[CONDUIT_EXIT_LOSS_INDEX], 0.0, "pérdida de salida");
  l.KAvg = r.NonNegative(P[CONDUIT_AVG_LOSS_INDEX], 0.0, "pérdida media");
  l.FlapGate = YesText(P[CONDUIT_CHECK_VALVE_INDEX]);
  // Barrels are floored and kept at least 1, so 2.7 gives 2 and 0 gives 1.
  double barrels = r.Num(P[CONDUIT_BARRELS_INDEX], 1.0, "número de conductos");
  l.Barrels = std::max(1.0, std::floor(barrels));
  int shape = ShapeOf(P[CONDUIT_SHAPE_INDEX]);
  if (shape < 0) {
    r.Fail("forma de sección no reconocida '" + std::string(P[CONDUIT_SHAPE_INDEX]) + "'");
    return;
  }
  std::string reason;
  bool built = true;
  // A dummy conduit needs no section, so it returns before any geometry field is read.
  if (shape == shDummy) {
    l.Dummy = true;
    l.Xs.Shape = shDummy;
    return;
  }
  if (shape == shIrregular) {
    // Transects are found by their name in the project list, not through the lookup maps.
    int t = p.Lists[ocTransect].IndexOf(Trim(P[CONDUIT_TSECT_INDEX]));
    if (t < 0) {
      r.Undefined("la sección transversal", P[CONDUIT_TSECT_INDEX]);
      return;
    }
    const TTransect* tr = p.Lists[ocTransect].ObjectAs<TTransect>(t);
    TTransectData td;
    TReader tr_r(e, "la sección transversal " + p.Lists[ocTransect].Text(t));
    td.NLeft = tr_r.NonNegative(tr->Props[0], 0.0, "n izquierdo");
    td.NRight = tr_r.NonNegative(tr->Props[1], 0.0, "n derecho");
    td.NMain = tr_r.NonNegative(tr->Props[2], 0.0, "n del cauce");
    // A transect without a main-channel n takes the conduit's Manning's n.
    if (!(td.NMain > 0.0)) td.NMain = l.Roughness;
    double stationMod = tr_r.Num(tr->Props[5], 0.0, "modificador de estaciones");
    double elevMod = tr_r.Num(tr->Props[6], 0.0, "modificador de cotas");
    // A station modifier above zero scales the stations and banks, while the elevation modifier is
    // added to each elevation before unit conversion.
    double sf = stationMod > 0.0 ? stationMod : 1.0;
    td.LeftBank = tr_r.Num(tr->Props[3], 0.0, "margen izquierda") * sf * u.Length;
    td.RightBank = tr_r.Num(tr->Props[4], 0.0, "margen derecha") * sf * u.Length;
    std::size_t n = std::min(tr->Stations.size(), tr->Elevations.size());
    for (std::size_t k = 0; k < n; ++k) {
      td.Station.push_back(tr_r.Num(tr->Stations[k], 0.0, "estación") * sf * u.Length);
      td.Elevation.push_back((tr_r.Num(tr->Elevations[k], 0.0, "cota") + elevMod) * u.Length);
    }
    // Banks that are not in left-to-right order are replaced by the first and last stations, so
    // the whole transect is the main channel.
    if (td.RightBank <= td.LeftBank && !td.Station.empty()) {
      td.LeftBank = td.Station.front();
      td.RightBank = td.Station.back();
    }
    // The transect's roughness governs; the conduit's main-channel n is the reference.
    l.Roughness = td.NMain;
    // No section is built from a transect with unreadable fields, and its own reader has already
    // reported them.
    built = tr_r.Ok && e.Xsects.BuildTransect(td, l.Xs, reason);
  } else if (shape == shCustom) {
    double depth = r.Positive(P[CONDUIT_GEOM1_INDEX], "la altura") * u.Length;
    // The shape curve's name comes from the transect field, or from the second geometry field when
    // that one is blank.
    int c = lk.Find(lk.Curves, P[CONDUIT_TSECT_INDEX].empty() ? P[CONDUIT_GEOM2_INDEX] : P[CONDUIT_TSECT_INDEX]);
    if (c < 0) {
      r.Undefined("la curva de forma", P[CONDUIT_TSECT_INDEX]);
      return;
    }
    built = r.Ok && e.Xsects.BuildCustom(depth, e.Curves[c].X, e.Curves[c].Y, l.Xs, reason);
  } else {
    std::array<double, 4> g{};
    // The first geometry value is always a length; the others are scaled below only when they are
    // lengths.
    g[0] = r.Num(P[CONDUIT_GEOM1_INDEX], 0.0, "geometría 1") * u.Length;
    g[1] = r.Num(P[CONDUIT_GEOM2_INDEX], 0.0, "geometría 2");
    g[2] = r.Num(P[CONDUIT_GEOM3_INDEX], 0.0, "geometría 3");
    g[3] = r.Num(P[CONDUIT_GEOM4_INDEX], 0.0, "geometría 4");
    // Second to fourth values are lengths except side slopes and exponents.
    bool slopes = shape == shTrapezoidal;
    if (shape == shForceMain) {
      // A force main's second value is its roughness: a Hazen-Williams C without units, or a
      // Darcy-Weisbach roughness height scaled as a length.
      l.FmRough = g[1] * (e.Opt.HazenWilliams ? 1.0 : u.Length);
      g[1] = 0.0;
    } else {
      g[1] *= u.Length;
      // For a power section the third value is an exponent and stays without units.
      if (!slopes && shape != shPower) g[2] *= u.Length;
      if (!slopes) g[3] *= u.Length;
    }
    if (!r.Ok) return;
    built = e.Xsects.Build(shape, g, l.Xs, reason);
  }
  if (!built) {
    r.Fail(reason.empty() ? "sección transversal no válida" : reason);
  }
}

void ReadRegulator(TEngine& e, const TLink* pl, TLinkE& l, TReader& r, const TLookup& lk) {
  const TUnits& u = e.Units;
  const auto& P = pl->Props;
  switch (l.Kind) {
    // The pump type is the digit ending a curve type such as PUMP3; types outside 1 to 4 are
    // refused, and so is a curve with no points.
    case lkPump: {
      if (!IsNone(P[PUMP_CURVE_INDEX])) {
        l.Pump.Curve = lk.Find(lk.Curves, P[PUMP_CURVE_INDEX]);
        if (l.Pump.Curve < 0) r.Undefined("la curva de bomba", P[PUMP_CURVE_INDEX]);
        else {
          const std::string& type = e.CurveTypes[l.Pump.Curve];
          l.Pump.Type = type.size() == 5 && type.compare(0, 4, "PUMP") == 0 ? type[4] - '0' : 0;
          if (l.Pump.Type < 1 || l.Pump.Type > 4)
            r.Fail("la curva " + std::string(P[PUMP_CURVE_INDEX]) + " no es una curva de bomba");
          if (e.Curves[l.Pump.Curve].X.empty()) r.Fail("la curva de bomba no tiene puntos");
        }
      }
      // A pump starts on unless its status is OFF.
      l.Pump.InitOn = !SameText(Trim(P[PUMP_STATUS_INDEX]), "OFF");
      l.Pump.StartDepth = r.Num(P[PUMP_STARTUP_INDEX], 0.0, "nivel de arranque") * u.Length;
      l.Pump.StopDepth = r.Num(P[PUMP_SHUTOFF_INDEX], 0.0, "nivel de parada") * u.Length;
      break;
    }
    case lkOrifice: {
      l.OrificeBottom = SameText(Trim(P[ORIFICE_TYPE_INDEX]), "BOTTOM") ? 1 : 0;
      // Every shape other than RECT_CLOSED is treated as circular, whose width equals its height,
      // the diameter.
      l.OrificeCircular = !SameText(Trim(P[ORIFICE_SHAPE_INDEX]), "RECT_CLOSED");
      l.Height = r.Positive(P[ORIFICE_HEIGHT_INDEX], "la altura del orificio") * u.Length;
      l.Width = l.OrificeCircular ? l.Height : r.Positive(P[ORIFICE_WIDTH_INDEX], "el ancho del orificio") * u.Length;
      l.Offset1 = EndOffset(e, r, P[ORIFICE_BOTTOM_INDEX], l.Node1, "desnivel");
      l.Coeff = r.Positive(P[ORIFICE_COEFF_INDEX], "el coeficiente de descarga");
      l.FlapGate = YesText(P[ORIFICE_FLAPGATE_INDEX]);
      break;
    }
    case lkWeir: {
      std::string type = UpperCase(Trim(P[WEIR_TYPE_INDEX]));
      // SIDEFLOW, V-NOTCH and TRAPEZOIDAL give types 1 to 3; every other text, blank included,
      // gives type 0.
      l.WeirType = type == "SIDEFLOW" ? 1 : type == "V-NOTCH" ? 2 : type == "TRAPEZOIDAL" ? 3 : 0;
      l.Height = r.Positive(P[WEIR_HEIGHT_INDEX], "la altura del vertedero") * u.Length;
      l.Width = r.NonNegative(P[WEIR_WIDTH_INDEX], 0.0, "la longitud del vertedero") * u.Length;
      l.SideSlope = r.NonNegative(P[WEIR_SLOPE_INDEX], 0.0, "la pendiente lateral");
      l.Offset1 = EndOffset(e, r, P[WEIR_CREST_INDEX], l.Node1, "altura de cresta");
      double cw = r.Positive(P[WEIR_COEFF_INDEX], "el coeficiente de descarga");
      double cw2 = r.NonNegative(P[WEIR_END_COEFF_INDEX], 0.0, "coeficiente de borde");
      l.FlapGate = YesText(P[WEIR_FLAPGATE_INDEX]);
      // The contraction count is clamped to between 0 and 2 and truncated, so 1.8 gives 1.
      l.EndContractions = static_cast<int>(std::clamp(r.Num(P[WEIR_CONTRACT_INDEX], 0.0, "contracciones"), 0.0, 2.0));
      // Weir coefficients are given for flows in CFS with lengths in ft (US)
      // or CMS with lengths in m (SI).
      double e15 = u.SI ? 1.0 : std::pow(FT, 0.5);
      double e53 = u.SI ? 1.0 : std::pow(FT, 1.0 / 3.0);
      // Side-flow weirs scale with the 5/3 power of head and the others with 3/2, so their US
      // coefficients take different length factors; the end coefficient uses the 3/2 factor.
      l.Coeff = cw * (l.WeirType == 1 ? e53 : e15);
      l.Coeff2 = cw2 * e15;
      // A V-notch weir needs a side slope and no length; every other type needs a length.
      if (l.WeirType == 2) {
        if (!(l.SideSlope > 0.0)) r.Fail("el vertedero triangular necesita pendiente lateral");
      } else if (!(l.Width > 0.0)) {
        r.Fail("la longitud del vertedero debe ser mayor que cero");
      }
      break;
    }
    case lkOutlet: {
      l.Offset1 = EndOffset(e, r, P[OUTLET_CREST_INDEX], l.Node1, "desnivel");
      l.FlapGate = YesText(P[OUTLET_FLAPGATE_INDEX]);
      std::string type = UpperCase(Trim(P[OUTLET_TYPE_INDEX]));
      // Outlet types combine a rating source and a head measure as words. Example: TABULAR/HEAD
      // gives mode 3, FUNCTIONAL/DEPTH gives 0.
      bool tabular = type.find("TABULAR") != std::string::npos;
      bool head = type.find("HEAD") != std::string::npos;
      l.OutletMode = (tabular ? 1 : 0) + (head ? 2 : 0);
      if (tabular) {
        l.Curve = lk.Find(lk.Curves, P[OUTLET_QTABLE_INDEX]);
        if (l.Curve < 0) r.Undefined("la curva de descarga", P[OUTLET_QTABLE_INDEX]);
      } else {
        l.Coeff = r.Positive(P[OUTLET_QCOEFF_INDEX], "el coeficiente");
        // A blank exponent gives 0.5.
        l.Expon = r.NonNegative(P[OUTLET_QEXPON_INDEX], 0.5, "el exponente");
      }
      break;
    }
    default:
      break;
  }
}

// Links are read in the order conduits, pumps, orifices, weirs, outlets, and each link's Kind is
// its category's position in that list.
void ReadLinks(TEngine& e, const TProject& p, TLookup& lk, const std::unordered_map<const TNode*, int>& nodeIndex) {
  static const int cats[] = {ocConduit, ocPump, ocOrifice, ocWeir, ocOutlet};
  for (int c = 0; c < 5; ++c) {
    const TItemList& list = p.Lists[cats[c]];
    for (int i = 0; i < list.Count(); ++i) {
      const TLink* pl = list.ObjectAs<TLink>(i);
      TLinkE l;
      l.Id = list.Text(i);
      l.Kind = c;
      TReader r(e, std::string("el ") + (c == lkConduit ? "conducto " : c == lkPump ? "bomba " : c == lkOrifice ? "orificio " : c == lkWeir ? "vertedero " : "salida ") + l.Id);
      auto from = nodeIndex.find(pl->FromNode);
      auto to = nodeIndex.find(pl->ToNode);
      // A link whose end node is missing is still added, with its node numbers left unset, and the
      // adjacency pass skips it.
      if (from == nodeIndex.end() || to == nodeIndex.end()) {
        r.Fail("le falta un nudo extremo");
      } else {
        l.Node1 = from->second;
        l.Node2 = to->second;
        if (l.Node1 == l.Node2) r.Fail("empieza y acaba en el mismo nudo");
      }
      std::string key = UpperCase(l.Id);
      // A repeated link name is reported, and the later link takes over the lookup entry.
      if (lk.Links.count(key)) e.Error("215: la línea " + l.Id + " está definida dos veces.");
      lk.Links[key] = static_cast<int>(e.Links.size());
      if (c == lkConduit) ReadConduit(e, p, pl, l, r, lk);
      else ReadRegulator(e, pl, l, r, lk);
      e.Links.push_back(std::move(l));
    }
  }
  // Node in- and out-lists are filled only after all links exist, so they hold final link numbers
  // in link order.
  for (std::size_t k = 0; k < e.Links.size(); ++k) {
    TLinkE& l = e.Links[k];
    if (l.Node1 < 0 || l.Node2 < 0) continue;
    e.Nodes[l.Node1].Out.push_back(static_cast<int>(k));
    e.Nodes[l.Node2].In.push_back(static_cast<int>(k));
    if (e.Nodes[l.Node1].Kind == nkOutfall && e.Nodes[l.Node1].In.empty() && l.Kind != lkConduit)
      e.Error("213: el vertido " + e.Nodes[l.Node1].Id + " no puede ser el nudo de entrada del enlace " + l.Id + ".");
  }
  // Divider links
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    TNodeE& n = e.Nodes[k];
    if (n.Kind != nkDivider) continue;
    // Nodes were numbered junctions first, then outfalls, then dividers, so subtracting the
    // junction and outfall counts from k gives the divider's place in its own list.
    const TNode* pn = p.NodeAt(ocDivider, static_cast<int>(k - p.Lists[ocJunction].Count() - p.Lists[ocOutfall].Count()));
    n.DivLink = lk.Find(lk.Links, pn->Props[DIVIDER_LINK_INDEX]);
    if (n.DivLink < 0) TReader(e, "el divisor " + n.Id).Undefined("la línea", pn->Props[DIVIDER_LINK_INDEX]);
    else if (e.Links[n.DivLink].Node1 != static_cast<int>(k))
      e.Error("213: la línea de derivación " + e.Links[n.DivLink].Id + " no sale del divisor " + n.Id + ".");
    else if (n.Out.size() > 2 || (n.Out.size() != 2 && e.Opt.Routing != rtDynwave))
      // The dynamic wave takes a divider with one outlet as a junction.
      e.Error("213: el divisor " + n.Id + " debe tener exactamente dos líneas de salida" +
              (e.Opt.Routing == rtDynwave ? "" : " con el cálculo por onda cinemática o flujo uniforme") +
              " (tiene " + std::to_string(n.Out.size()) + ").");
  }
}

// ---------------------------------------------------------------- inflows
void ReadInflows(TEngine& e, const TProject& p, const TLookup& lk, const std::unordered_map<const TNode*, int>& nodeIndex) {
  // Inflows of every node category are read from each node's FLOW entries; other constituents are
  // skipped here.
  const TUnits& u = e.Units;
  for (int cat = ocJunction; cat <= ocStorage; ++cat) {
    const TItemList& list = p.Lists[cat];
    for (int i = 0; i < list.Count(); ++i) {
      const TNode* pn = list.ObjectAs<TNode>(i);
      int node = nodeIndex.at(pn);
      TReader r(e, "los aportes del nudo " + list.Text(i));
      for (const std::string& entry : pn->DirectInflows) {
        if (!SameText(EntryName(entry), "FLOW")) continue;
        // Fields are separated by carriage returns; resizing to six turns missing trailing fields
        // into blanks, so they take defaults.
        std::vector<std::string> f = SplitText(EntryValue(entry), '\r');
        f.resize(6);
        TExtInflow in;
        in.Node = node;
        // A field holding just two quote marks also means no series.
        if (!IsNone(f[0]) && Trim(f[0]) != "\"\"") {
          in.Series = lk.Find(lk.Series, f[0]);
          if (in.Series < 0) r.Undefined("la serie temporal", f[0]);
        }
        // The scale factor includes the flow unit factor, so series values are taken in project
        // flow units. A blank factor gives 1 and a blank baseline gives 0.
        in.Factor = r.Num(f[3], 1.0, "factor de escala") * u.Flow;
        in.Baseline = r.Num(f[4], 0.0, "valor de referencia") * u.Flow;
        if (!IsNone(f[5])) {
          in.Pattern = lk.Find(lk.Patterns, f[5]);
          if (in.Pattern < 0) r.Undefined("el patrón", f[5]);
        }
        e.ExtInflows.push_back(in);
      }
      for (const std::string& entry : pn->DryWeatherInflows) {
        if (!SameText(EntryName(entry), "FLOW")) continue;
        std::vector<std::string> f = SplitText(EntryValue(entry), '\r');
        TDwfInflow d;
        d.Node = node;
        // The first field is the average flow; each remaining field names a pattern, with
        // surrounding quotes removed.
        d.Average = r.NonNegative(f.empty() ? "" : f[0], 0.0, "caudal medio") * u.Flow;
        for (std::size_t k = 1; k < f.size(); ++k) {
          std::string name = Trim(f[k]);
          if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
          if (IsNone(name)) continue;
          int pat = lk.Find(lk.Patterns, name);
          if (pat < 0) {
            r.Undefined("el patrón", name);
            continue;
          }
          int kind = e.Patterns[pat].Kind;
          // Each pattern fills the slot of its own kind. A second pattern of the same kind is
          // reported and replaces the first.
          if (d.Patterns[kind] >= 0) r.Fail("tiene dos patrones del mismo tipo");
          d.Patterns[kind] = pat;
        }
        e.DwfInflows.push_back(d);
      }
    }
  }
}

// ---------------------------------------------------------------- report selection
void ReadReportSelection(TEngine& e, const TProject& p, const TLookup& lk) {
  // An object is reported when All is set for its kind or when its name is listed, ignoring case.
  const TReportSelection& sel = p.ReportSelection;
  auto selected = [&](int kind, const std::string& id) {
    if (sel.All[kind]) return true;
    for (const std::string& s : sel.Ids[kind])
      if (SameText(s, id)) return true;
    return false;
  };
  for (std::size_t i = 0; i < e.Subcatch.size(); ++i)
    if (selected(rkSubcatch, e.Subcatch[i].Id)) e.RptSubcatch.push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < e.Nodes.size(); ++i)
    if (selected(rkNode, e.Nodes[i].Id)) e.RptNodes.push_back(static_cast<int>(i));
  for (std::size_t i = 0; i < e.Links.size(); ++i)
    if (selected(rkLink, e.Links[i].Id)) e.RptLinks.push_back(static_cast<int>(i));
  // Listed names that match no object only raise a warning, so the run still goes ahead.
  for (int kind = 0; kind < 3; ++kind) {
    if (sel.All[kind]) continue;
    for (const std::string& id : sel.Ids[kind]) {
      int found = kind == rkSubcatch ? lk.Find(lk.Subcatch, id) : kind == rkNode ? lk.Find(lk.Nodes, id) : lk.Find(lk.Links, id);
      if (found < 0) e.Warning("el objeto '" + id + "' de la selección de resultados no existe.");
    }
  }
  // OutIndex is the object's position among the reported objects of its kind, used as its slot in
  // the result arrays.
  for (std::size_t k = 0; k < e.RptSubcatch.size(); ++k) e.Subcatch[e.RptSubcatch[k]].OutIndex = static_cast<int>(k);
  for (std::size_t k = 0; k < e.RptNodes.size(); ++k) e.Nodes[e.RptNodes[k]].OutIndex = static_cast<int>(k);
  for (std::size_t k = 0; k < e.RptLinks.size(); ++k) e.Links[e.RptLinks[k]].OutIndex = static_cast<int>(k);
}

}  // namespace

// Steps run in dependency order: options first, since units scale every later value; then series,
// curves and patterns that others refer to; gages before subcatchments, which mark them used;
// nodes before subcatchments and links, which need their names and inverts. Only option errors
// stop the build early; all other errors are collected and the result reflects them all.
bool BuildModel(TEngine& e, const TProject& p) {
  e.Title = p.TitleLine;
  if (!ReadOptions(e, p)) return false;
  ReadIfaceStatements(e, p);
  TLookup lk;
  ReadSeries(e, p, lk);
  ReadCurves(e, p, lk);
  ReadPatterns(e, p, lk);
  ReadClimate(e, p, lk);
  ReadGages(e, p, lk);
  std::unordered_map<const TNode*, int> nodeIndex;
  ReadNodes(e, p, lk, nodeIndex);
  ReadSubcatchments(e, p, lk);
  ReadRdii(e, p, lk);
  // Rain data are loaded only once subcatchments have marked their gages, and not at all when
  // rainfall is ignored. A rainfall interface file replaces the gage data.
  if (!e.Opt.IgnoreRainfall) {
    if (e.Iface.UseRainfall.empty()) LoadGageData(e, p, lk);
    else LoadRainfallFile(e);
  }
  ReadLinks(e, p, lk, nodeIndex);
  ReadInflows(e, p, lk, nodeIndex);
  ReadSnow(e, p, lk);
  ReadGroundwater(e, p, lk);
  ReadQuality(e, p, lk);
  ReadControls(e, p, lk);
  for (int i = 0; i < p.Lists[ocPollutant].Count(); ++i) {
    e.PollutantIds.push_back(p.Lists[ocPollutant].Text(i));
    std::string units = UpperCase(Trim(p.Lists[ocPollutant].ObjectAs<TPollutant>(i)->Props[0]));
    // Pollutant unit codes: UG/L gives 1, #/L gives 2, and any other unit text gives 0.
    e.PollutantUnits.push_back(units == "UG/L" ? 1 : units == "#/L" ? 2 : 0);
  }
  ReadIfaceFiles(e, lk);
  // Subcatchments drain to nodes in the end, so without nodes there is nothing to simulate.
  if (e.Nodes.empty()) e.Error("216: el proyecto no tiene nudos: no hay red que calcular.");
  // The report selection comes last so that every subcatchment, node and link it names already
  // exists.
  ReadReportSelection(e, p, lk);
  return !e.HasErrors();
}

}  // namespace nimb::engine
