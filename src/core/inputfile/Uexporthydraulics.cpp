// Writing the node, link and hydraulic data sections: junctions, outfalls,
// dividers, storage units, the five link kinds, cross sections, transects,
// losses and the node inflows. The node writers also count the nodes that
// have inflow and treatment entries (TNodeCounters).
#include "inputfile/Uexportwriter.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// Writes the node, link, cross-section, transect, loss and node-inflow sections as fixed-width
// text lines through a TSectionWriter. Each section returns without output when its source list is
// empty; otherwise it writes a header and column rows, then one line per object. WriteNodeLines
// counts nodes with inflow, dry-weather, RDII and treatment entries into w.Context.Counters, and
// WriteInflows, WriteDryWeather, WriteRdii and WriteTreatment skip themselves when their count is
// zero. So those four must run after the node-section writers on the same context, or they write
// nothing. Before an object's own fields are built, WriteKept gets the chance to emit it instead.
constexpr int NodeCategories[] = {ocJunction, ocOutfall, ocDivider, ocStorage};

// A node adds at most one to each counter, however many entries its lists hold. The counter only
// says whether a section header is needed.
void CountNode(TNodeCounters& counters, const TNode& node) {
  if (!node.DirectInflows.empty()) ++counters.Inflows;
  if (!node.DryWeatherInflows.empty()) ++counters.DryWeather;
  if (!node.RdiiInflow.empty()) ++counters.Rdii;
  if (!node.Treatments.empty()) ++counters.Treatment;
}

// The lines of one node category: description, ID, then the node's own
// fields; the nodes are counted as they are written.
template <class Fields>
void WriteNodeLines(TSectionWriter& w, int cat, Fields fields) {
  const TItemList& list = w.Project.Lists[cat];
  for (int i = 0; i < list.Count(); ++i) {
    const TNode& node = *w.Project.NodeAt(cat, i);
    // Counting happens before the WriteKept check, so a node written from kept text still makes
    // its inflow sections appear.
    CountNode(w.Context.Counters, node);
    // The description is written before the kept check, so kept lines get it too.
    w.Description(node.Props[COMMENT_INDEX]);
    // When WriteKept reports that it handled the object, the field lambda is skipped and no
    // EndLine is issued here.
    if (w.WriteKept(node, list.Text(i))) continue;
    w.Field(list.Text(i), 16);
    fields(node.Props, node);
    w.EndLine();
  }
}

// The empty string is static so the returned reference stays valid; a link with a missing end node
// writes a blank 16-wide field there.
const std::string& NodeId(const TNode* node) {
  static const std::string none;
  return node ? node->ID : none;
}

// The lines of one link category: description, ID, the two end nodes,
// then the link's own fields.
template <class Fields>
void WriteLinkLines(TSectionWriter& w, int cat, Fields fields) {
  const TItemList& list = w.Project.Lists[cat];
  for (int i = 0; i < list.Count(); ++i) {
    const TLink& link = *w.Project.LinkAt(cat, i);
    // As with nodes, the description comes before the kept check. Links are not counted.
    w.Description(link.Props[COMMENT_INDEX]);
    if (w.WriteKept(link, list.Text(i))) continue;
    w.Field(list.Text(i), 16).Field(NodeId(link.FromNode), 16).Field(NodeId(link.ToNode), 16);
    fields(link.Props);
    w.EndLine();
  }
}

using TNodeProps = decltype(TNode::Props);
using TLinkProps = decltype(TLink::Props);

}  // namespace

