// The table frame of the data dialogs and its number box: editing in
// place, the clipboard commands with blocks of cells from a spreadsheet,
// inserting and deleting rows, and the key filters of the box styles.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QTest>

#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"

using namespace nimb;

namespace {

// A three-column table of dates, times and values, as the time series
// dialog has it.
struct GridEditTest : ::testing::Test {
  void SetUp() override {
    frame.SetHeadings({QStringLiteral("Fecha\r(M/D/Y)"), QStringLiteral("Hora\r(H:M)"), QStringLiteral("Valor")});
    frame.SetEditStyle(esNoSpace);
    frame.SetAllowInsertDelete(true);
    frame.SetRowCount(4);
    frame.SetText(0, 1, "0:00");
    frame.SetText(0, 2, "1.5");
    frame.SetText(1, 1, "1:00");
    frame.SetText(1, 2, "2.5");
    frame.resize(400, 300);
    frame.show();
    QApplication::clipboard()->clear();
  }
  QTableWidget* Table() { return frame.Grid(); }
  // The editor open on the table, if any.
  QLineEdit* Editor() {
    for (TNumEdit* box : Table()->findChildren<TNumEdit*>())
      if (box->isVisible()) return box;
    return nullptr;
  }
  // Types on the table: the first character opens the editor, the others
  // go to it.
  void Type(const QString& text) {
    QTest::keyClicks(Table(), text.left(1));
    if (text.size() > 1 && Editor()) QTest::keyClicks(Editor(), text.mid(1));
  }
  std::vector<std::string> Column(int c) {
    std::vector<std::string> texts;
    for (int r = 0; r < frame.RowCount(); ++r) texts.push_back(frame.Text(r, c));
    return texts;
  }
  QAction* MenuAction(const QString& text) {
    for (QAction* a : frame.PopupMenu()->actions())
      if (a->text() == text) return a;
    return nullptr;
  }

  TGridEditFrame frame;
};

}  // namespace

TEST_F(GridEditTest, HeadingsBreakAtTheCarriageReturn) {
  EXPECT_EQ(Table()->horizontalHeaderItem(0)->text(), QStringLiteral("Fecha\n(M/D/Y)"));
  EXPECT_FALSE(Table()->verticalHeader()->isVisible());
  frame.SetLabels(TGridEditFrame::TLabels::Texts, {QStringLiteral("Ene"), QStringLiteral("Feb")});
  EXPECT_TRUE(Table()->verticalHeader()->isVisible());
  EXPECT_EQ(Table()->verticalHeaderItem(1)->text(), QStringLiteral("Feb"));
}

TEST_F(GridEditTest, TypingStartsEmptyAndMovesOnAfterEnter) {
  frame.SelectCell(2, 1);
  Type("2:30");
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("2:30"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(frame.Text(2, 1), "2:30");
  EXPECT_EQ(Table()->currentColumn(), 2);
  EXPECT_TRUE(frame.Modified());
  // At the end of a row the next row's first cell follows.
  Type("7");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(frame.Text(2, 2), "7");
  EXPECT_EQ(Table()->currentRow(), 3);
  EXPECT_EQ(Table()->currentColumn(), 0);
  // A typed cell replaces the old text rather than adding to it.
  frame.SelectCell(0, 2);
  Type("9");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(frame.Text(0, 2), "9");
}

TEST_F(GridEditTest, EnterEditsTheTextInPlaceAndStays) {
  frame.SelectCell(0, 2);
  QTest::keyClick(Table(), Qt::Key_Return);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->text(), QStringLiteral("1.5"));
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_FALSE(frame.Modified());  // the same text changes nothing
  EXPECT_EQ(Table()->currentColumn(), 2);
  EXPECT_EQ(Table()->currentRow(), 0);
}

TEST_F(GridEditTest, EscapeDiscardsAndArrowsStoreAndMove) {
  frame.SelectCell(1, 2);
  Type("88");
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_EQ(frame.Text(1, 2), "2.5");
  EXPECT_FALSE(frame.Modified());
  Type("77");
  QTest::keyClick(Editor(), Qt::Key_Up);
  EXPECT_EQ(frame.Text(1, 2), "77");
  EXPECT_EQ(Table()->currentRow(), 0);
  Type("66");
  QTest::keyClick(Editor(), Qt::Key_Down);
  EXPECT_EQ(frame.Text(0, 2), "66");
  EXPECT_EQ(Table()->currentRow(), 1);
}

