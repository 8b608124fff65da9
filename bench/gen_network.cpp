/*
 * Builds the text of a drainage-network input file from a TNetworkShape and, through
 * ReadGeneratedNetwork, loads that text into a TProject via a temporary file. The network is a row
 * of identical 10 x 10 blocks, up to 100 blocks per map row. In each block every junction drains
 * west along its row to column 0, then down column 0 to the block's own outfall. Inverts, conduit
 * sizes and coordinates all follow from a junction's block, row and column. GeneratedNodeCount and
 * GeneratedLinkCount repeat the generator's counting so callers can report rates without parsing
 * the text.
 */
#include "gen_network.h"

#include <algorithm>
#include <fstream>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

namespace nimb::bench {

namespace {

constexpr int kSide = 10;                  // junctions per row and rows per block
constexpr int kBlock = kSide * kSide;
constexpr double kSpacing = 50.0;          // metres between junctions
constexpr double kSlope = 0.008;           // conduit slope
constexpr double kSubcatchHa = 0.5;
constexpr double kManning = 0.013;

// Rounds up to whole blocks and yields at least one block even for zero or negative Junctions; for
// example, 250 junctions give (250 + 99) / 100 = 3 blocks.
int Blocks(const TNetworkShape& s) { return (std::max(s.Junctions, 1) + kBlock - 1) / kBlock; }
// The fraction applies to the rounded-up junction count: 0.05 with 3 blocks gives lround(0.05 *
// 300) = 15 loop conduits.
int Loops(const TNetworkShape& s) { return static_cast<int>(std::lround(s.LoopFraction * Blocks(s) * kBlock)); }

std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// vsnprintf cuts the result at 511 characters, which is ample for the lines built here.
std::string Fmt(const char* format, ...) {
  char buf[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buf, sizeof buf, format, args);
  va_end(args);
  return buf;
}

std::string JunctionId(int block, int row, int col) { return Fmt("J%d_%d_%d", block, row, col); }

// Hydraulic distance in conduit steps from junction (row, col) to the outfall:
// along the row to column 0, then down column 0 and out.
int StepsToOutfall(int row, int col) { return col + row + 1; }

// Junctions drained through the conduit that leaves (row, col).
int Upstream(int row, int col) {
  // Away from column 0 the conduit carries its own junction and those east of it in the row. In
  // column 0 it carries every row from this one upward: (0,0) carries all 100 junctions and (3,7)
  // carries 3.
  if (col > 0) return kSide - col;
  return (kSide - row) * kSide;
}

// Smallest standard diameter whose full Manning capacity carries a design
// flow of 40 mm/h with runoff coefficient 0.6 from the upstream area.
double Diameter(int upstream) {
  // Example: 100 upstream junctions give 500,000 m2 and q = 3.33 m3/s, so 4.17 m3/s with the 25%
  // margin. A 1.2 m pipe carries about 3.5 m3/s full and a 1.5 m pipe about 6.3 m3/s, so 1.5 is
  // chosen.
  double areaM2 = upstream * kSubcatchHa * 10000.0;
  double q = 0.6 * (40.0 / 1000.0 / 3600.0) * areaM2;
  static const double sizes[] = {0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.5, 1.8, 2.0, 2.5};
  for (double d : sizes) {
    double a = M_PI * d * d / 4.0;
    double full = a / kManning * std::pow(d / 4.0, 2.0 / 3.0) * std::sqrt(kSlope);
    if (full >= q * 1.25) return d;
  }
  // Used only when even 2.5 m falls short of the margin.
  return 3.0;
}

}  // namespace

// Each block adds its outfall to its 100 nodes; storage units replace junctions rather than adding
// to them.
int GeneratedNodeCount(const TNetworkShape& s) { return Blocks(s) * (kBlock + 1); }
// One conduit leaves each of a block's 100 nodes, plus the loop conduits.
int GeneratedLinkCount(const TNetworkShape& s) { return Blocks(s) * kBlock + Loops(s); }

std::string GenerateNetworkInp(const TNetworkShape& s) {
  const int blocks = Blocks(s);
  const int loops = Loops(s);
  // Storage units take rows 1 to storagePerBlock of column 0; a fraction of 0.3 gives rows 1 to 3.
  const int storagePerBlock = static_cast<int>(std::lround(s.StorageFraction * kSide));
  std::string out;
  out.reserve(static_cast<std::size_t>(blocks) * kBlock * 900);
  auto line = [&](const std::string& l) {
    out += l;
    out += '\n';
  };

  // Each block spans 12 spacings, leaving a gap of two spacings between neighbouring blocks.
  auto blockX = [&](int b) { return (b % 100) * (kSide + 2) * kSpacing; };
  auto blockY = [&](int b) { return (b / 100) * (kSide + 2) * kSpacing; };
  // The outfall sits at 10.0, so every conduit falls kSpacing * kSlope = 0.4 m over its 50 m
  // length.
  auto invert = [&](int row, int col) { return 10.0 + StepsToOutfall(row, col) * kSpacing * kSlope; };
  auto isStorage = [&](int row, int col) { return col == 0 && row >= 1 && row <= storagePerBlock; };

  line("[TITLE]");
  line(Fmt("Red generada de %d bloques", blocks));
  line("");
  line("[OPTIONS]");
  line("FLOW_UNITS           LPS");
  line("INFILTRATION         HORTON");
  line("FLOW_ROUTING         " + s.Routing);
  line("START_DATE           01/01/2025");
  line("START_TIME           00:00:00");
  line("REPORT_START_DATE    01/01/2025");
  line("REPORT_START_TIME    00:00:00");
  {
    // 24 hours give days = 1 and rest = 0, that is END_DATE 01/02/2025 at 00:00:00.
    int total = static_cast<int>(std::lround(s.DurationHours * 3600));
    int days = total / 86400;
    int rest = total % 86400;
    line(Fmt("END_DATE             01/%02d/2025", 1 + days));
    line(Fmt("END_TIME             %02d:%02d:%02d", rest / 3600, rest / 60 % 60, rest % 60));
  }
  line("REPORT_STEP          " + s.ReportStep);
  line("WET_STEP             00:05:00");
  line("DRY_STEP             01:00:00");
  line("ROUTING_STEP         " + s.RoutingStep);
  line("VARIABLE_STEP        0.75");
  line("");
  line("[EVAPORATION]");
  line("CONSTANT             0.0");
  line("");
  line("[RAINGAGES]");
  line("Pluvio1          INTENSITY 0:05     1.0      TIMESERIES Tormenta");

  if (s.Subcatchments) {
    line("");
    line("[SUBCATCHMENTS]");
    for (int b = 0; b < blocks; ++b)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
          line(Fmt("S%d_%d_%d Pluvio1 %s %.2f 40 70.7 1.5 %d", b, r, c, JunctionId(b, r, c).c_str(), kSubcatchHa,
                   s.Quality ? 100 : 0));
    line("");
    line("[SUBAREAS]");
    for (int b = 0; b < blocks; ++b)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) line(Fmt("S%d_%d_%d 0.015 0.15 1.5 5 25 OUTLET", b, r, c));
    line("");
    line("[INFILTRATION]");
    for (int b = 0; b < blocks; ++b)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) line(Fmt("S%d_%d_%d 75 10 4 7 0", b, r, c));
    if (s.Groundwater) {
      line("");
      line("[AQUIFERS]");
      line("Acuifero1 0.46 0.13 0.23 15 10 15 0.35 4 0.002 0 7 0.23");
      line("");
      line("[GROUNDWATER]");
      for (int b = 0; b < blocks; ++b)
        for (int r = 0; r < kSide; ++r)
          for (int c = 0; c < kSide; ++c)
            line(Fmt("S%d_%d_%d Acuifero1 %s %.3f 0.0005 2 0 0 0 0 %.3f %.3f %.3f 0.25", b, r, c,
                     JunctionId(b, r, c).c_str(), invert(r, c) + 4.0, invert(r, c) - 1.0, invert(r, c) - 6.0,
                     invert(r, c) - 0.5));
    }
  }

  line("");
  line("[JUNCTIONS]");
  // Storage positions are skipped here because they are written under [STORAGE] instead.
  for (int b = 0; b < blocks; ++b)
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c)
        if (!isStorage(r, c)) line(Fmt("%s %.3f 3.0 0 0 0", JunctionId(b, r, c).c_str(), invert(r, c)));
  line("");
  line("[OUTFALLS]");
  for (int b = 0; b < blocks; ++b) line(Fmt("O%d 10.0 FREE NO", b));
  if (storagePerBlock > 0) {
    line("");
    line("[STORAGE]");
    for (int b = 0; b < blocks; ++b)
      for (int r = 1; r <= storagePerBlock; ++r)
        line(Fmt("%s %.3f 4.0 0 FUNCTIONAL 0 0 300 0 0", JunctionId(b, r, 0).c_str(), invert(r, 0) - 1.0));
  }

  std::vector<std::string> xsections;
  std::vector<std::string> vertices;
  line("");
  line("[CONDUITS]");
  int conduit = 0;
  for (int b = 0; b < blocks; ++b)
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        std::string from = JunctionId(b, r, c);
        // A junction east of column 0 drains one column west; column 0 drains one row down, and
        // row 0 of column 0 drains to the outfall.
        int tr = c > 0 ? r : r - 1;
        int tc = c > 0 ? c - 1 : 0;
        std::string to = tr >= 0 ? JunctionId(b, tr, tc) : Fmt("O%d", b);
        double outOffset = tr >= 0 && isStorage(tr, tc) ? 1.0 : 0.0;
        double inOffset = isStorage(r, c) ? 1.0 : 0.0;
        std::string id = Fmt("C%d", conduit++);
        line(Fmt("%s %s %s %.1f %.3f %.2f %.2f 0 0", id.c_str(), from.c_str(), to.c_str(), kSpacing, kManning,
                 inOffset, outOffset));
        // Sizes are collected here and written only after the loop conduits, because [XSECTIONS]
        // follows the whole [CONDUITS] section.
        xsections.push_back(Fmt("%s CIRCULAR %.2f 0 0 0 1", id.c_str(), Diameter(Upstream(r, c))));
        // conduit has already been incremented, so the bend points fall on C9, C19 and so on, half
        // a spacing west of the start junction and 5 m above its row.
        if (s.Vertices && conduit % 10 == 0) {
          double x = blockX(b) + c * kSpacing - kSpacing / 2, y = blockY(b) + (r + 1) * kSpacing + 5.0;
          vertices.push_back(Fmt("%s %.3f %.3f", id.c_str(), x, y));
        }
      }
  // Loop conduits run down a column between rows; they parallel the trunk path.
  for (int k = 0; k < loops; ++k) {
    // Loops are dealt round-robin over the blocks; each block's slot picks a column from 1 to 9
    // and a row from 1 to 9, so slot 10 gives column 2, row 2. Positions repeat after 81 slots per
    // block.
    int b = k % blocks;
    int slot = k / blocks;
    int c = 1 + slot % (kSide - 1);
    int r = 1 + (slot / (kSide - 1)) % (kSide - 1);
    std::string id = Fmt("L%d", k);
    line(Fmt("%s %s %s %.1f %.3f 0 0 0 0", id.c_str(), JunctionId(b, r, c).c_str(), JunctionId(b, r - 1, c).c_str(),
             kSpacing * 1.2, kManning));
    xsections.push_back(Fmt("%s CIRCULAR 0.30 0 0 0 1", id.c_str()));
  }
  line("");
  line("[XSECTIONS]");
  for (const std::string& x : xsections) line(x);

  // Coverages and buildup refer to subcatchments, so quality data is written only when
  // subcatchments exist.
  if (s.Quality && s.Subcatchments) {
    line("");
    line("[POLLUTANTS]");
    line("SST MG/L 0 0 0 0.5 NO * 0.0 0");
    line("Plomo UG/L 0 0 0 0 NO SST 0.2 0");
    line("");
    line("[LANDUSES]");
    line("Residencial 7 0.7 3");
    line("Comercial 0 0 0");
    line("");
    line("[COVERAGES]");
    for (int b = 0; b < blocks; ++b)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) line(Fmt("S%d_%d_%d Residencial 60 Comercial 40", b, r, c));
    line("");
    line("[BUILDUP]");
    line("Residencial SST EXP 50 0.5 0 AREA");
    line("Residencial Plomo SAT 20 0 2 AREA");
    line("Comercial SST POW 40 5 0.5 CURB");
    line("Comercial Plomo NONE 0 0 0 AREA");
    line("");
    line("[WASHOFF]");
    line("Residencial SST EXP 0.1 1.2 60 0");
    line("Residencial Plomo EXP 0.08 1.0 60 0");
    line("Comercial SST EMC 120 0 0 30");
    line("Comercial Plomo RC 2 1.1 0 0");
  }

  line("");
  line("[TIMESERIES]");
  {
    // Five-minute steps: a two-hour storm gives 24 steps with the peak at step 9.6.
    int steps = static_cast<int>(std::lround(s.StormHours * 12));
    double peakStep = steps * 0.4;
    // A triangular hyetograph whose depth is StormDepthMm.
    double peak = 2.0 * s.StormDepthMm / s.StormHours;
    for (int k = 0; k <= steps; ++k) {
      double t = k;
      double f = t <= peakStep ? t / peakStep : (steps - t) / (steps - peakStep);
      line(Fmt("Tormenta %d:%02d %.3f", k * 5 / 60, k * 5 % 60, std::max(0.0, f * peak)));
    }
    // A closing zero one step after the triangle ends the rainfall.
    line(Fmt("Tormenta %d:%02d 0", (steps + 1) * 5 / 60, (steps + 1) * 5 % 60));
  }

  line("");
  line("[REPORT]");
  line("INPUT      NO");
  line("CONTROLS   NO");
  line("SUBCATCHMENTS ALL");
  line("NODES ALL");
  line("LINKS ALL");

  line("");
  line("[MAP]");
  // The width stops at 100 blocks because blocks wrap onto a new map row after 100.
  line(Fmt("DIMENSIONS 0.000 0.000 %.3f %.3f", std::min(blocks, 100) * (kSide + 2) * kSpacing,
           ((blocks - 1) / 100 + 1) * (kSide + 2) * kSpacing));
  line("Units      Metros");
  line("");
  line("[COORDINATES]");
  for (int b = 0; b < blocks; ++b)
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c)
        line(Fmt("%s %.3f %.3f", JunctionId(b, r, c).c_str(), blockX(b) + c * kSpacing,
                 blockY(b) + (r + 1) * kSpacing));
  for (int b = 0; b < blocks; ++b) line(Fmt("O%d %.3f %.3f", b, blockX(b), blockY(b)));
  line("");
  line("[VERTICES]");
  for (const std::string& v : vertices) line(v);
  if (s.Subcatchments) {
    line("");
    line("[Polygons]");
    for (int b = 0; b < blocks; ++b)
      for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
          // A 35 m square set 5 m inside the 50 m cell whose corner is the junction.
          double x = blockX(b) + c * kSpacing + 5, y = blockY(b) + (r + 1) * kSpacing + 5;
          for (auto [dx, dy] : {std::pair{0.0, 0.0}, {35.0, 0.0}, {35.0, 35.0}, {0.0, 35.0}})
            line(Fmt("S%d_%d_%d %.3f %.3f", b, r, c, x + dx, y + dy));
        }
  }
  line("");
  line("[SYMBOLS]");
  line("Pluvio1 -100.000 -100.000");
  return out;
}

std::unique_ptr<TProject> ReadGeneratedNetwork(const TNetworkShape& shape) {
  // The text is written through a file because ReadInputFile takes a path; the file is deleted
  // once it has been read.
  const std::string name = NewTempFile(TempDirectory(), "nimb");
  std::ofstream(name, std::ios::binary) << GenerateNetworkInp(shape);
  auto project = std::make_unique<TProject>();
  TReadReport report;
  ReadInputFile(*project, name, report);
  DeleteFileIfExists(name);
  return project;
}

}  // namespace nimb::bench
