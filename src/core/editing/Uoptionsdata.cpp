/*
 * Converts the project's option texts into the dialog's form and back. LoadOptionsData turns
 * keywords into list positions, YES/NO texts into flags, and dates, times and steps into display
 * texts. CheckOptionsData returns the first unreadable or out-of-order field. UnloadOptionsData
 * rewrites only the options whose meaning changed, so texts the user left alone keep their
 * original spelling. ApplyOptionsData runs that conversion and, when anything differs, stores the
 * result in one transaction. The helpers parse dates, times and steps into whole seconds, so old
 * and new values are compared by value rather than by text.
 */
#include "editing/Uoptionsdata.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "editing/Uundo.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// The ignore options of the models, in the order of the PROCESS_ constants, so that Process[k] and
// ProcessEnabled[k] pair with IgnoreOptions[k].
constexpr int IgnoreOptions[PROCESS_COUNT] = {IGNORE_RAINFALL_INDEX, IGNORE_SNOWMELT_INDEX, IGNORE_GWATER_INDEX,
                                              IGNORE_ROUTING_INDEX, IGNORE_QUALITY_INDEX};

// The keyword a text begins with (its first `length` letters); -1 for none.
template <std::size_t N>
int FoundKeyword(const std::string& text, const std::array<const char*, N>& keywords, std::size_t length) {
  // FindKeyword takes string views, so the keyword array is copied into a vector of views; the
  // text is trimmed first.
  const std::vector<std::string_view> words(keywords.begin(), keywords.end());
  return FindKeyword(Trim(text), words, length);
}

// The same, an unknown text choosing the first.
template <std::size_t N>
int KeywordIndex(const std::string& text, const std::array<const char*, N>& keywords, std::size_t length) {
  // A text that matches no keyword (-1) falls back to position 0.
  return std::max(0, FoundKeyword(text, keywords, length));
}

// Any text other than NONE or FULL, an empty one included, counts as the middle choice 1.
int InertialIndex(const std::string& text) {
  if (SameText(Trim(text), "NONE")) return 0;
  return SameText(Trim(text), "FULL") ? 2 : 1;
}

// Any text other than SLOPE or FROUDE gives position 2.
int NormalFlowIndex(const std::string& text) {
  if (SameText(Trim(text), "SLOPE")) return 0;
  return SameText(Trim(text), "FROUDE") ? 1 : 2;
}

int ForceMainIndex(const std::string& text) { return SameText(Trim(text), "H-W") ? 0 : 1; }

bool IsYes(const std::string& text) { return SameText(Trim(text), "YES"); }

// Whole seconds of a number of days.
long long Seconds(double days) { return std::llround(days * 86400.0); }

// hh:mm:ss of a number of seconds; the hours may pass 24.
std::string ClockText(long long seconds) {
  // Pads single digits with a leading zero and prints larger values as they are, so 90061 seconds
  // reads "25:01:01".
  auto two = [](long long v) { return (v < 10 ? "0" : "") + IntToStr(v); };
  return two(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60);
}

// Readers of the forms the input file takes; nothing when the text is bad.
std::optional<TDateTime> ReadDate(const std::string& text) {
  TDateTime date = 0.0;
  // The text is passed through NormaliseDate before StrToDate parses it.
  if (!StrToDate(NormaliseDate(Trim(text)), date)) return std::nullopt;
  return date;
}

std::optional<TDateTime> ReadTime(const std::string& text) {
  TDateTime time = 0.0;
  if (!StrToTime(Trim(text), time)) return std::nullopt;
  return time;
}

std::optional<TDateTime> ReadMonthDay(const std::string& text) {
  TDateTime date = 0.0;
  // A fixed year is appended so that a month/day text parses as a full date; old and new values
  // both get the same year, so their comparison depends only on month and day.
  if (!StrToDate(NormaliseDate(Trim(text)) + "/1947", date)) return std::nullopt;
  return date;
}

// Seconds of a step text, or nothing when it is unreadable.
std::optional<long long> ReadStep(const std::string& text) {
  double days = HoursFromText(Trim(text));
  // Negative or non-finite results count as unreadable; the value is treated as days and rounded
  // to whole seconds.
  if (days < 0.0 || !std::isfinite(days)) return std::nullopt;
  return Seconds(days);
}

