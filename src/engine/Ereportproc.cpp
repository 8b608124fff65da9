// The parts of the status report that belong to snowmelt, groundwater,
// RDII, water quality and the control rules.
#include <algorithm>
#include <cmath>

#include "Eengine.h"
#include "Ewriter.h"
#include "model/Udates.h"

namespace nimb::engine {

namespace {

// Picks the unit label for a pollutant's mass column. Pollutants measured in cuCountL get a count
// sign, and all others follow the unit system, kg when SI and lb otherwise.
const char* MassUnit(const TEngine& e, int pollutant) {
  if (e.Qual.Pollutants[pollutant].Units == cuCountL) return "Nº";
  return e.Units.SI ? "kg" : "lb";
}

// A mass in report units, in ten characters.
std::string MassField(const TEngine& e, int pollutant, double mass) {
  // The buffer holds a leading space plus a ten-character field. A wider value just widens the
  // field, and snprintf truncates at 32 characters rather than overflowing.
  char buf[32];
  double v = ReportMass(e, pollutant, mass);
  // Count pollutants print in exponent form and masses print with three decimals. Either way each
  // column is eleven characters, the width the dash rows assume (11 per pollutant).
  if (e.Qual.Pollutants[pollutant].Units == cuCountL) std::snprintf(buf, sizeof buf, " %10.3e", v);
  else std::snprintf(buf, sizeof buf, " %10.3f", v);
  return buf;
}

// Builds one header row of pollutant columns: the Id row when units is false, the unit row when
// true.
std::string PollutantColumns(const TEngine& e, bool units) {
  std::string s;
  char buf[32];
  for (std::size_t k = 0; k < e.Qual.Pollutants.size(); ++k) {
    // "%10.10s" cuts Ids longer than ten characters, so a twelve-character Id shows only its first
    // ten and the columns stay aligned.
    std::snprintf(buf, sizeof buf, " %10.10s", units ? MassUnit(e, static_cast<int>(k)) : e.Qual.Pollutants[k].Id.c_str());
    s += buf;
  }
  return s;
}

}  // namespace

// Writes a count line only for each process collection that is non-empty, so absent processes
// leave no trace in the report.
void WriteProcessElements(const TEngine& e, TWriter& w) {
  if (!e.Qual.Landuses.empty()) w.Line("  Número de usos del suelo ......... %zu", e.Qual.Landuses.size());
  if (!e.Gw.Aquifers.empty()) w.Line("  Número de acuíferos .............. %zu", e.Gw.Aquifers.size());
  if (!e.Snow.Packs.empty()) w.Line("  Número de capas de nieve ......... %zu", e.Snow.Packs.size());
  if (!e.Rdii.Groups.empty()) w.Line("  Número de hidrogramas unitarios .. %zu", e.Rdii.Groups.size());
  if (!e.Ctrl.Rules.empty()) w.Line("  Número de reglas de control ...... %zu", e.Ctrl.Rules.size());
}

void WriteControlActions(const TEngine& e, TWriter& w) {
  const TControlData& c = e.Ctrl;
  // The section appears only when action logging is on and at least one rule exists.
  if (!c.Log || c.Rules.empty()) return;
  w.Heading("Acciones de Control");
  if (c.Actions.empty()) {
    w.Line("  Ninguna regla ha cambiado el ajuste de una línea.");
    return;
  }
  // a.Link and a.Rule are indexes into e.Links and c.Rules, giving the Ids of the changed link and
  // of the rule that changed it.
  for (const TControlLogEntry& a : c.Actions)
    w.Line("  %s  Línea %-16s ajuste %8.3f  (regla %s)", DateTimeToStr(a.Date).c_str(), e.Links[a.Link].Id.c_str(),
           a.Setting, c.Rules[a.Rule].Id.c_str());
  // ActionCount counts every action taken while Actions holds only those kept. For example, 120
  // counted with 100 kept prints "... y 20".
  if (c.ActionCount > c.Actions.size())
    w.Line("  ... y %zu acciones más que no se listan.", c.ActionCount - c.Actions.size());
}

void WriteProcessContinuity(const TEngine& e, TWriter& w) {
  const TUnits& u = e.Units;
  if (e.Gw.On) {
    const TGroundwaterData& g = e.Gw;
    // Only subcatchments with an aquifer (Aquifer >= 0) add to the area, so depths are spread over
    // the groundwater area alone. g.Sub is indexed in step with e.Subcatch.
    double area = 0.0;
    for (std::size_t i = 0; i < g.Sub.size(); ++i)
      if (g.Sub[i].Aquifer >= 0) area += e.Subcatch[i].Area;
    w.Blank();
    w.Line("  Continuidad del Flujo Subterráneo    Volumen        Lámina");
    w.Line("                                      %9s      %8s", u.BigVolumeName(), u.DepthName());
    w.Line("  ----------------------------------  ---------  ----------");
    auto row = [&](const char* name, double v) {
      // Volumes are divided by the large-volume factor. Depth is volume / area / Depth factor, and
      // a zero area prints 0 instead of dividing by zero.
      w.Line("  %-34s %10.3f %11.3f", name, v / u.BigVolume(), area > 0 ? v / area / u.Depth : 0.0);
    };
    row("Almacenamiento inicial ...........", g.InitStore);
    row("Infiltración .....................", g.Infil);
    row("Evaporación superior .............", g.UpperEvap);
    row("Evaporación inferior .............", g.LowerEvap);
    row("Percolación profunda .............", g.DeepLoss);
    row("Flujo lateral ....................", g.Lateral);
    row("Almacenamiento final .............", g.FinalStore);
    w.Line("  %% Error de continuidad ........... %10.3f", g.Error);
  }
  if (!e.Qual.On) return;
  const TQualityData& q = e.Qual;
  // Each row pairs a label with a pointer to a TQualBalance member, so one routine prints both the
  // runoff and the routing balance. q.Balance[k] holds pollutant k's totals.
  auto table = [&](const char* title, const std::vector<std::pair<const char*, double TQualBalance::*>>& rows,
                   double TQualBalance::*error) {
    std::string dashes;
    // One eleven-character dash group per pollutant, matching the width of MassField.
    for (std::size_t k = 0; k < q.Pollutants.size(); ++k) dashes += " ----------";
    w.Blank();
    w.Line("  %s", title);
    w.Line("  %34s%s", "", PollutantColumns(e, false).c_str());
    w.Line("  %34s%s", "", PollutantColumns(e, true).c_str());
    w.Line("  ----------------------------------%s", dashes.c_str());
    for (const auto& [name, field] : rows) {
      std::string line;
      for (std::size_t k = 0; k < q.Pollutants.size(); ++k) line += MassField(e, static_cast<int>(k), q.Balance[k].*field);
      w.Line("  %-34s%s", name, line.c_str());
    }
    std::string line;
    char buf[32];
    // The error row walks q.Balance directly, so it lines up with the pollutant columns only when
    // Balance has exactly one entry per pollutant.
    for (const TQualBalance& b : q.Balance) {
      std::snprintf(buf, sizeof buf, " %10.3f", b.*error);
      line += buf;
    }
    w.Line("  %% Error de continuidad ...........%s", line.c_str());
  };
  // The runoff table needs subcatchments. The routing table below needs nodes and routing that is
  // not ignored.
  if (!e.Subcatch.empty())
    table("Continuidad de Calidad en Escorrentía",
          {{"Acumulación inicial ..............", &TQualBalance::InitBuildup},
           {"Acumulación en superficie ........", &TQualBalance::Buildup},
           {"Deposición húmeda ................", &TQualBalance::Deposition},
           {"Eliminación por limpieza .........", &TQualBalance::Sweeping},
           {"Eliminación por BMP ..............", &TQualBalance::Bmp},
           {"Escorrentía superficial ..........", &TQualBalance::Runoff},
           {"Acumulación final ................", &TQualBalance::FinalBuildup}},
          &TQualBalance::RunoffError);
  if (!e.Nodes.empty() && !e.Opt.IgnoreRouting)
    table("Continuidad de Calidad en el Cálculo Hidráulico",
          {{"Aporte en tiempo seco ............", &TQualBalance::Dwf},
           {"Aporte en tiempo de lluvia .......", &TQualBalance::Wet},
           {"Aporte subterráneo ...............", &TQualBalance::Gw},
           {"Aporte RDII ......................", &TQualBalance::Rdii},
           {"Aporte directo ...................", &TQualBalance::Ext},
           {"Vertido externo ..................", &TQualBalance::Outflow},
           {"Inundación .......................", &TQualBalance::Flooding},
           {"Pérdidas por infiltración ........", &TQualBalance::Seepage},
           {"Pérdidas por reacción ............", &TQualBalance::Reacted},
           {"Masa inicial .....................", &TQualBalance::InitStored},
           {"Masa final .......................", &TQualBalance::FinalStored}},
          &TQualBalance::RoutingError);
}

void WriteProcessSummaries(const TEngine& e, TWriter& w) {
  const TUnits& u = e.Units;
  // Washoff is listed per subcatchment, with e.Qual.Sub[i].Washoff[k] as the mass of pollutant k.
  if (e.Qual.On && !e.Subcatch.empty()) {
    w.Heading("Resumen de Arrastre en Subcuencas");
    w.Line("  %-16s%s", "Subcuenca", PollutantColumns(e, false).c_str());
    w.Line("  %-16s%s", "", PollutantColumns(e, true).c_str());
    w.Line("  ----------------%s", std::string(11 * e.Qual.Pollutants.size(), '-').c_str());
    // Running per-pollutant totals over all subcatchments, printed last as the "Sistema" row.
    std::vector<double> total(e.Qual.Pollutants.size(), 0.0);
    for (std::size_t i = 0; i < e.Subcatch.size(); ++i) {
      std::string line;
      for (std::size_t k = 0; k < total.size(); ++k) {
        double m = e.Qual.Sub[i].Washoff[k];
        total[k] += m;
        line += MassField(e, static_cast<int>(k), m);
      }
      w.Line("  %-16s%s", e.Subcatch[i].Id.c_str(), line.c_str());
    }
    std::string line;
    for (std::size_t k = 0; k < total.size(); ++k) line += MassField(e, static_cast<int>(k), total[k]);
    w.Line("  ----------------%s", std::string(11 * total.size(), '-').c_str());
    w.Line("  %-16s%s", "Sistema", line.c_str());
  }
  if (e.Gw.On) {
    w.Heading("Resumen de Flujo Subterráneo");
    w.Line("                   Infil.    Evap.     Pérdida   Flujo     Caudal    Nivel");
    w.Line("                   Total     Total     Profunda  Lateral   Máximo    Freático");
    w.Line("  Subcuenca        %-8s  %-8s  %-8s  %-8s  %-8s  %-8s", u.DepthName(), u.DepthName(), u.DepthName(),
           u.DepthName(), u.FlowName().c_str(), u.LengthName());
    w.Line("  -----------------------------------------------------------------------------");
    for (std::size_t i = 0; i < e.Gw.Sub.size(); ++i) {
      const TSubcatchGw& g = e.Gw.Sub[i];
      // Subcatchments without an aquifer are left out of the table.
      if (g.Aquifer < 0) continue;
      // Each value is divided by its unit factor. Evaporation is the upper plus the lower part,
      // and the water table comes from WaterTableElevation for that subcatchment.
      w.Line("  %-16s %9.2f %9.2f %9.2f %9.2f %9.3f %9.3f", e.Subcatch[i].Id.c_str(), g.Infil / u.Depth,
             (g.UpperEvap + g.LowerEvap) / u.Depth, g.DeepLoss / u.Depth, g.LateralOut / u.Depth, g.MaxFlow / u.Flow,
             WaterTableElevation(e, static_cast<int>(i)) / u.Length);
    }
  }
}

std::string OutfallLoadHeader(const TEngine& e, int line) {
  if (!e.Qual.On) return "";
  std::string s = line == 0 ? "" : std::string(64, ' ');
  char buf[48];
  for (std::size_t k = 0; k < e.Qual.Pollutants.size(); ++k) {
    if (line == 0) std::snprintf(buf, sizeof buf, " %10.10s", e.Qual.Pollutants[k].Id.c_str());
    else std::snprintf(buf, sizeof buf, " %10s", MassUnit(e, static_cast<int>(k)));
    s += buf;
  }
  return s;
}

// A node index of 0 or more reads that node's masses, and a negative index sums over all outfalls
// to give the system total.
std::string OutfallLoads(const TEngine& e, int node) {
  const TQualityData& q = e.Qual;
  if (!q.On) return "";
  std::size_t np = q.Pollutants.size();
  std::string s = "  ";  // the columns start where the heading's last word ends
  for (std::size_t k = 0; k < np; ++k) {
    double m = 0.0;
    if (node >= 0) {
      // Discharged is a flat node-major array: node * np + k. With np = 3, node 2 and pollutant 1
      // read entry 7.
      m = q.Discharged[static_cast<std::size_t>(node) * np + k];
    } else {
      for (std::size_t n = 0; n < e.Nodes.size(); ++n)
        if (e.Nodes[n].Kind == nkOutfall) m += q.Discharged[n * np + k];
    }
    s += MassField(e, static_cast<int>(k), m);
  }
  return s;
}

}  // namespace nimb::engine
