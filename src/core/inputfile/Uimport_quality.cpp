// Readers of the water quality sections (pollutants, land uses, buildup,
// washoff, coverages, loadings, treatment) and of the named data objects:
// curves, time series and time patterns.
#include <algorithm>
#include <memory>

#include "inputfile/Uimport_context.h"
#include "model/Udates.h"

namespace nimb {

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Position of the pollutant in the project's list; -1 when unknown.
int PollutantIndex(const TReadContext& ctx, const std::string& id) {
  return ctx.Project.Lists[ocPollutant].IndexOf(id);
}

// Buildup (firstProp 0) or washoff (firstProp 5) functions of a land use
// for a pollutant.
int ReadNonpointData(TReadContext& ctx, int firstProp) {
  // At least seven tokens are needed: land use, pollutant and the five values at tokens 2 to 6. An
  // unknown land use or pollutant is logged and the line is dropped.
  if (ctx.Ntoks() < 7) return LogInputError(ctx, errTooFewItems);
  TProject& project = ctx.Project;
  int landuse = project.Lists[ocLanduse].IndexOf(ctx.Tok(0));
  if (landuse < 0) return LogInputError(ctx, errLanduse, ctx.Tok(0));
  int pollutant = PollutantIndex(ctx, ctx.Tok(1));
  if (pollutant < 0) return LogInputError(ctx, errPollutant, ctx.Tok(1));
  // A land use read before some pollutant has no functions for it yet.
  TItemList& sources = project.ObjectAt<TLanduse>(ocLanduse, landuse)->Sources;
  const std::string& pollutantId = project.IdAt(ocPollutant, pollutant);
  // The source is keyed by the ID as the pollutant list stores it, not by the token as written.
  int k = sources.IndexOf(pollutantId);
  if (k < 0) k = sources.Add(pollutantId, std::make_unique<TNonpointSource>());
  // Buildup and washoff share one Props array per source, and the offset keeps them apart. Buildup
  // values land at Props 0..4 and washoff at 5..9, so reading one leaves the other untouched.
  CopyTokens(ctx, 2, 6, sources.ObjectAs<TNonpointSource>(k)->Props, firstProp);
  return 0;
}

// Curve type words and the category a new curve of that type joins.
struct TCurveType {
  std::string_view Word;
  int Category;
  int PumpType;
};
constexpr TCurveType CurveTypes[] = {
    {"CONTROL", ocControlCurve, 0}, {"DIVERSION", ocDiversionCurve, 0}, {"PUMP1", ocPumpCurve, 1},
    {"PUMP2", ocPumpCurve, 2},      {"PUMP3", ocPumpCurve, 3},          {"PUMP4", ocPumpCurve, 4},
    {"RATING", ocRatingCurve, 0},   {"SHAPE", ocShapeCurve, 0},         {"STORAGE", ocStorageCurve, 0},
    {"TIDAL", ocTidalCurve, 0},
    // Types of newer files: a variable-speed pump, and a weir's discharge
    // coefficient against head, which is kept with the rating curves.
    {"PUMP5", ocPumpCurve, 5},      {"WEIR", ocRatingCurve, 0}};

// A linear scan compared with SameText, so table order does not matter. It gives nullptr for an
// unlisted word, which ReadCurveData logs as errKeyword.
const TCurveType* FindCurveType(std::string_view word) {
  for (const TCurveType& type : CurveTypes)
    if (SameText(type.Word, word)) return &type;
  return nullptr;
}

// The month/day/year date a time series token stands for, or empty.
std::string SeriesDate(const std::string& token) {
  // Digits, points and colons alone are a time or a value, never a date.
  if (token.find_first_not_of("0123456789.: ") == std::string::npos) return {};
  // Any other token, such as one holding a slash or a letter, is normalised and kept only if
  // StrToDate accepts it. The normalised text is returned, not the token. A token like 12:00
  // already returned empty at the check above.
  std::string date = NormaliseDate(token);
  TDateTime value = 0.0;
  return StrToDate(date, value) ? date : std::string();
}

}  // namespace

