// The node, link and hydraulic data sections land in the right places.
#include "ReaderTest.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// Fixture that reads hydraulic.inp after the base SetUp. Each test checks objects by kind and ID
// through Node, Link and Object.
struct HydraulicSections : ReaderTest {
  void SetUp() override {
    ReaderTest::SetUp();
    ReadCleanFixture("hydraulic.inp");
  }
};

using TPropCase = std::pair<int, const char*>;

// The auto parameter makes this a template, so any Props container indexable by int can be
// checked. Each failure names the object and the index.
void ExpectProps(const std::string& what, const auto& props, std::initializer_list<TPropCase> cases) {
  for (auto [k, value] : cases) EXPECT_EQ(props[k], value) << what << " Props[" << k << "]";
}

}  // namespace

TEST_F(HydraulicSections, Nodes) {
  TNode* j1 = Node(ocJunction, "J1");
  ExpectProps("J1", j1->Props, {{COMMENT_INDEX, "Pozo de cabecera"}, {7, "10"}, {8, "3"}, {9, "0.5"}, {10, "1"},
                                {11, "20"}, {NODE_INFLOWS_INDEX, "YES"}});
  EXPECT_EQ(j1->Kind, ocJunction);
  EXPECT_EQ(j1->OutFileIndex, -1);
  ExpectProps("J2", Node(ocJunction, "J2")->Props, {{COMMENT_INDEX, ""}, {7, "9"}, {8, "0"}});

  // For outfalls, index 9 holds the boundary type and 8 holds YES or NO. The type's value sits at
  // a type-specific index: 11 for FIXED, 13 for TIDAL, 15 for TIMESERIES.
  ExpectProps("O1", Node(ocOutfall, "O1")->Props, {{7, "7"}, {9, "FREE"}, {8, "YES"}});
  ExpectProps("O2", Node(ocOutfall, "O2")->Props, {{9, "FIXED"}, {11, "6.5"}, {8, "NO"}});
  ExpectProps("O3", Node(ocOutfall, "O3")->Props, {{9, "TIDAL"}, {13, "Marea"}, {8, "NO"}});
  ExpectProps("O4", Node(ocOutfall, "O4")->Props, {{9, "TIMESERIES"}, {15, "Niveles"}, {8, "YES"}});
  ExpectProps("O5", Node(ocOutfall, "O5")->Props, {{9, "FREE"}, {7, "3"}});

  TNode* st1 = Node(ocStorage, "ST1");
  ExpectProps("ST1", st1->Props, {{7, "5"}, {8, "4"}, {9, "1"}, {13, "TABULAR"}, {19, "CurvaDep"}, {10, "100"},
                                  {11, "0.5"}, {12, "YES"}});
  // ST1's three seepage values are read. ST2, which gives none, keeps "0" in all three.
  EXPECT_EQ(st1->SeepParams, (TPropTexts<3>{"3", "0.5", "0.25"}));
  TNode* st2 = Node(ocStorage, "ST2");
  ExpectProps("ST2", st2->Props, {{13, "FUNCTIONAL"}, {15, "1000"}, {16, "1"}, {17, "5"}, {10, "200"},
                                  {11, "0.8"}, {12, "NO"}});
  EXPECT_EQ(st2->SeepParams, (TPropTexts<3>{"0", "0", "0"}));
  ExpectProps("ST3", Node(ocStorage, "ST3")->Props, {{12, "YES"}});

  // For dividers, index 13 is the type and the parameters follow at indices that depend on the
  // type: 15 for CUTOFF, 17 for TABULAR, 19 to 21 for WEIR.
  ExpectProps("D1", Node(ocDivider, "D1")->Props, {{7, "6"}, {12, "C1"}, {13, "CUTOFF"}, {15, "2.5"}, {8, "3"},
                                                   {9, "0.5"}, {10, "1"}, {11, "10"}});
  ExpectProps("D2", Node(ocDivider, "D2")->Props, {{13, "WEIR"}, {19, "1"}, {20, "2"}, {21, "3.3"}, {8, "4"}});
  ExpectProps("D3", Node(ocDivider, "D3")->Props, {{13, "OVERFLOW"}, {8, "0"}});
  ExpectProps("D4", Node(ocDivider, "D4")->Props, {{13, "TABULAR"}, {17, "CurvaDiv"}});
}

