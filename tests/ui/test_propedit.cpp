// The property grid: editors started by keys and clicks, the keystroke
// filters, the commit rules, button and drop-down rows, the row reset of
// SetProps, the heading split and the painted row styles.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <vector>

#include "Recorder.h"
#include "editing/PropEdit.h"

using namespace nimb;

namespace {

// Row indices of the fixture's grid, in the order the rows are passed to SetProps in SetUp. ROWS
// is the count, nine, and the tests also use it as the first index past the last row.
enum : int { HEAD, NAME, NUMBER, POSITIVE, FIXED, EDITLIST, BUTTON, READONLY, SHORT, ROWS };

// A window that records the keys the grid passes on.
struct TOwner : QWidget {
  // Key codes in the order this window received them. The tests compare the whole sequence, so
  // both order and duplicates matter.
  std::vector<int> Keys;
  // Only key presses are recorded here. A key counts as passed on exactly when it appears in this
  // list.
  void keyPressEvent(QKeyEvent* e) override { Keys.push_back(e->key()); }
};

// Builds a nine-row grid whose rows cover each style and keystroke mask. It sits on a visible
// owner window, and its handlers log every validation call and every row-selection report, so the
// tests can check both.
struct PropEditTest : ::testing::Test {
  void SetUp() override {
    // Each record gives a name, a style, a keystroke mask, a maximum length and a list text. The
    // maximum length is 0 on every row but the last, which allows 6 characters. Fixed and editable
    // list rows split their items at carriage returns.
    rows = {{"Datos:", psHeading, pmNone, 0, ""},
            {"Nombre", psEdit, pmNoSpace, 0, ""},
            {"Número", psEdit, pmNumber, 0, ""},
            {"Positivo", psEdit, pmNonNegative, 0, ""},
            {"Lista", psFixedList, pmNone, 0, "NO\rYES"},
            {"Editable", psEditList, pmNone, 0, "Serie1\rSerie2"},
            {"Descripción", psButton, pmNone, 0, ""},
            {"Solo lectura", psReadOnly, pmNone, 0, ""},
            {"Prefijo", psEdit, pmNone, 6, ""}};
    // Holds one value per row, in the same order as the records. SetProps is given this vector,
    // and later tests read values[...] after a commit to see what was stored.
    values = {"", "J1", "12.5", "3", "NO", "Serie1", "texto", "fijo", "P"};
    grid = new TPropEdit(&owner);
    // Logs each call, then reacts to three texts. It refuses "malo" without a message of its own,
    // so the grid's generic error shows. It refuses "peor" with its own message. It rewrites
    // "mayus" to "MAYUS", which shows whether the grid stores the handler's text or the typed one.
    grid->OnValidate = [this](int row, std::string& s, std::string& errmsg, bool& valid) {
      validated.push_back({row, s});
      if (s == "malo") valid = false;
      if (s == "peor") {
        valid = false;
        errmsg = "Valor peor";
      }
      if (s == "mayus") s = "MAYUS";
    };
    // SetProps alone reports row 0 once, which the first test expects as {0}.
    grid->OnRowSelect = [this](int row) { selected.push_back(row); };
    // The grid gets the same size as its window, so all nine rows are on screen and can be clicked
    // and grabbed.
    owner.resize(400, 320);
    grid->resize(400, 320);
    owner.show();
    // Runs last, so both handlers are already set when SetProps reports the first row.
    grid->SetProps(rows, values);
  }
  // Selects the value column of a row. This alone opens no editor.
  void Go(int row) { grid->Grid()->setCurrentCell(row, 1); }
  // Qt::Key is cast from int so the fixture's callers can pass plain key codes.
  void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w, Qt::Key(key), mods); }
  // Types characters on the grid: the first starts the editor, the rest
  // go to it.
  void TypeOnGrid(const QString& text) {
    // Only the first character goes to the grid, because that keystroke is what opens the edit
    // box. The rest must be sent to the box itself.
    QTest::keyClicks(grid->Grid(), text.left(1));
    if (text.size() > 1) QTest::keyClicks(grid->EditBox(), text.mid(1));
  }
  // Column 1 holds the value text and column 0 the row name.
  QString Cell(int row) const { return grid->Grid()->item(row, 1)->text(); }
  // Gives the viewport rectangle of a row's value cell. The tests use it for the editor's
  // geometry, for click points and for pixel sampling.
  QRect CellRect(int row) const { return grid->Grid()->visualRect(grid->Grid()->model()->index(row, 1)); }

  // Collects the messages shown during a test. Tests read them through Messages and LastText.
  test::TRecorder recorder;
  // The grid is built on this window. Keys the grid does not use are expected to end up in its
  // Keys list.
  TOwner owner;
  TPropEdit* grid = nullptr;
  std::vector<TPropRecord> rows;
  // Given to the grid by SetProps. The tests expect every commit to write back into it.
  std::vector<std::string> values;
  // Records every (row, text) pair the validation handler received, in call order.
  std::vector<std::pair<int, std::string>> validated;
  std::vector<int> selected;
};

}  // namespace

