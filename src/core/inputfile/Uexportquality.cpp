// Writing the water quality sections (pollutants, land uses, coverages,
// initial loadings, buildup, washoff) and the named data series (curves,
// time series, time patterns).
#include "inputfile/Uexportwriter.h"
#include "model/Utext.h"

namespace nimb {

// Writes the water quality sections and the named data series as fixed-width lines through a
// TSectionWriter, one function per section. Each returns without output when a list it depends on
// is empty; buildup, washoff, coverages and loadings need two such lists. Land-use and pollutant
// writers read Props by fixed position, and some of those positions are written out of numeric
// order. Descriptions and blank separator lines are placed before the WriteKept check in several
// writers, so kept objects keep them too. Curves, time series and patterns write one line per
// point or per group of factors, with the ID repeated on each line.
void WritePollutants(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocPollutant];
  if (list.Empty()) return;
  w.Header("[POLLUTANTS]");
  w.Row({";;              ", "Uds.  ", "Concent.  ", "Concent.  ", "Concent.  ", "Coef.     ", "Solo ",
         "Nombre del      ", "Fracción  ", "Concent.  "});
  w.Row({";;Nombre        ", "Masa  ", "Lluvia.   ", "Flujo Sub.", "I/I       ", "Reacción  ", "Nieve",
         "Co-Contaminante ", "Co-Contam.", "Ag. Resid."});
  w.Row({";;--------------", "------", "----------", "----------", "----------", "----------", "-----",
         "----------------", "----------", "----------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TPollutant& pollutant = *w.Project.ObjectAt<TPollutant>(ocPollutant, i);
    if (w.WriteKept(pollutant, list.Text(i))) continue;
    const auto& p = pollutant.Props;
    // Props 4 is held back and written last, in the final column, after the co-pollutant pair.
    w.Field(list.Text(i), 16).Field(p[0], 6).Field(p[1], 10).Field(p[2], 10).Field(p[3], 10).Field(p[5], 10);
    w.Field(p[6], 5);
    // A blank co-pollutant becomes "*" with fraction "0.0", so both columns stay filled whatever
    // fraction is stored.
    if (Trim(p[7]).empty())
      w.Field("*", 16).Field("0.0", 10);
    else
      w.Field(p[7], 16).Field(p[8], 10);
    w.Field(p[4], 10).EndLine();
  }
}

void WriteLanduses(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocLanduse];
  if (list.Empty()) return;
  w.Header("[LANDUSES]");
  w.Row({";;              ", "Intervalo ", "Fraction  ", "Última    "});
  w.Row({";;Nombre        ", "Limpieza  ", "Disponible", "Limpieza  "});
  w.Row({";;--------------", "----------", "----------", "----------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TLanduse& landuse = *w.Project.ObjectAt<TLanduse>(ocLanduse, i);
    const auto& p = landuse.Props;
    // Props 3 is the land use's description, written before the kept check.
    w.Description(p[3]);
    if (w.WriteKept(landuse, list.Text(i))) continue;
    w.Field(list.Text(i), 16).Field(p[0], 10).Field(p[1], 10).Field(p[2], 10).EndLine();
  }
}

namespace {

// One line per name=value entry of every subcatchment's list.
void WriteSubcatchEntries(TSectionWriter& w, TStringList TSubcatch::*entries) {
  // The member pointer selects which name=value list is written. A subcatchment with an empty list
  // writes nothing.
  const TItemList& list = w.Project.Lists[ocSubcatch];
  for (int i = 0; i < list.Count(); ++i)
    for (const std::string& entry : w.Project.SubcatchAt(ocSubcatch, i)->*entries)
      w.Field(list.Text(i), 16).Field(EntryName(entry), 16).Field(EntryValue(entry), 10).EndLine();
}

// Buildup (first = 0) or washoff (first = 5) functions of every land use
// and pollutant. A function whose five texts are all blank was never
// given; its line would be refused on reading, so it is left out.
void WriteNonpointSources(TSectionWriter& w, int first) {
  const TItemList& landuses = w.Project.Lists[ocLanduse];
  for (int i = 0; i < landuses.Count(); ++i) {
    const TItemList& sources = w.Project.ObjectAt<TLanduse>(ocLanduse, i)->Sources;
    for (int j = 0; j < sources.Count(); ++j) {
      const auto& p = sources.ObjectAs<TNonpointSource>(j)->Props;
      bool given = false;
      // given turns true as soon as any of the five texts, trimmed, is non-empty.
      for (int k = first; k < first + 5; ++k) given = given || !Trim(p[k]).empty();
      if (!given) continue;
      w.Field(landuses.Text(i), 16).Field(sources.Text(j), 16);
      for (int k = first; k < first + 5; ++k) w.Field(p[k], 10);
      w.EndLine();
    }
  }
}

}  // namespace

void WriteCoverages(TSectionWriter& w) {
  // Coverages need both subcatchments and land uses. The header is written even when no
  // subcatchment has coverage entries.
  if (w.Project.Lists[ocSubcatch].Empty() || w.Project.Lists[ocLanduse].Empty()) return;
  w.Header("[COVERAGES]");
  w.Row({";;Subcuenca     ", "Uso del Suelo   ", "Porcentaje"});
  w.Row({";;--------------", "----------------", "----------"});
  WriteSubcatchEntries(w, &TSubcatch::Coverages);
}

void WriteLoadings(TSectionWriter& w) {
  // Loadings need both subcatchments and pollutants.
  if (w.Project.Lists[ocSubcatch].Empty() || w.Project.Lists[ocPollutant].Empty()) return;
  w.Header("[LOADINGS]");
  w.Row({";;Subcuenca     ", "Contaminante    ", "Carga     "});
  w.Row({";;--------------", "----------------", "----------"});
  WriteSubcatchEntries(w, &TSubcatch::InitLoadings);
}

void WriteBuildup(TSectionWriter& w) {
  // Buildup reads Props 0 to 4 of each nonpoint source.
  if (w.Project.Lists[ocLanduse].Empty() || w.Project.Lists[ocPollutant].Empty()) return;
  w.Header("[BUILDUP]");
  w.Row({";;Uso del Suelo ", "Contaminante    ", "Función   ", "Coef.1    ", "Coef.2    ", "Coef.3    ",
         "Normaliz. "});
  w.Row({";;--------------", "----------------", "----------", "----------", "----------", "----------",
         "----------"});
  WriteNonpointSources(w, 0);
}

void WriteWashoff(TSectionWriter& w) {
  // Washoff reads Props 5 to 9, the five texts after the buildup ones.
  if (w.Project.Lists[ocLanduse].Empty() || w.Project.Lists[ocPollutant].Empty()) return;
  w.Header("[WASHOFF]");
  w.Row({";;              ", "                ", "          ", "          ", "          ", "Eficiencia",
         "Eficiencia"});
  w.Row({";;Uso del suelo ", "Contamienante   ", "Función   ", "Coef.1    ", "Coef.2    ", "Limpieza  ",
         "BMP       "});
  w.Row({";;--------------", "----------------", "----------", "----------", "----------", "----------",
         "----------"});
  WriteNonpointSources(w, 5);
}

void WriteCurves(TSectionWriter& w) {
  if (w.Project.CountCurves() == 0) return;
  w.Header("[CURVES]");
  w.Row({";;Nombre        ", "Tipo      ", "Valor X   ", "Valor Y   "});
  w.Row({";;--------------", "----------", "----------", "----------"});
  bool first = true;
  // This assumes the curve categories from ocControlCurve to ocTidalCurve are contiguous.
  for (int cat = ocControlCurve; cat <= ocTidalCurve; ++cat) {
    const TItemList& list = w.Project.Lists[cat];
    for (int i = 0; i < list.Count(); ++i) {
      const TCurve& curve = *w.Project.ObjectAt<TCurve>(cat, i);
      std::size_t points = std::min(curve.XValues.size(), curve.YValues.size());
      // A curve with no complete x/y pair is skipped, description included.
      if (points == 0) continue;
      w.Description(curve.Comment);
      // The separating blank line is added after the description, and never before the first curve
      // written.
      if (!first) w.Lines.Add("");
      first = false;
      for (std::size_t k = 0; k < points; ++k) {
        // The type only on the first line: the reader tells a new curve by it.
        w.Field(list.Text(i), 16);
        if (k == 0)
          w.Field(curve.CurveType, 10);
        else
          w.Blank(10);
        w.Field(curve.XValues[k], 10).Field(curve.YValues[k], 10).EndLine();
      }
    }
  }
}

void WriteTimeSeries(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocTimeSeries];
  if (list.Empty()) return;
  w.Header("[TIMESERIES]");
  w.Row({";;Nombre        ", "Fecha     ", "Hora      ", "Valor     "});
  w.Row({";;--------------", "----------", "----------", "----------"});
  bool first = true;
  for (int i = 0; i < list.Count(); ++i) {
    const TTimeSeries& series = *w.Project.ObjectAt<TTimeSeries>(ocTimeSeries, i);
    const std::string& id = list.Text(i);
    std::size_t points = std::min(series.Times.size(), series.Readings.size());
    const bool kept = w.HasKept(series, id);
    // A series is left out only when it has no file, no points and no kept text.
    if (series.FileName.empty() && points == 0 && !kept) continue;
    if (!first) w.Lines.Add("");
    first = false;
    w.Description(series.Comment);
    // Kept text takes precedence over both the file reference and the points.
    if (w.WriteKept(series, id)) continue;
    if (!series.FileName.empty()) {
      // A file-based series writes one FILE line, and any points it holds are not written.
      w.Field(id, 16).Field("FILE").Field(w.FileName(series.FileName)).EndLine();
      continue;
    }
    for (std::size_t k = 0; k < points; ++k) {
      // A point without a date has blanks there: the reader tells a date by its form.
      w.Field(id, 16);
      // Dates may be fewer than points; the missing ones get a 10-wide blank.
      if (k < series.Dates.size() && !Trim(series.Dates[k]).empty())
        w.Field(series.Dates[k], 10);
      else
        w.Blank(10);
      w.Field(series.Times[k], 10).Field(series.Readings[k], 10).EndLine();
    }
  }
}