void WriteJunctions(TSectionWriter& w) {
  if (w.Project.Lists[ocJunction].Empty()) return;
  w.Header("[JUNCTIONS]");
  w.Row({";;              ", "Cota del  ", "Prof.     ", "Nivel     ", "Nivel     ", "Área      "});
  w.Row({";;Nombre        ", "Fondo     ", "Máxima    ", "Inicial   ", "Sobrecarga", "Inundación"});
  w.Row({";;--------------", "----------", "----------", "----------", "----------", "----------"});
  WriteNodeLines(w, ocJunction, [&](const TNodeProps& p, const TNode&) {
    // This relies on the indices from NODE_INVERT_INDEX to JUNCTION_PONDED_AREA_INDEX being
    // contiguous and in the column order of the header: five 10-wide fields.
    for (int k = NODE_INVERT_INDEX; k <= JUNCTION_PONDED_AREA_INDEX; ++k) w.Field(p[k], 10);
  });
}

void WriteOutfalls(TSectionWriter& w) {
  if (w.Project.Lists[ocOutfall].Empty()) return;
  w.Header("[OUTFALLS]");
  w.Row({";;              ", "Cota del  ", "Tipo de   ", "Nivel/Tabla     ", "    "});
  w.Row({";;Nombre        ", "Fondo     ", "Vertido   ", "Serie Temporal  ", "Comp"});
  w.Row({";;--------------", "----------", "----------", "----------------", "----"});
  WriteNodeLines(w, ocOutfall, [&](const TNodeProps& p, const TNode&) {
    std::string_view type = p[OUTFALL_TYPE_INDEX];
    // Type names are compared case-insensitively through SameText. The type itself is written as
    // stored.
    w.Field(p[NODE_INVERT_INDEX], 10).Field(type, 10);
    // Only these types have a stage, table or series in the fourth place.
    if (SameText(type, "FIXED"))
      w.Field(p[OUTFALL_FIXED_STAGE_INDEX], 16);
    else if (SameText(type, "TIDAL"))
      w.Field(p[OUTFALL_TIDE_TABLE_INDEX], 16);
    else if (SameText(type, "TIMESERIES"))
      w.Field(p[OUTFALL_TIME_SERIES_INDEX], 16);
    else
      w.Blank(16);
    // Every branch above fills exactly 16 characters, so the tide-gate flag always lands in the
    // same column. It is written unpadded as the last field.
    w.Field(p[OUTFALL_TIDE_GATE_INDEX]);
  });
}

void WriteDividers(TSectionWriter& w) {
  if (w.Project.Lists[ocDivider].Empty()) return;
  w.Header("[DIVIDERS]");
  w.Row({";;              ", "Cota del  ", "Línea           ", "Tipo de   "});
  w.Row({";;Nombre        ", "Fondo     ", "Receptora       ", "Divisor   ", "Parámetros"});
  w.Row({";;--------------", "----------", "----------------", "----------", "----------"});
  WriteNodeLines(w, ocDivider, [&](const TNodeProps& p, const TNode&) {
    std::string_view type = p[DIVIDER_TYPE_INDEX];
    // The divider's receiving link is written as stored, with no check that it names an existing
    // link.
    w.Field(p[NODE_INVERT_INDEX], 10).Field(p[DIVIDER_LINK_INDEX], 16).Field(type, 10);
    // Types other than these three write nothing here, so the four trailing fields follow the type
    // directly.
    if (SameText(type, "CUTOFF")) {
      w.Field(p[DIVIDER_CUTOFF_INDEX], 10);
    } else if (SameText(type, "TABULAR")) {
      w.Field(p[DIVIDER_TABLE_INDEX], 16);
    } else if (SameText(type, "WEIR")) {
      for (int k : {DIVIDER_QMIN_INDEX, DIVIDER_DMAX_INDEX, DIVIDER_QCOEFF_INDEX}) w.Field(p[k], 10);
    }
    // Property indices 8 to 11 are written for every divider type, each 10 wide, after whatever
    // the type added.
    for (int k = 8; k <= 11; ++k) w.Field(p[k], 10);
  });
}