// Gives the rest of the line after the first count tokens. A quoted run counts as one token, and
// any ';' ends the scan. The result starts at the blank or quote that ended the last counted
// token, or just past a closing quote, so callers trim it. For example, N1 P1 R = 0.5 with count 2
// gives " R = 0.5". The result is empty when the line has fewer tokens, when the last counted
// token runs to the line's end, or when ';' comes first.
std::string_view TextAfterTokens(std::string_view line, int count) {
  int done = 0;
  bool inToken = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == ';') break;
    if (c == '"') {
      if (quoted) {
        quoted = false;
        inToken = false;
        if (++done == count) return line.substr(i + 1);
        continue;
      }
      // A quote right after an unquoted token ends that token and opens a quoted one. The returned
      // text then begins at the quote.
      if (inToken && ++done == count) return line.substr(i);
      quoted = true;
      inToken = true;
    } else if (!quoted) {
      if (!IsBlankChar(c)) {
        inToken = true;
      } else if (inToken) {
        inToken = false;
        if (++done == count) return line.substr(i);
      }
    }
  }
  return {};
}

int ReadPollutantData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  if (n < 5) return LogInputError(ctx, errTooFewItems);
  TProject& project = ctx.Project;
  if (project.Lists[ocPollutant].IndexOf(ctx.Tok(0)) >= 0) return LogInputError(ctx, errDuplicate, ctx.Tok(0));
  TPollutant& pollutant = project.AddDataObject<TPollutant>(ocPollutant, ctx.Tok(0));
  project.CategoryHasItems[ocPollutant] = true;
  ctx.SetLineObject(&pollutant, true);
  // Every property starts from the category defaults, so any value the line leaves out keeps its
  // default.
  std::copy_n(project.DefProps[ocPollutant].Values.begin(), pollutant.Props.size(), pollutant.Props.begin());
  CopyTokens(ctx, 1, 3, pollutant.Props, 0);
  float number = 0.0f;
  // There are two layouts. With five tokens, or seven whose last is a number, token 4 goes to
  // Props 5 and tokens 5 and 6 go to Props 7 and 8. Any other line puts token 4 in Props 3, tokens
  // 5 and 6 in Props 5 and 6, tokens 7 and 8 in Props 7 and 8 when present, and token 9 in Props
  // 4.
  if (n == 5 || (n == 7 && TextToSingle(ctx.Tok(6), number))) {
    pollutant.Props[5] = ctx.Tok(4);
    if (n == 7) CopyTokens(ctx, 5, 6, pollutant.Props, 7);
    return 0;
  }
  pollutant.Props[3] = ctx.Tok(4);
  CopyTokens(ctx, 5, 6, pollutant.Props, 5);
  if (n >= 9) CopyTokens(ctx, 7, 8, pollutant.Props, 7);
  CopyTokens(ctx, 9, 9, pollutant.Props, 4);
  return 0;
}

int ReadLanduseData(TReadContext& ctx) {
  TProject& project = ctx.Project;
  if (project.Lists[ocLanduse].IndexOf(ctx.Tok(0)) >= 0) return LogInputError(ctx, errDuplicate, ctx.Tok(0));
  TLanduse& landuse = project.AddDataObject<TLanduse>(ocLanduse, ctx.Tok(0));
  project.CategoryHasItems[ocLanduse] = true;
  ctx.SetLineObject(&landuse, true);
  const TItemList& pollutants = project.Lists[ocPollutant];
  // Adds one empty nonpoint source for each pollutant already read, keyed by pollutant ID.
  // ReadNonpointData adds sources for pollutants read later.
  for (int i = 0; i < pollutants.Count(); ++i)
    landuse.Sources.Add(pollutants.Text(i), std::make_unique<TNonpointSource>());
  CopyTokens(ctx, 1, 3, landuse.Props, 0);
  // Props 3 takes the comment that preceded the line, not a token.
  landuse.Props[3] = ctx.PendingComment;
  return 0;
}