TEST_F(HydraulicSections, Links) {
  TLink* c1 = Link(ocConduit, "C1");
  // End nodes are stored as pointers to node objects and can be of any kind, as C3 ending at
  // outfall O1 shows.
  EXPECT_EQ(c1->FromNode, Node(ocJunction, "J1"));
  EXPECT_EQ(c1->ToNode, Node(ocJunction, "J2"));
  ExpectProps("C1", c1->Props, {{COMMENT_INDEX, "Colector"}, {7, "120"}, {8, "0.013"}, {9, "0"}, {10, "0.2"},
                                {11, "0.1"}, {12, "5"}});
  EXPECT_EQ(Link(ocConduit, "C3")->ToNode, Node(ocOutfall, "O1"));

  ExpectProps("P1", Link(ocPump, "P1")->Props, {{5, "CurvaB"}, {6, "OFF"}, {7, "1"}, {8, "0.5"}});
  ExpectProps("P2", Link(ocPump, "P2")->Props, {{5, "CurvaC"}, {6, "ON"}, {7, "2"}, {8, "1"}});
  EXPECT_EQ(Link(ocPump, "P1")->FromNode, Node(ocStorage, "ST1"));
  ExpectProps("OR1", Link(ocOrifice, "OR1")->Props, {{5, "BOTTOM"}, {9, "0.5"}, {10, "0.6"}, {11, "YES"}, {12, "2"}});
  ExpectProps("W1", Link(ocWeir, "W1")->Props, {{5, "V-NOTCH"}, {9, "0.3"}, {10, "3.1"}, {11, "NO"}, {12, "2"},
                                                {13, "1.5"}});
  // An outlet's curve kind and its DEPTH or HEAD choice are stored together in index 7, joined by
  // '/'.
  ExpectProps("OL1", Link(ocOutlet, "OL1")->Props, {{5, "0.2"}, {7, "TABULAR/DEPTH"}, {12, "CurvaDes"}, {6, "YES"}});
  ExpectProps("OL2", Link(ocOutlet, "OL2")->Props, {{7, "FUNCTIONAL/DEPTH"}, {9, "10"}, {10, "0.5"}, {6, "NO"}});
  ExpectProps("OL3", Link(ocOutlet, "OL3")->Props, {{7, "TABULAR/HEAD"}, {12, "CurvaH"}});
}

TEST_F(HydraulicSections, CrossSectionsAndTransects) {
  ExpectProps("C1", Link(ocConduit, "C1")->Props, {{5, "CIRCULAR"}, {6, "1.2"}, {18, "0"}, {21, "2"}, {17, "7"}});
  // The irregular conduit takes its depth from its transect after reading.
  ExpectProps("C2", Link(ocConduit, "C2")->Props, {{5, "IRREGULAR"}, {22, "Trans1"}, {6, "4.75"}});
  ExpectProps("C3", Link(ocConduit, "C3")->Props, {{5, "CUSTOM"}, {6, "2"}, {22, "CurvaForma"}});
  ExpectProps("OR1", Link(ocOrifice, "OR1")->Props, {{6, "RECT_CLOSED"}, {7, "0.4"}, {8, "0.8"}});
  ExpectProps("W1", Link(ocWeir, "W1")->Props, {{14, "TRAPEZOIDAL"}, {6, "1"}, {7, "3"}, {8, "0.5"}});

  TTransect* t = Object<TTransect>(ocTransect, "Trans1");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Comment, "Cauce natural");
  ExpectProps("Trans1", t->Props, {{0, "0.05"}, {1, "0.06"}, {2, "0.03"}, {3, "0"}, {4, "10"}, {7, "1.1"},
                                   {5, "1.2"}, {6, "0.5"}});
  EXPECT_EQ(t->Elevations, (std::vector<std::string>{"100", "96.5", "101.25"}));
  EXPECT_EQ(t->Stations, (std::vector<std::string>{"0", "5", "10"}));
  // 4.75 is the highest elevation, 101.25, less the lowest, 96.5. The same text shows up as C2's
  // Props[6].
  EXPECT_EQ(t->MaxDepth, "4.75");
}