// The grid should have one row per record, with names in column 0 and values in column 1. It
// should start in column 1 with a single selection report for row 0 and the modified flag clear.
// GetProps should return the same names and texts.
TEST_F(PropEditTest, SetPropsFillsColumnsAndReportsTheRow) {
  EXPECT_EQ(grid->Grid()->rowCount(), ROWS);
  EXPECT_EQ(grid->Grid()->item(NAME, 0)->text(), QStringLiteral("Nombre"));
  EXPECT_EQ(Cell(NUMBER), QStringLiteral("12.5"));
  EXPECT_EQ(grid->Grid()->currentColumn(), 1);
  EXPECT_EQ(selected, std::vector<int>{0});
  EXPECT_FALSE(grid->Modified());
  std::vector<std::string> names, texts;
  grid->GetProps(names, texts);
  EXPECT_EQ(names[POSITIVE], "Positivo");
  EXPECT_EQ(texts, values);
}

// Column headings start as "Propiedad" and "Valor", and SetColHeading1 changes only the first. The
// split between the columns is a percentage of the header width.
TEST_F(PropEditTest, HeadingsAndSplit) {
  QAbstractItemModel* model = grid->Grid()->model();
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Propiedad"));
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
  grid->SetColHeading1(QStringLiteral("Parámetro"));
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Parámetro"));

  const int width = grid->Grid()->horizontalHeader()->width();
  // The split starts at half the header width. The one-pixel tolerance covers integer division.
  EXPECT_NEAR(grid->Grid()->columnWidth(0), width / 2, 1);
  // The test expects the split to stay at 50 for all four values. So 0 and 100 are refused along
  // with values outside that range.
  for (int ignored : {0, 100, -5, 250}) {
    grid->SetHeaderSplit(ignored);
    EXPECT_EQ(grid->HeaderSplit(), 50) << ignored;
  }
  grid->SetHeaderSplit(30);
  EXPECT_EQ(grid->HeaderSplit(), 30);
  // The name column takes 30 percent of the header width; a 400-pixel header would give 120
  // pixels.
  EXPECT_NEAR(grid->Grid()->columnWidth(0), width * 30 / 100, 1);
  // Dragging the divider sets the split.
  grid->Grid()->horizontalHeader()->resizeSection(0, width * 70 / 100);
  // The split is read back from the header section in percent, so a section 70 percent wide reads
  // as 70, give or take rounding.
  EXPECT_NEAR(grid->HeaderSplit(), 70, 1);
}

// RowHeight should equal a combo box's size hint in the grid's font. Each table row is one pixel
// taller to hold the grid line, the header matches RowHeight, and the open edit box covers the
// value column at RowHeight tall.
TEST_F(PropEditTest, RowHeightIsADropDownsHeightPlusTheLine) {
  // The probe gets the grid's font so its size hint is measured in the same font.
  QComboBox probe;
  probe.setFont(grid->font());
  EXPECT_EQ(grid->RowHeight(), probe.sizeHint().height());
  EXPECT_EQ(grid->Grid()->rowHeight(NAME), probe.sizeHint().height() + 1);
  EXPECT_EQ(grid->Grid()->horizontalHeader()->height(), probe.sizeHint().height());
  Go(NAME);
  // Enter on an edit row opens the box holding the current value.
  Key(grid->Grid(), Qt::Key_Return);
  EXPECT_EQ(grid->EditBox()->geometry(),
            QRect(CellRect(NAME).left(), CellRect(NAME).top(), grid->Grid()->columnWidth(1), grid->RowHeight()));
}