int ReadBuildupData(TReadContext& ctx) { return ReadNonpointData(ctx, 0); }

int ReadWashoffData(TReadContext& ctx) { return ReadNonpointData(ctx, 5); }

int ReadCoverageData(TReadContext& ctx) {
  int err = 0;
  TSubcatch* s = FindLineObject(ctx, ctx.SubcatchLookup, 1, errSubcatch, err);
  if (!s) return err;
  float percent = 0.0f;
  // The tokens after the subcatchment are land use and percent pairs, and a last token without its
  // percent is skipped. The first percent that is not a number is logged and stops the loop, but
  // earlier pairs stay. Land use names are not checked here.
  for (int i = 1; i + 1 < ctx.Ntoks(); i += 2) {
    if (!TextToSingle(ctx.Tok(i + 1), percent)) {
      err = LogInputError(ctx, errNumber, ctx.Tok(i + 1));
      break;
    }
    SetEntry(s->Coverages, ctx.Tok(i), ctx.Tok(i + 1));
  }
  // The count of coverage entries is stored as text, even after an error. For example, S1 Res 60
  // Com 40 stores 2.
  s->Props.Set(SUBCATCH_LANDUSE_INDEX, IntToStr(static_cast<long long>(s->Coverages.size())));
  return err;
}

int ReadLoadingData(TReadContext& ctx) {
  int err = 0;
  // A null result means the lookup failed, and err already holds the code to return.
  TSubcatch* s = FindLineObject(ctx, ctx.SubcatchLookup, 3, errSubcatch, err);
  if (!s) return err;
  if (PollutantIndex(ctx, ctx.Tok(1)) < 0) return LogInputError(ctx, errPollutant, ctx.Tok(1));
  float loading = 0.0f;
  // The loading is checked as a number but stored as the token's text.
  if (!TextToSingle(ctx.Tok(2), loading)) return LogInputError(ctx, errNumber, ctx.Tok(2));
  SetEntry(s->InitLoadings, ctx.Tok(1), ctx.Tok(2));
  s->Props.Set(SUBCATCH_LOADING_INDEX, "YES");
  return 0;
}

int ReadTreatmentData(TReadContext& ctx) {
  int err = 0;
  TNode* node = FindLineObject(ctx, ctx.NodeLookup, 3, errNode, err);
  if (!node) return err;
  if (PollutantIndex(ctx, ctx.Tok(1)) < 0) return LogInputError(ctx, errPollutant, ctx.Tok(1));
  // The expression is cut from the raw line after the node and pollutant, so its spacing and
  // symbols stay as written rather than being rebuilt from tokens.
  SetEntry(node->Treatments, ctx.Tok(1), Trim(TextAfterTokens(ctx.DataText, 2)));
  ctx.UseTokens(ctx.Ntoks() - 1);
  node->Props.Set(NODE_TREAT_INDEX, "YES");
  return 0;
}

