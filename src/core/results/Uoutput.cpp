/*
 * Keeps the results of the last run in one shared state: the open results file, one cached period
 * of values per object kind, a flow direction per link and the routing flag. A run is first judged
 * by CheckRunOutcome or CheckResultsFile, which leave the file open on success. OpenResults then
 * numbers each reported object's OutFileIndex so it matches the file's column order, and every
 * reader depends on that numbering. SetColorIndices fills the kind's cached period, which GetValue
 * reuses; other readers go to the file or to a temporary vector. CloseResults undoes all of this,
 * and KeepResults and UseKeptResults move or adopt the run files beside the project.
 */
#include "results/Uoutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// Values read from the file are floats, so the marker is converted once and compared as a float;
// comparing a float with the double MISSING fails whenever MISSING has no exact float form.
constexpr float MISSING_VALUE = static_cast<float>(MISSING);
const std::string NotAvailable = "#N/A";

// The values of one variable at one period for every object of a kind.
struct TPeriodBuffer {
  // Code and Period of -1 mark an empty buffer, since Holds never matches a value code or period
  // that is zero or more.
  int Code = -1;
  int Period = -1;
  std::vector<float> Values;
  bool Holds(int code, int period) const { return Code == code && Period == period; }
};

struct TResultsState {
  TResultsFile File;
  // One buffer per object kind, indexed by the kind value, so the array size limits kinds to
  // three.
  std::array<TPeriodBuffer, 3> Buffers;
  // One direction code per link in file order (0, 1 or 2), written by SetLinkDirections and read
  // by LinkFlowDirection.
  std::vector<std::uint8_t> Directions;
  bool Dynwave = false;

  // Drops the cached data but leaves the file as it is; callers close it themselves when needed.
  void Forget() {
    Buffers = {};
    Directions.clear();
    Dynwave = false;
  }
};

TResultsState& State() {
  // Function-local static, built on first use and shared by every call in this file.
  static TResultsState state;
  return state;
}

// -1 for any other category, which callers treat as "no value".
int KindOfCategory(int cat) {
  if (IsSubcatch(cat)) return SUBCATCHMENTS;
  if (IsNode(cat)) return NODES;
  if (IsLink(cat)) return LINKS;
  return -1;
}

// Calls f(cat, index, object) for every object of a kind in file order.
template <class Project, class F>
void ForEachObject(Project& project, int kind, F f) {
  // Relies on the categories of a kind being contiguous: the single subcatchment list, junction
  // through storage, and conduit through outlet. That order is the file's object order.
  int first = kind == SUBCATCHMENTS ? ocSubcatch : kind == NODES ? ocJunction : ocConduit;
  int last = kind == SUBCATCHMENTS ? ocSubcatch : kind == NODES ? ocStorage : ocOutlet;
  for (int cat = first; cat <= last; ++cat) {
    const TItemList& list = project.Lists[cat];
    for (int i = 0; i < list.Count(); ++i) f(cat, i, *list.template ObjectAs<TMapObject>(i));
  }
}

std::optional<std::string_view> PropertyText(const TProject& project, int cat, int i, int index) {
  auto pick = [index](const auto& props) -> std::optional<std::string_view> {
    // An out-of-range property index yields no text rather than an access outside the list.
    if (index < 0 || index >= static_cast<int>(props.size())) return std::nullopt;
    return props[index];
  };
  if (IsSubcatch(cat)) return pick(project.SubcatchAt(cat, i)->Props);
  if (IsNode(cat)) return pick(project.NodeAt(cat, i)->Props);
  if (IsLink(cat)) return pick(project.LinkAt(cat, i)->Props);
  return std::nullopt;
}

// The value of an input view variable, as the property text reads; only
// conduits have link input values.
bool InputValue(const TProject& project, int kind, int v, int cat, int i, float& value) {
  // Pumps, orifices, weirs and outlets have no input view values.
  if (kind == LINKS && cat != ocConduit) return false;
  const TViewVariable& var = ViewVariable(kind, v);
  // Slope is computed from the conduit and its end nodes, not read from a property.
  if (var.Source == TViewSource::vsSlope) {
    value = static_cast<float>(ConduitSlope(*project.LinkAt(cat, i)));
    return true;
  }
  if (var.Source != TViewSource::vsProperty) return false;
  std::optional<std::string_view> text = PropertyText(project, cat, i, var.Index);
  // False when the property is absent or its text is not a number.
  return text && TextToSingle(*text, value);
}