std::optional<long long> StepSeconds(const TStepText& step) {
  std::string time = Trim(step.Time);
  // An empty clock part counts as zero seconds, so 2 days with "" gives 172800 seconds; a negative
  // day count is unreadable.
  std::optional<long long> seconds = time.empty() ? 0LL : ReadStep(time);
  if (!seconds || step.Days < 0) return std::nullopt;
  return *seconds + step.Days * 86400LL;
}

// The routing step in seconds: a number as it is, a clock time converted.
std::optional<double> RoutingSeconds(const std::string& text) {
  double v = 0.0;
  // A plain number is taken as seconds unchanged, fractions included; only a text that is not a
  // number is read as a clock time.
  if (ParseDouble(Trim(text), v)) return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  std::optional<long long> seconds = ReadStep(text);
  if (!seconds) return std::nullopt;
  return static_cast<double>(*seconds);
}

std::string DateShown(const std::string& text) {
  std::optional<TDateTime> date = ReadDate(text);
  // An unreadable text is shown as it stands, so CheckOptionsData can report it in its field.
  return date ? DateToStr(*date) : text;
}

std::string TimeShown(const std::string& text) {
  std::optional<TDateTime> time = ReadTime(text);
  // A readable time is shown again as hh:mm:ss, computed from its whole seconds.
  return time ? ClockText(Seconds(*time)) : text;
}

// mm/dd of a date.
std::string MonthDayText(TDateTime date) { return DateToStr(date).substr(0, 5); }

std::string MonthDayShown(const std::string& text) {
  std::optional<TDateTime> date = ReadMonthDay(text);
  return date ? MonthDayText(*date) : text;
}

std::string Quoted(const std::string& text) { return "\"" + Trim(text) + "\""; }

TOptionsFault Fault(TOptionsField field, std::string message) { return {field, std::move(message)}; }

// Sets an option unless its present text already says the same.
void SetOption(TOptions& options, int index, const std::string& text, bool same) {
  // Leaving an option alone when it already means the same keeps the user's original spelling of
  // it.
  if (!same) options.Props[index] = text;
}

}  // namespace

TStepText SplitStep(const std::string& text) {
  std::optional<long long> seconds = ReadStep(text);
  // An unreadable text gives {0, text}; 90061 seconds gives {1, "01:01:01"}.
  if (!seconds) return {0, text};
  return {static_cast<int>(*seconds / 86400), ClockText(*seconds % 86400)};
}

TOptionsData LoadOptionsData(const TProject& p) {
  const auto& o = p.Options.Props;
  TOptionsData d;
  // Stored twice so that UnloadOptionsData can tell whether the user picked another model.
  d.Infiltration = d.LoadedInfiltration = KeywordIndex(o[INFILTRATION_INDEX], InfiltrationKeywords, 4);
  d.Routing = KeywordIndex(o[ROUTING_MODEL_INDEX], RoutingKeywords, 3);
  // Rain gages, snowpacks, aquifers, links and pollutants enable rainfall, snowmelt, groundwater,
  // routing and quality in turn; a process is ticked only when it is enabled and its ignore option
  // is not YES.
  d.ProcessEnabled = {!p.Lists[ocRainGage].Empty(), !p.Lists[ocSnowpack].Empty(), !p.Lists[ocAquifer].Empty(),
                      p.CountLinks() > 0, !p.Lists[ocPollutant].Empty()};
  for (int k = 0; k < PROCESS_COUNT; ++k) d.Process[k] = d.ProcessEnabled[k] && !IsYes(o[IgnoreOptions[k]]);
  d.AllowPonding = IsYes(o[ALLOW_PONDING_INDEX]);
  d.ReportControls = IsYes(o[REPORT_CONTROLS_INDEX]);
  d.ReportInput = IsYes(o[REPORT_INPUT_INDEX]);
  d.SkipSteadyState = IsYes(o[SKIP_STEADY_STATE_INDEX]);
  d.MinSlope = o[MIN_SLOPE_INDEX];

  d.StartDate = DateShown(o[START_DATE_INDEX]);
  d.StartTime = TimeShown(o[START_TIME_INDEX]);
  d.ReportStartDate = DateShown(o[REPORT_START_DATE_INDEX]);
  d.ReportStartTime = TimeShown(o[REPORT_START_TIME_INDEX]);
  d.EndDate = DateShown(o[END_DATE_INDEX]);
  d.EndTime = TimeShown(o[END_TIME_INDEX]);
  d.SweepStart = MonthDayShown(o[SWEEP_START_INDEX]);
  d.SweepEnd = MonthDayShown(o[SWEEP_END_INDEX]);
  d.DryDays = o[DRY_DAYS_INDEX];

  d.ReportStep = SplitStep(o[REPORT_STEP_INDEX]);
  d.DryStep = SplitStep(o[DRY_STEP_INDEX]);
  d.WetStep = SplitStep(o[WET_STEP_INDEX]);
  d.RoutingStep = o[ROUTING_STEP_INDEX];

  d.Inertial = InertialIndex(o[INERTIAL_DAMPING_INDEX]);
  d.NormalFlow = NormalFlowIndex(o[NORMAL_FLOW_LIMITED_INDEX]);
  d.ForceMain = ForceMainIndex(o[FORCE_MAIN_EQN_INDEX]);
  double variable = 0.0;
  // The variable step is on only when its text parses and is at least VARIABLE_STEP_MIN; the value
  // is capped at VARIABLE_STEP_MAX and rounded, so 250 gives 200, and 5 or an unreadable text
  // gives VARIABLE_STEP_DEFAULT with the box off.
  d.UseVariableStep = ParseDouble(o[VARIABLE_STEP_INDEX], variable) && variable >= VARIABLE_STEP_MIN;
  d.VariableStep = d.UseVariableStep
                       ? static_cast<int>(std::lround(std::min<double>(variable, VARIABLE_STEP_MAX)))
                       : VARIABLE_STEP_DEFAULT;
  d.LengtheningStep = o[LENGTHEN_STEP_INDEX];
  d.MinSurfArea = o[MIN_SURFAREA_INDEX];
  d.IfaceFiles = p.IfaceFiles;
  return d;
}

