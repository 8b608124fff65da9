// Interface files in the routing layout: inflows read into the nodes of
// the same IDs, outfall flows written at every reporting period, and the
// runoff and RDII files read instead of computing those flows or written
// for a later run.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "Eengine.h"
#include "Eiface.h"
#include "Einput.h"
#include "inputfile/Ucombine.h"
#include "inputfile/Uifacefile.h"
#include "model/Utext.h"

namespace nimb::engine {

namespace {

constexpr const char* RUNOFF_MARK = "NIMB5-RUNOFF";
constexpr const char* RDII_MARK = "NIMB5-RDII";

// Any code other than the two named ones is treated as MG/L.
const char* ConcUnitsName(int code) { return code == cuUgL ? "UG/L" : code == cuCountL ? "#/L" : "MG/L"; }

// Case-insensitive search; the first match wins, and -1 means the name is not a project pollutant.
int PollutantIndex(const TEngine& e, const std::string& name) {
  for (std::size_t p = 0; p < e.PollutantIds.size(); ++p)
    if (SameText(e.PollutantIds[p], name)) return static_cast<int>(p);
  return -1;
}

}  // namespace

// Fills out with one value per object and parameter, object-major as in Values. The cursor is kept
// between calls, so dates asked in increasing order cost only a short forward scan; a date earlier
// than the cursor's record restarts the scan at 0.
void TIfaceTable::At(double date, std::vector<double>& out) {
  std::size_t width = Objects.size() * Params.size();
  out.assign(width, 0.0);
  std::size_t n = Times.size();
  // Tolerance in days for matching a date to a record time.
  const double eps = 1.0e-9;
  if (n == 0 || date > Times.back() + eps || (!Stepped && date < Times.front() - eps)) return;
  if (Cursor >= n || Times[Cursor] > date) Cursor = 0;
  // Stepped tables take the first record whose time is at or after the date, because each record
  // covers the interval ending at its time. For example, with times 0.1 and 0.2, date 0.15 gets
  // the 0.2 record. A date before the first record gets the first record.
  if (Stepped) {
    while (Cursor < n && Times[Cursor] < date - eps) ++Cursor;
    const double* v = &Values[std::min(Cursor, n - 1) * width];
    std::copy(v, v + width, out.begin());
    // The cursor is stepped back one record so the next call, usually for a later date, does not
    // start past its own record.
    Cursor = Cursor > 0 ? Cursor - 1 : 0;
    return;
  }
  while (Cursor + 1 < n && Times[Cursor + 1] <= date) ++Cursor;
  const double* a = &Values[Cursor * width];
  // After the last record, or with two records at the same time, the values are copied unchanged
  // to avoid dividing by zero.
  if (Cursor + 1 >= n || Times[Cursor + 1] <= Times[Cursor]) {
    std::copy(a, a + width, out.begin());
    return;
  }
  const double* b = a + width;
  // Linear weight between the two records. For example, times 1.0 and 2.0 with values 10 and 20 at
  // date 1.25 give c = 0.25 and 12.5.
  double c = std::clamp((date - Times[Cursor]) / (Times[Cursor + 1] - Times[Cursor]), 0.0, 1.0);
  for (std::size_t k = 0; k < width; ++k) out[k] = (1.0 - c) * a[k] + c * b[k];
}

namespace {

// Reads a table in the routing layout whose first line begins with `mark`
// (any routing interface file when `mark` is null, but not a runoff or RDII
// file) and matches its objects with those of `ids` (nodes or subcatchments).
bool ReadTable(TEngine& e, TIfaceSource& src, const char* statement, const char* mark,
               const std::unordered_map<std::string, int>& ids, const TLookup& lk) {
  TIfaceTable& t = src.Table;
  // Records the error against the file and statement, then returns false so callers can write
  // return bad(...).
  auto bad = [&](const std::string& why) {
    e.Error("322: el archivo '" + t.File + "' (" + statement + ") " + why + ".");
    return false;
  };
  std::string bytes;
  if (!ReadWholeDataFile(t.File, bytes)) {
    e.Error("321: no se puede abrir el archivo '" + t.File + "' (" + statement + ").");
    return false;
  }
  std::istringstream in(bytes);
  TIfaceFileReader r(in);
  if (!r.ReadHeading()) return bad("no tiene el encabezamiento de un archivo de interfaz");
  bool kindOk =
      mark ? r.Mark.rfind(mark, 0) == 0 : r.Mark.rfind(RUNOFF_MARK, 0) != 0 && r.Mark.rfind(RDII_MARK, 0) != 0;
  if (!kindOk) return bad("no es un archivo de la clase que pide la instrucción");
  if (r.Names.empty() || !SameText(r.Names[0], "FLOW")) return bad("no tiene el caudal (FLOW) como primer parámetro");
  TUnits units;
  // The flow units name sets the factor from the file's flow to m3/s.
  if (!SetUnits(r.Units[0], units)) return bad("tiene unidades de caudal no reconocidas '" + r.Units[0] + "'");
  src.FlowFactor = units.Flow;
  t.Objects = r.Nodes;
  t.Params = r.Names;
  t.Units = r.Units;
  src.Pollutant.assign(t.Params.size(), -1);
  // A parameter after the flow that is no project pollutant is warned about and left at -1. A
  // pollutant whose units differ from the project's rejects the file rather than mixing units.
  for (std::size_t j = 1; j < t.Params.size(); ++j) {
    int p = PollutantIndex(e, t.Params[j]);
    if (p < 0) {
      e.Warning("el parámetro " + t.Params[j] + " del archivo '" + t.File +
                "' no es un contaminante del proyecto; no se usa.");
      continue;
    }
    if (!SameText(t.Units[j], ConcUnitsName(e.PollutantUnits[p])))
      return bad("da " + t.Params[j] + " en " + t.Units[j] + " y el proyecto en " + ConcUnitsName(e.PollutantUnits[p]));
    src.Pollutant[j] = p;
  }
  std::vector<double> block;
  TIfaceSeconds time = 0;
  // Record times arrive in seconds and are stored in days. Equal times are allowed, but a time
  // earlier than the last rejects the file.
  while (r.ReadBlock(time, block)) {
    double days = time / 86400.0;
    if (!t.Times.empty() && days < t.Times.back()) return bad("tiene registros fuera de orden");
    t.Times.push_back(days);
    t.Values.insert(t.Values.end(), block.begin(), block.end());
  }
  if (r.Malformed) return bad("tiene un registro no válido tras el número " + std::to_string(t.Times.size()));
  if (t.Times.empty()) return bad("no tiene registros");
  src.Target.clear();
  std::vector<std::string> missing;
  // Objects missing from the network map to -1 and are skipped when values are applied. The file
  // is rejected only when none match; otherwise one warning names the first missing object.
  for (const std::string& id : t.Objects) {
    src.Target.push_back(lk.Find(ids, id));
    if (src.Target.back() < 0) missing.push_back(id);
  }
  if (missing.size() == t.Objects.size()) return bad("no tiene ningún objeto de la red del proyecto");
  if (!missing.empty())
    e.Warning("el archivo '" + t.File + "' (" + statement + ") tiene " + std::to_string(missing.size()) +
              " objetos que no están en la red, como '" + missing.front() + "'; sus datos no se usan.");
  return true;
}

// The files written during the run: the heading and one record line per object.
struct THeading {
  std::string Mark, Description;
  long long Step = 0;
  std::vector<std::string> Params;  // "name units"
  std::vector<std::string> Ids;
};

// Once a write has failed, Failed stays set and every later write is skipped. CloseIfaceTables
// reads the flag to report the file as incomplete.
bool Put(TIfaceOutput& out, const std::string& text) {
  if (!out.F || out.Failed) return false;
  if (std::fwrite(text.data(), 1, text.size(), out.F) != text.size()) out.Failed = true;
  return !out.Failed;
}

// Writes the heading: mark, description, step, parameter count and names, object count and IDs,
// then the column header.
bool OpenOutput(TIfaceOutput& out, const THeading& h) {
  out.F = std::fopen(out.File.c_str(), "wb");
  if (!out.F) return false;
  std::string text = h.Mark + "\r\n" + h.Description + "\r\n" + std::to_string(h.Step) + "\r\n" +
                     std::to_string(h.Params.size()) + "\r\n";
  for (const std::string& p : h.Params) text += p + "\r\n";
  text += std::to_string(h.Ids.size()) + "\r\n";
  for (const std::string& id : h.Ids) text += id + "\r\n";
  text += std::string(IFACE_COLUMN_HEADER) + "\r\n";
  return Put(out, text);
}

// One block: for each object of the file, its values from `values(k, row)`.
template <class F>
void PutBlock(TIfaceOutput& out, const TEngine& e, double date, std::size_t width, F values) {
  // Files that were not opened are silently skipped.
  if (!out.F) return;
  std::vector<double> row(width);
  std::string text;
  TIfaceSeconds t = IfaceSecondsOf(date);
  for (int k : out.Objects) {
    // The row is reused for every object, so the callback must fill all width entries. Non-finite
    // values are written as 0.
    values(k, row.data());
    for (double& v : row)
      if (!std::isfinite(v)) v = 0.0;
    const std::string& id = out.Subcatchments ? e.Subcatch[k].Id : e.Nodes[k].Id;
    text += IfaceRecordLine(id, t, row.data(), width) + "\r\n";
  }
  // The whole block goes out in one write.
  Put(out, text);
}

// Each parameter is written as "name units"; the flow comes first, and the pollutants follow only
// when asked for.
std::vector<std::string> FlowAndPollutants(const TEngine& e, bool pollutants) {
  std::vector<std::string> params = {"FLOW " + e.Units.FlowName()};
  if (pollutants)
    for (std::size_t p = 0; p < e.PollutantIds.size(); ++p)
      params.push_back(e.PollutantIds[p] + " " + ConcUnitsName(e.PollutantUnits[p]));
  return params;
}

// With a USE RDII file, the node's flow is the one read from it. Otherwise it is the sum of the
// computed RDII inflows aimed at the node, of which there may be several.
double NodeRdii(const TEngine& e, int node) {
  if (e.Iface.UseRdii) return e.Iface.RdiiNow[node];
  double q = 0.0;
  for (const TRdiiInflow& in : e.Rdii.Inflows)
    if (in.Node == node) q += in.Flow;
  return q;
}

// What leaves an outfall; at the start, before any routing step, what
// its links bring in their initial state.
double OutfallFlow(const TEngine& e, int k, bool start) {
  const TNodeE& n = e.Nodes[k];
  // At the start there is no routed outflow yet, so the net flow of the node's links stands in:
  // inflow links add and outflow links subtract.
  if (!start) return n.Outflow;
  double q = 0.0;
  for (int li : n.In) q += e.Links[li].Flow;
  for (int li : n.Out) q -= e.Links[li].Flow;
  return q;
}

void PutOutflows(TEngine& e, double date, bool start = false) {
  std::size_t np = e.PollutantIds.size();
  const TQualityData& q = e.Qual;
  PutBlock(e.Iface.Outflows, e, date, 1 + np, [&](int k, double* row) {
    // The flow is written in the project's flow units; concentrations are 0 when quality is off.
    row[0] = OutfallFlow(e, k, start) / e.Units.Flow;
    for (std::size_t p = 0; p < np; ++p) row[1 + p] = q.On ? q.NodeConc[k * np + p] : 0.0;
  });
}

void PutRdii(TEngine& e, double date, const std::vector<double>& flows) {
  const std::vector<int>& objects = e.Iface.SavedRdii.Objects;
  PutBlock(e.Iface.SavedRdii, e, date, 1, [&](int k, double* row) {
    // The flows follow the order of SavedRdii.Objects, so each node's value is found at its
    // position there.
    row[0] = flows[std::find(objects.begin(), objects.end(), k) - objects.begin()];
  });
}

}  // namespace

void ReadIfaceTables(TEngine& e, const TLookup& lk) {
  TIfaceData& f = e.Iface;
  // Each inflow file is read on its own; one that fails is reported, and the others are still
  // read.
  for (TIfaceSource& src : f.Inflows) ReadTable(e, src, "USE INFLOWS", nullptr, lk.Nodes, lk);
  // A successfully read RDII file switches off the computed RDII, so the two never both add flow.
  if (f.UseRdii && ReadTable(e, f.Rdii, "USE RDII", RDII_MARK, lk.Nodes, lk)) e.Rdii.On = false;
  // Runoff and RDII records each hold the interval ending at their time, so those tables are read
  // stepped rather than interpolated.
  f.Runoff.Table.Stepped = f.Rdii.Table.Stepped = true;
  if (f.UseRunoff && ReadTable(e, f.Runoff, "USE RUNOFF", RUNOFF_MARK, lk.Subcatch, lk)) {
    // Every subcatchment must appear in the runoff file. Only the first one missing is reported.
    std::vector<bool> covered(e.Subcatch.size(), false);
    for (int s : f.Runoff.Target)
      if (s >= 0) covered[s] = true;
    for (std::size_t s = 0; s < covered.size(); ++s) {
      if (covered[s]) continue;
      e.Error("322: el archivo '" + f.Runoff.Table.File + "' (USE RUNOFF) no tiene la escorrentía de la subcuenca " +
              e.Subcatch[s].Id + ".");
      break;
    }
  }
  // The buffers are sized even without interface files, because AddIfaceInflows and NodeRdii index
  // them by node.
  f.InflowNow.assign(e.Nodes.size(), 0.0);
  f.InflowMass.assign(e.Nodes.size() * e.PollutantIds.size(), 0.0);
  f.RdiiNow.assign(e.Nodes.size(), 0.0);
}

bool OpenIfaceTables(TEngine& e) {
  TIfaceData& f = e.Iface;
  double start = e.Opt.Start;
  auto failed = [&](const TIfaceOutput& out, const char* statement) {
    e.Error("323: no se puede escribir el archivo '" + out.File + "' (" + statement + ").");
    return false;
  };
  if (!f.Outflows.File.empty()) {
    // The outflow file lists the outfalls in node order and gets a first record at the start date,
    // before any routing step.
    for (std::size_t k = 0; k < e.Nodes.size(); ++k)
      if (e.Nodes[k].Kind == nkOutfall) f.Outflows.Objects.push_back(static_cast<int>(k));
    THeading h{COMBINED_FILE_TITLE, FirstTitleLine(e), std::llround(e.Opt.ReportStep), FlowAndPollutants(e, true), {}};
    for (int k : f.Outflows.Objects) h.Ids.push_back(e.Nodes[k].Id);
    if (!OpenOutput(f.Outflows, h)) return failed(f.Outflows, "SAVE OUTFLOWS");
    PutOutflows(e, start, true);
  }
  // The runoff file lists every subcatchment, uses the wet runoff step as its step, and carries
  // pollutants only when quality is on. It gets a first record of the initial runoff.
  if (!f.SavedRunoff.File.empty()) {
    THeading h{std::string(RUNOFF_MARK) + " Archivo de escorrentía de NIMB 5 vE", FirstTitleLine(e),
               std::llround(e.Opt.WetStep), FlowAndPollutants(e, e.Qual.On), {}};
    f.SavedRunoff.Subcatchments = true;
    for (std::size_t k = 0; k < e.Subcatch.size(); ++k) {
      f.SavedRunoff.Objects.push_back(static_cast<int>(k));
      h.Ids.push_back(e.Subcatch[k].Id);
    }
    if (!OpenOutput(f.SavedRunoff, h)) return failed(f.SavedRunoff, "SAVE RUNOFF");
    SaveRunoffStep(e);
  }
  if (!f.SavedRdii.File.empty()) {
    THeading h{std::string(RDII_MARK) + " Archivo RDII de NIMB 5 vE", FirstTitleLine(e), std::llround(e.Opt.ReportStep),
               FlowAndPollutants(e, false), {}};
    // RDII is written for nodes with computed RDII inflows and for nodes fed by a USE RDII file,
    // in node order. No first record is written; SaveRdiiStep writes one on its first call.
    std::vector<bool> has(e.Nodes.size(), false);
    for (const TRdiiInflow& in : e.Rdii.Inflows) has[in.Node] = true;
    if (f.UseRdii)
      for (int k : f.Rdii.Target)
        if (k >= 0) has[k] = true;
    for (std::size_t k = 0; k < has.size(); ++k)
      if (has[k]) {
        f.SavedRdii.Objects.push_back(static_cast<int>(k));
        h.Ids.push_back(e.Nodes[k].Id);
      }
    if (!OpenOutput(f.SavedRdii, h)) return failed(f.SavedRdii, "SAVE RDII");
  }
  return true;
}

void SaveRunoffStep(TEngine& e) {
  // The date of the record is the current runoff time. Flows are in the project's flow units, and
  // pollutants are only written when quality is on.
  std::size_t np = e.Qual.On ? e.PollutantIds.size() : 0;
  PutBlock(e.Iface.SavedRunoff, e, e.DateAt(e.RunoffTime), 1 + np, [&](int k, double* row) {
    row[0] = e.Subcatch[k].NewRunoff / e.Units.Flow;
    for (std::size_t p = 0; p < np; ++p) row[1 + p] = RunoffConcentration(e, k, static_cast<int>(p));
  });
}

void SaveReportPeriod(TEngine& e, double date) {
  PutOutflows(e, date);
}

// The RDII flows change only now and then (with the rain intervals of the
// hydrographs): a record is written when they change, with the record of
// the step before it, so that each record holds back to the one before.
void SaveRdiiStep(TEngine& e, double date) {
  TIfaceData& f = e.Iface;
  if (!f.SavedRdii.F) return;
  std::vector<double> flows;
  for (int k : f.SavedRdii.Objects) flows.push_back(NodeRdii(e, k) / e.Units.Flow);
  // A change is a relative difference above 1e-9 of the flow, with 1 as the smallest scale. The
  // first call always counts as a change, because nothing has been written yet.
  bool changed = f.RdiiWritten.size() != flows.size();
  for (std::size_t k = 0; k < flows.size() && !changed; ++k)
    changed = std::fabs(flows[k] - f.RdiiWritten[k]) > 1.0e-9 * std::max(1.0, std::fabs(flows[k]));
  if (changed) {
    // The record of the step before a change is written first, unless it already was. For example,
    // flows of 2 from t1 to t5 and 3 at t6 give records t1=2, t5=2, t6=3, so a stepped reader sees
    // 2 through t5 and 3 only after it.
    if (!f.RdiiLastWritten && !f.RdiiLast.empty()) PutRdii(e, f.RdiiLastDate, f.RdiiLast);
    PutRdii(e, date, flows);
    f.RdiiWritten = flows;
  }
  f.RdiiLastWritten = changed;
  f.RdiiLast = std::move(flows);
  f.RdiiLastDate = date;
}

void RunoffFromFile(TEngine& e, double date) {
  TIfaceSource& src = e.Iface.Runoff;
  src.Table.At(date, src.Now);
  std::size_t width = src.Table.Params.size();
  for (TSubcatchE& s : e.Subcatch) {
    // The last runoff becomes the old runoff before the new is summed. Subcatchments absent from
    // the file get 0, and several file objects for one subcatchment add up.
    s.OldRunoff = s.NewRunoff;
    s.NewRunoff = 0.0;
  }
  TQualityData& q = e.Qual;
  if (q.On)
    for (TSubcatchQual& sq : q.Sub) std::fill(sq.Load.begin(), sq.Load.end(), 0.0);
  for (std::size_t k = 0; k < src.Target.size(); ++k) {
    int s = src.Target[k];
    if (s < 0) continue;
    double flow = std::max(0.0, src.Now[k * width] * src.FlowFactor);
    e.Subcatch[s].NewRunoff += flow;
    if (!q.On) continue;
    for (std::size_t j = 1; j < width; ++j)
      if (src.Pollutant[j] >= 0) q.Sub[s].Load[src.Pollutant[j]] += std::max(0.0, src.Now[k * width + j]) * flow;
  }
}

void AddIfaceInflows(TEngine& e, double date) {
  TIfaceData& f = e.Iface;
  std::size_t np = e.PollutantIds.size();
  if (!f.Inflows.empty()) {
    // The per-node totals are rebuilt from all inflow files at this date, then added to the nodes'
    // lateral flow and to the external inflow total.
    std::fill(f.InflowNow.begin(), f.InflowNow.end(), 0.0);
    std::fill(f.InflowMass.begin(), f.InflowMass.end(), 0.0);
    for (TIfaceSource& src : f.Inflows) {
      src.Table.At(date, src.Now);
      std::size_t width = src.Table.Params.size();
      for (std::size_t k = 0; k < src.Target.size(); ++k) {
        int node = src.Target[k];
        if (node < 0) continue;
        // The flow is not clipped, so a negative file flow lowers the lateral flow, but mass is
        // only carried by positive flow.
        double flow = src.Now[k * width] * src.FlowFactor;
        f.InflowNow[node] += flow;
        for (std::size_t j = 1; j < width; ++j)
          if (src.Pollutant[j] >= 0)
            f.InflowMass[node * np + src.Pollutant[j]] += std::max(0.0, src.Now[k * width + j]) * std::max(0.0, flow);
      }
    }
    for (std::size_t n = 0; n < e.Nodes.size(); ++n) {
      e.Nodes[n].LatFlow += f.InflowNow[n];
      e.LatExt += f.InflowNow[n];
    }
  }
  if (f.UseRdii) {
    TIfaceSource& src = f.Rdii;
    src.Table.At(date, src.Now);
    std::size_t width = src.Table.Params.size();
    // RDII flows from the file are clipped to non-negative. The RDII lateral total is reset and
    // then summed over the nodes.
    std::fill(f.RdiiNow.begin(), f.RdiiNow.end(), 0.0);
    for (std::size_t k = 0; k < src.Target.size(); ++k)
      if (src.Target[k] >= 0) f.RdiiNow[src.Target[k]] += std::max(0.0, src.Now[k * width] * src.FlowFactor);
    e.Rdii.LatFlow = 0.0;
    for (std::size_t n = 0; n < e.Nodes.size(); ++n) {
      e.Nodes[n].LatFlow += f.RdiiNow[n];
      e.Rdii.LatFlow += f.RdiiNow[n];
    }
  }
}

bool CloseIfaceTables(TEngine& e) {
  bool ok = true;
  TIfaceData& f = e.Iface;
  // The last step's RDII record is written if it is still pending, so the file covers the run up
  // to its end.
  if (f.SavedRdii.F && !f.RdiiLastWritten && !f.RdiiLast.empty()) PutRdii(e, f.RdiiLastDate, f.RdiiLast);
  for (auto [out, statement] : {std::pair{&e.Iface.Outflows, "SAVE OUTFLOWS"},
                                std::pair{&e.Iface.SavedRunoff, "SAVE RUNOFF"},
                                std::pair{&e.Iface.SavedRdii, "SAVE RDII"}}) {
    if (!out->F) continue;
    // Flush, stream error, earlier write failures and close all count. F is set to null so the
    // destructor does not close the file again.
    bool written = !out->Failed && std::fflush(out->F) == 0 && !std::ferror(out->F);
    written = std::fclose(out->F) == 0 && written;
    out->F = nullptr;
    if (!written) {
      e.Error("323: no se puede escribir entero el archivo '" + out->File + "' (" + statement + ").");
      ok = false;
    }
  }
  return ok;
}

}  // namespace nimb::engine
