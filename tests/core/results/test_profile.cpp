#include <gtest/gtest.h>

#include <sstream>

#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "results/Uprofile.h"
#include "test_graph_fixture.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// A network given as text: "J A B" adds junctions, "O X" outfalls, and
// "C C1 A B" (or P, R, W, U for pumps, orifices, weirs, outlets) a link
// from its first node to its second, in the order given.
struct TNet {
  TProject Project;
  explicit TNet(const std::string& lines) {
    Project.SetDefaultProps();
    std::istringstream in(lines);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string kind;
      words >> kind;
      if (kind == "J" || kind == "O") {
        for (std::string id; words >> id;) Project.AddNode(kind == "J" ? ocJunction : ocOutfall, id);
      } else if (!kind.empty()) {
        const std::string kinds = "CPRWU";
        std::string id, a, b;
        words >> id >> a >> b;
        Project.AddLink(ocConduit + static_cast<int>(kinds.find(kind[0])), id, Project.FindNode(a),
                        Project.FindNode(b));
      }
    }
  }
  std::vector<std::string> Path(const std::string& a, const std::string& b) const {
    TLinkPath path = FindShortestPath(Project, Project.FindNode(a), Project.FindNode(b));
    return path.Found ? PathIds(path) : std::vector<std::string>{"(none)"};
  }
};

using Ids = std::vector<std::string>;

}  // namespace

TEST(ShortestPath, FewestLinksWithTiesTakenInLinkOrder) {
  struct Case {
    const char* Network;
    const char* From;
    const char* To;
    Ids Expected;
  };
  const Case cases[] = {
      // The two-link route beats the three-link one.
      {"J A B C D E\nC C1 A B\nC C2 B C\nC C3 C D\nC C4 A E\nC C5 E D", "A", "D", {"C4", "C5"}},
      // Two routes of two links: the end node lists C2 before C4.
      {"J A B D E\nC C1 A B\nC C2 B D\nC C3 A E\nC C4 E D", "A", "D", {"C1", "C2"}},
      // Listed the other way round, the other route is taken.
      {"J A B D E\nC C3 A E\nC C4 E D\nC C1 A B\nC C2 B D", "A", "D", {"C3", "C4"}},
      // Parallel links: conduits come before weirs whatever the project order...
      {"J A B\nW W1 A B\nC C9 A B", "A", "B", {"C9"}},
      // ...and of two conduits the first in the project.
      {"J A B\nC Cb A B\nC Ca A B", "A", "B", {"Cb"}},
      // Flow direction is ignored: against the flow, and links pointing both ways.
      {"J A B C D\nC C1 A B\nC C2 C B\nC C3 C D", "D", "A", {"C3", "C2", "C1"}},
      {"J A B C D\nC C1 A B\nC C2 C B\nC C3 C D", "A", "D", {"C1", "C2", "C3"}},
      // Through a pump, an orifice, a weir and an outlet.
      {"J A B C D\nO E\nP P1 A B\nR R1 B C\nW W1 C D\nU U1 D E", "A", "E", {"P1", "R1", "W1", "U1"}},
      // Unreachable nodes, and a node to itself.
      {"J A B C D\nC C1 A B\nC C2 C D", "A", "D", {"(none)"}},
      {"J A B\nC C1 A B", "A", "A", {"(none)"}},
  };
  for (const Case& c : cases) {
    TNet net(c.Network);
    EXPECT_EQ(net.Path(c.From, c.To), c.Expected) << c.Network << "\n" << c.From << " -> " << c.To;
  }
}

TEST(ShortestPath, TheEndNodeIsNotPassedThrough) {
  // B is the end: the route to it must not continue past it, and a node
  // reached only through B stays out of the search.
  TNet net("J A B C\nC C1 A B\nC C2 B C");
  EXPECT_EQ(net.Path("A", "B"), (Ids{"C1"}));
  EXPECT_EQ(net.Path("C", "A"), (Ids{"C2", "C1"}));
  EXPECT_FALSE(FindShortestPath(net.Project, net.Project.FindNode("A"), nullptr).Found);
}