int ObjectCount(int kind) { return State().File.Header().Count[kind]; }

// The period's values of a kind, kept as the kind's current values.
const std::vector<float>* LoadBuffer(int kind, int code, int period) {
  TPeriodBuffer& buffer = State().Buffers[kind];
  // A hit returns the cached values without touching the file.
  if (buffer.Holds(code, period)) return &buffer.Values;
  // ReadPeriod writes straight into the cached storage, so it is sized to the file's object count
  // first.
  buffer.Values.resize(ObjectCount(kind));
  if (!State().File.ReadPeriod(kind, code, period, buffer.Values.data())) {
    // A failed read may have overwritten part of the old values, so the buffer is emptied;
    // otherwise Holds could still match its old code and period and serve corrupt data.
    buffer = {};
    return nullptr;
  }
  buffer.Code = code;
  buffer.Period = period;
  return &buffer.Values;
}

// The period's values of a kind: the current values when they are the ones
// asked for, otherwise read into temp.
const std::vector<float>* PeriodValues(int kind, int code, int period, std::vector<float>& temp) {
  const TPeriodBuffer& buffer = State().Buffers[kind];
  // Unlike LoadBuffer, a miss here leaves the kind's cached period untouched.
  if (buffer.Holds(code, period)) return &buffer.Values;
  temp.resize(ObjectCount(kind));
  return State().File.ReadPeriod(kind, code, period, temp.data()) ? &temp : nullptr;
}

bool QueryHolds(const TQueryTest& query, float value) {
  switch (query.Relation) {
    case qrBelow: return value < query.Value;
    case qrEqual: return value == query.Value;
    case qrAbove: return value > query.Value;
    // An unknown relation matches nothing, so every object gets -1.
    default: return false;
  }
}

// Marks the reported objects of a kind and numbers them in file order;
// returns how many there are.
int NumberReported(TProject& project, int kind) {
  const TReportSelection& selection = project.ReportSelection;
  bool all = selection.All[kind];
  // First pass: every object is marked 1 when the kind reports all objects, else -1.
  ForEachObject(project, kind, [all](int, int, TMapObject& object) { object.OutFileIndex = all ? 1 : -1; });
  if (!all) {
    for (const std::string& id : selection.Ids[kind]) {
      int cat = ocSubcatch, i = -1;
      bool found = kind == SUBCATCHMENTS ? project.FindSubcatchId(id, cat, i)
                   : kind == NODES       ? project.FindNodeId(id, cat, i)
                                         : project.FindLinkId(id, cat, i);
      // IDs that match no object are skipped, and a repeated ID only sets 1 again.
      if (found) project.Lists[cat].ObjectAs<TMapObject>(i)->OutFileIndex = 1;
    }
  }
  int next = 0;
  // Second pass numbers the marked objects 0, 1, … in file order; for example, junctions marked
  // -1, 1, 1 become -1, 0, 1, and next ends at 2.
  ForEachObject(project, kind, [&next](int, int, TMapObject& object) {
    if (object.OutFileIndex >= 0) object.OutFileIndex = next++;
  });
  return next;
}

// Renames a file, copying it when the new name is on another file system.
bool MoveFile(const std::string& from, const std::string& to) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error_code overloads report failure through ec instead of throwing.
  fs::rename(from, to, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return false;
  // A failed removal is not checked, so the copy counts as a move even if the source remains.
  fs::remove(from, ec);
  return true;
}

struct TKeptNames {
  std::string Report;
  std::string Results;
  // A project named like its own report or results file cannot keep them.
  bool Valid = false;
};

TKeptNames KeptNames(const std::string& projectFile) {
  TKeptNames names{ChangeFileExt(projectFile, ".rpt"), ChangeFileExt(projectFile, ".out")};
  // An empty project name never gives valid names; the names are compared with SameText.
  names.Valid = !projectFile.empty() && !SameText(names.Report, projectFile) && !SameText(names.Results, projectFile);
  return names;
}

}  // namespace

