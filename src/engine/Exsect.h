// Cross-section geometry of conduits. Every shape is described by its width
// at each height; at set-up that profile is integrated into normalised
// tables (area, width, hydraulic radius and the section factor A·R^(2/3)
// against depth or area), shared by every conduit of the same proportions,
// so that the routing reads geometry by interpolation only.
#pragma once

#include <array>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nimb::engine {

enum TShape : int {
  shCircular = 0, shForceMain, shFilledCircular, shRectClosed, shRectOpen, shTrapezoidal, shTriangular,
  shHorizEllipse, shVertEllipse, shArch, shParabolic, shPower, shRectTriangular, shRectRound,
  shModBasketHandle, shEgg, shHorseshoe, shGothic, shCatenary, shSemiElliptical, shBasketHandle,
  shSemiCircular, shIrregular, shCustom, shDummy, SHAPE_COUNT
};

// Shape keyword (letter case ignored) -> shape code; -1 when unknown.
int ShapeOf(std::string_view keyword);
const char* ShapeName(int shape);
// Number of geometry parameters each shape needs to be positive (the first n).
int RequiredGeometry(int shape);
bool IsClosedShape(int shape);

constexpr int NTAB = 100;  // intervals of every normalised table

struct TShapeTable {
  std::array<double, NTAB + 1> AOfY{};  // A/Afull at y/yfull = i/NTAB
  std::array<double, NTAB + 1> WOfY{};  // W/Wmax at y/yfull = i/NTAB
  std::array<double, NTAB + 1> YOfA{};  // y/yfull at A/Afull = i/NTAB
  std::array<double, NTAB + 1> ROfA{};  // R/Rfull at A/Afull = i/NTAB
  std::array<double, NTAB + 1> R43OfA{};  // (R/Rfull)^(4/3) at A/Afull = i/NTAB, for Manning's friction
  std::array<double, NTAB + 1> SOfA{};  // S/Sfull at A/Afull = i/NTAB (S = A·R^(2/3))
  std::array<double, NTAB + 1> AOfS{};  // A/Afull at S/Smax = i/NTAB, on the rising part
  double SMaxRatio = 1.0;               // Smax/Sfull
  double AAtSMax = 1.0;                 // A/Afull where S is largest
  // Critical depth: y/yfull at (Zc/Zref)^(1/2) = i/NTAB, with Zc = A·sqrt(A/W)
  // (the flow over sqrt(g) that is critical at depth y) and Zref its value
  // at CRITICAL_TABLE_TOP of the full depth, over Afull·sqrt(Afull/Wmax).
  // The square root spreads the table's entries over the shallow depths,
  // where y grows fastest with Zc.
  std::array<double, NTAB + 1> YOfZc{};
  double ZcRefRatio = 0.0;
};

// Share of the full depth up to which the critical-depth table reaches.
constexpr double CRITICAL_TABLE_TOP = 0.95;

// A transect's stations and elevations with its three roughness values.
struct TTransectData {
  std::vector<double> Station;
  std::vector<double> Elevation;
  double NLeft = 0.0, NRight = 0.0, NMain = 0.0;
  double LeftBank = 0.0, RightBank = 0.0;
};

// Linear interpolation in a table at position p = u·NTAB, u in [0, 1] (ends held).
inline double InterpAt(const std::array<double, NTAB + 1>& t, double p) {
  if (p <= 0.0) return t[0];
  if (p >= NTAB) return t[NTAB];
  int i = static_cast<int>(p);
  return t[i] + (p - i) * (t[i + 1] - t[i]);
}

struct TXsect {
  int Shape = shCircular;
  bool Closed = true;
  std::array<double, 4> Geom{};
  double YFull = 0.0;  // full depth (m)
  double AFull = 0.0;  // full area (m2)
  double RFull = 0.0;  // hydraulic radius when full (m)
  double WMax = 0.0;   // widest top width (m)
  double SFull = 0.0;  // section factor when full
  double SMax = 0.0;   // largest section factor
  double AMax = 0.0;   // area at the largest section factor
  // Table positions per unit of depth, area and section factor (NTAB over
  // YFull, AFull and SMax): the lookups multiply instead of dividing.
  double YScale = 0.0, AScale = 0.0, SScale = 0.0, ZcScale = 0.0;
  double R43Full = 0.0;  // RFull^(4/3)
  const TShapeTable* Tab = nullptr;

  // Sets the table scales once the full values are known.
  void SetScales() {
    YScale = NTAB / YFull;
    AScale = NTAB / AFull;
    SScale = NTAB / SMax;
    R43Full = RFull * std::cbrt(RFull);
    double zRef = Tab->ZcRefRatio * AFull * std::sqrt(AFull / WMax);
    ZcScale = zRef > 0.0 ? 1.0 / zRef : 0.0;
  }
  // Geometry by interpolation in the normalised tables (inline: the
  // routing calls these for every conduit at every step).
  double AreaOfDepth(double y) const { return AFull * InterpAt(Tab->AOfY, y * YScale); }
  double DepthOfArea(double a) const { return YFull * InterpAt(Tab->YOfA, a * AScale); }
  double WidthOfDepth(double y) const { return WMax * InterpAt(Tab->WOfY, y * YScale); }
  double HydRadOfArea(double a) const { return RFull * InterpAt(Tab->ROfA, a * AScale); }
  double HydRad43OfArea(double a) const { return R43Full * InterpAt(Tab->R43OfA, a * AScale); }
  double SectFactorOfArea(double a) const { return SFull * InterpAt(Tab->SOfA, a * AScale); }
  // Area whose section factor is s, on the rising part of the curve.
  double AreaOfSectFactor(double s) const { return s >= SMax ? AMax : AFull * InterpAt(Tab->AOfS, s * SScale); }
  // Critical depth of a flow q (m3/s).
  double CriticalDepth(double q) const;
};

// Builds shapes and keeps their tables, sharing tables between sections of
// the same proportions.
class TXsectBuilder {
 public:
  // Sets up a section from its parameters (m). False with a reason when the
  // parameters do not make a section.
  bool Build(int shape, const std::array<double, 4>& geom, TXsect& x, std::string& reason);
  bool BuildTransect(const TTransectData& t, TXsect& x, std::string& reason);
  // Width profile given as width/depth against height/depth (a shape curve).
  bool BuildCustom(double yFull, const std::vector<double>& hRatio, const std::vector<double>& wRatio, TXsect& x,
                   std::string& reason);

 private:
  struct TSharedShape {
    std::string Key;
    std::unique_ptr<TShapeTable> Table;
    // Full depth, area, hydraulic radius and width over the first dimension.
    double YRatio, ARatio, RRatio, WRatio;
  };
  const TSharedShape* Shared(const std::string& key) const;
  // A deque keeps the tables in place while more are added.
  std::deque<TSharedShape> Shapes;
  std::unordered_map<std::string, std::size_t> Index;
};

}  // namespace nimb::engine