TEST_F(PropEditTest, KeystrokeFilters) {
  struct Case {
    int row;
    QString typed;
    QString shown;
  };
  // Each case gives the row, the keys typed and the text the box must show. The first key opens
  // the editor, so the row's filter applies from the first character.
  const Case cases[] = {
      {POSITIVE, "-", "-"},        // "-0" is a number not below 0
      {POSITIVE, "-5", "-"},       // "-50" is below 0
      {POSITIVE, ".5", ".5"},      //
      {NUMBER, "a", ""},           // a letter never starts a number
      {NUMBER, "1e5", "1e5"},      // partial exponents pass
      {NUMBER, "-1.2.3", "-1.23"}, // a second point is refused
      {NAME, "J\"2;x", "J2x"},     // quotes and semicolons split tokens
      {SHORT, "ABCDEFGH", "ABCDEF"}, // the row's maximum length
  };
  // Each case starts from the grid and ends with Escape. Escape closes the box without a commit,
  // so the values stay as SetUp left them.
  for (const Case& c : cases) {
    Go(c.row);
    TypeOnGrid(c.typed);
    // The editor stays open even when a key is refused, as when "a" is typed on the number row.
    EXPECT_TRUE(grid->EditBox()->isVisible()) << c.typed.toStdString();
    EXPECT_EQ(grid->EditBox()->text(), c.shown) << c.typed.toStdString();
    Key(grid->EditBox(), Qt::Key_Escape);
  }
  // A blank typed into a no-space row is refused, and backspace passes.
  Go(NAME);
  TypeOnGrid("ab");
  // The blank goes straight to the box, because a blank typed on the grid opens no editor.
  QTest::keyClick(grid->EditBox(), Qt::Key_Space);
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("ab"));
  // Backspace passes on a masked row even though the mask refuses the blank.
  Key(grid->EditBox(), Qt::Key_Backspace);
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("a"));
}

// The filter must also apply to text inserted directly into the box. On the non-negative row "-7"
// is refused as a whole, leaving the box empty, while "7.25" goes in.
TEST_F(PropEditTest, PastedTextIsFilteredToo) {
  Go(POSITIVE);
  Key(grid->Grid(), Qt::Key_Return);
  // The box is cleared first, so each insert is checked on its own rather than appended to "3".
  grid->EditBox()->clear();
  grid->EditBox()->insert(QStringLiteral("-7"));
  EXPECT_EQ(grid->EditBox()->text(), QString());
  grid->EditBox()->insert(QStringLiteral("7.25"));
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("7.25"));
}

// A printable key on the grid opens the editor with just that key, dropping "J1". Enter instead
// opens it with "J1". Appending "0" and pressing Enter stores "J10" in the cell and in values,
// sets Modified, and calls validation exactly once.
TEST_F(PropEditTest, FirstKeystrokeReplacesAndEnterKeepsTheOldValue) {
  Go(NAME);
  TypeOnGrid("K");
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("K"));
  Key(grid->EditBox(), Qt::Key_Escape);
  Key(grid->Grid(), Qt::Key_Return);
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("J1"));
  // End moves the cursor past the old text, so the typed "0" is appended instead of replacing it.
  QTest::keyClick(grid->EditBox(), Qt::Key_End);
  QTest::keyClicks(grid->EditBox(), "0");
  Key(grid->EditBox(), Qt::Key_Return);
  EXPECT_FALSE(grid->EditBox()->isVisible());
  EXPECT_EQ(Cell(NAME), QStringLiteral("J10"));
  EXPECT_EQ(values[NAME], "J10");
  EXPECT_TRUE(grid->Modified());
  EXPECT_EQ(validated, (std::vector<std::pair<int, std::string>>{{NAME, "J10"}}));
}

// Key events carry only text here. The test expects the blank, "*", "{" and "é" to open nothing,
// while "+" opens the editor.
TEST_F(PropEditTest, CharactersOutsideThePrintableRangeStartNothing) {
  Go(NAME);
  for (QString typed : {QStringLiteral(" "), QStringLiteral("*"), QStringLiteral("{"), QStringLiteral("é")}) {
    // The key code is 0, so only the event's text can decide whether an editor starts.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
    QApplication::sendEvent(grid->Grid(), &press);
    EXPECT_FALSE(grid->EditBox()->isVisible()) << typed.toStdString();
  }
  QTest::keyClicks(grid->Grid(), "+");
  EXPECT_TRUE(grid->EditBox()->isVisible());
}