TOptionsFault CheckOptionsData(const TOptionsData& d) {
  // A field passes when it parses as a finite number of zero or more; otherwise the message quotes
  // the text and names the field.
  auto number = [](TOptionsField field, const std::string& text, const char* name) -> TOptionsFault {
    double v = 0.0;
    if (ParseDouble(Trim(text), v) && v >= 0.0 && std::isfinite(v)) return {};
    return Fault(field, "El valor " + Quoted(text) + " de " + name + " no es un número válido.");
  };
  if (TOptionsFault f = number(ofMinSlope, d.MinSlope, "Pendiente Mínima en Conductos"); f.Found()) return f;

  struct TMoment {
    TOptionsField DateField, TimeField;
    const std::string *Date, *Time;
    const char* Name;
  };
  const TMoment moments[3] = {
      {ofStartDate, ofStartTime, &d.StartDate, &d.StartTime, "Inicio del Análisis"},
      {ofReportStartDate, ofReportStartTime, &d.ReportStartDate, &d.ReportStartTime, "Inicio del Informe"},
      {ofEndDate, ofEndTime, &d.EndDate, &d.EndTime, "Final del Análisis"},
  };
  // Each moment becomes whole seconds of date plus time, so the three moments can be compared as
  // numbers in the order start, report start, end.
  long long at[3] = {};
  for (int k = 0; k < 3; ++k) {
    const TMoment& m = moments[k];
    std::optional<TDateTime> date = ReadDate(*m.Date);
    if (!date) return Fault(m.DateField, "La fecha " + Quoted(*m.Date) + " de " + m.Name + " no es válida.");
    std::optional<TDateTime> time = ReadTime(*m.Time);
    if (!time) return Fault(m.TimeField, "La hora " + Quoted(*m.Time) + " de " + m.Name + " no es válida.");
    at[k] = Seconds(*date) + Seconds(*time);
  }
  // The end must come strictly after the start; the report may begin exactly at the start, but it
  // must begin before the end.
  if (at[2] <= at[0]) return Fault(ofEndDate, "El Final del Análisis debe ser posterior al Inicio del Análisis.");
  if (at[1] < at[0])
    return Fault(ofReportStartDate, "El Inicio del Informe no puede ser anterior al Inicio del Análisis.");
  if (at[1] >= at[2]) return Fault(ofReportStartDate, "El Inicio del Informe debe ser anterior al Final del Análisis.");

  if (!ReadMonthDay(d.SweepStart))
    return Fault(ofSweepStart,
                 "La fecha " + Quoted(d.SweepStart) + " de Comienzo Limpieza de Calles no es válida (mm/dd).");
  if (!ReadMonthDay(d.SweepEnd))
    return Fault(ofSweepEnd,
                 "La fecha " + Quoted(d.SweepEnd) + " de Finalización Limpieza de Calles no es válida (mm/dd).");
  if (TOptionsFault f = number(ofDryDays, d.DryDays, "Días Previos sin lluvia"); f.Found()) return f;

  struct TStep {
    TOptionsField Field;
    const TStepText* Step;
    const char* Name;
  };
  const TStep steps[3] = {{ofReportStep, &d.ReportStep, "Informe"},
                          {ofDryStep, &d.DryStep, "Escorrentía en Tiempo Seco"},
                          {ofWetStep, &d.WetStep, "Escorrentía en Tiempo de Lluvia"}};
  for (const TStep& s : steps) {
    std::optional<long long> seconds = StepSeconds(*s.Step);
    if (!seconds)
      return Fault(s.Field, "El intervalo " + Quoted(s.Step->Time) + " de " + s.Name + " no es válido.");
    // A step that reads but totals zero seconds, such as 0 days and "00:00:00", is refused.
    if (*seconds < 1) return Fault(s.Field, std::string("El intervalo de ") + s.Name + " debe ser mayor que cero.");
  }
  std::optional<double> routing = RoutingSeconds(d.RoutingStep);
  if (!routing) return Fault(ofRoutingStep, "El intervalo " + Quoted(d.RoutingStep) + " de Transporte no es válido.");
  // Written as a negated comparison, so zero and negative values both fail.
  if (!(*routing > 0.0)) return Fault(ofRoutingStep, "El intervalo de Transporte debe ser mayor que cero.");

  if (TOptionsFault f = number(ofLengtheningStep, d.LengtheningStep, "Alargamiento de Conductos"); f.Found()) return f;
  return number(ofMinSurfArea, d.MinSurfArea, "Sección Mínima en Conexiones");
}

