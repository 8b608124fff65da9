/*
 * Locates the status report's sections by searching its lines for fixed texts, and builds the
 * project summary from counts of the project's object lists and a few option values. Both work on
 * plain strings, so neither needs a window.
 */
#include "results/Ustatusrpt.h"

#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

const std::vector<TBookmarkEntry>& ReportBookmarkTable() {
  // Each entry pairs a bookmark's name with a text that is matched as a substring anywhere in a
  // line. A text that also occurs earlier in the report would therefore match too soon. The order
  // of this table is the order of the result.
  static const std::vector<TBookmarkEntry> table = {
      {"Opciones de análisis", "Opciones de Análisis"},
      {"Resumen de Datos", "Resumen de Elementos"},
      {"Resumen del Archivo de Lluvias", "Resumen del Archivo de Lluvias"},
      {"Mensajes de Aviso", "ADVERTENCIA"},
      {"Mensajes de Error", "  ERROR "},
      {"Acciones de Control", "Acciones de Control"},
      {"Errores de Continuidad", "Errores de Continuidad"},
      {"Resultados de Estabilidad", "Máximos Índices de Inestabilidad"},
      {"Resultados de Escorrentía", "Resumen de Escorrentía en Subcuencas"},
      {"Resultados de Arrastre", "Resumen de Arrastre en Subcuencas"},
      {"Niveles en Nudos", "Resumen de Nivel en Nudos"},
      {"Aporte en Nudos", "Resumen de Aportes en Nudos"},
      {"Sobrecarga de Nudos", "Resumen de Sobrecarga en Nudos"},
      {"Inundación en Nudos", "Resumen de Inundación en Nudos"},
      {"Volúmenes en Depósitos", "Resumen de Volumen Almacenado"},
      {"Cargas Contaminantes en Vertidos", "Resumen de Vertidos"},
      {"Caudales en Líneas", "Resumen de Caudal en Líneas"},
      {"Clasificación del Flujo", "Resumen de Tipo de Flujo"},
      {"Sobrecarga de Conductos", "Resumen de Sobrecarga de Conductos"},
      {"Resumen de Bombeo", "Resumen de Bombas"},
  };
  return table;
}

std::vector<TReportBookmark> FindReportBookmarks(const std::vector<std::string>& lines) {
  std::vector<TReportBookmark> found;
  for (const TBookmarkEntry& entry : ReportBookmarkTable()) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(entry.Text) != std::string::npos) {
        found.push_back({entry.Name, i > 0 ? static_cast<int>(i) - 1 : 0});
        break;
      }
    }
  }
  return found;
}

std::vector<std::string> ProjectSummaryLines(const TProject& p) {
  auto count = [&](int cat) { return IntToStr(p.Lists[cat].Count()); };
  int inflows = 0, dwf = 0, rdii = 0, treated = 0, groundwater = 0;
  // Walks every node category from junctions through storage units. Each bool below adds 0 or 1,
  // so a node counts once per inflow kind however many inflows of that kind it holds.
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < p.Lists[cat].Count(); ++i) {
      const TNode* n = p.NodeAt(cat, i);
      inflows += !n->DirectInflows.empty();
      dwf += !n->DryWeatherInflows.empty();
      // RDII inflows here, and groundwater below, count only when their lists hold more than one
      // entry, not merely when they are non-empty.
      rdii += n->RdiiInflow.size() > 1;
      treated += !n->Treatments.empty();
    }
  for (int i = 0; i < p.Lists[ocSubcatch].Count(); ++i) groundwater += p.SubcatchAt(ocSubcatch, i)->GwParams.size() > 1;
  const std::string rule = " ---------------------     ";
  // Every label is padded to the same width so that the counts and option texts line up in one
  // column.
  return {
      " Pluviómetros              " + count(ocRainGage),
      " Subcuencas                " + count(ocSubcatch),
      " Acuíferos                 " + count(ocAquifer),
      " Capas de nieve            " + count(ocSnowpack),
      " Hidrogramas RDII          " + count(ocUnitHydrograph),
      " Infiltración              " + p.Options.Props[INFILTRATION_INDEX],
      rule,
      " Nudos de conexión         " + count(ocJunction),
      " Nudos de vertido          " + count(ocOutfall),
      " Nudos divisores caudal    " + count(ocDivider),
      " Depósitos                 " + count(ocStorage),
      rule,
      " Conductos                 " + count(ocConduit),
      " Bombas                    " + count(ocPump),
      " Orificios                 " + count(ocOrifice),
      " Aliviaderos               " + count(ocWeir),
      " Salidas                   " + count(ocOutlet),
      rule,
      " Unidades de caudal        " + p.Options.Props[FLOW_UNITS_INDEX],
      " Cálculo hidráulico        " + p.Options.Props[ROUTING_MODEL_INDEX],
      " Reglas de control         " + count(ocControlRule),
      rule,
      " Contaminantes             " + count(ocPollutant),
      " Usos del suelo            " + count(ocLanduse),
      "----------------------     ",
      " Aportes series temporales " + IntToStr(inflows),
      " Aportes tiempo seco       " + IntToStr(dwf),
      " Aportes Ag. Subterr.      " + IntToStr(groundwater),
      " Aportes externos RDII     " + IntToStr(rdii),
      " Unidades de tratamiento   " + IntToStr(treated),
  };
}

}  // namespace nimb