TEST(ProfileChain, FirstLinkThatBreaksTheChain) {
  TNet net("J A B C D E\nC C1 A B\nC C2 B C\nC C3 D C\nC C4 D E\nC C9 A E");
  struct Case {
    Ids Links;
    int Expected;
  } cases[] = {
      {{"C1", "C2", "C3", "C4"}, -1},
      {{"C1"}, -1},
      {{"C2", "C1"}, -1},  // the second link may join the first at its first node
      {{"C4", "C3", "C2", "C1"}, -1},
      {{"nobody"}, 0},
      {{"C1", "nobody"}, 1},
      {{"C1", "C3"}, 1},  // does not touch the first link
      {{"C1", "C2", "C4"}, 2},
      {{"C1", "C2", "C3", "C9"}, 3},  // touches the chain, but not at its end
  };
  for (const Case& c : cases) EXPECT_EQ(CheckProfileChain(net.Project, c.Links), c.Expected) << testing::PrintToString(c.Links);
}

TEST(ProfileChain, StartsWhereTheSecondLinkDoesNotTouch) {
  TNet net("J A B C\nC C1 A B\nC C2 B C");
  const TLink* c1 = net.Project.LinkAt(ocConduit, 0);
  const TLink* c2 = net.Project.LinkAt(ocConduit, 1);
  EXPECT_EQ(ProfileStartNode({c1, c2})->ID, "A");
  EXPECT_EQ(ProfileStartNode({c2, c1})->ID, "C");
  EXPECT_EQ(ProfileStartNode({c2})->ID, "B");
  EXPECT_EQ(ProfileStartNode({}), nullptr);
}

namespace {

// J1 -C1-> J2 -W1-> J3 <-C2- O1: a conduit, a weir without length, and a
// conduit drawn against the chain's direction.
struct ProfileGeometryTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    p.Options.Props[FLOW_UNITS_INDEX] = "CFS";
    Node(ocJunction, "J1", "100", "3");
    Node(ocJunction, "J2", "98", "4");
    Node(ocJunction, "J3", "97", "2");
    Node(ocOutfall, "O1", "95", "");
    TLink& c1 = p.AddLink(ocConduit, "C1", p.FindNode("J1"), p.FindNode("J2"));
    Conduit(c1, "1.5", "200", "0.5", "0.2");
    TLink& w1 = p.AddLink(ocWeir, "W1", p.FindNode("J2"), p.FindNode("J3"));
    w1.Props.Set(WEIR_CREST_INDEX, "1.0");
    TLink& c2 = p.AddLink(ocConduit, "C2", p.FindNode("O1"), p.FindNode("J3"));
    Conduit(c2, "1.0", "100", "0.3", "0.4");
  }
  void Node(int cat, const char* id, const char* invert, const char* depth) {
    TNode& n = p.AddNode(cat, id);
    n.Props.Set(NODE_INVERT_INDEX, invert);
    if (cat != ocOutfall) n.Props.Set(JUNCTION_MAX_DEPTH_INDEX, depth);
  }
  static void Conduit(TLink& c, const char* depth, const char* length, const char* in, const char* out) {
    c.Props.Set(CONDUIT_GEOM1_INDEX, depth);
    c.Props.Set(CONDUIT_LENGTH_INDEX, length);
    c.Props.Set(CONDUIT_INLET_HT_INDEX, in);
    c.Props.Set(CONDUIT_OUTLET_HT_INDEX, out);
  }
  TProject p;
};

}  // namespace