void WriteStorage(TSectionWriter& w) {
  if (w.Project.Lists[ocStorage].Empty()) return;
  w.Header("[STORAGE]");
  w.Row({";;              ", "Cota del", "Profund.", "Nivel   ", "Curva de  ", "Paramet.", "        ", "        ",
         "Área de ", "Fracción"});
  w.Row({";;Nombre        ", "Fondo   ", "Máxima  ", "Inicial ", "Almacenam.", "Curva   ", "        ", "        ",
         "Inundac.", "Evap.   ", "Infiltration Parameters"});
  w.Row({";;--------------", "--------", "--------", "--------", "----------", "--------", "--------", "--------",
         "--------", "--------", "-----------------------"});
  WriteNodeLines(w, ocStorage, [&](const TNodeProps& p, const TNode& node) {
    std::string_view geometry = p[STORAGE_GEOMETRY_INDEX];
    w.Field(p[NODE_INVERT_INDEX], 8)
        .Field(p[STORAGE_MAX_DEPTH_INDEX], 8)
        .Field(p[STORAGE_INIT_DEPTH_INDEX], 8)
        .Field(geometry, 10);
    // A curve by name, or three numbers: the coefficients of a function or
    // the dimensions of a shape, as the reader takes them.
    if (SameText(geometry, "TABULAR")) {
      // The curve name (16) plus an 8-wide blank fills the same 24 characters as the three 8-wide
      // numbers of the other branch. This keeps the ponded-area and evaporation columns aligned.
      w.Field(p[STORAGE_ATABLE_INDEX], 16).Blank(8);
    } else {
      for (int k : {STORAGE_COEFF_INDEX, STORAGE_EXPON_INDEX, STORAGE_CONSTANT_INDEX}) w.Field(p[k], 8);
    }
    w.Field(p[STORAGE_PONDED_AREA_INDEX], 8).Field(p[STORAGE_EVAP_FACTOR_INDEX], 8);
    double conductivity = 0.0;
    // The seepage parameters are written only when SeepParams[1] parses as a number greater than
    // zero. Otherwise the line ends after the evaporation factor.
    if (ParseDouble(node.SeepParams[1], conductivity) && conductivity > 0.0)
      for (std::size_t k = 0; k < node.SeepParams.size(); ++k) w.Field(node.SeepParams[k], 8);
  });
}

void WriteConduits(TSectionWriter& w) {
  if (w.Project.Lists[ocConduit].Empty()) return;
  w.Header("[CONDUITS]");
  w.Row({";;              ", "Nudo            ", "Nudo            ", "          ", "Coef. n   ", "Desnivel  ",
         "Desnivel  ", "Caudal    ", "Caudal    "});
  w.Row({";;Nombre        ", "Entrada         ", "Salida          ", "Longitud  ", "Manning   ", "Entrada   ",
         "Salida    ", "Inicial   ", "Máximo    "});
  w.Row({";;--------------", "----------------", "----------------", "----------", "----------", "----------",
         "----------", "----------", "----------"});
  WriteLinkLines(w, ocConduit, [&](const TLinkProps& p) {
    // This assumes CONDUIT_LENGTH_INDEX to CONDUIT_MAX_FLOW_INDEX are contiguous: six 10-wide
    // fields for length, roughness, the two offsets and the two flows.
    for (int k = CONDUIT_LENGTH_INDEX; k <= CONDUIT_MAX_FLOW_INDEX; ++k) w.Field(p[k], 10);
  });
}

void WritePumps(TSectionWriter& w) {
  if (w.Project.Lists[ocPump].Empty()) return;
  w.Header("[PUMPS]");
  w.Row({";;              ", "Nudo Entrada    ", "Nudo Salida     ", "Curva           ", "Estado", "Nivel   ",
         "Nivel   "});
  w.Row({";;Nombre        ", "(Aspiración)    ", "(Impulsión)     ", "Característica  ", "Inicio", "Arranque",
         "Parada  "});
  w.Row({";;--------------", "----------------", "----------------", "----------------", "------", "--------",
         "--------"});
  WriteLinkLines(w, ocPump, [&](const TLinkProps& p) {
    std::string_view curve = p[PUMP_CURVE_INDEX];
    // A curve name that is empty or only blanks becomes "*", so the column is never empty and the
    // later fields keep their places.
    w.Field(Trim(curve).empty() ? std::string_view("*") : std::string_view(curve), 16)
        .Field(p[PUMP_STATUS_INDEX], 6)
        .Field(p[PUMP_STARTUP_INDEX], 8)
        .Field(p[PUMP_SHUTOFF_INDEX], 8);
  });
}