// After Escape, the editor should close and focus return to the grid. The cell should still show
// "J1", with no validation call and the modified flag clear.
TEST_F(PropEditTest, EscapeDiscardsWithoutValidation) {
  Go(NAME);
  TypeOnGrid("XYZ");
  Key(grid->EditBox(), Qt::Key_Escape);
  EXPECT_FALSE(grid->EditBox()->isVisible());
  // Focus can only be checked while the window is active, so the check is skipped when it is not.
  EXPECT_TRUE(grid->Grid()->hasFocus() || !grid->isActiveWindow());
  EXPECT_EQ(Cell(NAME), QStringLiteral("J1"));
  EXPECT_TRUE(validated.empty());
  EXPECT_FALSE(grid->Modified());
}

// Committing text equal to the stored value should neither validate nor set Modified.
TEST_F(PropEditTest, SameTextIsNotValidated) {
  Go(NUMBER);
  Key(grid->Grid(), Qt::Key_Return);
  // Enter with nothing typed commits the unchanged "12.5".
  Key(grid->EditBox(), Qt::Key_Return);
  // Blanks around the text are trimmed before the comparison.
  Key(grid->Grid(), Qt::Key_Return);
  // "  12.5 " trims to "12.5", the value already stored.
  grid->EditBox()->setText(QStringLiteral("  12.5 "));
  Key(grid->EditBox(), Qt::Key_Return);
  EXPECT_TRUE(validated.empty());
  EXPECT_FALSE(grid->Modified());
}

TEST_F(PropEditTest, RejectedValueKeepsTheOldOneAndShowsTheMessage) {
  Go(NAME);
  TypeOnGrid("malo");
  // "malo" is refused without a message of its own. The grid should show its generic error text
  // once, as an error, and keep "J1".
  Key(grid->EditBox(), Qt::Key_Return);
  EXPECT_FALSE(grid->EditBox()->isVisible());
  EXPECT_EQ(Cell(NAME), QStringLiteral("J1"));
  EXPECT_EQ(values[NAME], "J1");
  EXPECT_FALSE(grid->Modified());
  ASSERT_EQ(recorder.Messages.size(), 1u);
  EXPECT_EQ(recorder.Messages[0].Kind, TMsgKind::mtError);
  EXPECT_EQ(recorder.Messages[0].Text, "Valor de propiedad no válido");

  // NAME is still the current row, so the first character opens a fresh editor there.
  TypeOnGrid("peor");
  Key(grid->EditBox(), Qt::Key_Return);
  // When the handler sets its own error text, that text replaces the generic one.
  EXPECT_EQ(recorder.LastText(), "Valor peor");
  EXPECT_EQ(Cell(NAME), QStringLiteral("J1"));

  // The handler may rewrite the text it accepts.
  TypeOnGrid("mayus");
  Key(grid->EditBox(), Qt::Key_Return);
  // The cell and values take the handler's "MAYUS", not the typed "mayus".
  EXPECT_EQ(Cell(NAME), QStringLiteral("MAYUS"));
  EXPECT_EQ(values[NAME], "MAYUS");
}

// Down commits the open edit and moves one row down; Up does the same moving up. Neither reopens
// the editor on the new row, and the move is reported through OnRowSelect.
TEST_F(PropEditTest, UpAndDownCommitAndMove) {
  Go(NAME);
  TypeOnGrid("J7");
  Key(grid->EditBox(), Qt::Key_Down);
  EXPECT_EQ(values[NAME], "J7");
  // Row() follows the move from NAME to NUMBER.
  EXPECT_EQ(grid->Row(), NUMBER);
  EXPECT_FALSE(grid->EditBox()->isVisible());
  TypeOnGrid("4");
  Key(grid->EditBox(), Qt::Key_Up);
  EXPECT_EQ(values[NUMBER], "4");
  EXPECT_EQ(grid->Row(), NAME);
  EXPECT_EQ(selected.back(), NAME);
}

