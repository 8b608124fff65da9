// Inputs that real project files hold and that have a plain physical
// meaning: an outfall joined by several links, a divider with one outlet
// under the dynamic wave, "*" offsets, storage units given by their shape.
// What is still refused says which object and why.
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.h"

namespace nimb::test {
namespace {

// The first "  ERROR " line of a report, or empty.
std::string FirstError(const TRunResult& run) {
  std::string report = run.ReportText();
  std::size_t at = report.find("  ERROR ");
  // When no newline follows the match, find gives npos and substr clamps the count, so the error
  // line runs to the end of the report.
  return at == std::string::npos ? std::string() : report.substr(at, report.find('\n', at) - at);
}

// The parameter is the routing method handed to SetRunOptions, so each case runs once per method.
class SeveralLinksToAnOutfall : public ::testing::TestWithParam<const char*> {};

// Two junctions drain through separate conduits into one outfall, with no other links or inflows.
TEST_P(SeveralLinksToAnOutfall, DischargesWhatBothBring) {
  TProject p;
  SetRunOptions(p, GetParam(), 3.0, 15);
  TNode& a = AddJunction(p, "JA", 11.0, 2.0);
  TNode& b = AddJunction(p, "JB", 10.8, 2.0);
  TNode& o = AddOutfall(p, "O1", 10.0);
  AddConduit(p, "CA", a, o, "CIRCULAR", 0.5, 0, 100, 0.013);
  AddConduit(p, "CB", b, o, "CIRCULAR", 0.6, 0, 80, 0.013);
  AddConstantInflow(a, 0.1);
  AddConstantInflow(b, 0.2);
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // Node 2 is O1, the third node added; in the last period its total inflow must be 0.1 + 0.2 =
  // 0.3, within 1%.
  EXPECT_NEAR(r.Value(resNode, nvTotalInflow, r.Periods - 1, 2), 0.3, 0.003);
  EXPECT_LT(std::fabs(run.Mass.RoutingError), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Routing, SeveralLinksToAnOutfall, ::testing::Values("KINWAVE", "DYNWAVE"));

// A divider whose only outlet is its diverted conduit.
void OneOutletDivider(TProject& p, const char* routing) {
  SetRunOptions(p, routing, 2.0, 15);
  TNode& d = p.AddNode(ocDivider, "D1");
  d.Props.Set(NODE_INVERT_INDEX, "10");
  d.Props.Set(JUNCTION_MAX_DEPTH_INDEX, "2");
  d.Props.Set(DIVIDER_LINK_INDEX, "C1");
  d.Props.Set(DIVIDER_TYPE_INDEX, "CUTOFF");
  d.Props.Set(DIVIDER_CUTOFF_INDEX, "0.05");
  TNode& o = AddOutfall(p, "O1", 9.5);
  AddConduit(p, "C1", d, o, "CIRCULAR", 0.6, 0, 100, 0.013);
  AddConstantInflow(d, 0.15);
}

TEST(Dividers, OneOutletActsAsAJunctionUnderTheDynamicWave) {
  TProject p;
  OneOutletDivider(p, "DYNWAVE");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  TResultsReader r(run.Results);
  // Under the dynamic wave the single outlet carries the whole 0.15 inflow in the last period.
  EXPECT_NEAR(r.Value(resLink, lvFlow, r.Periods - 1, 0), 0.15, 0.002);

  TProject kinematic;
  OneOutletDivider(kinematic, "KINWAVE");
  TRunResult refused = RunProject(kinematic);
  // The same network under the kinematic wave must be refused at open time.
  EXPECT_NE(refused.OpenCode, 0);
  std::string error = FirstError(refused);
  // The first error line must name the divider and carry the message about outlet links.
  EXPECT_NE(error.find("D1"), std::string::npos) << error;
  EXPECT_NE(error.find("dos líneas de salida"), std::string::npos) << error;
}

// One offset convention with the inlet and outlet offsets written on the conduit.
struct TOffsetCase {
  const char* Convention;
  const char* Inlet;
  const char* Outlet;
};

class StarOffsets : public ::testing::TestWithParam<TOffsetCase> {};

// "*" puts the end of a link at its node's invert whatever the convention.
TEST_P(StarOffsets, PutTheEndAtTheInvert) {
  const TOffsetCase& c = GetParam();
  TProject p;
  SetRunOptions(p, "DYNWAVE", 1.0, 15);
  p.Options.Props[LINK_OFFSETS_INDEX] = c.Convention;
  TNode& j = AddJunction(p, "J1", 10.0, 2.0);
  TNode& o = AddOutfall(p, "O1", 9.0);
  TLink& l = AddConduit(p, "C1", j, o, "CIRCULAR", 0.5, 0, 100, 0.013);
  l.Props.Set(CONDUIT_INLET_HT_INDEX, c.Inlet);
  l.Props.Set(CONDUIT_OUTLET_HT_INDEX, c.Outlet);
  TLink& w = p.AddLink(ocWeir, "W1", &j, &o);
  w.Props.Set(WEIR_CREST_INDEX, "*");
  w.Props.Set(WEIR_COEFF_INDEX, "1.8");
  w.Props.Set(WEIR_WIDTH_INDEX, "1");
  w.Props.Set(WEIR_HEIGHT_INDEX, "1");
  TRunResult run = RunProject(p);
  ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
  // Link properties in the results file: upstream and downstream offsets.
  TResultsReader r(run.Results);
  // The byte offset of the first link's record: skip 4·(Ns + 2) and 4·(3·Nn + 4) bytes, then six
  // 4-byte values; each link then holds five 4-byte values.
  long long links = r.PropPos + 4LL * (r.Ns + 2) + 4LL * (3 * r.Nn + 4) + 4 * 6;
  auto property = [&](int link, int k) {
    float v = 0.0f;
    // Reads the 4-byte float with memcpy rather than a cast, so the byte position needs no
    // alignment.
    std::memcpy(&v, r.Bytes.data() + links + 4LL * (5 * link + k), 4);
    return v;
  };
  // Under ELEVATION, "10" and "9" equal the invert of J1 (10) and of O1 (9), so both offsets come
  // out 0, the same as "*".
  EXPECT_EQ(property(0, 1), 0.0f);
  EXPECT_EQ(property(0, 2), 0.0f);
  // Link 1 is the weir, whose "*" crest must also sit at J1's invert.
  EXPECT_EQ(property(1, 1), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Conventions, StarOffsets,
                         ::testing::Values(TOffsetCase{"DEPTH", "*", "*"}, TOffsetCase{"ELEVATION", "*", "*"},
                                           TOffsetCase{"ELEVATION", "10", "9"}));

// L, W and Third go into the coefficient, exponent and constant properties; Volume is the shape's
// closed form for those three numbers.
struct TShapeCase {
  const char* Shape;
  double L, W, Third;
  double (*Volume)(double d, double l, double w, double third);  // m3 at depth d (m)
};

class StorageShapes : public ::testing::TestWithParam<TShapeCase> {};

// A closed storage unit filled by a constant inflow holds what came in,
// at the depth its shape gives that volume.
TEST_P(StorageShapes, HoldTheirVolumeAtTheShapesDepth) {
  const TShapeCase& c = GetParam();
  for (const char* routing : {"KINWAVE", "DYNWAVE"}) {
    TProject p;
    SetRunOptions(p, routing, 1.0, 60);
    TNode& st = p.AddNode(ocStorage, "T1");
    st.Props.Set(NODE_INVERT_INDEX, "5");
    st.Props.Set(STORAGE_MAX_DEPTH_INDEX, "6");
    st.Props.Set(STORAGE_GEOMETRY_INDEX, c.Shape);
    // std::to_string writes six decimals, e.g. "20.000000", so the reader must accept that form.
    st.Props.Set(STORAGE_COEFF_INDEX, std::to_string(c.L));
    st.Props.Set(STORAGE_EXPON_INDEX, std::to_string(c.W));
    st.Props.Set(STORAGE_CONSTANT_INDEX, std::to_string(c.Third));
    AddConstantInflow(st, 0.1);
    TRunResult run = RunProject(p);
    ASSERT_EQ(run.OpenCode, 0) << run.ReportText();
    TResultsReader r(run.Results);
    double depth = r.Value(resNode, nvDepth, 0, 0);
    // Both the depth through the shape's formula and the reported volume must equal 0.1 · 3600 =
    // 360 within 0.5%.
    EXPECT_NEAR(c.Volume(depth, c.L, c.W, c.Third), 360.0, 0.005 * 360.0) << c.Shape << " " << routing;
    EXPECT_NEAR(r.Value(resNode, nvVolume, 0, 0), 360.0, 0.005 * 360.0) << c.Shape << " " << routing;
  }
}

// Cases are named by shape; e.g. cylindrical 20 × 10 gives π/4·200 ≈ 157.08 per unit depth, so 360
// sits at about 2.29, and paraboloid 30, 20, 4 gives about 58.9·d², so about 2.47.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StorageShapes,
    ::testing::Values(
        TShapeCase{"CYLINDRICAL", 20, 10, 0, [](double d, double l, double w, double) { return M_PI / 4 * l * w * d; }},
        TShapeCase{"CONICAL", 20, 10, 2,
                   [](double d, double l, double w, double z) {
                     return M_PI / 4 * (l * w * d + 2 * z * w * d * d + 4.0 / 3 * z * z * w / l * d * d * d);
                   }},
        TShapeCase{"PARABOLOID", 30, 20, 4, [](double d, double l, double w, double h) { return M_PI / 8 * l * w * d * d / h; }},
        TShapeCase{"PYRAMIDAL", 20, 10, 0.5,
                   [](double d, double l, double w, double z) {
                     // With z = 0.5 this is 200d + 15d² + d³/3 for the 20 × 10 base.
                     return l * w * d + z * (l + w) * d * d + 4.0 / 3 * z * z * d * d * d;
                   }}),
    [](const auto& info) { return std::string(info.param.Shape); });

// The storage unit has no links or inflow, so the shape name alone must make the open fail.
TEST(StorageShapes, AnUnknownShapeIsRefusedByName) {
  TProject p;
  SetRunOptions(p, "DYNWAVE", 1.0, 15);
  TNode& st = p.AddNode(ocStorage, "T1");
  st.Props.Set(STORAGE_MAX_DEPTH_INDEX, "3");
  st.Props.Set(STORAGE_GEOMETRY_INDEX, "ESFERICO");
  TRunResult run = RunProject(p);
  EXPECT_NE(run.OpenCode, 0);
  std::string error = FirstError(run);
  // The error line must name both the unit and the unknown shape text as given.
  EXPECT_NE(error.find("T1"), std::string::npos) << error;
  EXPECT_NE(error.find("ESFERICO"), std::string::npos) << error;
}

}  // namespace
}  // namespace nimb::test