void WriteOrifices(TSectionWriter& w) {
  if (w.Project.Lists[ocOrifice].Empty()) return;
  w.Header("[ORIFICES]");
  w.Row({";;              ", "Nudo            ", "Nudo            ", "Tipo de     ", "Altura de ", "Coef.     ",
         "    ", "Tiempo    "});
  w.Row({";;Nombre        ", "Entrada         ", "Salida          ", "Orificio    ", "Cresta    ", "Descarga  ",
         "Comp", "Aper/Cierr"});
  w.Row({";;--------------", "----------------", "----------------", "------------", "----------", "----------",
         "----", "----------"});
  WriteLinkLines(w, ocOrifice, [&](const TLinkProps& p) {
    // All five orifice fields are written as stored, with no type-dependent branching.
    w.Field(p[ORIFICE_TYPE_INDEX], 12)
        .Field(p[ORIFICE_BOTTOM_INDEX], 10)
        .Field(p[ORIFICE_COEFF_INDEX], 10)
        .Field(p[ORIFICE_FLAPGATE_INDEX], 4)
        .Field(p[ORIFICE_ORATE_INDEX], 10);
  });
}

void WriteWeirs(TSectionWriter& w) {
  if (w.Project.Lists[ocWeir].Empty()) return;
  w.Header("[WEIRS]");
  w.Row({";;              ", "Nudo            ", "Nudo            ", "Tipo de     ", "Altura de ", "Coef.     ",
         "    ", "Contrac.", "Coef.     "});
  w.Row({";;Nombre        ", "Entrada         ", "Salida          ", "Aliviadero  ", "Cresta    ", "Descarga  ",
         "Comp", "Extremos", "Extremos  "});
  w.Row({";;--------------", "----------------", "----------------", "------------", "----------", "----------",
         "----", "--------", "----------"});
  WriteLinkLines(w, ocWeir, [&](const TLinkProps& p) {
    // Weir fields are written as stored, in header order.
    w.Field(p[WEIR_TYPE_INDEX], 12)
        .Field(p[WEIR_CREST_INDEX], 10)
        .Field(p[WEIR_COEFF_INDEX], 10)
        .Field(p[WEIR_FLAPGATE_INDEX], 4)
        .Field(p[WEIR_CONTRACT_INDEX], 8)
        .Field(p[WEIR_END_COEFF_INDEX], 10);
  });
}

void WriteOutlets(TSectionWriter& w) {
  if (w.Project.Lists[ocOutlet].Empty()) return;
  w.Header("[OUTLETS]");
  w.Row({";;              ", "Nudo            ", "Nudo            ", "Outflow   ", "Tipo de        ",
         "Q Coef/         ", "          ", "    "});
  w.Row({";;Nombre        ", "Entrada         ", "Salida          ", "Height    ", "Descarga       ",
         "Q Tabla         ", "Q Expon.  ", "Comp"});
  w.Row({";;--------------", "----------------", "----------------", "----------", "---------------",
         "----------------", "----------", "----"});
  WriteLinkLines(w, ocOutlet, [&](const TLinkProps& p) {
    std::string_view rating = p[OUTLET_TYPE_INDEX];
    w.Field(p[OUTLET_CREST_INDEX], 10).Field(rating, 15);
    // ContainsText matches any rating type that includes "FUNCTIONAL". Every other type is treated
    // as tabular.
    if (ContainsText(rating, "FUNCTIONAL"))
      w.Field(p[OUTLET_QCOEFF_INDEX], 16).Field(p[OUTLET_QEXPON_INDEX], 10);
    else
      w.Field(p[OUTLET_QTABLE_INDEX], 16).Blank(10);
    // Both branches take 26 characters (16 + 10), so the flap-gate flag always falls in the same
    // column.
    w.Field(p[OUTLET_FLAPGATE_INDEX], 4);
  });
}

