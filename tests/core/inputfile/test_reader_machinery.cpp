// The reading machinery: headers, comments, title and control lines,
// unknown sections, refusal of data before any header, decoding, progress.
#include "ReaderTest.h"

#include "model/Ucodepage.h"
#include "model/Utext.h"

using namespace nimb;
using namespace nimb::test;

TEST_F(ReaderTest, HeadersMatchByTheirFirstFiveCharactersInAnyCase) {
  const std::pair<const char*, bool> headers[] = {
      {"[JUNCTIONS]", true}, {"[junctions]", true}, {"[Junction]", true}, {"[JUNC]", true},
      {"[JUNCTIONS] ; nudos", true}, {"  [JUNCTIONS]", true}, {"[JUN]", false}, {"[JUNK]", false},
  };
  for (auto [header, known] : headers) {
    SCOPED_TRACE(header);
    SetUp();
    ASSERT_TRUE(ReadText(std::string(header) + "\nJ1 10\n"));
    EXPECT_EQ(Project.Lists[ocJunction].Count(), known ? 1 : 0);
    EXPECT_EQ(Report.ErrorCount, known ? 0 : 1);
    EXPECT_EQ(Project.UnknownSections.size(), known ? 0u : 1u);
  }
}

TEST_F(ReaderTest, DataBeforeAnyHeaderIsRefused) {
  EXPECT_FALSE(ReadFixture("before_header.inp"));
  EXPECT_TRUE(Report.Opened);
  EXPECT_TRUE(Report.DataBeforeHeader);
  EXPECT_EQ(Project.Lists[ocJunction].Count(), 0);
}

TEST_F(ReaderTest, MissingFileIsNotOpened) {
  EXPECT_FALSE(ReadInputFile(Project, ScratchFolder() + "no-existe.inp", Report));
  EXPECT_FALSE(Report.Opened);
  EXPECT_FALSE(ReadInputFile(Project, ScratchFolder(), Report));  // a folder is not a file
  EXPECT_FALSE(Report.Opened);
}

TEST_F(ReaderTest, CommentsBecomeDescriptionsOfTheNextObject) {
  ASSERT_TRUE(ReadFixture("comments.inp"));
  EXPECT_EQ(Report.ErrorCount, 0);
  EXPECT_EQ(Node(ocJunction, "J1")->Props[COMMENT_INDEX], "Pozo uno\r   segunda línea");
  EXPECT_EQ(Node(ocJunction, "J2")->Props[COMMENT_INDEX], "Pozo dos\r nota de la línea");
  EXPECT_EQ(Node(ocJunction, "J3")->Props[COMMENT_INDEX], "");
  EXPECT_EQ(Node(ocOutfall, "O1")->Props[COMMENT_INDEX], "");  // a header drops a pending comment
  EXPECT_EQ(Project.Lists[ocTitle].Texts(), (std::vector<std::string>{"Red con comentarios"}));
}

TEST_F(ReaderTest, ControlLinesAreKeptAsWrittenAndNameTheRules) {
  ASSERT_TRUE(ReadFixture("comments.inp"));
  EXPECT_EQ(Project.RuleText,
            (std::vector<std::string>{";Reglas de regulación", "RULE R1", "IF NODE J1 DEPTH > 2", "",
                                      "  THEN PUMP P1 STATUS = ON", "rule   Regla Dos"}));
  EXPECT_EQ(Project.Lists[ocControlRule].Texts(), (std::vector<std::string>{"R1", "Regla Dos"}));
  EXPECT_TRUE(Project.CategoryHasItems[ocControlRule]);
}

// Lines of an unknown section are kept verbatim for saving and never read
// as data of the section before it.
TEST_F(ReaderTest, UnknownSectionsAreKeptAndNotRead) {
  ASSERT_TRUE(ReadFixture("unknown.inp"));
  EXPECT_EQ(Project.Lists[ocJunction].Texts(), (std::vector<std::string>{"J1"}));
  EXPECT_EQ(Project.Lists[ocOutfall].Count(), 1);
  ASSERT_EQ(Project.UnknownSections.size(), 2u);
  EXPECT_EQ(Project.UnknownSections[0].Header, "[FUTURE_STUFF]");
  EXPECT_EQ(Project.UnknownSections[0].Lines,
            (std::vector<std::string>{";;cabecera", "J9 1 2 3", "  indented   line  "}));
  EXPECT_EQ(Project.UnknownSections[1].Header, "[otra]");
  EXPECT_TRUE(Project.UnknownSections[1].Lines.empty());
  EXPECT_EQ(Report.ErrorCount, 2);
  EXPECT_EQ(Report.ErrorLines,
            (std::vector<std::string>{"Palabra clave no reconocida ([FUTURE_STUFF]) en la línea 7:", "[JUNCTION]",
                                      "[FUTURE_STUFF]", "", "Palabra clave no reconocida ([otra]) en la línea 14:", "[OUTFALL]",
                                      "[otra]", ""}));
}

