/*
 * Turns the themes into a legend index for each object through SetColorIndices. During a
 * node-inflow query the nodes are marked by inflow kind instead. Link flow directions are
 * refreshed before colouring whenever results exist.
 */
#include "map/Umaptheme.h"

#include <cmath>

#include "model/Udates.h"
#include "map/Umapquery.h"
#include "model/Uglobals.h"
#include "results/Uoutput.h"

namespace nimb {

bool ThemeActive(const TMapThemes& themes, int kind) {
  int v = themes.ViewVar[kind];
  // Variable 0 means no theme; a result variable counts only while results exist, since it has no
  // values before a run.
  return v > 0 && (ResultsAvailable || !IsOutputVar(kind, v));
}

void RecolorKind(TProject& project, const TMapThemes& themes, int kind) {
  // Directions are set before the links are coloured, and only when results exist.
  if (kind == LINKS && ResultsAvailable) SetLinkDirections(themes.ViewVar[LINKS], themes.Period);
  if (themes.QueryOn && kind == NODES && themes.QueryInflow >= 0)
    MarkInflowNodes(project, themes.QueryInflow);
  else
    SetColorIndices(project, kind, themes.ViewVar[kind], themes.Period, themes.Legend(kind),
                    themes.QueryOn ? &themes.Query : nullptr);
}

void RecolorAll(TProject& project, const TMapThemes& themes) {
  for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind) RecolorKind(project, themes, kind);
}

void RecolorForPeriod(TProject& project, const TMapThemes& themes) {
  if (!ResultsAvailable) return;
  SetLinkDirections(themes.ViewVar[LINKS], themes.Period);
  // Input properties do not change with the period, so only the kinds shown by a result variable
  // are redone.
  for (int kind = SUBCATCHMENTS; kind <= LINKS; ++kind)
    if (IsOutputVar(kind, themes.ViewVar[kind]))
      if (themes.QueryOn && kind == NODES && themes.QueryInflow >= 0)
    MarkInflowNodes(project, themes.QueryInflow);
  else
    SetColorIndices(project, kind, themes.ViewVar[kind], themes.Period, themes.Legend(kind),
                    themes.QueryOn ? &themes.Query : nullptr);
}

std::string TimeLegendText(int period) {
  if (!ResultsAvailable) return {};
  const TResultsHeader& header = ResultsFile().Header();
  if (period < 0 || period >= header.Nperiods) return {};
  // Rounded to the second so that a period ending at midnight is not
  // shown on the day before.
  double t = std::round(header.PeriodTime(period) * 86400.0) / 86400.0;
  return DateTimeToStr(t);
}

}  // namespace nimb