void WriteXsections(TSectionWriter& w) {
  const auto& lists = w.Project.Lists;
  // Only conduits, orifices and weirs get cross sections. Pumps and outlets never appear here.
  if (lists[ocConduit].Empty() && lists[ocOrifice].Empty() && lists[ocWeir].Empty()) return;
  w.Header("[XSECTIONS]");
  w.Row({";;Línea         ", "Forma       ", "Geom1           ", "Geom2     ", "Geom3     ", "Geom4     ",
         "Vanos     "});
  w.Row({";;--------------", "------------", "----------------", "----------", "----------", "----------",
         "----------"});
  for (int i = 0; i < lists[ocConduit].Count(); ++i) {
    const TLink& link = *w.Project.LinkAt(ocConduit, i);
    if (w.WriteKept(link, lists[ocConduit].Text(i))) continue;
    const auto& p = link.Props;
    std::string_view shape = p[CONDUIT_SHAPE_INDEX];
    // An irregular or street conduit uses its transect name only when one is set. Otherwise its
    // Geom1 value is written like any other shape.
    bool irregular = (SameText(shape, "IRREGULAR") || SameText(shape, "STREET")) && !p[CONDUIT_TSECT_INDEX].empty();
    w.Field(lists[ocConduit].Text(i), 16)
        .Field(shape, 12)
        .Field(irregular ? p[CONDUIT_TSECT_INDEX] : p[CONDUIT_GEOM1_INDEX], 16);
    // This covers Geom2 through the barrel count, assumed contiguous in Props. The culvert code
    // follows as the last field.
    for (int k = CONDUIT_GEOM2_INDEX; k <= CONDUIT_BARRELS_INDEX; ++k) w.Field(p[k], 10);
    w.Field(p[CONDUIT_CULVERT_CODE_INDEX], 10).EndLine();
  }
  for (int i = 0; i < lists[ocOrifice].Count(); ++i) {
    const TLink& link = *w.Project.LinkAt(ocOrifice, i);
    if (w.WriteKept(link, lists[ocOrifice].Text(i))) continue;
    const auto& p = link.Props;
    std::string_view shape = p[ORIFICE_SHAPE_INDEX];
    w.Field(lists[ocOrifice].Text(i), 16).Field(shape, 12).Field(p[ORIFICE_HEIGHT_INDEX], 16);
    // A circular orifice gets "0" in the Geom2 column whatever width is stored.
    w.Field(SameText(shape, "CIRCULAR") ? std::string_view("0") : std::string_view(p[ORIFICE_WIDTH_INDEX]), 10);
    // Orifices have no Geom3 or Geom4, so fixed zeros are written. The last one is unpadded and
    // ends the line before the barrels column.
    w.Field("0", 10).Field("0").EndLine();
  }
  for (int i = 0; i < lists[ocWeir].Count(); ++i) {
    const TLink& link = *w.Project.LinkAt(ocWeir, i);
    if (w.WriteKept(link, lists[ocWeir].Text(i))) continue;
    const auto& p = link.Props;
    // The weir slope fills both the Geom3 and the Geom4 columns.
    w.Field(lists[ocWeir].Text(i), 16)
        .Field(p[WEIR_SHAPE_INDEX], 12)
        .Field(p[WEIR_HEIGHT_INDEX], 16)
        .Field(p[WEIR_WIDTH_INDEX], 10)
        .Field(p[WEIR_SLOPE_INDEX], 10)
        .Field(p[WEIR_SLOPE_INDEX], 10)
        .EndLine();
  }
}

