/*
 * Compares two projects field by field and collects one readable text per difference.
 * ProjectDifferences walks the project-wide settings, climatology, report selection, unknown
 * sections, kept lines and map and backdrop extents. It then compares each category's ID list and
 * calls CompareObjects for every index of a category whose counts match. CompareObjects chooses
 * the fields by category and passes each pair to TComparer::Same, which records the place and both
 * values as text when they differ. Links to other objects are compared by their map-object ID
 * rather than by pointer, because the two projects hold distinct objects.
 */
#include "ProjectCompare.h"

#include <algorithm>
#include <sstream>

#include "model/Uproject.h"

namespace nimb::test {

namespace {

// Collects the difference texts in the order the comparisons run. Differences is the list that
// ProjectDifferences returns.
class TComparer {
 public:
  std::vector<std::string> Differences;

  // T needs operator== and a Show overload. Overload resolution prefers the vector, array and
  // TPropTexts forms over the generic streaming one. The recorded text has the form "where: 'a' !=
  // 'b'".
  template <class T>
  void Same(const std::string& where, const T& a, const T& b) {
    if (a == b) return;
    std::ostringstream s;
    s << where << ": '" << Show(a) << "' != '" << Show(b) << "'";
    Differences.push_back(s.str());
  }

  // A difference in length is recorded once, as a count difference. After that, only the points
  // the two lists share are compared, each coordinate compared exactly with no tolerance.
  void Points(const std::string& where, const TVertexList& a, const TVertexList& b) {
    Same(where + " point count", a.Count(), b.Count());
    for (int k = 0; k < a.Count() && k < b.Count(); ++k) {
      Same(where + " X" + std::to_string(k), a[k].X, b[k].X);
      Same(where + " Y" + std::to_string(k), a[k].Y, b[k].Y);
    }
  }