TEST_F(ProfileGeometryTest, KnownChainFromTheInputData) {
  TProfile profile = BuildProfile(p, {"C1", "W1", "C2"}, false);
  ASSERT_EQ(profile.Nodes.size(), 4u);
  ASSERT_EQ(profile.Links.size(), 3u);
  struct NodeRow {
    const char* Id;
    double Distance, Invert, Ground, Shaft;
  } nodes[] = {
      {"J1", 0, 100, 103, 3},       // its own depth is above the conduit's crown (102)
      {"J2", 200, 98, 102, 4},      // the weir that leaves it has no depth
      {"J3", 210, 97, 99, 2},       // a weir without length counts 10 ft
      {"O1", 310, 95, 96.3, 1.3},   // the last node: the crown of the conduit that arrives
  };
  for (std::size_t i = 0; i < 4; ++i) {
    const TProfileNode& n = profile.Nodes[i];
    EXPECT_EQ(n.Id, nodes[i].Id);
    EXPECT_DOUBLE_EQ(n.Distance, nodes[i].Distance) << n.Id;
    EXPECT_DOUBLE_EQ(n.Invert, nodes[i].Invert) << n.Id;
    EXPECT_NEAR(n.Ground, nodes[i].Ground, 1e-12) << n.Id;
    EXPECT_NEAR(n.ShaftHeight, nodes[i].Shaft, 1e-12) << n.Id;
  }
  struct LinkRow {
    bool Forward;
    double Near, Far, Depth;
  } links[] = {{true, 100.5, 98.2, 1.5}, {true, 99, 98, 0}, {false, 97.4, 95.3, 1.0}};
  for (std::size_t i = 0; i < 3; ++i) {
    const TProfileLink& l = profile.Links[i];
    EXPECT_EQ(l.Forward, links[i].Forward) << i;
    EXPECT_NEAR(l.NearInvert, links[i].Near, 1e-12) << i;
    EXPECT_NEAR(l.FarInvert, links[i].Far, 1e-12) << i;
    EXPECT_DOUBLE_EQ(l.FullDepth, links[i].Depth) << i;
    EXPECT_EQ(l.Near, static_cast<int>(i));
    EXPECT_EQ(l.Far, static_cast<int>(i) + 1);
  }
  EXPECT_DOUBLE_EQ(profile.MinElevation, 95);
  EXPECT_DOUBLE_EQ(profile.MaxElevation, 103);
  EXPECT_TRUE(profile.AllResults);
  EXPECT_FALSE(profile.Reversed);  // the nodes have no map position
}

TEST_F(ProfileGeometryTest, WeirCrestsCountFromTheirUpstreamNodeWhicheverWayTheChainRuns) {
  // The chain from O1 up to J1: the weir's crest still sits above J2.
  TProfile profile = BuildProfile(p, {"C2", "W1", "C1"}, false);
  ASSERT_EQ(profile.Nodes.size(), 4u);
  EXPECT_EQ(profile.Nodes.front().Id, "O1");
  EXPECT_NEAR(profile.Links[1].NearInvert, 97 + 1.0, 1e-12);  // at J3
  EXPECT_NEAR(profile.Links[1].FarInvert, 98 + 1.0, 1e-12);   // at J2
  EXPECT_NEAR(profile.Nodes.back().Ground, 103, 1e-12);
}

TEST_F(ProfileGeometryTest, ElevationOffsetsSIUnitsPumpsAndMapDirection) {
  p.Options.Props[LINK_OFFSETS_INDEX] = "ELEVATION";
  p.Options.Props[FLOW_UNITS_INDEX] = "LPS";
  TLink& c1 = *p.LinkAt(ocConduit, 0);
  c1.Props.Set(CONDUIT_INLET_HT_INDEX, "100.5");  // 0.5 above J1
  c1.Props.Set(CONDUIT_OUTLET_HT_INDEX, "*");     // at J2's invert
  p.LinkAt(ocWeir, 0)->Props.Set(WEIR_CREST_INDEX, "90");  // below J2: on its invert
  p.AddLink(ocPump, "P1", p.FindNode("J3"), p.FindNode("O1"));
  p.FindNode("J1")->X = 500;
  p.FindNode("J3")->X = 100;

  TProfile profile = BuildProfile(p, {"C1", "W1", "P1"}, false);
  ASSERT_EQ(profile.Links.size(), 3u);
  EXPECT_NEAR(profile.Links[0].NearInvert, 100.5, 1e-12);
  EXPECT_NEAR(profile.Links[0].FarInvert, 98, 1e-12);
  EXPECT_NEAR(profile.Links[1].NearInvert, 98, 1e-12);
  // Without a length the weir and the pump count 3.048 m.
  EXPECT_NEAR(profile.Nodes[2].Distance, 203.048, 1e-9);
  EXPECT_NEAR(profile.Nodes[3].Distance, 206.096, 1e-9);
  EXPECT_DOUBLE_EQ(profile.Links[2].FullDepth, 0.0);
  EXPECT_NEAR(profile.Links[2].NearInvert, 97, 1e-12);
  EXPECT_FALSE(profile.Reversed);  // O1 has no map position
  profile = BuildProfile(p, {"C1", "W1"}, false);
  EXPECT_TRUE(profile.Reversed);  // from J1 (x 500) to J3 (x 100)
}

