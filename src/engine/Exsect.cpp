/*
 * Turns conduit shapes into the normalised tables of TShapeTable. A width profile, from
 * ShapeProfile or a custom curve, is integrated into fine levels of area, width, perimeter and
 * section factor. FillTable resamples and inverts those levels into table entries, and FromProfile
 * sets the full values of a TXsect. Build keys each section by its proportions, so sections of
 * equal proportions reuse one table scaled by the first dimension; transects and custom curves
 * keep tables of their own. TXsect::Tab points into tables owned by the builder, so the builder
 * must outlive its sections.
 */
#include "Exsect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "Etable.h"
#include "Eunits.h"
#include "model/Utext.h"

namespace nimb::engine {

namespace {

// Indexed by TShape: ShapeOf returns positions here as shape codes, so the order must follow the
// enum.
const char* const ShapeNames[SHAPE_COUNT] = {
    "CIRCULAR", "FORCE_MAIN", "FILLED_CIRCULAR", "RECT_CLOSED", "RECT_OPEN", "TRAPEZOIDAL", "TRIANGULAR",
    "HORIZ_ELLIPSE", "VERT_ELLIPSE", "ARCH", "PARABOLIC", "POWER", "RECT_TRIANGULAR", "RECT_ROUND",
    "MODBASKETHANDLE", "EGG", "HORSESHOE", "GOTHIC", "CATENARY", "SEMIELLIPTICAL", "BASKETHANDLE",
    "SEMICIRCULAR", "IRREGULAR", "CUSTOM", "DUMMY"};

// Per shape in TShape order, how many leading Geom values must be positive; POWER needs three
// (height, top width, exponent), IRREGULAR and DUMMY none.
const int Required[SHAPE_COUNT] = {1, 1, 1, 2, 2, 1, 2, 2, 2, 2, 2, 3, 3, 3, 2, 1, 1, 2, 2, 2, 2, 1, 0, 1, 0};

// Fine level i·FINE lies exactly at depth i/NTAB of full, so the NFINE+1 levels resample straight
// into table entries.
constexpr int FINE = 20;  // integration sub-steps per table interval
constexpr int NFINE = NTAB * FINE;

// Half chord at height yFromBottom of a circle of radius r resting on y = 0, zero outside it; r =
// 1 at y = 1 gives 1.
inline double CircleHalfWidth(double r, double yFromBottom) {
  double d = r * r - (yFromBottom - r) * (yFromBottom - r);
  return d > 0.0 ? std::sqrt(d) : 0.0;
}

inline double Sqrt0(double v) { return v > 0.0 ? std::sqrt(v) : 0.0; }

// Width profile of a shape: left and right widths measured from its axis
// at height y above the invert.
using TProfile = std::function<void(double y, double& left, double& right)>;

// Level-by-level geometry: area, wetted perimeter and the section factor.
struct TLevels {
  // Parallel arrays over fine level j at y = j·yFull/NFINE; FillTable searches A with lower_bound,
  // so A must never decrease.
  std::vector<double> Y, A, W, S, P;
};

// Turns level data into the normalised table. sFull is the section factor
// when full, rFull the hydraulic radius when full.
bool FillTable(const TLevels& lv, double yFull, double rFull, double sFull, TShapeTable& t, double& aFull,
               double& wMax) {
  // Expects NFINE+1 levels; the full area is the top level, but widths are normalised by the
  // widest level, not the top one.
  aFull = lv.A.back();
  wMax = *std::max_element(lv.W.begin(), lv.W.end());
  if (!(aFull > 0.0) || !(wMax > 0.0) || !(sFull > 0.0) || !(rFull > 0.0)) return false;
  for (int i = 0; i <= NTAB; ++i) {
    t.AOfY[i] = lv.A[i * FINE] / aFull;
    t.WOfY[i] = lv.W[i * FINE] / wMax;
  }
  // Resamples depth, hydraulic radius and section factor at equal area steps: lower_bound finds
  // the first level with A ≥ a and j is clamped to [1, size−1] so both neighbours exist. For a =
  // 0, j = 1 and f = 0, giving y = 0.
  for (int i = 0; i <= NTAB; ++i) {
    double a = aFull * i / NTAB;
    if (i == NTAB) {
      t.YOfA[i] = 1.0;
      t.ROfA[i] = 1.0;
      t.SOfA[i] = 1.0;
      break;
    }
    auto it = std::lower_bound(lv.A.begin(), lv.A.end(), a);
    std::size_t j = std::max<std::size_t>(1, static_cast<std::size_t>(it - lv.A.begin()));
    j = std::min(j, lv.A.size() - 1);
    double da = lv.A[j] - lv.A[j - 1];
    double f = da > 0.0 ? (a - lv.A[j - 1]) / da : 0.0;
    double y = lv.Y[j - 1] + f * (lv.Y[j] - lv.Y[j - 1]);
    double p = lv.P[j - 1] + f * (lv.P[j] - lv.P[j - 1]);
    double s = lv.S[j - 1] + f * (lv.S[j] - lv.S[j - 1]);
    t.YOfA[i] = y / yFull;
    t.ROfA[i] = p > 0.0 ? a / p / rFull : 0.0;
    t.SOfA[i] = s / sFull;
  }
  for (int i = 0; i <= NTAB; ++i) t.R43OfA[i] = t.ROfA[i] * std::cbrt(t.ROfA[i]);
  // First index of the largest S (strict >); where S peaks below the top, AMax and the AOfS
  // inverse stop there.
  int iMax = 0;
  for (int i = 0; i <= NTAB; ++i)
    if (t.SOfA[i] > t.SOfA[iMax]) iMax = i;
  t.SMaxRatio = t.SOfA[iMax];
  t.AAtSMax = static_cast<double>(iMax) / NTAB;
  // Inverse of the rising part of S(A).
  int j = 0;
  // Targets s rise with k and S rises up to iMax, so j only moves forward; targets past the last
  // rising entry are held at AAtSMax.
  for (int k = 0; k <= NTAB; ++k) {
    double s = t.SMaxRatio * k / NTAB;
    while (j < iMax && t.SOfA[j + 1] < s) ++j;
    if (j >= iMax) {
      t.AOfS[k] = t.AAtSMax;
      continue;
    }
    double ds = t.SOfA[j + 1] - t.SOfA[j];
    double f = ds > 0.0 ? (s - t.SOfA[j]) / ds : 0.0;
    t.AOfS[k] = (j + std::clamp(f, 0.0, 1.0)) / NTAB;
  }
  t.AOfS[0] = 0.0;
  // Inverse of the critical section factor Zc = A·sqrt(A/W) on its rising
  // part, up to the table's top depth.
  std::vector<double> zc(lv.A.size(), 0.0);
  // A running maximum makes Zc non-decreasing and a zero width repeats the previous value, so the
  // forward walk below can invert it.
  for (std::size_t k = 0; k < zc.size(); ++k) {
    zc[k] = lv.W[k] > 0.0 ? lv.A[k] * std::sqrt(lv.A[k] / lv.W[k]) : (k > 0 ? zc[k - 1] : 0.0);
    if (k > 0) zc[k] = std::max(zc[k], zc[k - 1]);
  }
  std::size_t top = static_cast<std::size_t>(CRITICAL_TABLE_TOP * NFINE);
  double zRef = zc[top];
  // Stored relative to Afull·sqrt(Afull/Wmax), which scales with size, so shared tables still give
  // the right Zref in SetScales.
  t.ZcRefRatio = zRef / (aFull * std::sqrt(aFull / wMax));
  std::size_t m = 0;
  for (int k = 0; k <= NTAB; ++k) {
    // Targets grow with (k/NTAB)², so entry k answers u = Zc/Zref at k = NTAB·sqrt(u), the
    // position CriticalDepth reads; k = 50 is a quarter of Zref.
    double z = zRef * (static_cast<double>(k) / NTAB) * (static_cast<double>(k) / NTAB);
    while (m < top && zc[m + 1] < z) ++m;
    double dz = m < top ? zc[m + 1] - zc[m] : 0.0;
    double f = dz > 0.0 ? std::clamp((z - zc[m]) / dz, 0.0, 1.0) : 0.0;
    t.YOfZc[k] = (lv.Y[m] + f * (m < top ? lv.Y[m + 1] - lv.Y[m] : 0.0)) / yFull;
  }
  return true;
}

// Integrates a width profile into levels.
TLevels Integrate(const TProfile& profile, double yFull) {
  // Area grows by the trapezoid rule on the top width; the perimeter starts with the bottom width
  // and adds each side wall's slanted length, the hypot of its half-width change and dy.
  TLevels lv;
  lv.Y.resize(NFINE + 1);
  lv.A.resize(NFINE + 1);
  lv.W.resize(NFINE + 1);
  lv.P.resize(NFINE + 1);
  lv.S.resize(NFINE + 1);
  double dy = yFull / NFINE;
  double l0 = 0.0, r0 = 0.0;
  profile(0.0, l0, r0);
  lv.Y[0] = 0.0;
  lv.A[0] = 0.0;
  lv.W[0] = l0 + r0;
  lv.P[0] = l0 + r0;
  lv.S[0] = 0.0;
  for (int j = 1; j <= NFINE; ++j) {
    double y = j * dy;
    double l = 0.0, r = 0.0;
    profile(j == NFINE ? yFull * (1.0 - 1.0e-9) : y, l, r);
    lv.Y[j] = y;
    lv.W[j] = l + r;
    lv.A[j] = lv.A[j - 1] + 0.5 * (lv.W[j] + lv.W[j - 1]) * dy;
    lv.P[j] = lv.P[j - 1] + std::hypot(l - l0, dy) + std::hypot(r - r0, dy);
    lv.S[j] = lv.P[j] > 0.0 ? lv.A[j] * std::pow(lv.A[j] / lv.P[j], 2.0 / 3.0) : 0.0;
    l0 = l;
    r0 = r;
  }
  return lv;
}

bool FromProfile(const TProfile& profile, double yFull, bool closed, TShapeTable& t, TXsect& x) {
  TLevels lv = Integrate(profile, yFull);
  double aFull = lv.A.back();
  // Closed shapes also wet the crown, counted as the top width: a closed rectangle 2 m wide and 1
  // m high gives P = 2 + 2 + 2 = 6 m, A = 2 m², R = 1/3 m.
  double pFull = lv.P.back() + (closed ? lv.W.back() : 0.0);
  if (!(aFull > 0.0) || !(pFull > 0.0)) return false;
  double rFull = aFull / pFull;
  double sFull = aFull * std::pow(rFull, 2.0 / 3.0);
  double wMax = 0.0;
  if (!FillTable(lv, yFull, rFull, sFull, t, aFull, wMax)) return false;
  x.YFull = yFull;
  x.AFull = aFull;
  x.RFull = rFull;
  x.WMax = wMax;
  x.SFull = sFull;
  x.SMax = sFull * t.SMaxRatio;
  x.AMax = aFull * t.AAtSMax;
  x.Tab = &t;
  // SetScales reads Tab->ZcRefRatio, so Tab must be set before it.
  x.SetScales();
  return true;
}

// Profile of every shape given by formula.
TProfile ShapeProfile(int shape, const std::array<double, 4>& g, double& yFull) {
  // yFull starts as the height, the first dimension; IRREGULAR, CUSTOM and DUMMY get nullptr. The
  // lambdas capture by value, so the profile outlives this call.
  double h = g[0];
  yFull = h;
  switch (shape) {
    case shCircular:
    case shForceMain:
      return [r = h / 2](double y, double& l, double& rr) { l = rr = CircleHalfWidth(r, y); };
    case shFilledCircular: {
      // The fill is clamped into the circle and the profile is shifted up by it, so y = 0 is the
      // fill surface and the usable depth is h minus the fill.
      double filled = std::clamp(g[1], 0.0, h);
      yFull = h - filled;
      return [r = h / 2, filled](double y, double& l, double& rr) { l = rr = CircleHalfWidth(r, y + filled); };
    }
    case shRectClosed:
    case shRectOpen:
      return [b = g[1]](double, double& l, double& r) { l = r = b / 2; };
    case shTrapezoidal:
      // z1 and z2 are each side's horizontal run per unit rise; b = 2 with z1 = z2 = 1 gives a top
      // width of 4 at y = 1.
      return [b = g[1], z1 = g[2], z2 = g[3]](double y, double& l, double& r) {
        l = b / 2 + z1 * y;
        r = b / 2 + z2 * y;
      };
    case shTriangular:
      return [t = g[1], h](double y, double& l, double& r) { l = r = t / 2 * y / h; };
    case shHorizEllipse:
    case shVertEllipse:
      // Both ellipse codes share this profile: u runs from −1 at the invert to 1 at the crown, and
      // the width peaks at s at mid-height.
      return [h, s = g[1]](double y, double& l, double& r) {
        double u = 2 * y / h - 1;
        l = r = s / 2 * Sqrt0(1 - u * u);
      };
    case shArch: {
      double s = g[1];
      // A rise of at least half the span gives vertical walls up to yw under a semicircular crown;
      // a lower rise takes the circle through both springings and the crown. For s = 4, h = 1: rad
      // = 2.5, centred 1.5 below the invert, with half width 2 at y = 0.
      if (h >= s / 2) {
        double yw = h - s / 2;
        return [yw, rad = s / 2](double y, double& l, double& r) {
          l = r = y <= yw ? rad : Sqrt0(rad * rad - (y - yw) * (y - yw));
        };
      }
      double rad = (s * s / 4 + h * h) / (2 * h);
      return [rad, yc = h - rad](double y, double& l, double& r) { l = r = Sqrt0(rad * rad - (y - yc) * (y - yc)); };
    }
    case shParabolic:
      return [t = g[1], h](double y, double& l, double& r) { l = r = t / 2 * Sqrt0(y / h); };
    case shPower:
      return [t = g[1], h, e = g[2]](double y, double& l, double& r) {
        l = r = y > 0 ? t / 2 * std::pow(y / h, 1.0 / e) : 0.0;
      };
    case shRectTriangular:
      return [t = g[1], ht = g[2]](double y, double& l, double& r) { l = r = t / 2 * std::min(1.0, y / ht); };
    case shRectRound: {
      // The round bottom's radius is at least half the top width; seg is the depth of its circular
      // segment, above which the walls are vertical. t = 2 with rad = 1 gives seg = 1, a
      // semicircular bottom.
      double t = g[1], rad = std::max(g[2], g[1] / 2);
      double seg = rad - Sqrt0(rad * rad - t * t / 4);
      return [t, rad, seg](double y, double& l, double& r) {
        l = r = y < seg ? Sqrt0(rad * rad - (rad - y) * (rad - y)) : t / 2;
      };
    }
    case shModBasketHandle: {
      double t = g[1];
      double yw = std::max(0.0, h - t / 2);
      return [t, yw](double y, double& l, double& r) {
        l = r = y <= yw ? t / 2 : Sqrt0(t * t / 4 - (y - yw) * (y - yw));
      };
    }
    case shEgg: {
      // Crown of radius r, invert of radius r/2, sides of radius 3r: height 3r, span 2r.
      double r = h / 3;
      return [r](double y, double& l, double& rr) {
        if (y <= 0.2 * r)
          l = CircleHalfWidth(r / 2, y);
        else if (y <= 2 * r)
          l = Sqrt0(9 * r * r - (y - 2 * r) * (y - 2 * r)) - 2 * r;
        else
          l = Sqrt0(r * r - (y - 2 * r) * (y - 2 * r));
        rr = l;
      };
    }
    case shHorseshoe: {
      // Crown semicircle of radius r; invert and sides are arcs of radius 2r.
      double r = h / 2;
      return [r](double y, double& l, double& rr) {
        // Below mid-height the narrower of the invert arc and the side arcs applies; at y = r they
        // give 1.73r and r, so the side arc meets the crown's r.
        if (y >= r) {
          l = Sqrt0(r * r - (y - r) * (y - r));
        } else {
          double invert = Sqrt0(4 * r * r - (y - 2 * r) * (y - 2 * r));
          double side = Sqrt0(4 * r * r - (y - r) * (y - r)) - r;
          l = std::min(invert, side);
        }
        rr = l;
      };
    }
    case shGothic: {
      double s = g[1];
      // Walls rise up to ys, then arcs of radius s close at the crown, where y − ys = s·√3/2 gives
      // s/2 − s/2 = 0.
      double ys = std::max(0.0, h - s * std::sqrt(3.0) / 2);
      return [s, ys](double y, double& l, double& r) {
        l = r = y <= ys ? s / 2 : std::max(0.0, Sqrt0(s * s - (y - ys) * (y - ys)) - s / 2);
      };
    }
    case shCatenary: {
      double s = g[1];
      // c of the catenary y = h - c(cosh(x/c) - 1) through the springing points.
      double lo = 1.0e-6 * s, hi = 1.0e6 * s;
      // Bisection on c by geometric mean: the rise c(cosh(s/2c) − 1) falls as c grows, so a rise
      // above h means c is too small. The cosh argument is capped at 700 to stay finite.
      for (int k = 0; k < 200; ++k) {
        double c = std::sqrt(lo * hi);
        double rise = c * (std::cosh(std::min(s / (2 * c), 700.0)) - 1);
        (rise > h ? lo : hi) = c;
      }
      double c = std::sqrt(lo * hi);
      return [c, h, s](double y, double& l, double& r) { l = r = std::min(s / 2, c * std::acosh(1 + (h - y) / c)); };
    }
    case shSemiElliptical:
      return [h, s = g[1]](double y, double& l, double& r) { l = r = s / 2 * Sqrt0(1 - (y / h) * (y / h)); };
    case shBasketHandle:
      // Vertical walls to mid-height under a half-ellipse crown.
      return [h, s = g[1]](double y, double& l, double& r) {
        double u = (y - h / 2) / (h / 2);
        l = r = y <= h / 2 ? s / 2 : s / 2 * Sqrt0(1 - u * u);
      };
    case shSemiCircular:
      return [h](double y, double& l, double& r) { l = r = Sqrt0(h * h - y * y); };
    default:
      return nullptr;
  }
}

// Key from the shape and its dimensions over the first, to six significant digits, so equal
// proportions meet in Index: RECT_CLOSED of height 1, width 2 and of height 2, width 4 both give
// 3:1:2:0:0. Power exponents stay unscaled.
std::string KeyOf(int shape, const std::array<double, 4>& g) {
  char buf[160];
  double h = g[0] > 0 ? g[0] : 1.0;
  std::snprintf(buf, sizeof buf, "%d:%.6g:%.6g:%.6g:%.6g", shape, 1.0, g[1] / h, shape == shPower ? g[2] : g[2] / h,
                g[3] / h);
  switch (shape) {
    case shCircular:
    case shForceMain:
    case shEgg:
    case shHorseshoe:
    case shSemiCircular:
      // Shapes fixed by their height alone key on the code only, and FORCE_MAIN shares the
      // circular table.
      std::snprintf(buf, sizeof buf, "%d", shape == shForceMain ? shCircular : shape);
      break;
    case shTrapezoidal:
      std::snprintf(buf, sizeof buf, "%d:%.6g:%.6g:%.6g", shape, g[1] / h, g[2], g[3]);
      break;
    default:
      break;
  }
  return buf;
}

// Area, perimeter and width of the part of a transect below water level z,
// split into the left overbank, the main channel and the right overbank.
struct TZoneGeom {
  double A[3] = {0, 0, 0}, P[3] = {0, 0, 0}, W = 0;
};

// Each segment between stations adds to the zone of its midpoint; a partly submerged segment keeps
// only its wetted triangle. With d1 = 1 and d2 = −1, f = 0.5, so half the segment is wet, with
// area dx/4.
TZoneGeom TransectAt(const TTransectData& t, double z) {
  TZoneGeom g;
  std::size_t n = t.Station.size();
  auto zoneOf = [&](double xm) { return xm < t.LeftBank ? 0 : (xm > t.RightBank ? 2 : 1); };
  // Vertical walls at both ends.
  if (z > t.Elevation.front()) g.P[zoneOf(t.Station.front())] += z - t.Elevation.front();
  if (z > t.Elevation.back()) g.P[zoneOf(t.Station.back())] += z - t.Elevation.back();
  for (std::size_t k = 1; k < n; ++k) {
    double x1 = t.Station[k - 1], x2 = t.Station[k], z1 = t.Elevation[k - 1], z2 = t.Elevation[k];
    double dx = x2 - x1;
    if (dx <= 0.0 && z1 == z2) continue;
    double d1 = z - z1, d2 = z - z2;
    if (d1 <= 0.0 && d2 <= 0.0) continue;
    int zone = zoneOf(0.5 * (x1 + x2));
    if (d1 >= 0.0 && d2 >= 0.0) {
      g.A[zone] += 0.5 * (d1 + d2) * dx;
      g.P[zone] += std::hypot(dx, z2 - z1);
      g.W += dx;
    } else {
      double f = d1 > 0.0 ? d1 / (d1 - d2) : d2 / (d2 - d1);
      double wet = f * dx;
      double depth = std::max(d1, d2);
      g.A[zone] += 0.5 * depth * wet;
      g.P[zone] += std::hypot(wet, depth);
      g.W += wet;
    }
  }
  return g;
}

}  // namespace

int ShapeOf(std::string_view keyword) {
  std::string k = UpperCase(Trim(keyword));
  for (int s = 0; s < SHAPE_COUNT; ++s)
    if (k == ShapeNames[s]) return s;
  return -1;
}

const char* ShapeName(int shape) { return shape >= 0 && shape < SHAPE_COUNT ? ShapeNames[shape] : ""; }
int RequiredGeometry(int shape) { return shape >= 0 && shape < SHAPE_COUNT ? Required[shape] : 0; }

bool IsClosedShape(int shape) {
  switch (shape) {
    case shRectOpen:
    case shTrapezoidal:
    case shTriangular:
    case shParabolic:
    case shPower:
    case shIrregular:
    case shDummy:
      return false;
    default:
      return true;
  }
}

// u is Zc = q/sqrt(g) over the table's Zref; below 1 the table answers at NTAB·sqrt(u), above it
// the depth comes from bisection.
double TXsect::CriticalDepth(double q) const {
  q = std::fabs(q);
  if (q <= 0.0) return 0.0;
  double u = q / std::sqrt(GRAVITY) * ZcScale;
  if (u < 1.0) {
    // The table's guess and one Newton step on A³/W = q²/g (its slope is nearly 3A²).
    double y = YFull * InterpAt(Tab->YOfZc, NTAB * std::sqrt(u));
    double a = AreaOfDepth(y), w = WidthOfDepth(y);
    // dA/dy = W, so the slope of A³/W is 3A² once the change of W with depth is ignored.
    if (a > 0.0 && w > 0.0) y -= (a * a * a / w - q * q / GRAVITY) / (3.0 * a * a);
    return std::clamp(y, 0.0, YFull);
  }
  // Above the table's top: between there and the full depth.
  double lo = CRITICAL_TABLE_TOP * YFull, hi = YFull;
  for (int k = 0; k < 40; ++k) {
    double y = 0.5 * (lo + hi);
    double a = AreaOfDepth(y), w = WidthOfDepth(y);
    bool above = w <= 0.0 || GRAVITY * a * a * a / w >= q * q;
    (above ? hi : lo) = y;
  }
  return 0.5 * (lo + hi);
}

// Points into the deque, which keeps its elements in place on push_back, so the pointer stays
// valid as shapes are added.
const TXsectBuilder::TSharedShape* TXsectBuilder::Shared(const std::string& key) const {
  auto it = Index.find(key);
  return it == Index.end() ? nullptr : &Shapes[it->second];
}

bool TXsectBuilder::Build(int shape, const std::array<double, 4>& geom, TXsect& x, std::string& reason) {
  x.Shape = shape;
  x.Geom = geom;
  x.Closed = IsClosedShape(shape);
  // The first RequiredGeometry values must be positive, then every value finite and non-negative;
  // the negated tests also reject NaN.
  for (int k = 0; k < RequiredGeometry(shape); ++k) {
    if (!(geom[k] > 0.0)) {
      reason = "dimensiones de la sección no válidas";
      return false;
    }
  }
  for (double g : geom) {
    if (!std::isfinite(g) || g < 0.0) {
      reason = "dimensiones de la sección no válidas";
      return false;
    }
  }
  if (shape == shFilledCircular && geom[1] >= geom[0]) {
    reason = "la altura rellena no es menor que el diámetro";
    return false;
  }
  if (shape == shTrapezoidal && geom[1] <= 0.0 && geom[2] + geom[3] <= 0.0) {
    reason = "dimensiones de la sección no válidas";
    return false;
  }
  double yFull = 0.0;
  TProfile profile = ShapeProfile(shape, geom, yFull);
  if (!profile || !(yFull > 0.0)) {
    reason = "forma de sección no admitida aquí";
    return false;
  }
  std::string key = KeyOf(shape, geom);
  double h = geom[0];
  // Sections of the same proportions share one table; their full values
  // scale with the first dimension.
  if (const TSharedShape* shared = Shared(key)) {
    x.Tab = shared->Table.get();
    x.YFull = shared->YRatio * h;
    x.AFull = shared->ARatio * h * h;
    x.RFull = shared->RRatio * h;
    x.WMax = shared->WRatio * h;
    x.SFull = x.AFull * std::pow(x.RFull, 2.0 / 3.0);
    x.SMax = x.SFull * x.Tab->SMaxRatio;
    x.AMax = x.AFull * x.Tab->AAtSMax;
    x.SetScales();
    return true;
  }
  auto table = std::make_unique<TShapeTable>();
  if (!FromProfile(profile, yFull, x.Closed, *table, x)) {
    reason = "la sección no tiene área";
    return false;
  }
  x.Tab = table.get();
  // Ratios over h let later sections with the same key rebuild their full values; the new entry's
  // index is the last position.
  Shapes.push_back({key, std::move(table), x.YFull / h, x.AFull / (h * h), x.RFull / h, x.WMax / h});
  Index[key] = Shapes.size() - 1;
  return true;
}

bool TXsectBuilder::BuildTransect(const TTransectData& t, TXsect& x, std::string& reason) {
  x.Shape = shIrregular;
  x.Closed = false;
  if (t.Station.size() < 2 || t.Station.size() != t.Elevation.size()) {
    reason = "la sección transversal tiene menos de dos puntos";
    return false;
  }
  double zMin = *std::min_element(t.Elevation.begin(), t.Elevation.end());
  double zMax = *std::max_element(t.Elevation.begin(), t.Elevation.end());
  double yFull = zMax - zMin;
  if (!(yFull > 0.0) || !(t.NMain > 0.0)) {
    reason = "la sección transversal no tiene profundidad o rugosidad";
    return false;
  }
  double n[3] = {t.NLeft > 0 ? t.NLeft : t.NMain, t.NMain, t.NRight > 0 ? t.NRight : t.NMain};
  TLevels lv;
  for (auto* v : {&lv.Y, &lv.A, &lv.W, &lv.P, &lv.S}) v->resize(NFINE + 1);
  for (int j = 0; j <= NFINE; ++j) {
    double y = yFull * j / NFINE;
    TZoneGeom g = TransectAt(t, zMin + y);
    double a = 0, p = 0, s = 0;
    for (int z = 0; z < 3; ++z) {
      a += g.A[z];
      p += g.P[z];
      // Each zone's conveyance is weighted by NMain over its own n, so S stays in main-channel
      // terms: an overbank with twice the main n counts half.
      if (g.P[z] > 0.0) s += n[1] / n[z] * g.A[z] * std::pow(g.A[z] / g.P[z], 2.0 / 3.0);
    }
    lv.Y[j] = y;
    lv.A[j] = a;
    lv.P[j] = p;
    lv.W[j] = g.W;
    lv.S[j] = s;
  }
  // Area is forced to rise strictly, so the lower_bound inversion in FillTable meets no flat runs.
  for (int j = 1; j <= NFINE; ++j) lv.A[j] = std::max(lv.A[j], lv.A[j - 1] + 1.0e-12);
  auto table = std::make_unique<TShapeTable>();
  double rFull = lv.P.back() > 0 ? lv.A.back() / lv.P.back() : 0.0;
  double sFull = lv.S.back();
  double aFull = 0.0, wMax = 0.0;
  if (!FillTable(lv, yFull, rFull, sFull, *table, aFull, wMax)) {
    reason = "la sección transversal no tiene área";
    return false;
  }
  x.YFull = yFull;
  x.AFull = aFull;
  x.RFull = rFull;
  x.WMax = wMax;
  x.SFull = sFull;
  x.SMax = sFull * table->SMaxRatio;
  x.AMax = aFull * table->AAtSMax;
  x.Tab = table.get();
  x.SetScales();
  // An empty key never enters Index, so transect tables are never shared.
  Shapes.push_back({std::string(), std::move(table), 0, 0, 0, 0});
  return true;
}

bool TXsectBuilder::BuildCustom(double yFull, const std::vector<double>& hRatio, const std::vector<double>& wRatio,
                                TXsect& x, std::string& reason) {
  x.Shape = shCustom;
  x.Closed = true;
  x.Geom = {yFull, 0, 0, 0};
  if (!(yFull > 0.0) || hRatio.size() < 2 || hRatio.size() != wRatio.size()) {
    reason = "la curva de forma no define una sección";
    return false;
  }
  TTable curve;
  curve.X = hRatio;
  curve.Y = wRatio;
  // Width is the curve's width ratio at y/yFull times yFull, with negatives taken as zero; the
  // lambda refers to curve, so it is used only within this call.
  TProfile profile = [&curve, yFull](double y, double& l, double& r) {
    l = r = std::max(0.0, curve.Lookup(y / yFull)) * yFull / 2;
  };
  auto table = std::make_unique<TShapeTable>();
  if (!FromProfile(profile, yFull, true, *table, x)) {
    reason = "la curva de forma no define una sección";
    return false;
  }
  x.Tab = table.get();
  Shapes.push_back({std::string(), std::move(table), 0, 0, 0, 0});
  return true;
}

}  // namespace nimb::engine
