// The status report: plain text in Spanish with the run's options, its
// elements, warnings and errors, the continuity errors and the summary
// tables of subcatchments, nodes and links, in the project's units.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "Eengine.h"
#include "Ereport.h"
#include "Ewriter.h"
#include "model/Udates.h"

namespace nimb::engine {

namespace {

// Rounds to whole seconds. Hours do not wrap at 24, so 90061 s prints 25:01:01.
std::string Clock(double seconds) {
  long long s = std::llround(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

// Rounds to whole minutes and prints days, then hh:mm. Example: 90061 s is 1501 min and prints "
// 1  01:01".
std::string Elapsed(double seconds) {
  long long m = std::llround(seconds / 60.0);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4lld  %02lld:%02lld", m / 1440, m / 60 % 24, m % 60);
  return buf;
}

const char* YesNo(bool v) { return v ? "SI" : "NO"; }
// k indexes the names directly, so it must lie in 0..3, in this order.
const char* NodeTypeName(int k) {
  static const char* const names[] = {"NUDO", "VERTIDO", "DIVISOR", "DEPOSITO"};
  return names[k];
}
// k must lie in 0..4, matching the order of these names.
const char* LinkTypeName(int k) {
  static const char* const names[] = {"CONDUCTO", "BOMBA", "ORIFICIO", "VERTEDERO", "SALIDA"};
  return names[k];
}

void WriteOptions(const TEngine& e, TWriter& w) {
  const TOptionsE& o = e.Opt;
  // These tables are indexed by the option values, so their order must match those values.
  static const char* const infil[] = {"HORTON", "GREEN_AMPT", "CURVE_NUMBER", "MODIFIED_HORTON",
                                      "MODIFIED_GREEN_AMPT"};
  static const char* const routing[] = {"STEADY", "KINWAVE", "DYNWAVE"};
  w.Heading("Opciones de Análisis");
  w.Line("  Unidades de caudal ............... %s", e.FlowUnitsText.c_str());
  w.Line("  Procesos modelados:");
  // Rainfall/runoff shows as on only when rainfall is not ignored and there is at least one
  // subcatchment.
  w.Line("    Lluvia/Escorrentía ............. %s", YesNo(!o.IgnoreRainfall && !e.Subcatch.empty()));
  w.Line("    Deshielo ....................... %s", YesNo(e.Snow.On));
  w.Line("    Flujo subterráneo .............. %s", YesNo(e.Gw.On));
  w.Line("    Flujo RDII ..................... %s", YesNo(e.Rdii.On));
  w.Line("    Cálculo hidráulico ............. %s", YesNo(!o.IgnoreRouting && !e.Nodes.empty()));
  w.Line("    Calidad del agua ............... %s", YesNo(e.Qual.On));
  w.Line("  Modelo de infiltración ........... %s", infil[o.Infil]);
  w.Line("  Modelo de cálculo hidráulico ..... %s", routing[o.Routing]);
  w.Line("  Fecha de inicio .................. %s", DateTimeToStr(o.Start).c_str());
  w.Line("  Fecha final ...................... %s", DateTimeToStr(o.End).c_str());
  w.Line("  Inicio del informe ............... %s", DateTimeToStr(o.ReportStart).c_str());
  w.Line("  Intervalo de informe ............. %s", Clock(o.ReportStep).c_str());
  w.Line("  Intervalo en tiempo húmedo ....... %s", Clock(o.WetStep).c_str());
  w.Line("  Intervalo en tiempo seco ......... %s", Clock(o.DryStep).c_str());
  w.Line("  Intervalo de cálculo hidráulico .. %.2f s", o.RouteStep);
  // These settings only affect dynamic wave routing, so they are printed only for it.
  if (o.Routing == rtDynwave) {
    static const char* const damping[] = {"NONE", "PARTIAL", "FULL"};
    static const char* const normal[] = {"SLOPE", "FROUDE", "BOTH"};
    w.Line("  Encharcamiento permitido ......... %s", YesNo(o.AllowPonding));
    w.Line("  Amortiguación inercial ........... %s", damping[o.Damping]);
    w.Line("  Intervalo variable ............... %s", o.VariableStep > 0.0 ? "SI" : "NO");
    w.Line("  Alargamiento de conductos ........ %.2f s", o.LengtheningStep);
    // Internal values are divided by the unit factor. The area unit is printed as the length name
    // followed by "2".
    w.Line("  Área superficial mínima .......... %.3f %s2", o.MinSurfArea / e.Units.SurfArea, e.Units.LengthName());
    w.Line("  Limitación de flujo normal ....... %s", normal[o.NormalFlow]);
    w.Line("  Ecuación de conducciones forzadas  %s", o.HazenWilliams ? "H-W" : "D-W");
    w.Line("  Intentos por intervalo ........... %d", o.MaxTrials);
    w.Line("  Tolerancia de nivel .............. %.4f %s", o.HeadTol / e.Units.Length, e.Units.LengthName());
    w.Line("  Intervalo variable mínimo ........ %.2f s", o.MinStep);
    w.Line("  Hilos de cálculo ................. %d", o.Threads);
  }
}

void WriteElements(const TEngine& e, TWriter& w) {
  w.Heading("Resumen de Elementos");
  w.Line("  Número de pluviómetros ........... %zu", e.Gages.size());
  w.Line("  Número de subcuencas ............. %zu", e.Subcatch.size());
  w.Line("  Número de nudos .................. %zu", e.Nodes.size());
  w.Line("  Número de líneas ................. %zu", e.Links.size());
  w.Line("  Número de contaminantes .......... %zu", e.PollutantIds.size());
  WriteProcessElements(e, w);
  bool anyFile = false;
  // Only gages that read a file and are used by something count, for example a gage marked by
  // ReadRdii.
  for (const TGage& g : e.Gages) anyFile = anyFile || (g.FromFile && g.Used);
  if (anyFile) {
    w.Heading("Resumen del Archivo de Lluvias");
    w.Line("  Pluviómetro      Estación         Primer dato          Último dato          Registros");
    w.Line("  -------------------------------------------------------------------------------------");
    for (const TGage& g : e.Gages) {
      // A gage with no records passes the test above but gets no row, since it has no first or
      // last date.
      if (!g.FromFile || !g.Used || g.Start.empty()) continue;
      w.Line("  %-16s %-16s %-20s %-20s %9zu", g.Id.c_str(), g.Station.c_str(), DateTimeToStr(g.Start.front()).c_str(),
             DateTimeToStr(g.Start.back()).c_str(), g.Start.size());
    }
  }
  bool anyConduit = false;
  // Dummy conduits have no cross-section to show, so they neither trigger the table nor get a row.
  for (const TLinkE& l : e.Links) anyConduit = anyConduit || (l.Kind == lkConduit && !l.Dummy);
  if (!anyConduit) return;
  const TUnits& u = e.Units;
  w.Heading("Resumen de Secciones Transversales");
  w.Line("                                   Prof.     Área      Radio     Ancho     Número    Caudal");
  w.Line("  Conducto         Forma           Llena     Llena     Hidráulico Máximo   Conductos  Lleno");
  w.Line("  -----------------------------------------------------------------------------------------------");
  for (const TLinkE& l : e.Links) {
    if (l.Kind != lkConduit || l.Dummy) continue;
    // Area is divided by the length factor squared. Barrels is printed with no decimals through
    // %f, as a double.
    w.Line("  %-16s %-15s %9.3f %9.3f %9.3f %9.3f %9.0f %10.3f", l.Id.c_str(), ShapeName(l.Xs.Shape),
           l.Xs.YFull / u.Length, l.Xs.AFull / (u.Length * u.Length), l.Xs.RFull / u.Length, l.Xs.WMax / u.Length,
           l.Barrels, l.QFull / u.Flow);
  }
}

// Runoff rows give each volume also as a depth over the total subcatchment area. Example: 1000 m³
// over 10000 m² is 0.1 m before the depth unit.
void WriteContinuity(const TEngine& e, TWriter& w) {
  const TUnits& u = e.Units;
  const TMassBal& m = e.Mass;
  w.Heading("Errores de Continuidad");
  double area = 0.0;
  for (const TSubcatchE& s : e.Subcatch) area += s.Area;
  if (!e.Subcatch.empty()) {
    w.Blank();
    w.Line("  Continuidad de la Escorrentía        Volumen        Lámina");
    w.Line("                                      %9s      %8s", u.BigVolumeName(), u.DepthName());
    w.Line("  ----------------------------------  ---------  ----------");
    auto row = [&](const char* name, double v) {
      // With zero total area the depth column shows 0 instead of dividing by zero.
      w.Line("  %-34s %10.3f %11.3f", name, v / u.BigVolume(), area > 0 ? v / area / u.Depth : 0.0);
    };
    row("Precipitación total ..............", m.Rain);
    row("Pérdidas por evaporación .........", m.Evap);
    row("Pérdidas por infiltración ........", m.Infil);
    row("Escorrentía superficial ..........", m.Runoff);
    if (e.Snow.On) row("Nieve retirada ...................", e.Snow.Removed);
    row("Almacenamiento final .............", m.FinalStore);
    row("Almacenamiento inicial ...........", m.InitStore);
    // The doubled percent sign prints a literal %.
    w.Line("  %% Error de continuidad ........... %10.3f", m.RunoffError);
  }
  // Routing continuity is shown only when there are nodes and routing was not skipped.
  if (!e.Nodes.empty() && !e.Opt.IgnoreRouting) {
    w.Blank();
    w.Line("  Continuidad del Cálculo Hidráulico   Volumen        Volumen");
    w.Line("                                      %9s      %8s", u.BigVolumeName(), u.MegaVolumeName());
    w.Line("  ----------------------------------  ---------  ----------");
    auto row = [&](const char* name, double v) {
      w.Line("  %-34s %10.3f %11.3f", name, v / u.BigVolume(), v / u.MegaVolume());
    };
    row("Aporte en tiempo seco ............", m.DryWeather);
    row("Aporte en tiempo de lluvia .......", m.WetWeather);
    row("Aporte subterráneo ...............", m.Groundwater);
    row("Aporte RDII ......................", m.Rdii);
    row("Aporte directo ...................", m.External);
    row("Vertido externo ..................", m.Outflow);
    row("Inundación .......................", m.Flooding);
    row("Pérdidas por evaporación .........", m.EvapLoss);
    row("Pérdidas por infiltración ........", m.SeepLoss);
    row("Almacenamiento inicial ...........", m.InitRouteStore);
    row("Almacenamiento final .............", m.FinalRouteStore);
    w.Line("  %% Error de continuidad ........... %10.3f", m.RoutingError);
  }
}

// Lists up to five links with Turns > 0, most first. The index is the percentage of routing steps
// with a turn; for example, 30 turns in 600 steps prints 5. std::sort leaves the order of ties
// unspecified.
void WriteInstability(const TEngine& e, TWriter& w) {
  std::vector<int> order;
  for (std::size_t k = 0; k < e.Links.size(); ++k)
    if (e.Links[k].Turns > 0) order.push_back(static_cast<int>(k));
  std::sort(order.begin(), order.end(), [&](int a, int b) { return e.Links[a].Turns > e.Links[b].Turns; });
  w.Heading("Máximos Índices de Inestabilidad");
  if (order.empty()) {
    w.Line("  Todas las líneas son estables.");
    return;
  }
  // The floor of one step keeps the percentage finite when no steps were counted.
  double steps = std::max(1.0, e.StepStats.Steps);
  for (std::size_t k = 0; k < order.size() && k < 5; ++k) {
    const TLinkE& l = e.Links[order[k]];
    w.Line("  Línea %-16s (%d)", l.Id.c_str(), static_cast<int>(std::lround(100.0 * l.Turns / steps)));
  }
}

void WriteStepStats(const TEngine& e, TWriter& w) {
  const TStepStats& s = e.StepStats;
  // No routing steps means no averages to show, so the whole section is left out.
  if (s.Steps <= 0) return;
  w.Heading("Resumen del Intervalo de Cálculo Hidráulico");
  w.Line("  Intervalo mínimo ................. %8.2f s", s.MinStep);
  // The mean step and the mean iterations divide sums by the step count; the percentages scale
  // counts by it.
  w.Line("  Intervalo medio .................. %8.2f s", s.SumStep / s.Steps);
  w.Line("  Intervalo máximo ................. %8.2f s", s.MaxStep);
  w.Line("  %% del tiempo en régimen permanente %8.2f", 100.0 * s.SteadySteps / s.Steps);
  w.Line("  Iteraciones medias por intervalo . %8.2f", s.Iterations / s.Steps);
  w.Line("  %% de intervalos sin convergencia . %8.2f", 100.0 * s.NotConverged / s.Steps);
  w.Line("  Intervalos sin convergencia ...... %8.0f de %.0f (límite de %d intentos)", s.NotConverged, s.Steps,
         e.Opt.MaxTrials);
  w.Line("  Intervalos repetidos en mitades .. %8.0f", s.Halved);
}

void WriteSubcatchments(const TEngine& e, TWriter& w) {
  if (e.Subcatch.empty()) return;
  const TUnits& u = e.Units;
  w.Heading("Resumen de Escorrentía en Subcuencas");
  w.Line("                     Precip.    Aporte    Evap.     Infil.    Escorr.   Escorr.    Caudal    Coef.");
  w.Line("                     Total      Externo   Total     Total     Total     Total      Punta     Escorr.");
  w.Line("  Subcuenca          %-8s   %-8s  %-8s  %-8s  %-8s  %-9s  %-8s", u.DepthName(), u.DepthName(), u.DepthName(),
         u.DepthName(), u.DepthName(), u.MegaVolumeName(), u.FlowName().c_str());
  w.Line("  -----------------------------------------------------------------------------------------------------");
  for (const TSubcatchE& s : e.Subcatch) {
    // Volumes are divided by area times the depth unit to print depths.
    double d = s.Area * u.Depth;
    double in = s.TotRain + s.TotRunon;
    w.Line("  %-16s %9.2f %9.2f %9.2f %9.2f %9.2f %10.2f %9.3f %9.3f", s.Id.c_str(), s.TotRain / d, s.TotRunon / d,
           s.TotEvap / d, s.TotInfil / d, s.TotRunoff / d, s.TotRunoff / u.MegaVolume(), s.MaxRunoff / u.Flow,
           in > 0 ? s.TotRunoff / in : 0.0);
  }
}

void WriteNodes(const TEngine& e, TWriter& w) {
  // NodeStats is read at the same index as Nodes, so both sections are left out when it is empty.
  if (e.Nodes.empty() || e.Opt.IgnoreRouting || e.NodeStats.empty()) return;
  const TUnits& u = e.Units;
  bool dyn = e.Opt.Routing == rtDynwave;
  w.Heading("Resumen de Nivel en Nudos");
  w.Line("                                Nivel     Nivel     Cota      Momento del");
  w.Line("                                Medio     Máximo    Máxima    Máximo");
  w.Line("  Nudo             Tipo         %-8s  %-8s  %-8s  días hh:mm", u.LengthName(), u.LengthName(), u.LengthName());
  w.Line("  ------------------------------------------------------------------------");
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    const TNodeE& n = e.Nodes[k];
    const TNodeStats& s = e.NodeStats[k];
    // The mean depth averages over the recorded steps. The maximum head is the invert plus the
    // maximum depth.
    w.Line("  %-16s %-9s %9.3f %9.3f %9.3f  %s", n.Id.c_str(), NodeTypeName(n.Kind),
           s.Steps > 0 ? s.SumDepth / s.Steps / u.Length : 0.0, s.MaxDepth / u.Length, (n.Invert + s.MaxDepth) / u.Length,
           Elapsed(s.MaxDepthTime).c_str());
  }
  w.Heading("Resumen de Aportes en Nudos");
  w.Line("                               Aporte     Aporte     Momento del   Volumen    Volumen");
  w.Line("                               Lateral    Total      Máximo        Lateral    Total");
  w.Line("  Nudo             Tipo        Máximo     Máximo     días hh:mm    %-9s  %-9s", u.MegaVolumeName(),
         u.MegaVolumeName());
  w.Line("                               %-8s   %-8s", u.FlowName().c_str(), u.FlowName().c_str());
  w.Line("  -------------------------------------------------------------------------------------");
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    const TNodeE& n = e.Nodes[k];
    const TNodeStats& s = e.NodeStats[k];
    w.Line("  %-16s %-9s %10.3f %10.3f  %s %10.3f %10.3f", n.Id.c_str(), NodeTypeName(n.Kind), s.MaxLat / u.Flow,
           s.MaxInflow / u.Flow, Elapsed(s.MaxInflowTime).c_str(), s.LatVolume / u.MegaVolume(),
           s.TotVolume / u.MegaVolume());
  }
  // The surcharge table is only written for dynamic wave routing.
  if (dyn) {
    w.Heading("Resumen de Sobrecarga en Nudos");
    bool any = false;
    for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
      const TNodeStats& s = e.NodeStats[k];
      // Only nodes with surcharge time get rows. The header is written just before the first one,
      // and a single line stands in when none qualify.
      if (s.SurchargeTime <= 0.0) continue;
      if (!any) {
        w.Line("  La sobrecarga se produce cuando el agua sube por encima de la corona del conducto más alto.");
        w.Line("                                          Altura máx.    Profundidad mín.");
        w.Line("                               Horas      sobre corona   bajo el terreno");
        w.Line("  Nudo             Tipo        Sobrecarga %-8s       %-8s", u.LengthName(), u.LengthName());
        w.Line("  -------------------------------------------------------------------------");
        any = true;
      }
      const TNodeE& n = e.Nodes[k];
      w.Line("  %-16s %-9s %10.2f %12.3f %15.3f", n.Id.c_str(), NodeTypeName(n.Kind), s.SurchargeTime / 3600.0,
             s.MaxSurchargeHeight / u.Length, std::max(0.0, s.MinFreeboard) / u.Length);
    }
    if (!any) w.Line("  Ningún nudo entró en sobrecarga.");
  }
  w.Heading("Resumen de Inundación en Nudos");
  bool anyFlood = false;
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    const TNodeStats& s = e.NodeStats[k];
    // As with surcharge, only nodes that flooded get rows, and the header appears with the first
    // one.
    if (s.FloodTime <= 0.0) continue;
    if (!anyFlood) {
      w.Line("                                          Momento del   Volumen     Volumen");
      w.Line("                      Horas    Caudal     Máximo        Total       Máximo");
      w.Line("  Nudo                Inund.   Máximo     días hh:mm    Inundado    Encharcado");
      w.Line("                               %-8s                 %-9s   %s", u.FlowName().c_str(), u.MegaVolumeName(),
             u.VolumeName());
      w.Line("  ---------------------------------------------------------------------------------");
      anyFlood = true;
    }
    w.Line("  %-16s %9.2f %10.3f  %s %10.3f %12.3f", e.Nodes[k].Id.c_str(), s.FloodTime / 3600.0, s.MaxOverflow / u.Flow,
           Elapsed(s.MaxOverflowTime).c_str(), s.FloodVolume / u.MegaVolume(), s.MaxPonded / u.Volume);
  }
  if (!anyFlood) w.Line("  No se produjo inundación en ningún nudo.");
  bool anyStorage = false;
  for (const TNodeE& n : e.Nodes) anyStorage = anyStorage || n.Kind == nkStorage;
  if (anyStorage) {
    w.Heading("Resumen de Volumen Almacenado");
    w.Line("                      Volumen     %%       %% Pérd.  %% Pérd.  Volumen     %%       Momento del  Caudal");
    w.Line("                      Medio       Lleno   Evap.    Infil.   Máximo      Lleno   Máximo       Salida Máx.");
    w.Line("  Depósito            %-9s   Medio                     %-9s   Máximo  días hh:mm   %s", u.VolumeName(),
           u.VolumeName(), u.FlowName().c_str());
    w.Line("  --------------------------------------------------------------------------------------------------");
    for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
      const TNodeE& n = e.Nodes[k];
      if (n.Kind != nkStorage) continue;
      const TNodeStats& s = e.NodeStats[k];
      // Percent full compares against the volume at full depth and prints 0 when that volume is
      // zero.
      double full = StorageVolume(e, n, n.FullDepth);
      double avg = s.Steps > 0 ? s.SumVolume / s.Steps : 0.0;
      // The tiny floor keeps the loss percentages finite for a unit that received no inflow.
      // Losses are shares of its total inflow volume.
      double inflow = std::max(s.TotVolume, 1.0e-12);
      w.Line("  %-16s %11.3f %7.1f %8.1f %8.1f %11.3f %7.1f  %s %10.3f", n.Id.c_str(), avg / u.Volume,
             full > 0 ? 100 * avg / full : 0.0, 100 * s.EvapVolume / inflow, 100 * s.SeepVolume / inflow,
             s.MaxVolume / u.Volume, full > 0 ? 100 * s.MaxVolume / full : 0.0, Elapsed(s.MaxVolumeTime).c_str(),
             s.MaxOutflow / u.Flow);
    }
  }
  w.Heading("Resumen de Vertidos");
  w.Line("                      Frecuencia  Caudal     Caudal     Volumen");
  w.Line("                      de Vertido  Medio      Máximo     Total");
  w.Line("  Vertido             %%           %-8s   %-8s   %-8s%s", u.FlowName().c_str(), u.FlowName().c_str(),
         u.MegaVolumeName(), OutfallLoadHeader(e, 0).c_str());
  // The second load header line is only added when water quality is on.
  if (e.Qual.On) w.Line("%s", OutfallLoadHeader(e, 1).c_str());
  w.Line("  ---------------------------------------------------------------");
  double totFreq = 0, totAvg = 0, totMax = 0, totVol = 0;
  int count = 0;
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    if (e.Nodes[k].Kind != nkOutfall) continue;
    const TNodeStats& s = e.NodeStats[k];
    // Frequency is the percentage of steps with flow. The mean flow is taken over the flowing
    // steps only.
    double freq = s.Steps > 0 ? 100.0 * s.FlowSteps / s.Steps : 0.0;
    double avg = s.FlowSteps > 0 ? s.SumFlow / s.FlowSteps : 0.0;
    w.Line("  %-16s %10.2f %10.3f %10.3f %10.3f%s", e.Nodes[k].Id.c_str(), freq, avg / u.Flow, s.MaxFlow / u.Flow,
           s.OutVolume / u.MegaVolume(), OutfallLoads(e, static_cast<int>(k)).c_str());
    totFreq += freq;
    totAvg += avg;
    totMax += s.MaxFlow;
    totVol += s.OutVolume;
    ++count;
  }
  w.Line("  ---------------------------------------------------------------");
  // The system row averages the frequency over the outfalls but sums the mean flows, peak flows
  // and volumes. With no outfalls it prints zeros.
  w.Line("  %-16s %10.2f %10.3f %10.3f %10.3f%s", "Sistema", count ? totFreq / count : 0.0, totAvg / u.Flow,
         totMax / u.Flow, totVol / u.MegaVolume(), OutfallLoads(e, -1).c_str());
}