void WritePatterns(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocPattern];
  if (list.Empty()) return;
  w.Header("[PATTERNS]");
  w.Row({";;Nombre        ", "Tipo      ", "Factores   "});
  w.Row({";;--------------", "----------", "-----------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TPattern& pattern = *w.Project.ObjectAt<TPattern>(ocPattern, i);
    // An out-of-range pattern type is written as monthly.
    int type = pattern.PatternType >= ptMonthly && pattern.PatternType <= ptWeekend ? pattern.PatternType : ptMonthly;
    int perLine = type == ptDaily ? 7 : 6;
    // count is capped at MAXPATTERNFACTORS + 1. The first line always writes perLine factors,
    // whatever count is.
    int count = std::min(pattern.Count, MAXPATTERNFACTORS + 1);
    const std::string& id = list.Text(i);
    // The blank separator depends on position, not on whether an earlier pattern was written.
    if (i > 0) w.Lines.Add("");
    w.Description(pattern.Comment);
    if (w.WriteKept(pattern, id)) continue;
    w.Field(id, 16).Field(PatternTypeNames[type], 10);
    for (int k = 0; k < perLine; ++k) w.Field(pattern.Factors[k], 5);
    w.EndLine();
    // Continuation lines repeat the ID and leave the type blank. For example, 24 factors with 6
    // per line give the first line plus three more, starting at factors 6, 12 and 18.
    for (int k = perLine; k < count; k += perLine) {
      w.Field(id, 16).Blank(10);
      for (int j = k; j < count && j < k + perLine; ++j) w.Field(pattern.Factors[j], 5);
      w.EndLine();
    }
  }
}

}  // namespace nimb