// A second object of an ID (letter case ignored) is refused and its line
// kept: two objects of one ID could not be told apart in the sections
// that name them, and every save would change the file again.
TEST_F(ReaderTest, ASecondObjectOfAnIdIsRefused) {
  ASSERT_TRUE(ReadText("[JUNCTIONS]\nA 1\na 2\n[OUTFALLS]\nA 3 FREE\n[CONDUITS]\nC1 A A 1 1 1 1\nc1 A A 2 1 1 1\n"));
  EXPECT_EQ(Project.CountNodes(), 1);
  EXPECT_EQ(Project.CountLinks(), 1);
  EXPECT_EQ(Project.LinkAt(ocConduit, 0)->FromNode, Project.NodeAt(ocJunction, 0));
  EXPECT_EQ(Report.ErrorCount, 3);
  EXPECT_EQ(Report.ErrorLines[0], "ID duplicado (a) en la línea 3:");
  EXPECT_EQ(Report.ErrorLines[4], "ID duplicado (A) en la línea 5:");
  EXPECT_EQ(Report.ErrorLines[8], "ID duplicado (c1) en la línea 8:");
  ASSERT_EQ(Project.KeptLines.size(), 3u);
  EXPECT_TRUE(Project.KeptLines[0].Refused);
  EXPECT_EQ(Project.KeptLines[0].Owner, nullptr);
}

// Look-ups try the object after the last one found before the hash
// table; lines in order, out of order and naming an ID in another letter
// case must all land on their object.
TEST_F(ReaderTest, LaterSectionsFindTheirObjectsInAnyOrder) {
  ASSERT_TRUE(
      ReadText("[JUNCTIONS]\nA 1\nB 2\nC 3\nD 5\n"
               "[COORDINATES]\nA 1 1\nB 2 2\nC 3 3\nD 4 4\nb 5 5\nC 6 6\nX 7 7\nA 8 8\nB 9 9\n"));
  EXPECT_EQ(Report.ErrorCount, 0);  // a map line of an unknown object is passed over
  const std::pair<int, double> expected[] = {{0, 8}, {1, 9}, {2, 6}, {3, 4}};
  for (auto [i, x] : expected) {
    const TNode* node = Project.NodeAt(ocJunction, i);
    EXPECT_EQ(node->X, x) << node->ID;
  }
}

TEST_F(ReaderTest, ReferencesToLaterObjectsAreUndefined) {
  ASSERT_TRUE(ReadText("[SUBAREAS]\nS1 0.01 0.1 0.05 0.05 25 OUTLET\n[SUBCATCHMENTS]\nS1 * * 1 1 1 1 1\n"));
  ASSERT_EQ(Report.ErrorCount, 1);
  EXPECT_EQ(Report.ErrorLines[0], "Referencia a subcuenca no definida (S1) en la línea 2:");
}

TEST_F(ReaderTest, OutletNamingASubcatchmentAndANodeDrainsToTheSubcatchment) {
  ASSERT_TRUE(ReadText("[SUBCATCHMENTS]\nX * * 1 1 1 1 1\nS1 * \" x \" 1 1 1 1 1\n[JUNCTIONS]\nj9 1\n"
                       "[OUTFALLS]\nx 1 FREE\n"));
  TSubcatch* s1 = Project.SubcatchAt(ocSubcatch, 1);
  EXPECT_EQ(s1->OutletSubcatch, Project.SubcatchAt(ocSubcatch, 0));
  EXPECT_EQ(s1->OutletNode, nullptr);
}