int ReadCurveData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  if (n < 3) return LogInputError(ctx, errTooFewItems);
  TProject& project = ctx.Project;
  const std::string& id = ctx.Tok(0);
  TCurve* curve = nullptr;
  int first = 1;
  int cat = 0, i = -1;
  // A later line of the curve read last reuses that object without a search. Otherwise FindCurveId
  // searches the curve categories and fills cat and i.
  if (ctx.LastObject && ctx.LastId == id)
    curve = static_cast<TCurve*>(ctx.LastObject);
  else if (project.FindCurveId(id, cat, i))
    curve = project.ObjectAt<TCurve>(cat, i);
  // Only the line that creates a curve carries its type word, so data starts at token 2 there. On
  // later lines of the same curve, token 1 is already an x value.
  if (!curve) {
    const TCurveType* type = FindCurveType(ctx.Tok(1));
    if (!type) return LogInputError(ctx, errKeyword, ctx.Tok(1));
    curve = &project.AddDataObject<TCurve>(type->Category, id);
    project.CategoryHasItems[type->Category] = true;
    curve->Comment = ctx.PendingComment;
    curve->CurveType = ctx.Tok(1);
    curve->PumpType = type->PumpType;
    first = 2;
  }
  ctx.LastId = id;
  ctx.LastObject = curve;
  // Values are kept as text, in pairs. For example, C1 PUMP1 0 1 2 3 gives the points (0,1) and
  // (2,3), and a following line C1 4 5 adds (4,5).
  for (int t = first; t + 1 < n; t += 2) {
    curve->XValues.push_back(ctx.Tok(t));
    curve->YValues.push_back(ctx.Tok(t + 1));
  }
  // An x value without its y means nothing.
  ctx.UseTokens(n - 1);
  return 0;
}

int ReadTimeseriesData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  bool created = false;
  TTimeSeries& series = FindOrAddObject<TTimeSeries>(ctx, ocTimeSeries, ctx.Tok(0), &created);
  if (created) series.Comment = ctx.PendingComment;
  // A FILE line names an external file in token 2 and carries no points.
  if (n > 1 && SameText(ctx.Tok(1), "FILE")) {
    if (n < 3) return LogInputError(ctx, errTooFewItems);
    series.FileName = ctx.Tok(2);
    return 0;
  }
  bool firstComplete = false;
  int t = 1;
  // Each point is an optional date, a time and a value. A point with no date gets an empty entry
  // in Dates, which keeps Dates aligned with Times. For example, a date followed by 0:00 1.0 1:00
  // 2.0 gives two dates (the second empty), two times and two readings.
  while (t < n) {
    std::string date = SeriesDate(ctx.Tok(t));
    if (!date.empty()) ++t;
    series.Dates.push_back(std::move(date));
    if (t >= n) break;
    series.Times.push_back(ctx.Tok(t++));
    if (t >= n) break;
    series.Readings.push_back(ctx.Tok(t++));
    firstComplete = true;
  }
  // Points already stored stay in the series even when this error is logged.
  if (n < 3 || !firstComplete) return LogInputError(ctx, errTooFewItems);
  return 0;
}

int ReadPatternData(TReadContext& ctx) {
  static const std::vector<std::string_view> types(PatternTypeNames.begin(), PatternTypeNames.end());
  int n = ctx.Ntoks();
  if (n < 2) return LogInputError(ctx, errTooFewItems);
  TProject& project = ctx.Project;
  int i = project.Lists[ocPattern].IndexOf(ctx.Tok(0));
  TPattern* pattern = i >= 0 ? project.ObjectAt<TPattern>(ocPattern, i) : nullptr;
  int first = 1;
  ctx.SetLineObject(pattern);
  // The pattern is added before its type word is checked, so an unknown type is logged with the
  // new pattern already listed.
  if (!pattern) {
    pattern = &project.AddDataObject<TPattern>(ocPattern, ctx.Tok(0));
    project.CategoryHasItems[ocPattern] = true;
    ctx.SetLineObject(pattern, true);
    pattern->Comment = ctx.PendingComment;
    int type = FindKeyword(ctx.Tok(1), types, 7);
    if (type < 0) return LogInputError(ctx, errKeyword, ctx.Tok(1));
    pattern->PatternType = type;
    first = 2;
  }
  // Factors are appended after those of earlier lines, so one pattern can span several lines. On
  // those later lines, factors start at token 1.
  for (int t = first; t < n && pattern->Count <= MAXPATTERNFACTORS; ++t) pattern->Factors[pattern->Count++] = ctx.Tok(t);
  return 0;
}

}  // namespace nimb