TEST_F(HydraulicSections, LossesAndInflows) {
  ExpectProps("C1", Link(ocConduit, "C1")->Props, {{13, "0.5"}, {14, "0.6"}, {15, "0.7"}, {16, "YES"}});
  ExpectProps("P1", Link(ocPump, "P1")->Props, {{5, "CurvaB"}});

  TNode* j1 = Node(ocJunction, "J1");
  // Each inflow is one string: the key before '=', then the fields joined by '\r'. Missing
  // trailing fields stay as empty pieces, and the key keeps the letter case it was written in, as
  // "flow" for J2 shows.
  EXPECT_EQ(j1->DirectInflows, (std::vector<std::string>{"FLOW=Hidro\rFLOW\r1.0\r2\r0.5\rPat1",
                                                         "TSS=Conc\rMASS\r2.5\r1.0\r\r"}));
  TNode* j2 = Node(ocJunction, "J2");
  EXPECT_EQ(j2->DirectInflows, (std::vector<std::string>{"flow=Hidro2\rFLOW\r1.0\r3\r\r"}));
  EXPECT_EQ(j2->DryWeatherInflows, (std::vector<std::string>{"FLOW=0.03\rPD\rPH\r", "BOD=5"}));
  TNode* j3 = Node(ocJunction, "J3");
  // An RDII line stores the hydrograph name and the area, and it also sets the node's inflow flag
  // to YES.
  EXPECT_EQ(j3->RdiiInflow, (std::vector<std::string>{"UH1", "12.5"}));
  EXPECT_EQ(j3->Props[NODE_INFLOWS_INDEX], "YES");
}

TEST_F(ReaderTest, StorageAndPumpKeepTheObjectOfAShortLine) {
  ASSERT_TRUE(ReadText("[JUNCTIONS]\nJ1 1\nJ2 1\n[STORAGE]\nST1 5 3 0 TABULAR\nST2 5 3 0 FUNCTIONAL 1000\n"
                       "[PUMPS]\nP1 J1 J2 TYPE2\n[CONDUITS]\nC1 J1 J9 1 1 1 1\n"));
  // There are four errors. ST1 gives TABULAR with no curve name and no object is kept. ST2's
  // FUNCTIONAL line is short, yet ST2 is kept. P1 is kept in spite of its short line. C1 names the
  // undefined node J9 and is dropped.
  EXPECT_EQ(Report.ErrorCount, 4);
  EXPECT_EQ(Node(ocStorage, "ST1"), nullptr);
  EXPECT_NE(Node(ocStorage, "ST2"), nullptr);
  EXPECT_NE(Link(ocPump, "P1"), nullptr);
  EXPECT_EQ(Link(ocConduit, "C1"), nullptr);
}

TEST_F(ReaderTest, TransectCommentAndRoughnessCarryOver) {
  ASSERT_TRUE(ReadText("[TRANSECTS]\n;Primero\nNC 0.1 0.2 0.3\nX1 T1 2 0 1 0 0 0 0 0\nGR 1 0 2 1\n"
                       "X1 T2 2 0 1 0 0 0 0\n"));
  EXPECT_EQ(Report.ErrorCount, 1);  // T2's X1 line is short but T2 exists
  TTransect* t2 = Object<TTransect>(ocTransect, "T2");
  ASSERT_NE(t2, nullptr);
  EXPECT_EQ(t2->Comment, "Primero");
  // The ";Primero" comment and the NC roughness values carry over to T2, so T2 takes the third NC
  // value, "0.3".
  EXPECT_EQ(t2->Props[2], "0.3");
}