const TResultsFile& ResultsFile() { return State().File; }

bool ResultsDynamicWave() { return State().Dynwave; }

TRunState CheckResultsFile(const std::string& fileName) {
  // Cached values and directions are dropped first so nothing from an earlier file can match the
  // new one.
  State().Forget();
  return State().File.Check(fileName);
}

const std::string& ResultsProblem() { return State().File.Problem(); }

TRunState CheckRunOutcome(const std::string& reportFile, const std::string& resultsFile) {
  // The report must exist, be longer than zero bytes and open for reading; any failure means the
  // run is judged a system error.
  if (!FileExists(reportFile) || FileSize(reportFile) <= 0 || !std::ifstream(reportFile).is_open()) {
    State().Forget();
    // Closes the file so ResultsFile reads as closed after a failed run.
    State().File.Close();
    RunState = runSystemError;
  } else {
    RunState = CheckResultsFile(resultsFile);
  }
  return RunState;
}

TRunState CheckRunOutcome() { return CheckRunOutcome(RunReportFile, RunResultsFile); }

bool OpenResults(TProject& project) {
  TResultsState& state = State();
  state.Forget();
  // Only a file left open by a successful check can be used.
  if (!state.File.IsOpen()) return false;
  for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind) {
    // NumberReported also rewrites each OutFileIndex, so the indices are set even when the counts
    // then fail to match; CloseResults resets them to -1 on the failure path.
    if (NumberReported(project, kind) != state.File.Header().Count[kind]) {
      CloseResults(project);
      return false;
    }
  }
  // Read at open time; ResultsDynamicWave keeps returning this flag until the next Forget.
  state.Dynwave = SameText(project.Options.Props[ROUTING_MODEL_INDEX], "DYNWAVE");
  return true;
}

void CloseResults(TProject& project) {
  State().Forget();
  State().File.Close();
  for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind)
    ForEachObject(project, kind, [](int, int, TMapObject& object) { object.OutFileIndex = -1; });
  RunState = runNotDone;
  ResultsAvailable = false;
  ResultsOutOfDate = false;
}

float GetValue(int kind, int code, int period, const TMapObject* object) {
  const TResultsState& state = State();
  // System values ignore the object and are read at index 0.
  if (kind == SYS) return state.File.Value(SYS, code, period, 0);
  if (kind < SUBCATCHMENTS || kind > LINKS || !object || object->OutFileIndex < 0) return MISSING_VALUE;
  int index = object->OutFileIndex;
  const TPeriodBuffer& buffer = state.Buffers[kind];
  // The cached period is used only when it holds this exact code and period; otherwise a single
  // value is read from the file.
  if (buffer.Holds(code, period) && index < static_cast<int>(buffer.Values.size())) return buffer.Values[index];
  return state.File.Value(kind, code, period, index);
}

bool GetPeriodValues(int kind, int viewVar, int period, std::vector<float>& values) {
  if (kind < SUBCATCHMENTS || kind > LINKS) return false;
  int code = ViewVarCode(kind, viewVar);
  // A negative code marks an input variable, which has no period values.
  if (code < 0) return false;
  std::vector<float> temp;
  const std::vector<float>* read = PeriodValues(kind, code, period, temp);
  if (!read) return false;
  // Copies the values, because read may point at a local temporary.
  values = *read;
  return true;
}

