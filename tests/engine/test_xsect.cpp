// Cross-section geometry against closed-form areas, hydraulic radii and
// Manning's normal depth and full flow.
#include <gtest/gtest.h>

#include <cmath>

#include "Exsect.h"
#include "Eunits.h"

namespace nimb::engine {
namespace {

// One shape to build, with its four geometry values and its full area and full wetted perimeter
// worked by hand. The test derives the expected full hydraulic radius as Area / Perimeter. For
// example, the closed rectangle 2 deep by 3 wide has area 6 and perimeter 2·2 + 2·3 = 10, giving
// radius 0.6. The open one drops the top, so its perimeter is 2 + 2 + 3 = 7.
struct TShapeCase {
  const char* Name;
  int Shape;
  std::array<double, 4> Geom;
  double Area;       // full area
  double Perimeter;  // wetted perimeter when full
};

class FullGeometry : public ::testing::TestWithParam<TShapeCase> {};

// Besides the full values, two round trips are checked. AreaOfDepth at YFull must give back AFull
// almost exactly. DepthOfArea must invert AreaOfDepth at 37% of full depth to within 0.5% of
// YFull, which exercises both directions of the depth–area lookup away from the ends.
TEST_P(FullGeometry, MatchesClosedForm) {
  const TShapeCase& c = GetParam();
  TXsectBuilder builder;
  TXsect x;
  std::string reason;
  ASSERT_TRUE(builder.Build(c.Shape, c.Geom, x, reason)) << reason;
  EXPECT_NEAR(x.AFull, c.Area, 0.002 * c.Area) << c.Name;
  EXPECT_NEAR(x.RFull, c.Area / c.Perimeter, 0.005 * c.Area / c.Perimeter) << c.Name;
  EXPECT_NEAR(x.AreaOfDepth(x.YFull), x.AFull, 1e-9 * x.AFull);
  EXPECT_NEAR(x.DepthOfArea(x.AreaOfDepth(0.37 * x.YFull)), 0.37 * x.YFull, 0.005 * x.YFull) << c.Name;
}

// Worked values. Trapezoid of depth 1, base 2 and side slopes 1: area (2 + 1)·1 = 3, perimeter 2 +
// 2√2. Triangle 1 deep and 2 wide at the top: area 1, two sides of √2. Filled circular of diameter
// 2 filled 1 deep: its open part is a half circle of radius 1, so area π/2 and perimeter π plus
// the chord 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FullGeometry,
    ::testing::Values(TShapeCase{"circular", shCircular, {1.0, 0, 0, 0}, M_PI / 4, M_PI},
                      TShapeCase{"rect closed", shRectClosed, {2.0, 3.0, 0, 0}, 6.0, 10.0},
                      TShapeCase{"rect open", shRectOpen, {2.0, 3.0, 0, 0}, 6.0, 7.0},
                      TShapeCase{"trapezoidal", shTrapezoidal, {1.0, 2.0, 1.0, 1.0}, 3.0, 2.0 + 2.0 * std::sqrt(2.0)},
                      TShapeCase{"triangular", shTriangular, {1.0, 2.0, 0, 0}, 1.0, 2.0 * std::sqrt(2.0)},
                      TShapeCase{"horizontal ellipse", shHorizEllipse, {1.0, 2.0, 0, 0}, M_PI / 2, 4.8442},
                      TShapeCase{"semicircular", shSemiCircular, {1.0, 0, 0, 0}, M_PI / 2, M_PI + 2.0},
                      TShapeCase{"filled circular", shFilledCircular, {2.0, 1.0, 0, 0}, M_PI / 2, M_PI + 2.0}));

// Area of a circular segment of depth y in a pipe of diameter d.
double CircleArea(double y, double d) {
  // Theta is the central angle subtended by the water surface, and the segment area is r²(θ − sin
  // θ)/2. At y = d, θ = 2·acos(−1) = 2π, which gives the full πr².
  double r = d / 2, theta = 2 * std::acos(1 - y / r);
  return r * r * (theta - std::sin(theta)) / 2;
}
// Arc length r·θ, with the same angle written in d. When half full, θ = π and the perimeter is
// πd/2.
double CirclePerimeter(double y, double d) { return d / 2 * 2 * std::acos(1 - 2 * y / d); }

// Normal depth by bisection on Manning's equation for a given area and perimeter law.
template <class A, class P>
double NormalDepth(double q, double n, double s, double yMax, A area, P perim) {
  // One hundred halvings shrink the bracket far below double precision. The search assumes that
  // flow rises with depth across [0, yMax].
  double lo = 0, hi = yMax;
  for (int k = 0; k < 100; ++k) {
    double y = (lo + hi) / 2;
    double a = area(y);
    // Manning's equation Q = A/n · R^(2/3) · √S with R = A/P. The next line keeps whichever half
    // still brackets q.
    double flow = a / n * std::pow(a / perim(y), 2.0 / 3.0) * std::sqrt(s);
    (flow > q ? hi : lo) = y;
  }
  return (lo + hi) / 2;
}

TEST(Manning, CircularNormalDepthAndFullFlow) {
  const double d = 1.0, n = 0.013, s = 0.005;
  TXsectBuilder builder;
  TXsect x;
  std::string reason;
  ASSERT_TRUE(builder.Build(shCircular, {d, 0, 0, 0}, x, reason));
  // Beta folds slope and roughness together, so Q = beta · A·R^(2/3). Since SFull is the section
  // factor A·R^(2/3) when full, beta·SFull must equal the closed-form full flow. For d = 1 that
  // means A = π/4 and R = d/4 = 0.25.
  double beta = std::sqrt(s) / n;
  double qFull = M_PI * d * d / 4 / n * std::pow(d / 4, 2.0 / 3.0) * std::sqrt(s);
  EXPECT_NEAR(beta * x.SFull, qFull, 0.01 * qFull);
  for (double fraction : {0.1, 0.3, 0.6, 0.9}) {
    double q = fraction * qFull;
    // Manning flow in a circular pipe peaks a little below full depth. The bracket stops at 0.93·d
    // so that flow still rises with depth over it, and bisection has a single answer.
    double expected = NormalDepth(q, n, s, 0.93 * d, [&](double y) { return CircleArea(y, d); },
                                  [&](double y) { return CirclePerimeter(y, d); });
    // The engine's path to a depth: flow over beta gives the section factor, AreaOfSectFactor
    // turns it into an area, and DepthOfArea turns that into a depth.
    double depth = x.DepthOfArea(x.AreaOfSectFactor(q / beta));
    EXPECT_NEAR(depth, expected, 0.02 * expected) << "Q/Qfull " << fraction;
  }
}

TEST(Manning, RectangularNormalDepthAndFullFlow) {
  const double b = 2.0, h = 1.5, n = 0.015, s = 0.001;
  TXsectBuilder builder;
  TXsect x;
  std::string reason;
  ASSERT_TRUE(builder.Build(shRectClosed, {h, b, 0, 0}, x, reason));
  double beta = std::sqrt(s) / n;
  // When full, the closed rectangle has area b·h = 3 and perimeter 2b + 2h = 7, so R = 3/7.
  double qFull = b * h / n * std::pow(b * h / (2 * b + 2 * h), 2.0 / 3.0) * std::sqrt(s);
  EXPECT_NEAR(beta * x.SFull, qFull, 0.01 * qFull);
  for (double q : {0.2, 1.0, 2.0}) {
    // Below the crown the top carries no water, so the reference uses the open perimeter b + 2y,
    // not the closed one.
    double expected = NormalDepth(q, n, s, h, [&](double y) { return b * y; }, [&](double y) { return b + 2 * y; });
    double depth = x.DepthOfArea(x.AreaOfSectFactor(q / beta));
    EXPECT_NEAR(depth, expected, 0.02 * expected) << "Q " << q;
  }
}

// Critical depth against its closed forms: q²/g = A³/W, for a rectangle
// yc = (q²/(g·b²))^(1/3) and for a triangle of side slope z yc = (2q²/(g·z²))^(1/5);
// flows near a closed section's crown leave the table and are found by bisection.
TEST(Sections, CriticalDepthMatchesClosedForms) {
  TXsectBuilder builder;
  TXsect rect, tri, pipe;
  std::string reason;
  // This rectangle is 2 deep and 1.5 wide, so 1.5 is the b in the closed form. Flows whose
  // critical depth reaches 95% of the depth 2 are skipped.
  ASSERT_TRUE(builder.Build(shRectOpen, {2.0, 1.5, 0, 0}, rect, reason));
  ASSERT_TRUE(builder.Build(shTriangular, {1.0, 2.0, 0, 0}, tri, reason));  // top width 2 at depth 1: z = 1
  ASSERT_TRUE(builder.Build(shCircular, {1.0, 0, 0, 0}, pipe, reason));
  for (double q : {0.05, 0.5, 2.0, 5.0}) {
    double yc = std::cbrt(q * q / (GRAVITY * 1.5 * 1.5));
    if (yc < 0.95 * 2.0) EXPECT_NEAR(rect.CriticalDepth(q), yc, 0.005 * yc) << "rectangle, Q " << q;
    double ycTri = std::pow(2 * q * q / GRAVITY, 0.2);
    // The triangle is only 1 deep, so a closed-form depth at or past 1 is skipped.
    if (ycTri < 1.0) EXPECT_NEAR(tri.CriticalDepth(q), ycTri, 0.005 * ycTri) << "triangle, Q " << q;
  }
  for (double q : {0.1, 1.0, 3.0, 10.0}) {
    // The pipe has no simple closed form. The test checks the defining relation A³/W = q²/g at the
    // depth returned, to within 1%, which also covers the large flows that the table does not
    // reach.
    double yc = pipe.CriticalDepth(q);
    double a = pipe.AreaOfDepth(yc), w = pipe.WidthOfDepth(yc);
    EXPECT_NEAR(a * a * a / w, q * q / GRAVITY, 0.01 * q * q / GRAVITY) << "circle, Q " << q;
  }
}

// The three cases are a zero diameter, a negative width, and a filled depth equal to the diameter.
// Only the reason left after the last call is checked.
TEST(Sections, InvalidDimensionsAreRefused) {
  TXsectBuilder builder;
  TXsect x;
  std::string reason;
  EXPECT_FALSE(builder.Build(shCircular, {0.0, 0, 0, 0}, x, reason));
  EXPECT_FALSE(builder.Build(shRectClosed, {1.0, -2.0, 0, 0}, x, reason));
  EXPECT_FALSE(builder.Build(shFilledCircular, {1.0, 1.0, 0, 0}, x, reason));
  EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace nimb::engine