TEST_F(GridEditTest, PasteFillsFromTheCurrentCellAndAddsRows) {
  // Three lines pasted into the time column of the last row: two rows are
  // added, the date column gets nothing, a fourth field has no column.
  QApplication::clipboard()->setText(QStringLiteral("3:00\t4\textra\r\n4:00\t5\r\n5:00\t6\r\n"));
  frame.SelectCell(3, 1);
  frame.PasteCells();
  EXPECT_EQ(frame.RowCount(), 6);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"0:00", "1:00", "", "3:00", "4:00", "5:00"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"1.5", "2.5", "", "4", "5", "6"}));
  EXPECT_EQ(Column(0), std::vector<std::string>(6, ""));
  EXPECT_TRUE(frame.Modified());
}

TEST_F(GridEditTest, CopyAndCutGiveASpreadsheetBlock) {
  Table()->setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
  frame.CopyCells();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("0:00\t1.5\n1:00\t2.5\n"));
  EXPECT_FALSE(frame.Modified());
  frame.CutCells();
  EXPECT_EQ(frame.Text(1, 2), "");
  EXPECT_TRUE(frame.Modified());
  // The block pastes back where it came from.
  frame.SelectCell(0, 1);
  frame.PasteCells();
  EXPECT_EQ(frame.Text(1, 2), "2.5");
}

TEST_F(GridEditTest, InsertAndDeleteRows) {
  frame.SelectCell(1, 0);
  frame.InsertRow();
  EXPECT_EQ(frame.RowCount(), 5);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"0:00", "", "1:00", "", ""}));
  EXPECT_TRUE(frame.Modified());
  frame.SelectCell(0, 0);
  frame.DeleteRow();
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", "1:00", "", ""}));
  // "Insertar" makes room for the clipboard's lines, then pastes.
  QApplication::clipboard()->setText(QStringLiteral("a\tb\nc\td\n"));
  frame.SelectCell(1, 1);
  frame.InsertPasteCells();
  EXPECT_EQ(frame.RowCount(), 6);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"", "a", "c", "1:00", "", ""}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"", "b", "d", "2.5", "", ""}));
}

TEST_F(GridEditTest, MenuOffersWhatTheTableAllows) {
  frame.SetAllowInsertDelete(false);
  for (const QString& text : {QStringLiteral("&Insertar"), QStringLiteral("I&nsertar fila"), QStringLiteral("&Borrar fila")})
    EXPECT_FALSE(MenuAction(text)->isVisible()) << text.toStdString();
  EXPECT_TRUE(MenuAction(QStringLiteral("&Copiar"))->isVisible());
  frame.SetAllowInsertDelete(true);
  EXPECT_TRUE(MenuAction(QStringLiteral("&Borrar fila"))->isVisible());
  EXPECT_FALSE(MenuAction(QStringLiteral("&Pegar"))->isEnabled());
  QApplication::clipboard()->setText(QStringLiteral("1"));
  frame.SetAllowInsertDelete(true);
  EXPECT_TRUE(MenuAction(QStringLiteral("&Pegar"))->isEnabled());
}

TEST_F(GridEditTest, NumberCellsRefuseWhatTheirStyleDoes) {
  struct Case {
    TNumEditStyle style;
    const char* typed;
    const char* shown;
  };
  const Case cases[] = {
      {esNumber, "-1.5", "-1.5"},     // tidal levels may be negative
      {esNumber, "1-2..5", "12.5"},   // a "-" only first, one point
      {esPosNumber, "-1.5", "1.5"},   // every other curve refuses "-"
      {esNoSpace, "1 2", "12"},
  };
  for (const Case& c : cases) {
    frame.SetEditStyle(c.style);
    frame.SelectCell(2, 2);
    Type(c.typed);
    ASSERT_NE(Editor(), nullptr) << c.typed;
    EXPECT_EQ(Editor()->text().toStdString(), c.shown) << c.typed;
    QTest::keyClick(Editor(), Qt::Key_Escape);
  }
  TNumEdit box(nullptr, esPosNumber);
  box.insert(QStringLiteral("-3"));
  EXPECT_EQ(box.text(), QString());
}