void WriteTransects(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocTransect];
  if (list.Empty()) return;
  w.Header("[TRANSECTS]");
  for (int i = 0; i < list.Count(); ++i) {
    const TTransect& t = *w.Project.ObjectAt<TTransect>(ocTransect, i);
    // Only pairs present in both lists are written; extra stations or elevations are dropped.
    std::size_t points = std::min(t.Stations.size(), t.Elevations.size());
    const auto& p = t.Props;
    // Writes a blank separator line, the transect's comment and its NC line with Props 0 to 2.
    // Both the kept branch and the normal branch call it first.
    auto roughness = [&] {
      w.Lines.Add("");
      w.Description(t.Comment);
      w.Field("NC").Field(p[0], 8).Field(p[1], 8).Field(p[2], 8).EndLine();
    };
    // A kept transect still gets a freshly written NC line before its kept text.
    if (w.HasKept(t, list.Text(i))) {
      roughness();
      w.WriteKept(t, list.Text(i));
      continue;
    }
    // A transect with no points and no kept text is left out entirely, with no NC line.
    if (points == 0) continue;
    roughness();
    // A blank ID is quoted and padded to 16, plus a space, so the field count stays fixed. The
    // count field is the number of pairs actually written.
    w.Field("X1").Field(PadRight(QuotedIfBlank(list.Text(i)), 16) + " ").Field(IntToStr(static_cast<long long>(points)), 8);
    // The order is Props 3 and 4, two literal "0.0" fields, then Props 7, 5 and 6.
    w.Field(p[3], 8).Field(p[4], 8).Field("0.0", 8).Field("0.0", 8).Field(p[7], 8).Field(p[5], 8).Field(p[6], 8);
    w.EndLine();
    // Five elevation/station pairs go on each GR line. For example, 12 points give lines of 5, 5
    // and 2 pairs.
    for (std::size_t k = 0; k < points; k += 5) {
      w.Field("GR");
      for (std::size_t j = k; j < points && j < k + 5; ++j) w.Field(t.Elevations[j], 8).Field(t.Stations[j], 8);
      w.EndLine();
    }
  }
}

void WriteLosses(TSectionWriter& w) {
  const TItemList& list = w.Project.Lists[ocConduit];
  // The header is written whenever conduits exist, even if every conduit is skipped below.
  if (list.Empty()) return;
  w.Header("[LOSSES]");
  w.Row({";;Línea         ", "Entrada   ", "Salida    ", "Media     ", "Compuerta "});
  w.Row({";;--------------", "----------", "----------", "----------", "----------"});
  for (int i = 0; i < list.Count(); ++i) {
    const TLink& link = *w.Project.LinkAt(ocConduit, i);
    if (w.WriteKept(link, list.Text(i))) continue;
    const auto& p = link.Props;
    // The skip compares text exactly, so values such as "0.0" or "no" still produce a line.
    if (p[CONDUIT_ENTRY_LOSS_INDEX] == "0" && p[CONDUIT_EXIT_LOSS_INDEX] == "0" && p[CONDUIT_AVG_LOSS_INDEX] == "0" &&
        p[CONDUIT_CHECK_VALVE_INDEX] == "NO")
      continue;
    w.Field(list.Text(i), 16);
    // This relies on the entry, exit and average loss indices being contiguous. The check-valve
    // flag is written unpadded last.
    for (int k = CONDUIT_ENTRY_LOSS_INDEX; k <= CONDUIT_AVG_LOSS_INDEX; ++k) w.Field(p[k], 10);
    w.Field(p[CONDUIT_CHECK_VALVE_INDEX]).EndLine();
  }
}

namespace {

// Every node of the four kinds, in section order, with its ID.
template <class Visit>
void ForEachNode(const TProject& project, Visit visit) {
  // Nodes are visited category by category in the order of NodeCategories, and by list position
  // within each.
  for (int cat : NodeCategories)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) visit(project.IdAt(cat, i), *project.NodeAt(cat, i));
}

