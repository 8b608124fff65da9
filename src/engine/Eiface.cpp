// The interface-file statements of a run, the hot start file and the
// rainfall file. The files in the routing layout are in Eifaceflows.
#include "Eiface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "Einput.h"
#include "inputfile/Uifacefile.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "shell/Ulifecycle.h"
#include "simulation/Uifacefiles.h"

namespace nimb::engine {

namespace {

constexpr char HOTSTART_MARK[] = "NIMB5-HOTSTART";
constexpr std::size_t HOTSTART_MARK_SIZE = sizeof HOTSTART_MARK - 1;
constexpr double CUBIC_FT = FT * FT * FT;
const char RAINFALL_MARK[] = "NIMB5-RAINFALL";

const char* const Kinds[] = {"HOTSTART", "RAINFALL", "RUNOFF", "RDII", "INFLOWS", "OUTFLOWS"};

}  // namespace

// Keeps the text up to the first newline, or the whole title when it has none, and drops a
// trailing carriage return left by CRLF text.
std::string FirstTitleLine(const TEngine& e) {
  std::string line = e.Title.substr(0, e.Title.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void ReadIfaceStatements(TEngine& e, const TProject& p) {
  // Files the run reads or writes itself; a SAVE statement naming any of them is refused before
  // anything is parsed, so no interface file can overwrite the report, the results or the
  // settings.
  std::vector<TProtectedFile> files = {{e.RptFile, "el informe de estado de la simulación"},
                                       {e.OutFile, "el archivo de resultados de la simulación"}};
  if (!e.InpFile.empty()) {
    files.push_back({e.InpFile, "el archivo de entrada de la simulación"});
    files.push_back({ProjectSettingsFileName(e.InpFile), "el archivo de configuración del proyecto"});
  }
  std::string settings = AppDataPath(SettingsSubfolder);
  if (!settings.empty()) files.push_back({settings + SettingsFileName, "el archivo de configuración del programa"});
  std::string refusal = SaveTargetRefusal(p.IfaceFiles, files);
  if (!refusal.empty()) e.Error("320: " + refusal);
  TIfaceData& f = e.Iface;
  for (const std::string& line : p.IfaceFiles) {
    TIfaceStatement s;
    if (!ParseIfaceStatement(line, s)) continue;
    bool known = false;
    // The kind must be one of the six names in Kinds; anything else is reported and skipped.
    for (const char* k : Kinds) known = known || s.Kind == k;
    bool use = SameText(Tokenize(line)[0], "USE");
    // A statement must be USE or SAVE; INFLOWS is accepted only as USE and OUTFLOWS only as SAVE.
    if (!known || (!use && !s.Save) || (s.Kind == "INFLOWS" && s.Save) || (s.Kind == "OUTFLOWS" && !s.Save)) {
      e.Error("324: instrucción de archivo de interfaz no reconocida: " + line);
      continue;
    }
    // Each kind except INFLOWS fills one string slot, and a second statement for the same slot is
    // an error. INFLOWS leaves the slot null and appends a new source, so any number of inflow
    // files may be used.
    std::string* slot = nullptr;
    if (s.Kind == "HOTSTART") slot = s.Save ? &f.SaveHotstart : &f.UseHotstart;
    else if (s.Kind == "RAINFALL") slot = s.Save ? &f.SaveRainfall : &f.UseRainfall;
    else if (s.Kind == "RUNOFF") slot = s.Save ? &f.SavedRunoff.File : &f.Runoff.Table.File;
    else if (s.Kind == "RDII") slot = s.Save ? &f.SavedRdii.File : &f.Rdii.Table.File;
    else if (s.Kind == "OUTFLOWS") slot = &f.Outflows.File;
    if (!slot) {
      f.Inflows.emplace_back();
      f.Inflows.back().Table.File = s.File;
      continue;
    }
    if (!slot->empty()) {
      e.Error("324: hay más de una instrucción " + std::string(s.Save ? "SAVE " : "USE ") + s.Kind + ".");
      continue;
    }
    *slot = s.File;
  }
  // The runoff and RDII files take the place of the computed flows only when a USE statement named
  // them.
  f.UseRunoff = !f.Runoff.Table.File.empty();
  f.UseRdii = !f.Rdii.Table.File.empty();
}

// ---------------------------------------------------------------- hot start
namespace {

// Number of 4-byte values after the mark: the 4 int32 counts, then per node depth, lateral flow
// and 2 × np values, then per link flow, depth, setting and np values. For example, 3 nodes, 2
// links and 1 pollutant give 4 + 3·4 + 2·4 = 24.
std::size_t HotstartSize(const TEngine& e) {
  std::size_t np = e.PollutantIds.size();
  return 4 + e.Nodes.size() * (2 + 2 * np) + e.Links.size() * (3 + np);
}

bool ReadHotstart(TEngine& e) {
  TIfaceData& f = e.Iface;
  std::string bytes;
  if (!ReadWholeDataFile(f.UseHotstart, bytes)) {
    e.Error("321: no se puede abrir el archivo de inicio '" + f.UseHotstart + "' (USE HOTSTART).");
    return false;
  }
  std::size_t values = HotstartSize(e);
  if (bytes.size() < HOTSTART_MARK_SIZE || bytes.compare(0, HOTSTART_MARK_SIZE, HOTSTART_MARK) != 0) {
    e.Error("322: el archivo '" + f.UseHotstart + "' no es un archivo de inicio.");
    return false;
  }
  // The counts are the network sizes the file was written for. If the file is too short to hold
  // them they stay 0, and the size check below rejects the file.
  std::int32_t counts[4] = {};
  if (bytes.size() >= HOTSTART_MARK_SIZE + sizeof counts)
    std::memcpy(counts, bytes.data() + HOTSTART_MARK_SIZE, sizeof counts);
  // The fourth count, the flow units code, is written but not compared.
  if (counts[0] != static_cast<std::int32_t>(e.Nodes.size()) ||
      counts[1] != static_cast<std::int32_t>(e.Links.size()) ||
      counts[2] != static_cast<std::int32_t>(e.PollutantIds.size())) {
    e.Error("322: el archivo de inicio '" + f.UseHotstart + "' es de una red de " + std::to_string(counts[0]) +
            " nudos, " + std::to_string(counts[1]) + " líneas y " + std::to_string(counts[2]) +
            " contaminantes; la del proyecto tiene " + std::to_string(e.Nodes.size()) + ", " +
            std::to_string(e.Links.size()) + " y " + std::to_string(e.PollutantIds.size()) + ".");
    return false;
  }
  // The length must match exactly, which also rejects files written for a network of the same
  // sizes but with extra or cut-off data.
  if (bytes.size() != HOTSTART_MARK_SIZE + values * 4) {
    e.Error("322: el archivo de inicio '" + f.UseHotstart + "' está incompleto o tiene datos de más.");
    return false;
  }
  f.Hotstart.resize(values);
  // The whole block is copied, counts included, so offsets match the writer's layout; the int32
  // counts now sit in the first 4 floats, and the finiteness test starts after them.
  std::memcpy(f.Hotstart.data(), bytes.data() + HOTSTART_MARK_SIZE, values * 4);
  for (std::size_t k = 4; k < values; ++k) {
    if (!std::isfinite(f.Hotstart[k])) {
      e.Error("322: el archivo de inicio '" + f.UseHotstart + "' tiene valores que no son números.");
      f.Hotstart.clear();
      return false;
    }
  }
  return true;
}

}  // namespace

// Values in the file are in feet and cubic feet per second and are converted to metres here. Each
// node and link is read at its fixed offset, and the state is set for both the new and old step so
// the first routing step starts from it.
void ApplyHotstart(TEngine& e) {
  const std::vector<float>& v = e.Iface.Hotstart;
  if (v.empty()) return;
  std::size_t np = e.PollutantIds.size(), i = 4;
  for (TNodeE& n : e.Nodes) {
    double depth = std::max(0.0, v[i] * FT);
    // Outfalls always restart at zero depth; a negative stored depth is raised to 0 for the other
    // nodes.
    n.Depth = n.OldDepth = n.Kind == nkOutfall ? 0.0 : depth;
    if (n.Kind == nkStorage) n.Volume = n.OldVolume = StorageVolume(e, n, n.Depth);
    n.LatFlow = n.OldLatFlow = v[i + 1] * CUBIC_FT;
    i += 2 + 2 * np;
  }
  for (TLinkE& l : e.Links) {
    l.Flow = l.OldFlow = v[i] * CUBIC_FT;
    double depth = std::max(0.0, v[i + 1] * FT);
    // A pump's setting of 0 stands for a pump that is off.
    double setting = v[i + 2];
    if (l.Kind == lkPump) l.PumpOn = setting > 0.0;
    // A positive setting is always applied. Zero is applied as a setting only to non-pumps, since
    // for a pump it means off. A negative value leaves the link's own setting.
    if (setting > 0.0 || (setting == 0.0 && l.Kind != lkPump)) l.Setting = setting;
    if (l.Kind == lkConduit && !l.Dummy) {
      double q = l.Flow * l.PerBarrel;
      // The area comes from the depth, capped at the full depth. When that gives no area but flow
      // is nonzero, the area comes from the section factor |q|·InvBeta, so a conduit carrying flow
      // never starts empty.
      double a = l.Xs.AreaOfDepth(std::min(depth, l.Xs.YFull));
      if (a <= 0.0 && q != 0.0) a = l.Xs.AreaOfSectFactor(std::fabs(q) * l.InvBeta);
      l.A1 = l.A2 = l.AMid = l.OldAMid = a;
      l.Q1 = l.Q2 = q;
      l.Volume = l.OldVolume = a * l.Length * l.Barrels;
    }
    SetLinkResults(e, l);
    i += 3 + np;
  }
}

// Must run after ApplyHotstart, because masses are concentration times the volumes it restored.
// Concentrations follow the depth and flow values in each record.
void ApplyHotstartQuality(TEngine& e) {
  const std::vector<float>& v = e.Iface.Hotstart;
  TQualityData& q = e.Qual;
  if (v.empty() || !q.On) return;
  std::size_t np = q.Pollutants.size(), i = 4;
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    const TNodeE& n = e.Nodes[k];
    for (std::size_t p = 0; p < np; ++p) {
      double c = std::max(0.0f, v[i + 2 + p]);
      q.NodeConc[k * np + p] = c;
      // Node mass counts ponded water too; outfalls hold no mass.
      q.NodeMass[k * np + p] = n.Kind == nkOutfall ? 0.0 : c * (n.Volume + n.Ponded);
    }
    i += 2 + 2 * np;
  }
  for (std::size_t k = 0; k < e.Links.size(); ++k) {
    const TLinkE& l = e.Links[k];
    // Link mass is held only by real conduits and only outside dynamic wave routing; other links
    // keep the concentration with zero mass.
    bool holds = e.Opt.Routing != rtDynwave && l.Kind == lkConduit && !l.Dummy;
    for (std::size_t p = 0; p < np; ++p) {
      double c = std::max(0.0f, v[i + 3 + p]);
      q.LinkConc[k * np + p] = c;
      q.LinkMass[k * np + p] = holds ? c * l.Volume : 0.0;
    }
    i += 3 + np;
  }
  // The initial stored mass of the quality balance is recomputed from the restored masses, so
  // continuity starts from the hot start state.
  for (std::size_t p = 0; p < np; ++p) q.Balance[p].InitStored = StoredMass(e, static_cast<int>(p));
}

namespace {

// The state of the network now in the hot start layout.
bool WriteHotstart(TEngine& e) {
  const std::string& name = e.Iface.SaveHotstart;
  std::size_t np = e.PollutantIds.size();
  std::vector<float> v;
  v.reserve(HotstartSize(e));
  // Non-finite values are written as 0, so a file this run writes always passes the reader's
  // finiteness check.
  auto put = [&](double x) { v.push_back(std::isfinite(x) ? static_cast<float>(x) : 0.0f); };
  const TQualityData& q = e.Qual;
  for (std::size_t k = 0; k < e.Nodes.size(); ++k) {
    const TNodeE& n = e.Nodes[k];
    put(n.Depth / FT);
    put(n.LatFlow / CUBIC_FT);
    for (std::size_t p = 0; p < np; ++p) put(q.On ? q.NodeConc[k * np + p] : 0.0);
    // The second np values of each node record are written as zeros; the reader ignores them.
    for (std::size_t p = 0; p < np; ++p) put(0.0);
  }
  for (std::size_t k = 0; k < e.Links.size(); ++k) {
    const TLinkE& l = e.Links[k];
    put(l.Flow / CUBIC_FT);
    put(l.Depth / FT);
    // An off pump is stored as setting 0, matching the reading rule that a 0 setting turns a pump
    // off.
    put(l.Kind == lkPump && !l.PumpOn ? 0.0 : l.Setting);
    for (std::size_t p = 0; p < np; ++p) put(q.On ? q.LinkConc[k * np + p] : 0.0);
  }
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  std::int32_t counts[4] = {static_cast<std::int32_t>(e.Nodes.size()), static_cast<std::int32_t>(e.Links.size()),
                            static_cast<std::int32_t>(np), e.Units.FlowCode};
  bool ok = std::fwrite(HOTSTART_MARK, 1, HOTSTART_MARK_SIZE, f) == HOTSTART_MARK_SIZE &&
            std::fwrite(counts, sizeof counts, 1, f) == 1 &&
            (v.empty() || std::fwrite(v.data(), sizeof(float), v.size(), f) == v.size());
  // The close is always attempted, and its failure also counts as a write failure.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

// ---------------------------------------------------------------- rainfall
namespace {

// Rainfall file: the mark, a description, the intensity units, the gages
// with their rain intervals, a column header, then one line per record:
// gage, date and time of the interval's start, intensity.
bool WriteRainfall(TEngine& e) {
  std::FILE* f = std::fopen(e.Iface.SaveRainfall.c_str(), "wb");
  if (!f) return false;
  std::vector<const TGage*> gages;
  for (const TGage& g : e.Gages)
    if (g.Used) gages.push_back(&g);
  std::string text = std::string(RAINFALL_MARK) + " Archivo de lluvia de NIMB 5 vE\r\n" + FirstTitleLine(e) + "\r\n" +
                     (e.Units.SI ? "MM/HR" : "IN/HR") + "\r\n" + std::to_string(gages.size()) + "\r\n";
  // The rain interval is written rounded to whole seconds.
  for (const TGage* g : gages) text += g->Id + " " + std::to_string(std::llround(g->Interval)) + "\r\n";
  text += ";Pluviómetro     Año  Mes Día  Hr Min Seg  Intensidad\r\n";
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  for (const TGage* g : gages) {
    for (std::size_t k = 0; k < g->Start.size() && ok; ++k) {
      // Intensities are kept in m/s inside the engine and divided by Units.Rain to give the file's
      // units.
      double value = g->Intensity[k] / e.Units.Rain;
      std::string line = IfaceRecordLine(g->Id, IfaceSecondsOf(g->Start[k]), &value, 1) + "\r\n";
      ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    }
  }
  return std::fclose(f) == 0 && ok;
}

}  // namespace

void LoadRainfallFile(TEngine& e) {
  const std::string& name = e.Iface.UseRainfall;
  std::string bytes;
  if (!ReadWholeDataFile(name, bytes)) {
    e.Error("321: no se puede abrir el archivo de lluvia '" + name + "' (USE RAINFALL).");
    return;
  }
  std::istringstream in(bytes);
  std::string line;
  auto next = [&](std::string& out) {
    if (!std::getline(in, out)) return false;
    if (!out.empty() && out.back() == '\r') out.pop_back();
    return true;
  };
  auto bad = [&](const std::string& why) { e.Error("322: el archivo de lluvia '" + name + "' " + why + "."); };
  long long count = 0;
  std::string units;
  // The header is the mark line, a description line that is skipped, the units line and the gage
  // count, which must be a non-negative integer.
  if (!next(line) || line.rfind(RAINFALL_MARK, 0) != 0 || !next(line) || !next(units) || !next(line) ||
      !ParseIntLoose(Trim(line), count) || count < 0) {
    bad("no tiene el encabezamiento de un archivo de lluvia");
    return;
  }
  // Factors from the file's units to m/s: 1 IN/HR = 0.0254 m / 3600 s ≈ 7.06e-6 m/s, and 1 MM/HR ≈
  // 2.78e-7 m/s. Any other unit gives 0 and is rejected.
  double unit = SameText(Trim(units), "IN/HR")   ? 0.0254 / 3600.0
                : SameText(Trim(units), "MM/HR") ? 0.001 / 3600.0
                                                 : 0.0;
  if (unit == 0.0) {
    bad("tiene unidades de lluvia no reconocidas '" + Trim(units) + "'");
    return;
  }
  std::vector<std::string> ids;
  std::vector<double> intervals;
  TStringVec tok;
  for (long long k = 0; k < count; ++k) {
    double interval = 0.0;
    // Each gage line needs an ID and a positive interval; the comma expression tokenizes before
    // testing the token count.
    if (!next(line) || (Tokenize(line, tok), tok.size() < 2) || !ParseDouble(tok[1], interval) || !(interval > 0.0)) {
      bad("tiene una lista de pluviómetros no válida");
      return;
    }
    ids.push_back(tok[0]);
    intervals.push_back(interval);
  }
  auto gageOf = [&](const std::string& id) {
    for (std::size_t k = 0; k < ids.size(); ++k)
      if (SameText(ids[k], id)) return static_cast<int>(k);
    return -1;
  };
  std::vector<std::vector<double>> starts(ids.size()), rates(ids.size());
  // Counts lines so an error can name the line it rejects.
  long long lineNo = 5 + count;
  while (next(line)) {
    ++lineNo;
    Tokenize(line, tok);
    // Blank lines, and lines that tokenize to nothing, are skipped.
    if (tok.empty()) continue;
    long long part[6] = {};
    double value = 0.0;
    // A record has exactly 8 tokens: gage, year, month, day, hour, minute, second and intensity.
    // An invalid date or a gage not listed in the header rejects the whole file.
    bool ok = tok.size() == 8;
    for (int k = 0; ok && k < 6; ++k) ok = ParseIntLoose(tok[k + 1], part[k]);
    ok = ok && ParseDouble(tok[7], value) && std::isfinite(value) &&
         IsValidDate(static_cast<int>(part[0]), static_cast<int>(part[1]), static_cast<int>(part[2]));
    int g = ok ? gageOf(tok[0]) : -1;
    if (g < 0) {
      bad("tiene la línea " + std::to_string(lineNo) + " no válida");
      return;
    }
    // Seconds are converted to days, the time unit of the gages' start times.
    double t = IfaceSeconds(static_cast<int>(part[0]), static_cast<int>(part[1]), static_cast<int>(part[2]),
                            static_cast<int>(part[3]), static_cast<int>(part[4]), static_cast<int>(part[5])) /
               86400.0;
    // Times of a gage must not decrease; equal times are accepted.
    if (!starts[g].empty() && t < starts[g].back()) {
      bad("tiene los registros del pluviómetro " + ids[g] + " fuera de orden");
      return;
    }
    starts[g].push_back(t);
    // Negative intensities become 0 before conversion to m/s.
    rates[g].push_back(std::max(0.0, value) * unit);
  }
  // Gages the run does not use are ignored. A used gage missing from the file is reported, and the
  // loop goes on so every missing gage is named.
  for (TGage& g : e.Gages) {
    if (!g.Used) continue;
    int k = gageOf(g.Id);
    if (k < 0) {
      bad("no tiene datos del pluviómetro " + g.Id);
      continue;
    }
    g.Interval = intervals[k];
    g.Start = std::move(starts[k]);
    g.Intensity = std::move(rates[k]);
  }
}

void ReadIfaceFiles(TEngine& e, const TLookup& lk) {
  // The hot start is only read and checked here. Its state is applied later by ApplyHotstart, and
  // a failure is recorded through e.Error.
  if (!e.Iface.UseHotstart.empty()) ReadHotstart(e);
  ReadIfaceTables(e, lk);
}

bool OpenIfaceOutputs(TEngine& e) {
  TIfaceData& f = e.Iface;
  // The rainfall file is written whole at opening, because the gages' data is already complete
  // before routing.
  if (!f.SaveRainfall.empty() && !WriteRainfall(e)) {
    e.Error("323: no se puede escribir el archivo de lluvia '" + f.SaveRainfall + "' (SAVE RAINFALL).");
    return false;
  }
  return OpenIfaceTables(e);
}

bool CloseIfaceOutputs(TEngine& e) {
  // The tables are closed first. The hot start file is written even when they failed, and it holds
  // the state at the end of the run.
  bool ok = CloseIfaceTables(e);
  const std::string& name = e.Iface.SaveHotstart;
  if (!name.empty() && !WriteHotstart(e)) {
    e.Error("323: no se puede escribir el archivo de inicio '" + name + "' (SAVE HOTSTART).");
    ok = false;
  }
  return ok;
}

}  // namespace nimb::engine