TOptions UnloadOptionsData(const TOptionsData& d, const TOptions& options) {
  TOptions o = options;
  auto& p = o.Props;
  // The infiltration text is rewritten only when the choice differs from the one loaded, so an
  // unrecognised keyword that loaded as position 0 survives a dialog the user did not touch.
  if (d.Infiltration != d.LoadedInfiltration) p[INFILTRATION_INDEX] = InfiltrationKeywords[d.Infiltration];
  SetOption(o, ROUTING_MODEL_INDEX, RoutingKeywords[d.Routing],
            FoundKeyword(p[ROUTING_MODEL_INDEX], RoutingKeywords, 3) == d.Routing);
  for (int k = 0; k < PROCESS_COUNT; ++k) {
    if (!d.ProcessEnabled[k]) continue;
    const int index = IgnoreOptions[k];
    // A disabled box is skipped above; otherwise an unticked process stores YES in its ignore
    // option, and an option that already says so is left as written.
    SetOption(o, index, d.Process[k] ? "NO" : "YES", IsYes(p[index]) != d.Process[k]);
  }
  auto flag = [&](int index, bool yes) { SetOption(o, index, yes ? "YES" : "NO", IsYes(p[index]) == yes); };
  flag(ALLOW_PONDING_INDEX, d.AllowPonding);
  flag(REPORT_CONTROLS_INDEX, d.ReportControls);
  flag(REPORT_INPUT_INDEX, d.ReportInput);
  flag(SKIP_STEADY_STATE_INDEX, d.SkipSteadyState);

  // Texts are compared after trimming, so a typed " 0.5" against a stored "0.5" counts as the
  // same.
  auto text = [&](int index, const std::string& value) { SetOption(o, index, Trim(value), Trim(value) == p[index]); };
  text(MIN_SLOPE_INDEX, d.MinSlope);
  text(DRY_DAYS_INDEX, d.DryDays);
  text(LENGTHEN_STEP_INDEX, d.LengtheningStep);
  text(MIN_SURFAREA_INDEX, d.MinSurfArea);

  auto date = [&](int index, const std::string& value) {
    // The dereferences rely on the data having passed CheckOptionsData; the old text is compared
    // by its seconds, so an equivalent old spelling stays.
    TDateTime v = *ReadDate(value);
    std::optional<TDateTime> old = ReadDate(p[index]);
    SetOption(o, index, DateToStr(v), old && Seconds(*old) == Seconds(v));
  };
  auto time = [&](int index, const std::string& value) {
    long long v = Seconds(*ReadTime(value));
    std::optional<TDateTime> old = ReadTime(p[index]);
    SetOption(o, index, ClockText(v), old && Seconds(*old) == v);
  };
  date(START_DATE_INDEX, d.StartDate);
  time(START_TIME_INDEX, d.StartTime);
  date(REPORT_START_DATE_INDEX, d.ReportStartDate);
  time(REPORT_START_TIME_INDEX, d.ReportStartTime);
  date(END_DATE_INDEX, d.EndDate);
  time(END_TIME_INDEX, d.EndTime);
  auto monthDay = [&](int index, const std::string& value) {
    TDateTime v = *ReadMonthDay(value);
    std::optional<TDateTime> old = ReadMonthDay(p[index]);
    SetOption(o, index, MonthDayText(v), old && Seconds(*old) == Seconds(v));
  };
  monthDay(SWEEP_START_INDEX, d.SweepStart);
  monthDay(SWEEP_END_INDEX, d.SweepEnd);

  auto step = [&](int index, const TStepText& value) {
    // A step is stored as hh:mm:ss of its total seconds, with hours past 24 included, so 1 day and
    // "01:00:00" is written as "25:00:00".
    long long v = *StepSeconds(value);
    std::optional<long long> old = ReadStep(p[index]);
    SetOption(o, index, ClockText(v), old && *old == v);
  };
  step(REPORT_STEP_INDEX, d.ReportStep);
  step(DRY_STEP_INDEX, d.DryStep);
  step(WET_STEP_INDEX, d.WetStep);
  double routing = *RoutingSeconds(d.RoutingStep);
  double number = 0.0;
  // A routing step typed as a number is written as typed, and a clock time is written from its
  // seconds count; the old value is compared in seconds.
  std::string routingText = ParseDouble(Trim(d.RoutingStep), number) ? Trim(d.RoutingStep) : FormatFixed(routing, 0);
  std::optional<double> oldRouting = RoutingSeconds(p[ROUTING_STEP_INDEX]);
  SetOption(o, ROUTING_STEP_INDEX, routingText, oldRouting && *oldRouting == routing);

  SetOption(o, INERTIAL_DAMPING_INDEX, InertialKeywords[d.Inertial], InertialIndex(p[INERTIAL_DAMPING_INDEX]) == d.Inertial);
  SetOption(o, NORMAL_FLOW_LIMITED_INDEX, NormalFlowKeywords[d.NormalFlow],
            NormalFlowIndex(p[NORMAL_FLOW_LIMITED_INDEX]) == d.NormalFlow);
  SetOption(o, FORCE_MAIN_EQN_INDEX, ForceMainKeywords[d.ForceMain], ForceMainIndex(p[FORCE_MAIN_EQN_INDEX]) == d.ForceMain);
  // Turning the variable step off stores 0.
  const int variable = d.UseVariableStep ? d.VariableStep : 0;
  double oldVariable = 0.0;
  SetOption(o, VARIABLE_STEP_INDEX, IntToStr(variable),
            ParseDouble(p[VARIABLE_STEP_INDEX], oldVariable) && oldVariable == variable);
  return o;
}

