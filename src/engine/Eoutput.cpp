// The binary results file: opening records, object IDs, object properties,
// reporting variables, reporting interval, one record per reporting period
// and, when the run ends, the closing records. Positions are 64-bit while
// writing; the closing records hold them as 32-bit integers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "Eengine.h"
#include "results/Uoutfile.h"

namespace nimb::engine {

namespace {

constexpr int SUBCATCH_VARS = 6;
constexpr int NODE_VARS = 6;
constexpr int LINK_VARS = 5;
constexpr int SYSTEM_VARS = 14;

// Each writer puts the value's raw bytes in the machine's own layout. No write result is checked
// here, so callers test ferror afterwards.
void PutInt(std::FILE* f, int v) { std::fwrite(&v, sizeof v, 1, f); }
void PutFloat(std::FILE* f, float v) { std::fwrite(&v, sizeof v, 1, f); }
void PutDouble(std::FILE* f, double v) { std::fwrite(&v, sizeof v, 1, f); }
// A text is its length as an int followed by its bytes, with no terminator.
void PutText(std::FILE* f, const std::string& s) {
  PutInt(f, static_cast<int>(s.size()));
  std::fwrite(s.data(), 1, s.size(), f);
}

// Indexed by the engine's node kind to give the code the results file uses, so dividers are
// written as 3 and storage units as 2.
const int NodeTypeCode[] = {0, 1, 3, 2};  // junction, outfall, divider, storage

// Keeps every value storable as a float: NaN and infinities become 0, and larger magnitudes are
// clamped, so 1e39 is written as 3.0e38.
float Finite(double v) {
  if (!std::isfinite(v)) return 0.0f;
  if (v > 3.0e38) return 3.0e38f;
  if (v < -3.0e38) return -3.0e38f;
  return static_cast<float>(v);
}

}  // namespace

bool OpenResults(TEngine& e) {
  e.Out = std::fopen(e.OutFile.c_str(), "wb");
  if (!e.Out) {
    e.Error("303: no se puede abrir el archivo de resultados '" + e.OutFile + "'.");
    return false;
  }
  // A 1 MiB full buffer batches the many small writes below.
  std::setvbuf(e.Out, nullptr, _IOFBF, 1 << 20);
  std::FILE* f = e.Out;
  const TUnits& u = e.Units;
  int np = static_cast<int>(e.PollutantIds.size());
  // The seven opening integers. The counts cover reported objects only, and the pollutant count
  // widens every object's variable list.
  PutInt(f, MAGICNUMBER);
  PutInt(f, MAXVERSION);
  PutInt(f, u.FlowCode);
  PutInt(f, static_cast<int>(e.RptSubcatch.size()));
  PutInt(f, static_cast<int>(e.RptNodes.size()));
  PutInt(f, static_cast<int>(e.RptLinks.size()));
  PutInt(f, np);
  // Each section's start is kept for the closing records that CloseResults appends.
  e.IdPos = ftello(f);
  for (int k : e.RptSubcatch) PutText(f, e.Subcatch[k].Id);
  for (int k : e.RptNodes) PutText(f, e.Nodes[k].Id);
  for (int k : e.RptLinks) PutText(f, e.Links[k].Id);
  for (const std::string& id : e.PollutantIds) PutText(f, id);
  for (int code : e.PollutantUnits) PutInt(f, code);
  e.PropPos = ftello(f);
  // Each property block is a count of properties, then their codes, then one float per property
  // for each reported object, converted to the project's units.
  PutInt(f, 1);
  PutInt(f, 1);  // area
  for (int k : e.RptSubcatch) PutFloat(f, Finite(e.Subcatch[k].Area / u.Area));
  PutInt(f, 3);
  PutInt(f, 0);  // type
  PutInt(f, 2);  // invert elevation
  PutInt(f, 3);  // full depth
  for (int k : e.RptNodes) {
    const TNodeE& n = e.Nodes[k];
    PutFloat(f, static_cast<float>(NodeTypeCode[n.Kind]));
    PutFloat(f, Finite(n.Invert / u.Length));
    PutFloat(f, Finite(n.FullDepth / u.Length));
  }
  PutInt(f, 5);
  PutInt(f, 0);  // type
  PutInt(f, 4);  // upstream offset
  PutInt(f, 4);  // downstream offset
  PutInt(f, 3);  // full depth
  PutInt(f, 5);  // length
  for (int k : e.RptLinks) {
    const TLinkE& l = e.Links[k];
    PutFloat(f, static_cast<float>(l.Kind));
    PutFloat(f, Finite(l.Offset1 / u.Length));
    PutFloat(f, Finite(l.Offset2 / u.Length));
    // Regulators have no cross section, so their opening height stands as the full depth.
    PutFloat(f, Finite((l.Kind == lkConduit ? l.Xs.YFull : l.Height) / u.Length));
    PutFloat(f, Finite(l.Length / u.Length));
  }
  // Each variable list is its count followed by the codes 0 to count − 1. With two pollutants, a
  // subcatchment lists 8 codes.
  PutInt(f, SUBCATCH_VARS + np);
  for (int v = 0; v < SUBCATCH_VARS + np; ++v) PutInt(f, v);
  PutInt(f, NODE_VARS + np);
  for (int v = 0; v < NODE_VARS + np; ++v) PutInt(f, v);
  PutInt(f, LINK_VARS + np);
  for (int v = 0; v < LINK_VARS + np; ++v) PutInt(f, v);
  PutInt(f, SYSTEM_VARS);
  for (int v = 0; v < SYSTEM_VARS; ++v) PutInt(f, v);
  PutDouble(f, e.Opt.ReportStart);
  PutInt(f, static_cast<int>(std::lround(e.Opt.ReportStep)));
  e.ResultPos = ftello(f);
  // Floats in one period record: 2 subcatchments, 3 nodes and 1 link with no pollutants give 12 +
  // 18 + 5 + 14 = 49. WriteResultsPeriod fills the buffer in the same order and must reach this
  // count.
  std::size_t size = e.RptSubcatch.size() * (SUBCATCH_VARS + np) + e.RptNodes.size() * (NODE_VARS + np) +
                     e.RptLinks.size() * (LINK_VARS + np) + SYSTEM_VARS;
  e.Buffer.assign(size, 0.0f);
  e.Periods = 0;
  // One check covers every write above, since an error on the stream stays set.
  if (std::ferror(f)) {
    e.Error("303: no se puede escribir el archivo de resultados '" + e.OutFile + "'.");
    return false;
  }
  return true;
}

bool WriteResultsPeriod(TEngine& e, double reportDate) {
  if (!e.Out) return false;
  const TUnits& u = e.Units;
  int np = static_cast<int>(e.PollutantIds.size());
  float* b = e.Buffer.data();
  std::size_t i = 0;
  const TQualityData& q = e.Qual;
  for (int k : e.RptSubcatch) {
    const TSubcatchE& s = e.Subcatch[k];
    // Groundwater values are written only for subcatchments that have an aquifer; the others get
    // zeros.
    bool gw = e.Gw.On && e.Gw.Sub[k].Aquifer >= 0;
    b[i++] = Finite(s.Rain / u.Rain);
    b[i++] = Finite(e.Snow.On ? SnowDepth(e, k) / u.Depth : 0.0);
    b[i++] = Finite(s.Losses / u.Rain);
    b[i++] = Finite(s.NewRunoff / u.Flow);
    b[i++] = Finite(gw ? e.Gw.Sub[k].Flow / u.Flow : 0.0);
    b[i++] = Finite(gw ? WaterTableElevation(e, k) / u.Length : 0.0);
    for (int p = 0; p < np; ++p) b[i++] = Finite(q.On ? RunoffConcentration(e, k, p) : 0.0);
  }
  for (int k : e.RptNodes) {
    const TNodeE& n = e.Nodes[k];
    b[i++] = Finite(n.Depth / u.Length);
    b[i++] = Finite((n.Invert + n.Depth) / u.Length);
    b[i++] = Finite(NodeStoredVolume(e, n) / u.Volume);
    b[i++] = Finite(n.LatFlow / u.Flow);
    b[i++] = Finite(n.Inflow / u.Flow);
    b[i++] = Finite(n.Overflow / u.Flow);
    // The concentration arrays span all nodes with np values each, so they are indexed by the
    // node's position in the model, not its position in the report.
    for (int p = 0; p < np; ++p) b[i++] = Finite(q.On ? q.NodeConc[static_cast<std::size_t>(k) * np + p] : 0.0);
  }
  for (int k : e.RptLinks) {
    const TLinkE& l = e.Links[k];
    b[i++] = Finite(l.Flow / u.Flow);
    b[i++] = Finite(l.Depth / u.Length);
    // Velocity is converted with the length unit because it is a length per second.
    b[i++] = Finite(l.Velocity / u.Length);
    b[i++] = Finite(FroudeNumber(l));
    b[i++] = Finite(l.Capacity);
    for (int p = 0; p < np; ++p) b[i++] = Finite(q.On ? q.LinkConc[static_cast<std::size_t>(k) * np + p] : 0.0);
  }
  double area = 0.0, rain = 0.0, losses = 0.0, runoff = 0.0;
  for (const TSubcatchE& s : e.Subcatch) {
    area += s.Area;
    rain += s.Rain * s.Area;
    losses += s.Losses * s.Area;
    // Runoff sent onto another subcatchment is left out so that the same water is not counted
    // twice in the system total.
    if (s.OutSubcatch < 0) runoff += s.NewRunoff;
  }
  double lateral = 0.0, flooding = 0.0, outflow = 0.0;
  for (const TNodeE& n : e.Nodes) {
    lateral += n.LatFlow;
    flooding += n.Overflow;
    if (n.Kind == nkOutfall) outflow += n.Outflow;
  }
  double snow = 0.0;
  if (e.Snow.On)
    for (std::size_t k = 0; k < e.Subcatch.size(); ++k) snow += SnowDepth(e, static_cast<int>(k)) * e.Subcatch[k].Area;
  b[i++] = Finite(e.Temperature);
  // System rain, snow and losses are area-weighted averages: 1 ha at 10 and 3 ha at 2 give (10 +
  // 6) / 4 = 4.
  b[i++] = Finite(area > 0.0 ? rain / area / u.Rain : 0.0);
  b[i++] = Finite(area > 0.0 ? snow / area / u.Depth : 0.0);
  b[i++] = Finite(area > 0.0 ? losses / area / u.Rain : 0.0);
  b[i++] = Finite(runoff / u.Flow);
  b[i++] = Finite(e.LatDwf / u.Flow);
  b[i++] = Finite(e.Gw.LatFlow / u.Flow);
  b[i++] = Finite(e.Rdii.LatFlow / u.Flow);
  b[i++] = Finite(e.LatExt / u.Flow);
  b[i++] = Finite(lateral / u.Flow);
  b[i++] = Finite(flooding / u.Flow);
  b[i++] = Finite(outflow / u.Flow);
  b[i++] = Finite(RoutingStorage(e) / u.Volume);
  b[i++] = Finite(e.Evap / u.Evap);
  // Each period is its date as a double followed by the buffer's floats.
  PutDouble(e.Out, reportDate);
  std::fwrite(b, sizeof(float), i, e.Out);
  ++e.Periods;
  return !std::ferror(e.Out);
}

bool CloseResults(TEngine& e) {
  if (!e.Out) return false;
  // Closing records are written only for a started run whose positions and period count fit an
  // int; otherwise the file ends without them.
  auto fits = [](long long v) { return v >= 0 && v <= std::numeric_limits<int>::max(); };
  if (e.State >= esStarted && fits(e.IdPos) && fits(e.PropPos) && fits(e.ResultPos) && fits(e.Periods)) {
    std::fseek(e.Out, 0, SEEK_END);
    PutInt(e.Out, static_cast<int>(e.IdPos));
    PutInt(e.Out, static_cast<int>(e.PropPos));
    PutInt(e.Out, static_cast<int>(e.ResultPos));
    PutInt(e.Out, static_cast<int>(e.Periods));
    // The six closing integers are the three section positions, the period count, the error code
    // and the magic number again.
    PutInt(e.Out, e.ErrorCode);
    PutInt(e.Out, MAGICNUMBER);
  }
  bool written = std::ferror(e.Out) == 0;
  // The file is closed even after a write error, and the result reports either failure. Clearing
  // Out makes later calls return false.
  written = std::fclose(e.Out) == 0 && written;
  e.Out = nullptr;
  return written;
}

void MarkResultsFailed(TEngine& e) {
  // The error code is the fifth of the six closing integers: rewriting it
  // in place needs no room on the disk.
  std::FILE* f = std::fopen(e.OutFile.c_str(), "r+b");
  bool marked = f && std::fseek(f, -8, SEEK_END) == 0;
  if (marked) {
    PutInt(f, e.ErrorCode);
    marked = std::ferror(f) == 0;
  }
  if (f && std::fclose(f) != 0) marked = false;
  // A file that could not be opened, rewritten or closed is deleted, so no results file remains
  // that still carries the earlier code.
  if (!marked) std::remove(e.OutFile.c_str());
}

}  // namespace nimb::engine