void WriteLinks(const TEngine& e, TWriter& w) {
  // LinkStats is read at the same index as Links, so nothing is written when it is empty.
  if (e.Links.empty() || e.Opt.IgnoreRouting || e.LinkStats.empty()) return;
  const TUnits& u = e.Units;
  bool dyn = e.Opt.Routing == rtDynwave;
  w.Heading("Resumen de Caudal en Líneas");
  w.Line("                                Caudal     Momento del   Velocidad  Caudal Máx/  Prof. Máx/");
  w.Line("  Línea            Tipo         |Máximo|   Máximo        |Máxima|   Caudal Lleno Prof. Llena");
  w.Line("                                %-8s   días hh:mm    %s/s", u.FlowName().c_str(), u.LengthName());
  w.Line("  ---------------------------------------------------------------------------------------------");
  for (std::size_t k = 0; k < e.Links.size(); ++k) {
    const TLinkE& l = e.Links[k];
    const TLinkStats& s = e.LinkStats[k];
    // Only real conduits have a full flow and depth to compare with; other links get flow and time
    // alone.
    if (l.Kind == lkConduit && !l.Dummy) {
      // Velocity divided by the length factor prints in length units per second. Each ratio is 0
      // when its full value is zero.
      w.Line("  %-16s %-10s %10.3f  %s %10.3f %12.3f %11.3f", l.Id.c_str(), LinkTypeName(l.Kind), s.MaxFlow / u.Flow,
             Elapsed(s.MaxFlowTime).c_str(), s.MaxVelocity / u.Length, l.QFull > 0 ? s.MaxFlow / l.QFull : 0.0,
             l.Xs.YFull > 0 ? s.MaxDepth / l.Xs.YFull : 0.0);
    } else {
      w.Line("  %-16s %-10s %10.3f  %s", l.Id.c_str(), LinkTypeName(l.Kind), s.MaxFlow / u.Flow,
             Elapsed(s.MaxFlowTime).c_str());
    }
  }
  if (dyn) {
    w.Heading("Resumen de Tipo de Flujo");
    w.Line("  Fracción del tiempo en cada tipo de flujo");
    w.Line("                   --------------------------------------------------------------------------");
    w.Line("                            Aguas arr. Aguas ab.  Sub-       Super-     Crítico    Crítico    Flujo");
    w.Line("  Conducto         Seco     Seco       Seco       crítico    crítico    Aguas arr. Aguas ab.  Normal");
    w.Line("  -------------------------------------------------------------------------------------------------");
    for (std::size_t k = 0; k < e.Links.size(); ++k) {
      const TLinkE& l = e.Links[k];
      if (l.Kind != lkConduit || l.Dummy) continue;
      const TLinkStats& s = e.LinkStats[k];
      // Flow class times are printed as fractions of the total time, which has a tiny floor to
      // keep them finite.
      double t = std::max(s.TotalTime, 1.0e-12);
      w.Line("  %-16s %6.2f %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f %9.2f", l.Id.c_str(), s.ClassTime[0] / t,
             s.ClassTime[1] / t, s.ClassTime[2] / t, s.ClassTime[3] / t, s.ClassTime[4] / t, s.ClassTime[5] / t,
             s.ClassTime[6] / t, s.CapLimited / t);
    }
    w.Heading("Resumen de Sobrecarga de Conductos");
    bool any = false;
    for (std::size_t k = 0; k < e.Links.size(); ++k) {
      const TLinkE& l = e.Links[k];
      const TLinkStats& s = e.LinkStats[k];
      // A conduit gets a row only if it was ever full at an end or above normal flow.
      if (l.Kind != lkConduit || l.Dummy || (s.FullUp <= 0 && s.FullDown <= 0 && s.AboveNormal <= 0)) continue;
      if (!any) {
        w.Line("                   ---------- Horas en carga ----------  Horas por encima  Horas con");
        w.Line("  Conducto         Ambos Extr.  Aguas Arr.  Aguas Ab.     del Caudal Normal Capacidad Limitada");
        w.Line("  --------------------------------------------------------------------------------------------");
        any = true;
      }
      // Stored times are seconds and are printed as hours.
      w.Line("  %-16s %11.2f %11.2f %10.2f %17.2f %17.2f", l.Id.c_str(), s.FullBoth / 3600.0, s.FullUp / 3600.0,
             s.FullDown / 3600.0, s.AboveNormal / 3600.0, s.CapLimited / 3600.0);
    }
    if (!any) w.Line("  Ningún conducto entró en carga.");
  }
  bool anyPump = false;
  for (const TLinkE& l : e.Links) anyPump = anyPump || l.Kind == lkPump;
  if (anyPump) {
    w.Heading("Resumen de Bombas");
    w.Line("                      %%        Número de  Caudal     Caudal     Caudal     Volumen");
    w.Line("  Bomba               Uso      Arranques  Mínimo     Medio      Máximo     Total");
    w.Line("                                          %-8s   %-8s   %-8s   %s", u.FlowName().c_str(), u.FlowName().c_str(),
           u.FlowName().c_str(), u.MegaVolumeName());
    w.Line("  -------------------------------------------------------------------------------------");
    for (std::size_t k = 0; k < e.Links.size(); ++k) {
      const TLinkE& l = e.Links[k];
      if (l.Kind != lkPump) continue;
      const TLinkStats& s = e.LinkStats[k];
      double t = std::max(s.TotalTime, 1.0e-12);
      // Percent use is on-time over total time. The mean flow divides the accumulated flow by the
      // on-time, and the minimum and mean print 0 for a pump that never ran.
      w.Line("  %-16s %8.2f %10.0f %10.3f %10.3f %10.3f %10.3f", l.Id.c_str(), 100.0 * s.OnTime / t, s.Starts,
             s.OnTime > 0 ? s.MinFlow / u.Flow : 0.0, s.OnTime > 0 ? s.SumFlow / s.OnTime / u.Flow : 0.0,
             s.MaxFlow / u.Flow, s.Volume / u.MegaVolume());
    }
  }
}

}  // namespace