bool ApplyOptionsData(TEditHistory& history, const TOptionsData& d) {
  TProject& p = history.Project();
  const TOptions next = UnloadOptionsData(d, p.Options);
  // Converting first and then comparing the whole property lists means an untouched dialog records
  // no edit.
  if (next.Props == p.Options.Props && d.IfaceFiles == p.IfaceFiles) return false;
  TEditTransaction tx(history, "Opciones de Simulación");
  // Each value that can change, the default options included, is recorded before the first write,
  // so one undo restores them all.
  tx.Keep(p.Options);
  tx.Keep(p.IfaceFiles);
  tx.Keep(p.DefProps[ocOptions]);
  // SameText means that a change of letter case alone does not reset the infiltration defaults.
  if (!SameText(next.Props[INFILTRATION_INDEX], p.Options.Props[INFILTRATION_INDEX])) {
    tx.Keep(InfilDefaults);
    InfilDefaults = InfilDefaultsFor(next.Props[INFILTRATION_INDEX]);
  }
  p.Options = next;
  p.IfaceFiles = d.IfaceFiles;
  // Runs after the new options are stored and inside the same transaction, so the defaults it
  // records come from the new values.
  RecordDefaultOptions(p);
  tx.Commit();
  return true;
}

}  // namespace nimb