std::string GetValueText(const TProject& project, int viewVar, int period, int cat, int index) {
  int kind = KindOfCategory(cat);
  // A view variable of 0 or less means "no variable".
  if (kind < 0 || viewVar <= 0) return NotAvailable;
  const TViewVariable& var = ViewVariable(kind, viewVar);
  // Input variables are answered from the project and need no results.
  if (!IsOutputVar(kind, viewVar)) {
    if (kind == LINKS && cat != ocConduit) return NotAvailable;
    // Slope text is fixed to two decimals, unlike property text, which is returned as written.
    if (var.Source == TViewSource::vsSlope) return FormatFixed(ConduitSlope(*project.LinkAt(cat, index)), 2);
    std::optional<std::string_view> text = PropertyText(project, cat, index, var.Index);
    return text ? std::string(*text) : NotAvailable;
  }
  if (!ResultsAvailable) return NotAvailable;
  float value =
      GetValue(kind, ViewVarCode(kind, viewVar), period, project.Lists[cat].ObjectAs<TMapObject>(index));
  // A missing value also covers unreported objects and failed reads.
  return value == MISSING_VALUE ? NotAvailable : FormatViewValue(value, ViewVarDecimals(kind, viewVar));
}

TValueLabel GetObjectValueLabel(const TProject& project, int cat, int index, int viewVar, int period) {
  TValueLabel label;
  label.Title = " " + ObjectName(cat) + " " + project.IdAt(cat, index) + " ";
  int kind = KindOfCategory(cat);
  // Without a variable the label keeps an empty Value.
  if (kind >= 0 && viewVar > 0)
    label.Value = GetValueText(project, viewVar, period, cat, index) + " " + ViewVarUnits(project, kind, viewVar);
  return label;
}

TValueRange GetVariableRange(const TProject& project, int kind, int viewVar, int period) {
  TValueRange range;
  if (kind < SUBCATCHMENTS || kind > LINKS || viewVar <= 0) return range;
  auto take = [&range](float value) {
    range.Min = std::min(range.Min, value);
    range.Max = std::max(range.Max, value);
  };
  // Output ranges use absolute values; for example, link values -3 and 2 give Min 2 and Max 3.
  if (IsOutputVar(kind, viewVar)) {
    std::vector<float> temp;
    const std::vector<float>* values = PeriodValues(kind, ViewVarCode(kind, viewVar), period, temp);
    if (values)
      for (float value : *values)
        if (value != MISSING_VALUE) take(std::fabs(value));
    return range;
  }
  ForEachObject(project, kind, [&](int cat, int i, const TMapObject&) {
    float value = 0.0f;
    // Input values keep their sign only for links, where only conduit slope exists; for example,
    // slopes -0.5 and 0.2 give Min -0.5 and Max 0.2.
    if (InputValue(project, kind, viewVar, cat, i, value)) take(kind == LINKS ? value : std::fabs(value));
  });
  return range;
}

void SetColorIndices(TProject& project, int kind, int viewVar, int period, const TMapLegend& legend,
                     const TQueryTest* query) {
  if (kind < SUBCATCHMENTS || kind > LINKS) return;
  bool output = IsOutputVar(kind, viewVar);
  // An output variable without results is treated as no variable, so every object gets LegendIndex
  // -1.
  if (output && !ResultsAvailable) viewVar = 0;
  const std::vector<float>* values =
      viewVar > 0 && output ? LoadBuffer(kind, ViewVarCode(kind, viewVar), period) : nullptr;
  // Subcatchment values are always absolute, node values never, and link values are absolute
  // except for the input slope, whose sign shows direction.
  bool absolute = kind == SUBCATCHMENTS || (kind == LINKS && (output || viewVar != LINKSLOPE));
  // A const view of the project, so InputValue gets const access while the lambda writes
  // LegendIndex.
  const TProject& source = project;
  ForEachObject(project, kind, [&](int cat, int i, TMapObject& object) {
    float value = 0.0f;
    bool has = false;
    if (viewVar > 0 && output) {
      int index = object.OutFileIndex;
      has = values && index >= 0 && index < static_cast<int>(values->size()) && (*values)[index] != MISSING_VALUE;
      if (has) value = (*values)[index];
    } else if (viewVar > 0) {
      has = InputValue(source, kind, viewVar, cat, i, value);
    }
    if (!has) {
      object.LegendIndex = -1;
      return;
    }
    if (absolute) value = std::fabs(value);
    // With a query, the legend is ignored: 1 when the relation holds, else -1.
    object.LegendIndex = query ? (QueryHolds(*query, value) ? 1 : -1) : LegendIntervalIndex(legend, value);
  });
}