TEST_F(ReaderTest, EncodingIsWindows1252UnlessTheTextIsUtf8) {
  for (const char* file : {"cp1252.inp", "utf8.inp", "utf8bom.inp"}) {
    SCOPED_TRACE(file);
    SetUp();
    ASSERT_TRUE(ReadFixture(file));
    EXPECT_EQ(Project.TitleLine, "Diseño € cañería");
    ASSERT_EQ(Project.Lists[ocJunction].Count(), 1);
    EXPECT_EQ(Project.IdAt(ocJunction, 0), "JÑ");
    EXPECT_EQ(Project.NodeAt(ocJunction, 0)->Props[COMMENT_INDEX], "Pozo nº1");
  }
}

TEST(DecodeFileText, Cases) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain ASCII\r\n", "plain ASCII\r\n"},
      {"\xE1rbol \x93" "cita\x94", "árbol “cita”"},
      {"\xC3\xA1rbol", "árbol"},
      // One byte that is not UTF-8 makes the whole file Windows-1252.
      {"\xC3\xA1rbol \xE9", "Ã¡rbol é"},
      // With a byte order mark, stray bytes are read as Windows-1252.
      {"\xEF\xBB\xBF\xC3\xA1 \xE9", "á é"},
      // Overlong forms and surrogates are not UTF-8.
      {"\xC0\xAF", "À¯"},
      {"\xED\xA0\x80", "í\xC2\xA0€"},
      {"\x81\x8D", "\xC2\x81\xC2\x8D"},
      {"\xEF\xBB\xBF", ""},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(DecodeFileText(bytes), text);
}

// A file of several megabytes is read a piece at a time (the pages read
// are given back as the reader goes on), each line decoded alone: every
// line must come out as it does from the whole file decoded at once, in
// each encoding, also where a line lies across the places given back.
TEST_F(ReaderTest, LargeFilesReadInPiecesDecodeLikeTheWholeText) {
  std::string utf8 = "[JUNCTIONS]\n";
  for (int i = 0; utf8.size() < 3'500'000; ++i)
    utf8 += ";Pozo nº" + IntToStr(i) + " “cañería”\nNudoÑ" + IntToStr(i) + "   10.5   3.0   0   0   0\n";
  const std::string cp1252 = Utf8ToWindows1252(utf8);
  // A byte order mark with a stray Windows-1252 byte in the last line.
  const std::string mixed = std::string(Utf8Mark) + utf8 + ";\xE9\n";
  const std::string* const files[] = {&utf8, &cp1252, &mixed};
  for (const std::string* bytes : files) {
    SetUp();
    ASSERT_TRUE(ReadText(*bytes));
    TFileEncoding encoding{};
    const std::string whole = DecodeFileText(*bytes, &encoding);
    EXPECT_EQ(Project.FileEncoding, encoding);
    const int count = Project.Lists[ocJunction].Count();
    ASSERT_GT(count, 40000);
    for (int i : {0, count / 3, count / 2, count - 1}) {
      const std::string id = "NudoÑ" + IntToStr(i);
      const std::string comment = "Pozo nº" + IntToStr(i) + " “cañería”";
      EXPECT_EQ(Project.IdAt(ocJunction, i), id);
      EXPECT_EQ(Project.NodeAt(ocJunction, i)->Props[COMMENT_INDEX], comment);
      EXPECT_NE(whole.find(";" + comment + "\n" + id + " "), std::string::npos);
    }
  }
}

TEST_F(ReaderTest, LargeFilesShowProgressAndTheStatusText) {
  std::string text = "[JUNCTIONS]\n";
  for (int i = 0; text.size() < 150000; ++i) text += "Nudo" + IntToStr(i) + "   10.5   3.0   0   0   0\n";
  ASSERT_TRUE(ReadText(text));
  // The status text stands while the file is read and is cleared afterwards.
  EXPECT_EQ(Ui.StatusTexts, (std::vector<std::string>{"Leyendo los datos del proyecto... ", ""}));
  ASSERT_GT(Ui.Progress.size(), 50u);
  EXPECT_EQ(Ui.Progress.back(), -1);
  EXPECT_TRUE(std::is_sorted(Ui.Progress.begin(), Ui.Progress.end() - 1));
  EXPECT_GT(Ui.BusyCalls, 0);

  Ui.Progress.clear();
  SetUp();
  ASSERT_TRUE(ReadText("[JUNCTIONS]\nJ1 1\n"));
  EXPECT_TRUE(Ui.Progress.empty());
}