 private:
  // Any T without an overload of its own must support operator<< on a stream.
  template <class T>
  static std::string Show(const T& v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  // Each entry is wrapped in brackets, so {"a", ""} shows as "[a][]" and an empty entry stays
  // visible in the message.
  static std::string Show(const std::vector<std::string>& v) {
    std::string r;
    for (const std::string& s : v) r += "[" + s + "]";
    return r;
  }
  // Elements go through Show again, so an array of vectors is bracketed at both levels.
  template <class T, std::size_t N>
  static std::string Show(const std::array<T, N>& v) {
    std::string r;
    for (const T& s : v) r += "[" + Show(s) + "]";
    return r;
  }
  // Each text is turned into a std::string before it is bracketed.
  template <std::size_t N>
  static std::string Show(const TPropTexts<N>& v) {
    std::string r;
    for (std::size_t k = 0; k < N; ++k) r += "[" + std::string(v[k]) + "]";
    return r;
  }
};

// A null pointer, or an object that is not a map object, gives an empty ID. Two absent links
// therefore compare equal, while an absent link and a set one differ.
std::string IdOf(const TObject* object) {
  const auto* mapObject = dynamic_cast<const TMapObject*>(object);
  return mapObject ? mapObject->ID : std::string();
}

// Both projects are indexed with the same i, which relies on the caller having already found equal
// counts for cat. The label uses the first project's ID. A category that matches none of the
// branches adds no comparisons.
void CompareObjects(TComparer& c, const TProject& pa, const TProject& pb, int cat, int i) {
  const std::string where = pa.IdAt(cat, i);
  if (cat == ocRainGage) {
    const TRaingage &a = *pa.GageAt(i), &b = *pb.GageAt(i);
    c.Same(where + " X", a.X, b.X);
    c.Same(where + " Y", a.Y, b.Y);
    c.Same(where + " Props", a.Props, b.Props);
  } else if (IsSubcatch(cat)) {
    const TSubcatch &a = *pa.SubcatchAt(cat, i), &b = *pb.SubcatchAt(cat, i);
    c.Same(where + " X", a.X, b.X);
    c.Same(where + " Y", a.Y, b.Y);
    c.Same(where + " Props", a.Props, b.Props);
    c.Same(where + " InfilParams", a.InfilParams, b.InfilParams);
    c.Same(where + " GwParams", a.GwParams, b.GwParams);
    c.Same(where + " GwLateralExpr", a.GwLateralExpr, b.GwLateralExpr);
    c.Same(where + " GwDeepExpr", a.GwDeepExpr, b.GwDeepExpr);
    c.Same(where + " Coverages", a.Coverages, b.Coverages);
    c.Same(where + " InitLoadings", a.InitLoadings, b.InitLoadings);
    c.Same(where + " OutletNode", IdOf(a.OutletNode), IdOf(b.OutletNode));
    c.Same(where + " OutletSubcatch", IdOf(a.OutletSubcatch), IdOf(b.OutletSubcatch));
    c.Points(where + " Outline", a.Outline, b.Outline);
  } else if (IsNode(cat)) {
    const TNode &a = *pa.NodeAt(cat, i), &b = *pb.NodeAt(cat, i);
    c.Same(where + " Kind", a.Kind, b.Kind);
    c.Same(where + " X", a.X, b.X);
    c.Same(where + " Y", a.Y, b.Y);
    c.Same(where + " Props", a.Props, b.Props);
    c.Same(where + " DryWeatherInflows", a.DryWeatherInflows, b.DryWeatherInflows);
    c.Same(where + " DirectInflows", a.DirectInflows, b.DirectInflows);
    c.Same(where + " RdiiInflow", a.RdiiInflow, b.RdiiInflow);
    c.Same(where + " Treatments", a.Treatments, b.Treatments);
    c.Same(where + " SeepParams", a.SeepParams, b.SeepParams);
  } else if (IsLink(cat)) {
    const TLink &a = *pa.LinkAt(cat, i), &b = *pb.LinkAt(cat, i);
    c.Same(where + " Kind", a.Kind, b.Kind);
    c.Same(where + " FromNode", IdOf(a.FromNode), IdOf(b.FromNode));
    c.Same(where + " ToNode", IdOf(a.ToNode), IdOf(b.ToNode));
    c.Same(where + " Props", a.Props, b.Props);
    c.Points(where + " Vertices", a.Vertices, b.Vertices);
  } else if (cat == ocMapLabel) {
    const TMapLabel &a = *pa.LabelAt(i), &b = *pb.LabelAt(i);
    c.Same(where + " Text", a.Text, b.Text);
    c.Same(where + " X", a.X, b.X);
    c.Same(where + " Y", a.Y, b.Y);
    c.Same(where + " Anchor", IdOf(a.Anchor), IdOf(b.Anchor));
    c.Same(where + " FontName", a.FontName, b.FontName);
    c.Same(where + " FontSize", a.FontSize, b.FontSize);
    c.Same(where + " FontBold", a.FontBold, b.FontBold);
    c.Same(where + " FontItalic", a.FontItalic, b.FontItalic);
  } else if (IsCurve(cat)) {
    const TCurve &a = *pa.ObjectAt<TCurve>(cat, i), &b = *pb.ObjectAt<TCurve>(cat, i);
    c.Same(where + " Comment", a.Comment, b.Comment);
    c.Same(where + " CurveType", a.CurveType, b.CurveType);
    c.Same(where + " PumpType", a.PumpType, b.PumpType);
    c.Same(where + " XValues", a.XValues, b.XValues);
    c.Same(where + " YValues", a.YValues, b.YValues);
  } else if (cat == ocTimeSeries) {
    const TTimeSeries &a = *pa.ObjectAt<TTimeSeries>(cat, i), &b = *pb.ObjectAt<TTimeSeries>(cat, i);
    c.Same(where + " Comment", a.Comment, b.Comment);
    c.Same(where + " FileName", a.FileName, b.FileName);
    c.Same(where + " Dates", a.Dates, b.Dates);
    c.Same(where + " Times", a.Times, b.Times);
    c.Same(where + " Readings", a.Readings, b.Readings);
  } else if (cat == ocPattern) {
    const TPattern &a = *pa.ObjectAt<TPattern>(cat, i), &b = *pb.ObjectAt<TPattern>(cat, i);
    c.Same(where + " PatternType", a.PatternType, b.PatternType);
    c.Same(where + " Comment", a.Comment, b.Comment);
    c.Same(where + " Count", a.Count, b.Count);
    c.Same(where + " Factors", a.Factors, b.Factors);
  } else if (cat == ocTransect) {
    const TTransect &a = *pa.ObjectAt<TTransect>(cat, i), &b = *pb.ObjectAt<TTransect>(cat, i);
    c.Same(where + " Comment", a.Comment, b.Comment);
    c.Same(where + " Props", a.Props, b.Props);
    c.Same(where + " MaxDepth", a.MaxDepth, b.MaxDepth);
    c.Same(where + " Stations", a.Stations, b.Stations);
    c.Same(where + " Elevations", a.Elevations, b.Elevations);
  } else if (cat == ocUnitHydrograph) {
    const THydrograph &a = *pa.ObjectAt<THydrograph>(cat, i), &b = *pb.ObjectAt<THydrograph>(cat, i);
    c.Same(where + " RainGage", a.RainGage, b.RainGage);
    // Every pair m in 0..12 and r in 0..2 gets its own label, so a difference names the exact pair
    // of indices.
    for (int m = 0; m < 13; ++m)
      for (int r = 0; r < 3; ++r) {
        std::string at = where + " month " + std::to_string(m) + " response " + std::to_string(r);
        c.Same(at + " UhParams", a.UhParams[m][r], b.UhParams[m][r]);
        c.Same(at + " IaParams", a.IaParams[m][r], b.IaParams[m][r]);
      }
  } else if (cat == ocPollutant) {
    c.Same(where + " Props", pa.ObjectAt<TPollutant>(cat, i)->Props, pb.ObjectAt<TPollutant>(cat, i)->Props);
  } else if (cat == ocLanduse) {
    const TLanduse &a = *pa.ObjectAt<TLanduse>(cat, i), &b = *pb.ObjectAt<TLanduse>(cat, i);
    c.Same(where + " Props", a.Props, b.Props);
    // Source names are compared as a whole list first. Properties are then compared for the shared
    // prefix, labelled with the first project's source name.
    c.Same(where + " Sources", a.Sources.Texts(), b.Sources.Texts());
    for (int k = 0; k < a.Sources.Count() && k < b.Sources.Count(); ++k)
      c.Same(where + " source " + a.Sources.Text(k), a.Sources.ObjectAs<TNonpointSource>(k)->Props,
             b.Sources.ObjectAs<TNonpointSource>(k)->Props);
  } else if (cat == ocAquifer) {
    c.Same(where + " Props", pa.ObjectAt<TAquifer>(cat, i)->Props, pb.ObjectAt<TAquifer>(cat, i)->Props);
  } else if (cat == ocSnowpack) {
    c.Same(where + " Props", pa.ObjectAt<TSnowpack>(cat, i)->Props, pb.ObjectAt<TSnowpack>(cat, i)->Props);
  }
}

// The kept lines of every section as a save writes them: those that stand
// for an object by object (the order of objects is compared elsewhere),
// then the others in reading order.
std::vector<std::string> KeptLinesAsWritten(const TProject& project) {
  std::vector<std::string> owned, lines;
  for (const TKeptLine& kept : project.KeptLines) {
    // Example: a refused line "x" in section 3 becomes "3 refused x". When the line has an owner,
    // " for " and the owner's state are appended.
    std::string text = std::to_string(kept.Section) + (kept.Refused ? " refused " : " read in part ") + kept.Text;
    if (kept.Owner)
      owned.push_back(text + " for " + kept.OwnerState);
    else
      lines.push_back(text);
  }
  // Sorting the whole text makes the owned lines independent of the order of their objects. Both
  // sides sort the same way, so the results match whenever the sets do.
  std::sort(owned.begin(), owned.end());
  // The unowned lines follow in their original order, so their order still counts.
  owned.insert(owned.end(), lines.begin(), lines.end());
  return owned;
}

// Labels carry no prefix, and each field is compared with plain equality.
void CompareClimatology(TComparer& c, const TClimatology& a, const TClimatology& b) {
  c.Same("TempSource", a.TempSource, b.TempSource);
  c.Same("TempSeries", a.TempSeries, b.TempSeries);
  c.Same("TempFile", a.TempFile, b.TempFile);
  c.Same("TempFileStart", a.TempFileStart, b.TempFileStart);
  c.Same("EvapType", a.EvapType, b.EvapType);
  c.Same("EvapSeries", a.EvapSeries, b.EvapSeries);
  c.Same("EvapRates", a.EvapRates, b.EvapRates);
  c.Same("PanCoeffs", a.PanCoeffs, b.PanCoeffs);
  c.Same("RecoveryPattern", a.RecoveryPattern, b.RecoveryPattern);
  c.Same("EvapDryOnly", a.EvapDryOnly, b.EvapDryOnly);
  c.Same("WindType", a.WindType, b.WindType);
  c.Same("WindSpeeds", a.WindSpeeds, b.WindSpeeds);
  c.Same("SnowMelt", a.SnowMelt, b.SnowMelt);
  c.Same("AdcImperv", a.AdcImperv, b.AdcImperv);
  c.Same("AdcPerv", a.AdcPerv, b.AdcPerv);
}

}  // namespace

std::vector<std::string> ProjectDifferences(const TProject& a, const TProject& b) {
  TComparer c;
  c.Same("TitleLine", a.TitleLine, b.TitleLine);
  c.Same("Options", a.Options.Props, b.Options.Props);
  CompareClimatology(c, a.Climatology, b.Climatology);
  c.Same("RuleText", a.RuleText, b.RuleText);
  c.Same("IfaceFiles", a.IfaceFiles, b.IfaceFiles);
  c.Same("ProfileNames", a.ProfileNames, b.ProfileNames);
  c.Same("ProfileLinks", a.ProfileLinks, b.ProfileLinks);
  // For each of the three report kinds, both the "all" flag and the ID list are compared.
  for (int kind = 0; kind < 3; ++kind) {
    c.Same("Report all " + std::to_string(kind), a.ReportSelection.All[kind], b.ReportSelection.All[kind]);
    c.Same("Report IDs " + std::to_string(kind), a.ReportSelection.Ids[kind], b.ReportSelection.Ids[kind]);
  }
  // The section count is compared first. Then headers and lines are compared pair by pair for the
  // shared prefix, in order.
  c.Same("Unknown section count", a.UnknownSections.size(), b.UnknownSections.size());
  for (std::size_t k = 0; k < a.UnknownSections.size() && k < b.UnknownSections.size(); ++k) {
    c.Same("Unknown section header", a.UnknownSections[k].Header, b.UnknownSections[k].Header);
    c.Same("Unknown section lines", a.UnknownSections[k].Lines, b.UnknownSections[k].Lines);
  }
  c.Same("Kept lines", KeptLinesAsWritten(a), KeptLinesAsWritten(b));
  // The encoding is cast to int so the generic Show can stream it.
  c.Same("File encoding", static_cast<int>(a.FileEncoding), static_cast<int>(b.FileEncoding));
  const TMapDimensions &da = a.MapDimensions, &db = b.MapDimensions;
  c.Same("Map lower left X", da.LowerLeft.X, db.LowerLeft.X);
  c.Same("Map lower left Y", da.LowerLeft.Y, db.LowerLeft.Y);
  c.Same("Map upper right X", da.UpperRight.X, db.UpperRight.X);
  c.Same("Map upper right Y", da.UpperRight.Y, db.UpperRight.Y);
  c.Same("Map units", da.Units, db.Units);
  c.Same("Map digits", da.Digits, db.Digits);
  c.Same("Backdrop file", a.Backdrop.FileName, b.Backdrop.FileName);
  c.Same("Backdrop lower left X", a.Backdrop.LowerLeft.X, b.Backdrop.LowerLeft.X);
  c.Same("Backdrop lower left Y", a.Backdrop.LowerLeft.Y, b.Backdrop.LowerLeft.Y);
  c.Same("Backdrop upper right X", a.Backdrop.UpperRight.X, b.Backdrop.UpperRight.X);
  c.Same("Backdrop upper right Y", a.Backdrop.UpperRight.Y, b.Backdrop.UpperRight.Y);
  // A count mismatch yields only the ID-list difference, because CompareObjects would index past
  // the shorter list. With equal counts but a different order, objects at the same index are still
  // compared and labelled with the first project's ID.
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
    c.Same("Items of category " + std::to_string(cat), a.Lists[cat].Texts(), b.Lists[cat].Texts());
    if (a.Lists[cat].Count() != b.Lists[cat].Count()) continue;
    for (int i = 0; i < a.Lists[cat].Count(); ++i) CompareObjects(c, a, b, cat, i);
  }
  return c.Differences;
}

}  // namespace nimb::test