void SetLinkDirections(int linkViewVar, int period) {
  TResultsState& state = State();
  // Every reported link starts at 1, and a link variable of 0 leaves them all so.
  state.Directions.assign(ObjectCount(LINKS), 1);
  if (linkViewVar == 0) return;
  std::vector<float> temp;
  // Value code 0 of links is read as the flow, without disturbing the cached period.
  const std::vector<float>* flows = PeriodValues(LINKS, 0, period, temp);
  if (!flows) return;
  for (std::size_t j = 0; j < flows->size(); ++j) {
    float flow = (*flows)[j];
    // Flows within ±0.005 count as no flow; for example, -0.004 gives 0, -0.01 gives 2 and 0.3
    // gives 1.
    state.Directions[j] = flow < -0.005f ? 2 : flow > 0.005f ? 1 : 0;
  }
}

int LinkFlowDirection(const TLink& link) {
  const std::vector<std::uint8_t>& directions = State().Directions;
  int index = link.OutFileIndex;
  // Unreported links, or links set before any call, read as 1.
  return index >= 0 && index < static_cast<int>(directions.size()) ? directions[index] : 1;
}

double ConduitSlope(const TLink& link) {
  if (!link.FromNode || !link.ToNode) return 0.0;
  double invert1 = 0, invert2 = 0, offset1 = 0, offset2 = 0, length = 0;
  if (!ParseDouble(link.FromNode->Props[NODE_INVERT_INDEX], invert1) ||
      !ParseDouble(link.ToNode->Props[NODE_INVERT_INDEX], invert2) ||
      !ParseDouble(link.Props[CONDUIT_INLET_HT_INDEX], offset1) ||
      !ParseDouble(link.Props[CONDUIT_OUTLET_HT_INDEX], offset2) ||
      !ParseDouble(link.Props[CONDUIT_LENGTH_INDEX], length) || length <= 0.0)
    return 0.0;
  // Drop from the upstream crest (invert plus offset) to the downstream one, positive when the
  // from end is higher.
  double drop = (invert1 + offset1) - (invert2 + offset2);
  // The length is taken as the sloped length, and the horizontal run follows from it; when the
  // drop is not shorter than the length, the length itself is used. For example, a drop of 1 over
  // 100 gives a run of about 99.995 and a slope of about 1.00005 percent.
  double run = length > std::fabs(drop) ? std::sqrt(length * length - drop * drop) : length;
  return 100.0 * drop / run;
}

bool KeepResults(const std::string& projectFile) {
  TKeptNames names = KeptNames(projectFile);
  // ResultsSaved is cleared first, so every early false leaves it false.
  ResultsSaved = false;
  if (!names.Valid) return false;
  // Files already in place need no move.
  if (RunReportFile == names.Report && RunResultsFile == names.Results) return ResultsSaved = true;
  if (RunReportFile.empty() || RunResultsFile.empty()) return false;
  if (RunReportFile != names.Report) {
    // The report is moved before the results; if the results move then fails, the report stays
    // moved and RunReportFile already names its new place.
    if (!MoveFile(RunReportFile, names.Report)) return false;
    RunReportFile = names.Report;
  }
  if (RunResultsFile != names.Results) {
    // The open file keeps reading the moved data; it then follows the new name.
    if (!MoveFile(RunResultsFile, names.Results)) return false;
    RunResultsFile = names.Results;
    TResultsFile& file = State().File;
    // Reopens the file under the new name.
    if (file.IsOpen()) file.Reopen(names.Results);
  }
  return ResultsSaved = true;
}

bool UseKeptResults(const std::string& projectFile) {
  TKeptNames names = KeptNames(projectFile);
  ResultsSaved = false;
  if (!names.Valid || !FileExists(names.Report) || !FileExists(names.Results)) return false;
  // Cleared first, so a refused check leaves the run marked not done, or as CheckRunOutcome set
  // it.
  RunState = runNotDone;
  // On success this also leaves the kept results file open for OpenResults.
  if (CheckRunOutcome(names.Report, names.Results) != runOk) return false;
  RunReportFile = names.Report;
  RunResultsFile = names.Results;
  return ResultsSaved = true;
}

}  // namespace nimb