// Blanks the minus sign of a standalone number made only of zeros with at least one decimal, so "
// -0.000 " becomes "  0.000 ". Values such as "-0" and "-0.001" are left as they are.
std::string WithoutNegativeZeros(std::string line) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (std::size_t i = 0; i < line.size(); ++i) {
    // The sign must start the line or follow a space, so a hyphen inside a name is not taken for a
    // sign.
    if (line[i] != '-' || (i > 0 && line[i - 1] != ' ')) continue;
    // A number of zeros with decimals, standing on its own.
    std::size_t end = i + 1;
    bool zeros = true, point = false, decimals = false;
    for (; end < line.size() && (digit(line[end]) || line[end] == '.'); ++end) {
      if (line[end] == '.') {
        // A second point ends the scan. The character there is then not a space, so "-0.0.0" is
        // kept.
        if (point) break;
        point = true;
      } else {
        zeros = zeros && line[end] == '0';
        // A digit only counts as a decimal if a point came before it.
        decimals = decimals || point;
      }
    }
    // The number must end at a space or the line's end, so "-0.00x" is kept.
    const bool alone = end == line.size() || line[end] == ' ';
    if (digit(line[i + 1]) && zeros && decimals && alone) line[i] = ' ';
  }
  return line;
}

// Rewrites the report file from scratch and returns false if it cannot be opened. Header, title
// and messages always appear; options and elements appear once the run is opened or finished; the
// summary tables appear only when finished.
bool WriteReport(const TEngine& e, bool finished) {
  std::FILE* f = std::fopen(e.RptFile.c_str(), "wb");
  if (!f) return false;
  TWriter w(f);
  w.Blank();
  w.Line("  NIMB 5 vE - Simulador de drenaje urbano (versión 5.0.018)");
  w.Line("  ----------------------------------------------------------");
  if (!e.Title.empty()) {
    w.Blank();
    std::string t = e.Title;
    std::size_t start = 0;
    // Splits the title on line feeds and indents each line. Because the loop runs while start ≤
    // size, a title ending in a line feed gives a last, empty indented line.
    while (start <= t.size()) {
      std::size_t end = t.find('\n', start);
      std::string line = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
      // Any carriage return before the line feed is removed, so titles with either line ending
      // print alike.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      w.Line("  %s", line.c_str());
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  bool anyMessage = !e.Messages.empty();
  if (anyMessage) w.Blank();
  for (const TMessage& m : e.Messages) w.Line("%s", m.Text.c_str());
  if (e.State >= esOpened || finished) {
    WriteOptions(e, w);
    WriteElements(e, w);
  }
  if (finished) {
    WriteControlActions(e, w);
    WriteContinuity(e, w);
    WriteProcessContinuity(e, w);
    // Instability indices need dynamic wave routing that actually ran on links.
    if (e.Opt.Routing == rtDynwave && !e.Opt.IgnoreRouting && !e.Links.empty()) WriteInstability(e, w);
    if (e.Opt.Routing == rtDynwave) WriteStepStats(e, w);
    WriteSubcatchments(e, w);
    WriteProcessSummaries(e, w);
    WriteNodes(e, w);
    WriteLinks(e, w);
  }
  w.Blank();
  // Errors take precedence over a partial run. A run counts as partial when it ended more than a
  // microsecond short of the planned duration.
  if (e.HasErrors()) w.Line("  La simulación no se ha podido completar por los errores indicados.");
  else if (finished && e.Elapsed < e.TotalDuration - 1.0e-6)
    w.Line("  La simulación se detuvo a las %.2f h de las %.2f h previstas; sus resultados son parciales.",
           e.Elapsed / 3600.0, e.TotalDuration / 3600.0);
  else if (finished) w.Line("  Simulación completada.");
  // Every write is checked at once: a full disk or a failing device shows
  // in the stream's error flag and in the flush that closing makes.
  bool written = std::ferror(f) == 0;
  // fclose is the left operand, so it always runs and closes the file even when an earlier write
  // failed. The result is true only if both checks pass.
  return std::fclose(f) == 0 && written;
}

}  // namespace nimb::engine