TEST_F(PropEditTest, OtherKeysGoToTheOwningWindow) {
  Go(NAME);
  // These keys are sent straight to the grid with no editor open. None of them moves the current
  // row, including Left and Home.
  for (int key : {Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Left, Qt::Key_Home}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(grid->Grid(), &press);
  }
  EXPECT_EQ(owner.Keys, (std::vector<int>{Qt::Key_PageDown, Qt::Key_Escape, Qt::Key_F1, Qt::Key_Left, Qt::Key_Home}));
  EXPECT_EQ(grid->Row(), NAME);
  // PageDown in an editor commits, then goes on through the grid.
  TypeOnGrid("J9");
  Key(grid->EditBox(), Qt::Key_PageDown);
  EXPECT_EQ(values[NAME], "J9");
  EXPECT_EQ(owner.Keys.back(), Qt::Key_PageDown);
}

// On the heading row and the read-only row, neither Enter nor a letter opens the edit box or the
// drop-down.
TEST_F(PropEditTest, ReadOnlyAndHeadingRowsAreNeverEdited) {
  for (int row : {HEAD, READONLY}) {
    Go(row);
    Key(grid->Grid(), Qt::Key_Return);
    QTest::keyClicks(grid->Grid(), "x");
    EXPECT_FALSE(grid->EditBox()->isVisible());
    EXPECT_FALSE(grid->ListBox()->isVisible());
  }
}

// A fixed-list row opens a drop-down that cannot be edited, holding the two items from "NO\rYES"
// with the current "NO" selected. A value not in the list leaves nothing selected.
TEST_F(PropEditTest, FixedListSelectsTheCurrentValueOrNothing) {
  Go(FIXED);
  Key(grid->Grid(), Qt::Key_Return);
  ASSERT_TRUE(grid->ListBox()->isVisible());
  EXPECT_FALSE(grid->ListBox()->isEditable());
  EXPECT_EQ(grid->ListBox()->count(), 2);
  EXPECT_EQ(grid->ListBox()->currentIndex(), 0);
  Key(grid->ListBox(), Qt::Key_Escape);

  // SetProp changes the value without a commit. "QUIZAS" is not an item, so the drop-down opens
  // with index -1.
  grid->SetProp(FIXED, "QUIZAS");
  Key(grid->Grid(), Qt::Key_Return);
  EXPECT_EQ(grid->ListBox()->currentIndex(), -1);
  // Choosing an item commits at once and leaves the list open.
  grid->ListBox()->setCurrentIndex(1);
  // The signal is emitted by hand because setCurrentIndex does not emit activated. Choosing item 1
  // commits "YES", while the list stays open.
  emit grid->ListBox()->activated(1);
  EXPECT_EQ(values[FIXED], "YES");
  EXPECT_TRUE(grid->ListBox()->isVisible());
  EXPECT_TRUE(grid->Modified());
}

// A letter typed on an editable-list row opens a drop-down that accepts typing. Enter commits its
// text trimmed, " Lluvia " becoming "Lluvia", and closes it.
TEST_F(PropEditTest, EditListTakesTypedText) {
  Go(EDITLIST);
  QTest::keyClicks(grid->Grid(), "S");
  ASSERT_TRUE(grid->ListBox()->isVisible());
  EXPECT_TRUE(grid->ListBox()->isEditable());
  grid->ListBox()->setEditText(QStringLiteral(" Lluvia "));
  Key(grid->ListBox(), Qt::Key_Return);
  EXPECT_FALSE(grid->ListBox()->isVisible());
  EXPECT_EQ(values[EDITLIST], "Lluvia");
}

