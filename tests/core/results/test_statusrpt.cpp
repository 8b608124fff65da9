/*
 * Checks two status-report helpers. FindReportBookmarks scans report lines for section titles and
 * error or warning lines and marks each one found at the index of the line before it.
 * ProjectSummaryLines counts a project's objects and inflows into fixed labelled lines.
 */
#include <gtest/gtest.h>

#include "model/Uproject.h"
#include "results/Ustatusrpt.h"

using namespace nimb;

TEST(StatusReport, BookmarksPointAtTheLineBeforeTheirText) {
  std::vector<std::string> lines = {
      "  NIMB 5 vE",                      // 0
      "  *********************",          // 1
      "  Opciones de Análisis",           // 2
      "  ...",                            // 3
      "  ERROR 200: nudo J9 no definido", // 4
      "  ERROR 201: otro",                // 5
      "  Errores de Continuidad",         // 6
  };
  std::vector<TReportBookmark> marks = FindReportBookmarks(lines);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].Name, "Opciones de análisis");
  EXPECT_EQ(marks[0].Line, 1);
  EXPECT_EQ(marks[1].Name, "Mensajes de Error");
  // Two error lines give a single mark.
  EXPECT_EQ(marks[1].Line, 3);  // the first of the error lines
  EXPECT_EQ(marks[2].Name, "Errores de Continuidad");
  // Lines matching no bookmark give an empty list.
  EXPECT_TRUE(FindReportBookmarks({"nada que ver", "ERROR sin blancos"}).empty());
  // A match on the first line stays on it.
  EXPECT_EQ(FindReportBookmarks({"ADVERTENCIA 1"})[0].Line, 0);
}

TEST(ProjectSummary, CountsObjectsAndInflows) {
  TProject p;
  TNode& j = p.AddNode(ocJunction, "J1");
  j.DirectInflows = {"FLOW=TS\rFLOW\r1.0\r1.0\r\r"};
  j.RdiiInflow = {"UH1"};  // a single entry is no RDII inflow
  TNode& k = p.AddNode(ocJunction, "J2");
  // Two entries do count as an RDII inflow.
  k.RdiiInflow = {"UH1", "10"};
  k.Treatments = {"TSS=R = 0.2"};
  p.AddNode(ocOutfall, "O1");
  p.AddSubcatch("S1").GwParams = {"A1", "J1", "1"};
  p.AddLink(ocConduit, "C1", &j, &k);
  std::vector<std::string> lines = ProjectSummaryLines(p);
  // Always thirty lines here; with no options set, infiltration shows HORTON and flow units LPS.
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[1], " Subcuencas                1");
  EXPECT_EQ(lines[5], " Infiltración              HORTON");
  EXPECT_EQ(lines[7], " Nudos de conexión         2");
  EXPECT_EQ(lines[8], " Nudos de vertido          1");
  EXPECT_EQ(lines[12], " Conductos                 1");
  EXPECT_EQ(lines[18], " Unidades de caudal        LPS");
  EXPECT_EQ(lines[25], " Aportes series temporales 1");
  EXPECT_EQ(lines[27], " Aportes Ag. Subterr.      1");
  EXPECT_EQ(lines[28], " Aportes externos RDII     1");
  EXPECT_EQ(lines[29], " Unidades de tratamiento   1");
}