// Wraps the text in double quotes as it is.
std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

void WriteInflows(TSectionWriter& w) {
  if (w.Context.Counters.Inflows == 0) return;
  w.Header("[INFLOWS]");
  w.Row({";;              ", "                ", "                ", "Tipo de ", "Factor  ", "Factor  ", "Valor de",
         "Patrón  "});
  w.Row({";;Nudo          ", "Parámetro       ", "Serie Temporal  ", "Parám.  ", "Uds.Masa", "Escala  ", "Refer.  ",
         "Refer. "});
  w.Row({";;--------------", "----------------", "----------------", "--------", "--------", "--------", "--------",
         "--------"});
  ForEachNode(w.Project, [&](const std::string& id, const TNode& node) {
    for (const std::string& entry : node.DirectInflows) {
      std::vector<std::string> fields = SplitFields(EntryValue(entry));
      // A trailing empty field is dropped, but only when at least one field would remain.
      if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
      const std::string& series = fields[0];
      // An empty series name is written as two double quotes so the column stays present.
      w.Field(id, 16).Field(EntryName(entry), 16).Field(series.empty() ? "\"\"" : series, 16);
      // The remaining fields are written 8 wide, as many as the entry holds.
      for (std::size_t k = 1; k < fields.size(); ++k) w.Field(fields[k], 8);
      w.EndLine();
    }
  });
}

void WriteDryWeather(TSectionWriter& w) {
  if (w.Context.Counters.DryWeather == 0) return;
  w.Header("[DWF]");
  w.Row({";;              ", "                ", "Valor     ", "Patrones  "});
  w.Row({";;Nudo          ", "Parámetro       ", "Medio     ", "Temporales"});
  w.Row({";;--------------", "----------------", "----------", "----------"});
  ForEachNode(w.Project, [&](const std::string& id, const TNode& node) {
    for (const std::string& entry : node.DryWeatherInflows) {
      std::vector<std::string> fields = SplitFields(EntryValue(entry));
      // The average value is written 10 wide. Each remaining field is trimmed and quoted,
      // unpadded.
      w.Field(id, 16).Field(EntryName(entry), 16).Field(fields[0], 10);
      for (std::size_t k = 1; k < fields.size(); ++k) w.Field(Quoted(Trim(fields[k])));
      w.EndLine();
    }
  });
}

void WriteRdii(TSectionWriter& w) {
  if (w.Context.Counters.Rdii == 0) return;
  w.Header("[RDII]");
  w.Row({";;Nudo          ", "Hidrograma Unit.", "Área Dren."});
  w.Row({";;--------------", "----------------", "----------"});
  ForEachNode(w.Project, [&](const std::string& id, const TNode& node) {
    // Nodes with fewer than two RDII values are skipped. A node with exactly one value still
    // counted in CountNode, so the header can appear with no lines under it.
    if (node.RdiiInflow.size() < 2) return;
    w.Field(id, 16).Field(node.RdiiInflow[0], 16).Field(node.RdiiInflow[1], 10).EndLine();
  });
}

void WriteTreatment(TSectionWriter& w) {
  if (w.Context.Counters.Treatment == 0) return;
  w.Header("[TREATMENT]");
  w.Row({";;Nudo          ", "Contaminante    ", "Función   "});
  w.Row({";;--------------", "----------------", "----------"});
  ForEachNode(w.Project, [&](const std::string& id, const TNode& node) {
    for (const std::string& entry : node.Treatments) {
      std::string expression = EntryValue(entry);
      // Entries with an empty expression are skipped. If all are empty, only the header and column
      // rows appear.
      if (expression.empty()) continue;
      // The expression goes through Raw rather than Field, unchanged and with no width.
      w.Field(id, 16).Field(EntryName(entry), 16).Raw(expression).EndLine();
    }
  });
}

}  // namespace nimb