TEST_F(PropEditTest, ButtonRowsAskTheOwner) {
  std::vector<std::string> asked;
  std::string answer = "nuevo";
  // The handler checks it was called for BUTTON with its modified flag clear. It logs the current
  // text, then answers with answer and marks it modified.
  grid->OnButtonClick = [&](int row, std::string& s, bool& modified) {
    EXPECT_EQ(row, BUTTON);
    EXPECT_FALSE(modified);
    asked.push_back(s);
    s = answer;
    modified = true;
  };
  Go(BUTTON);
  // On a button row, Enter calls the handler instead of opening an editor. The answer "nuevo" is
  // then validated and stored.
  Key(grid->Grid(), Qt::Key_Return);
  EXPECT_EQ(asked, std::vector<std::string>{"texto"});
  EXPECT_EQ(values[BUTTON], "nuevo");
  EXPECT_EQ(validated.back(), (std::pair<int, std::string>{BUTTON, "nuevo"}));
  // An unchanged answer changes nothing, whatever the handler says.
  validated.clear();
  // The handler answers "nuevo" again. That equals the stored value, so validation is skipped even
  // though the handler set modified.
  Key(grid->Grid(), Qt::Key_Return);
  EXPECT_TRUE(validated.empty());

  // The ellipsis: pressed on mouse down, fired on mouse up.
  answer = "otro";
  // Aims at the middle of a square at the right end of the cell, as wide as the row is tall: x is
  // the right edge minus half the height, y is the vertical centre.
  const QPoint centre(CellRect(BUTTON).right() - CellRect(BUTTON).height() / 2, CellRect(BUTTON).center().y());
  // The press only sets ButtonPressed. The handler count stays at 2 until the release.
  QTest::mousePress(grid->Grid()->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_TRUE(grid->ButtonPressed());
  EXPECT_EQ(asked.size(), 2u);
  // Releasing at the same point clears ButtonPressed and calls the handler a third time, storing
  // "otro".
  QTest::mouseRelease(grid->Grid()->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_FALSE(grid->ButtonPressed());
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_EQ(values[BUTTON], "otro");
  // A click elsewhere in the cell only selects the row.
  QTest::mouseClick(grid->Grid()->viewport(), Qt::LeftButton, {}, CellRect(BUTTON).topLeft() + QPoint(5, 5));
  EXPECT_EQ(asked.size(), 3u);
}

// Ctrl+Enter in an open drop-down asks the button handler. The handler here never sets its
// modified flag, yet the changed text "Serie9" is still committed and the list closes.
TEST_F(PropEditTest, DropDownCtrlEnterAsksTheOwner) {
  grid->OnButtonClick = [](int, std::string& s, bool&) { s = "Serie9"; };
  Go(EDITLIST);
  Key(grid->Grid(), Qt::Key_Return);
  Key(grid->ListBox(), Qt::Key_Return, Qt::ControlModifier);
  EXPECT_FALSE(grid->ListBox()->isVisible());
  EXPECT_EQ(values[EDITLIST], "Serie9");
}

// A click on another row while an edit is open commits the edit first ("J5"). It then moves to the
// clicked row's value column and opens its editor with "12.5".
TEST_F(PropEditTest, ClickCommitsTheOpenEditorAndEditsTheClickedRow) {
  Go(NAME);
  TypeOnGrid("J5");
  // The click lands in column 0 of NUMBER, yet the grid is expected to end in column 1.
  QTest::mouseClick(grid->Grid()->viewport(), Qt::LeftButton, {},
                    grid->Grid()->visualRect(grid->Grid()->model()->index(NUMBER, 0)).center());
  EXPECT_EQ(values[NAME], "J5");
  EXPECT_EQ(grid->Row(), NUMBER);
  EXPECT_EQ(grid->Grid()->currentColumn(), 1);
  EXPECT_TRUE(grid->EditBox()->isVisible());
  EXPECT_EQ(grid->EditBox()->text(), QStringLiteral("12.5"));
}

// IsValid returns true when no editor is open. With an editor open it commits at once: "malo"
// gives false and "J2 " gives true. In both cases the editor stays open, and "J2 " is stored with
// its trailing blank, unlike a commit by Enter.
TEST_F(PropEditTest, IsValidCommitsUntrimmedAndKeepsTheEditorOpen) {
  EXPECT_TRUE(grid->IsValid());
  Go(NAME);
  Key(grid->Grid(), Qt::Key_Return);
  grid->EditBox()->setText(QStringLiteral("malo"));
  EXPECT_FALSE(grid->IsValid());
  EXPECT_TRUE(grid->EditBox()->isVisible());
  grid->EditBox()->setText(QStringLiteral("J2 "));
  EXPECT_TRUE(grid->IsValid());
  EXPECT_EQ(values[NAME], "J2 ");
  EXPECT_TRUE(grid->EditBox()->isVisible());
  // A grid on which SetProps was never called.
  TPropEdit unbuilt;
  EXPECT_TRUE(unbuilt.IsValid());
}

// SetProps should close the open editor without committing "Q". The old row 8 does not exist among
// the three new rows, so row 0 becomes current and is reported. The shorter value vector should be
// grown to the row count.
TEST_F(PropEditTest, SetPropsResetsState) {
  Go(SHORT);
  TypeOnGrid("Q");
  std::vector<TPropRecord> fewer(rows.begin(), rows.begin() + 3);
  std::vector<std::string> other = {"", "N1"};
  selected.clear();
  grid->SetProps(fewer, other);
  EXPECT_FALSE(grid->EditBox()->isVisible());
  EXPECT_EQ(grid->Row(), 0);
  EXPECT_EQ(selected, std::vector<int>{0});
  // other held two values for three rows and comes back with three.
  EXPECT_EQ(other.size(), 3u);
  // The uncommitted "Q" never reached the first value vector.
  EXPECT_EQ(values[SHORT], "P");
  // A row that still exists is kept.
  Go(2);
  selected.clear();
  grid->SetProps(fewer, other);
  // Row 2 exists in the new rows, so it stays current and is reported again.
  EXPECT_EQ(selected, std::vector<int>{2});
}

// SetProp writes the cell and the value vector without validation and without setting Modified.
// Indexes -1 and ROWS are ignored, and GetProp returns "" for them and on a grid that was never
// filled.
TEST_F(PropEditTest, SetPropAndGetPropIgnoreBadIndexes) {
  grid->SetProp(NUMBER, "7");
  EXPECT_EQ(Cell(NUMBER), QStringLiteral("7"));
  EXPECT_EQ(values[NUMBER], "7");
  EXPECT_FALSE(grid->Modified());
  EXPECT_TRUE(validated.empty());
  grid->SetProp(-1, "x");
  grid->SetProp(ROWS, "x");
  EXPECT_EQ(grid->GetProp(NUMBER), "7");
  EXPECT_EQ(grid->GetProp(ROWS), "");
  EXPECT_EQ(grid->GetProp(-1), "");
  TPropEdit unbuilt;
  EXPECT_EQ(unbuilt.GetProp(0), "");
}

// Edit() closes the open editor and throws away the typed "Z9".
TEST_F(PropEditTest, EditClosesTheEditorWithoutCommitting) {
  Go(NAME);
  TypeOnGrid("Z9");
  grid->Edit();
  EXPECT_FALSE(grid->EditBox()->isVisible());
  EXPECT_EQ(values[NAME], "J1");
}

// The read-only row should paint light yellow and the heading row the colour set here. The current
// row should be white, and another edit row the palette's button colour. The default value colour
// is dark blue.
TEST_F(PropEditTest, RowStylesArePaintedInTheirColours) {
  grid->SetHeadBackColor(QColor(200, 0, 0));
  Go(NAME);
  const QImage image = grid->Grid()->viewport()->grab().toImage();
  auto colourAt = [&](int row) {
    const QRect r = CellRect(row);
    // Samples near the cell's bottom-right corner, inside it and clear of both the text and the
    // grid line.
    return image.pixelColor(r.right() - 3, r.bottom() - 2);
  };
  EXPECT_EQ(colourAt(READONLY), QColor(255, 255, 128));
  EXPECT_EQ(colourAt(HEAD), QColor(200, 0, 0));
  EXPECT_EQ(colourAt(NAME), QColor(Qt::white));
  EXPECT_EQ(colourAt(NUMBER), grid->palette().color(QPalette::Button));
  EXPECT_EQ(grid->ValueColor(), QColor(0, 0, 128));
  // The selected button row carries the ellipsis: black dots in the
  // middle of its square.
  Go(BUTTON);
  const QImage withButton = grid->Grid()->viewport()->grab().toImage();
  const QRect cell = CellRect(BUTTON);
  // Uses the same square centre as the click in ButtonRowsAskTheOwner.
  const int cx = cell.right() - cell.height() / 2;
  int dark = 0;
  // Scans 15 pixels across the square's middle line. Pixels darker than lightness 40 are counted
  // as parts of the dots.
  for (int x = cx - 7; x <= cx + 7; ++x)
    if (withButton.pixelColor(x, cell.center().y()).lightness() < 40) ++dark;
  EXPECT_GE(dark, 3);
}