TEST_F(ProfileGeometryTest, MissingLinksAreSkipped) {
  TProfile profile = BuildProfile(p, {"C1", "gone", "W1"}, false);
  ASSERT_EQ(profile.Links.size(), 2u);
  EXPECT_EQ(profile.Nodes.back().Id, "J3");
  EXPECT_TRUE(BuildProfile(p, {"gone"}, false).Nodes.empty());
}

namespace {

struct ProfileResultsTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(g.Run()); }
  TRecorder recorder;
  TGraphProject g;
};

}  // namespace

TEST_F(ProfileResultsTest, GeometryComesFromTheResultsFileWhenTheObjectsAreInIt) {
  // The file gives node k invert 100 + k and depth 2 + k; link k offsets
  // 0.5 + k and 0.25, depth 1, length 100 + k.
  TProfile profile = BuildProfile(g.Project, {"C1", "C2"}, true);
  ASSERT_EQ(profile.Nodes.size(), 3u);
  EXPECT_TRUE(profile.AllResults);
  EXPECT_DOUBLE_EQ(profile.Nodes[1].Distance, 100);
  EXPECT_DOUBLE_EQ(profile.Nodes[2].Distance, 201);
  EXPECT_DOUBLE_EQ(profile.Links[0].NearInvert, 100.5);
  EXPECT_DOUBLE_EQ(profile.Links[0].FarInvert, 101.25);
  EXPECT_DOUBLE_EQ(profile.Links[1].NearInvert, 102.5);
  EXPECT_DOUBLE_EQ(profile.Links[1].FarInvert, 102.25);
  EXPECT_DOUBLE_EQ(profile.Nodes[0].Ground, 102);
  EXPECT_DOUBLE_EQ(profile.Nodes[1].Ground, 104);
  EXPECT_DOUBLE_EQ(profile.Nodes[2].Ground, 106);
  // J3 is not reported: the chain through it lacks results, and J3 takes
  // its geometry from the project.
  EXPECT_FALSE(BuildProfile(g.Project, {"W1"}, true).AllResults);
}

TEST_F(ProfileResultsTest, WaterFromNodeHeadsOrLinkDepths) {
  TProfile profile = BuildProfile(g.Project, {"C1", "C2"}, true);
  const int period = 4;
  // Node k's depth (code 0) is 1000 + 100 k + period/2; link k's depth (code 1) 2000 + 100 k + 10 + period/2.
  TProfileWater dyn = ProfileWater(profile, period, true);
  ASSERT_EQ(dyn.Levels.size(), 2u);
  EXPECT_DOUBLE_EQ(dyn.Levels[0].first, 100 + GraphValue(1, 0, 0, period));
  EXPECT_DOUBLE_EQ(dyn.Levels[0].second, 101 + GraphValue(1, 1, 0, period));
  EXPECT_DOUBLE_EQ(dyn.Highest, 102 + GraphValue(1, 2, 0, period));
  // Node depths are cut at the node's full depth.
  EXPECT_EQ(dyn.NodeDepths, (std::vector<double>{2, 3, 4}));

  TProfileWater kin = ProfileWater(profile, period, false);
  EXPECT_DOUBLE_EQ(kin.Levels[0].first, 100.5 + GraphValue(2, 0, 1, period));
  EXPECT_DOUBLE_EQ(kin.Levels[0].second, 101.25 + GraphValue(2, 0, 1, period));
  EXPECT_DOUBLE_EQ(kin.Levels[1].first, 102.5 + GraphValue(2, 1, 1, period));

  // J2 has no value in period 3: its end of C1 is dry, on the link's bottom
  // rather than the node's lower invert.
  TProfileWater gap = ProfileWater(profile, 3, true);
  EXPECT_DOUBLE_EQ(gap.Levels[0].second, 101.25);
  EXPECT_DOUBLE_EQ(gap.NodeDepths[1], 0.0);

  // Without a period the chain is dry.
  TProfileWater dry = ProfileWater(profile, -1, true);
  EXPECT_DOUBLE_EQ(dry.Levels[0].first, 100.5);
  EXPECT_DOUBLE_EQ(dry.Levels[1].second, 102.25);
  EXPECT_EQ(dry.NodeDepths, (std::vector<double>{0, 0, 0}));
}
