/*
 * Drives the property editor window. It keeps the shown object as a category, an index and a
 * pointer, builds the row descriptions and values for it, and hands both to the TPropEdit grid.
 * Text typed into the grid comes back through Validate to VerifyEditedValue with the editor's
 * history. The resulting project change arrives in ProjectEdited, which finds the object again and
 * refills or updates the grid. Button rows and ID drop-downs call handlers registered per category
 * and row. The grid keeps pointers to Rows and to the project's GridValues, so both must stay in
 * place between SetProps calls.
 */
#include "editing/Fproped.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "editing/PropEdit.h"
#include "editing/Ueditor.h"
#include "editing/Uvalidate.h"
#include "model/Uglobals.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// Rows whose drop-down lists the IDs of a category of data objects.
struct TIdChoiceRow {
  // Each entry holds the category and row of a drop-down and the category whose list supplies its
  // choices.
  int Cat;
  int Row;
  int ChoiceCat;
};

// RowsOf fills these rows' choices from the project lists. ProjectEdited counts a change in a
// ChoiceCat list as concerning the shown object.
const TIdChoiceRow IdChoiceRows[] = {
    {ocRainGage, GAGE_SERIES_NAME, ocTimeSeries},
    {ocSubcatch, SUBCATCH_RAINGAGE_INDEX, ocRainGage},
    {ocSubcatch, SUBCATCH_SNOWPACK_INDEX, ocSnowpack},
    {ocOutfall, OUTFALL_TIDE_TABLE_INDEX, ocTidalCurve},
    {ocOutfall, OUTFALL_TIME_SERIES_INDEX, ocTimeSeries},
    {ocDivider, DIVIDER_TABLE_INDEX, ocDiversionCurve},
    {ocStorage, STORAGE_ATABLE_INDEX, ocStorageCurve},
    {ocPump, PUMP_CURVE_INDEX, ocPumpCurve},
    {ocOutlet, OUTLET_QTABLE_INDEX, ocRatingCurve},
};

// A MISSING coordinate shows as an empty cell, and any other value shows with three decimals.
std::string Coordinate(double value) { return value == MISSING ? std::string() : FormatFixed(value, 3); }

}  // namespace

TPropEditForm::TPropEditForm(TProjectEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      Editor(editor),
      Handlers(CATEGORY_COUNT) {
  setWindowTitle(QStringLiteral("Editor de Propiedades"));
  setObjectName(QStringLiteral("PropEditForm"));
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  resize(320, 440);

  SplitterWidget = new QSplitter(Qt::Vertical, this);
  PropGrid = new TPropEdit(SplitterWidget);
  PropGrid->SetColHeading1(QStringLiteral("Propiedad"));
  PropGrid->SetColHeading2(QStringLiteral("Valor"));
  PropGrid->SetHeaderSplit(50);
  PropGrid->SetReadOnlyColor(palette().color(QPalette::Button));
  PropGrid->SetValueColor(QColor(0, 0, 128));
  PropGrid->SetHeadBackColor(Qt::gray);
  PropGrid->SetHeadForeColor(Qt::white);
  // The grid's callbacks come back to this form: validation goes through the undo history, button
  // clicks go to registered handlers, and row selection updates the hint.
  PropGrid->OnValidate = [this](int row, std::string& s, std::string& errmsg, bool& valid) {
    Validate(row, s, errmsg, valid);
  };
  PropGrid->OnButtonClick = [this](int row, std::string& s, bool& modified) { ButtonClick(row, s, modified); };
  PropGrid->OnRowSelect = [this](int row) { RowSelected(row); };

  HintLabel = new QLabel(SplitterWidget);
  HintLabel->setObjectName(QStringLiteral("HintLabel"));
  HintLabel->setWordWrap(true);
  HintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  HintLabel->setFrameShape(QFrame::Box);
  HintLabel->setMargin(2);
  HintLabel->setAutoFillBackground(true);
  HintLabel->setBackgroundRole(QPalette::ToolTipBase);
  HintLabel->setForegroundRole(QPalette::ToolTipText);
  HintLabel->setMinimumHeight(41);
  SplitterWidget->addWidget(PropGrid);
  SplitterWidget->addWidget(HintLabel);
  // The stretch factors give any extra height to the grid and keep the hint panel at its size.
  SplitterWidget->setStretchFactor(0, 1);
  SplitterWidget->setStretchFactor(1, 0);
  SplitterWidget->setSizes({380, 56});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(SplitterWidget);

  // Every edit, undo or redo of the project reaches ProjectEdited, whether or not the window is
  // shown.
  connect(&Editor, &TProjectEditor::Changed, this, &TPropEditForm::ProjectEdited);
}

void TPropEditForm::SetRowHandler(int cat, int row, TRowHandler handler) {
  auto& rows = Handlers[static_cast<std::size_t>(cat)];
  // Handler rows grow on demand, so any row number is accepted. cat must be below CATEGORY_COUNT,
  // the size Handlers was built with.
  if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<std::size_t>(row) + 1);
  rows[static_cast<std::size_t>(row)] = std::move(handler);
}

void TPropEditForm::OpenEditor(int cat, int index) {
  RefreshEditor(cat, index);
  // RefreshEditor sets Cat to -1 and hides the window for an invalid object, so nothing is shown.
  if (Cat < 0) return;
  show();
  Fill();
  raise();
  activateWindow();
  // Leaves keyboard focus in the grid with any cell editor closed.
  PropGrid->Edit();
}

void TPropEditForm::RefreshEditor(int cat, int index) {
  TProject& p = Editor.Project();
  // Only visual categories with an index inside their list are accepted. For example, index 5 in a
  // list of 5 objects is rejected, Cat becomes -1 and the window hides.
  bool valid = IsVisual(cat) && index >= 0 && index < p.Lists[cat].Count();
  Cat = valid ? cat : -1;
  Index = valid ? index : -1;
  Object = valid ? p.Lists[cat].Object(index) : nullptr;
  // The requested category and index are recorded even when the request is rejected.
  EditedCategory = cat;
  EditedIndex = index;
  if (!valid) {
    hide();
    return;
  }
  if (isVisible()) Fill();
}

void TPropEditForm::Clear() {
  hide();
  Cat = Index = -1;
  Object = nullptr;
  // The grid gets empty rows and values, so nothing of the old project stays behind its pointers.
  Editor.Project().GridValues.clear();
  PropGrid->SetProps(Rows = {}, Editor.Project().GridValues);
}

QString TPropEditForm::CaptionText() const {
  if (Cat == ocMapLabel) return QStringLiteral("Editor de Etiquetas");
  return QString::fromStdString(ObjectName(Cat) + " " + Editor.Project().IdAt(Cat, Index));
}

std::vector<TPropRecord> TPropEditForm::RowsOf(int cat) const {
  const TProject& p = Editor.Project();
  std::vector<TPropRecord> rows = PropRecords(cat);
  // An ID row's choices are the IDs of the choice category joined by carriage returns.
  for (const TIdChoiceRow& r : IdChoiceRows)
    if (r.Cat == cat) rows[r.Row].Choices = JoinText(p.Lists[r.ChoiceCat].Texts(), "\r");
  const auto& handlers = Handlers[static_cast<std::size_t>(cat)];
  for (std::size_t row = 0; row < rows.size(); ++row) {
    bool handled = row < handlers.size() && handlers[row];
    // A button row with no registered handler could do nothing, so it is shown read-only instead.
    if (rows[row].EditStyle == psButton && !handled) rows[row].EditStyle = psReadOnly;
  }
  return rows;
}

std::vector<std::string> TPropEditForm::RowValues() const {
  const TProject& p = Editor.Project();
  // There is one value per property row. Rows 0 to 2 hold the ID and two position or end-node
  // values, and rows from 3 on are copied from the object's Props at the same index.
  std::vector<std::string> values(PropRows(Cat).size());
  auto props = [&](const auto& object) {
    for (std::size_t k = 3; k < values.size(); ++k) values[k] = std::string(object.Props[static_cast<int>(k)]);
  };
  values[0] = p.IdAt(Cat, Index);
  if (Cat == ocRainGage) {
    const TRaingage& g = *p.GageAt(Index);
    values[1] = Coordinate(g.X);
    values[2] = Coordinate(g.Y);
    props(g);
  } else if (IsSubcatch(Cat)) {
    const TSubcatch& s = *p.SubcatchAt(Cat, Index);
    values[1] = Coordinate(s.X);
    values[2] = Coordinate(s.Y);
    props(s);
    // The infiltration row shows the project-wide option. The groundwater row shows only whether
    // the subcatchment has groundwater parameters.
    values[SUBCATCH_INFIL_INDEX] = p.Options.Props[INFILTRATION_INDEX];
    values[SUBCATCH_GWATER_INDEX] = s.GwParams.empty() ? "NO" : "YES";
  } else if (IsNode(Cat)) {
    const TNode& n = *p.NodeAt(Cat, Index);
    values[1] = Coordinate(n.X);
    values[2] = Coordinate(n.Y);
    props(n);
  } else if (IsLink(Cat)) {
    const TLink& l = *p.LinkAt(Cat, Index);
    // A link shows its end node IDs in rows 1 and 2, left empty when an end is unset.
    values[1] = l.FromNode ? l.FromNode->ID : std::string();
    values[2] = l.ToNode ? l.ToNode->ID : std::string();
    props(l);
  } else if (Cat == ocMapLabel) {
    const TMapLabel& label = *p.LabelAt(Index);
    values[1] = FormatFixed(label.X, 3);
    values[2] = FormatFixed(label.Y, 3);
    // The anchor is looked up in each list from ocSubcatch to ocStorage. Row 3 gets its ID from
    // the list that holds it, or from the later list if several do.
    if (label.Anchor) {
      for (int c = ocSubcatch; c <= ocStorage; ++c) {
        int i = p.Lists[c].IndexOfObject(label.Anchor);
        if (i >= 0) values[3] = p.IdAt(c, i);
      }
    }
    values[4] = label.FontName;
  }
  return values;
}

void TPropEditForm::Fill() {
  if (Cat < 0) return;
  setWindowTitle(CaptionText());
  TProject& p = Editor.Project();
  // GridValues is rebuilt before SetProps because the grid keeps a pointer to it and writes
  // committed text back into it.
  p.GridValues = RowValues();
  Rows = RowsOf(Cat);
  PropGrid->SetProps(Rows, p.GridValues);
}

void TPropEditForm::UpdateValues() {
  // Unlike Fill, this writes only the cells whose text differs and leaves the grid's rows, current
  // row and open editor as they are.
  if (Cat < 0 || !isVisible()) return;
  setWindowTitle(CaptionText());
  std::vector<std::string> values = RowValues();
  for (std::size_t k = 0; k < values.size(); ++k)
    if (PropGrid->GetProp(static_cast<int>(k)) != values[k]) PropGrid->SetProp(static_cast<int>(k), values[k]);
}

void TPropEditForm::ProjectEdited(const TChangeSet& changes) {
  if (Cat < 0) return;
  TProject& p = Editor.Project();
  // The edited object may have moved in its list or left it.
  if (Index >= p.Lists[Cat].Count() || p.Lists[Cat].Object(Index) != Object) {
    // The saved pointer finds the object again. If it has left its list, the editor forgets it and
    // hides.
    int index = p.Lists[Cat].IndexOfObject(Object);
    if (index < 0) {
      Cat = Index = -1;
      Object = nullptr;
      hide();
      return;
    }
    Index = index;
    EditedIndex = index;
  }
  // The grid refreshes when the change touches the object, its own list, project-wide data, or a
  // list that one of its ID drop-downs draws from.
  bool concerned = changes.Touches(Object) || changes.ListChanged(Cat) || changes.ProjectData;
  for (const TIdChoiceRow& r : IdChoiceRows)
    concerned = concerned || (r.Cat == Cat && changes.ListChanged(r.ChoiceCat));
  if (!concerned || !isVisible()) return;
  if (Validating) {
    // The grid is storing the accepted text itself; the rows that follow
    // from it (an automatic length, a reconnected end) are brought up to
    // date once it has.
    setWindowTitle(CaptionText());
    QTimer::singleShot(0, this, &TPropEditForm::UpdateValues);
    return;
  }
  Fill();
}

void TPropEditForm::Validate(int row, std::string& s, std::string& errmsg, bool& valid) {
  if (Cat < 0) {
    valid = false;
    return;
  }
  // ProjectEdited checks this flag, so a change recorded during validation does not refill the
  // grid while the grid's Commit is still running.
  Validating = true;
  valid = VerifyEditedValue(Editor.History(), Cat, Index, row, s, errmsg);
  Validating = false;
}

void TPropEditForm::ButtonClick(int row, std::string& s, bool& modified) {
  const auto& handlers = Handlers[static_cast<std::size_t>(Cat)];
  if (Cat < 0 || row >= static_cast<int>(handlers.size()) || !handlers[row]) return;
  // The handler gets the row's current text and may replace it. The grid then commits the returned
  // text through Validate, like typed text. Cat is checked again afterwards because the handler's
  // edits may have made ProjectEdited drop the object.
  TRowRequest request{Cat, Index, row, s, false};
  handlers[row](request);
  s = request.Text;
  modified = request.Modified;
  // A dialog may have added the object a drop-down lists.
  if (Cat >= 0) Rows = RowsOf(Cat);
}

void TPropEditForm::RowSelected(int row) {
  // Rain gages and labels take hints from their row table, other visual categories from PropHint
  // in the current unit system, and anything else gets a general help prompt.
  if (Cat == ocRainGage || Cat == ocMapLabel) {
    const std::vector<TPropRow>& rows = PropRows(Cat);
    HintLabel->setText(row >= 0 && row < static_cast<int>(rows.size()) ? QString::fromStdString(rows[row].Hint)
                                                                         : QString());
  } else if (IsVisual(Cat)) {
    HintLabel->setText(QString::fromStdString(PropHint(Cat, row, MeasurementSystem)));
  } else {
    HintLabel->setText(QStringLiteral("Pulse F1 para Ayuda"));
  }
}

void TPropEditForm::Step(int delta, bool toEnd) {
  if (Cat < 0) return;
  int count = Editor.Project().Lists[Cat].Count();
  // With toEnd the step jumps to the first or last object. For example, with 10 objects
  // Ctrl+PageDown goes to index 9, and PageUp from index 0 does nothing.
  int index = toEnd ? (delta < 0 ? 0 : count - 1) : Index + delta;
  if (index < 0 || index >= count || index == Index) return;
  // A pending cell edit is committed first, and an invalid value keeps the current object.
  if (!PropGrid->IsValid()) return;
  // When no OnSelectObject handler is set, the form switches object on its own.
  if (OnSelectObject)
    OnSelectObject(Cat, index);
  else
    RefreshEditor(Cat, index);
}

void TPropEditForm::keyPressEvent(QKeyEvent* event) {
  bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Escape:
      hide();
      return;
    case Qt::Key_PageUp:
      Step(-1, ctrl);
      return;
    case Qt::Key_PageDown:
      Step(1, ctrl);
      return;
    case Qt::Key_Tab:
      // Ctrl+Tab hands activation to the parent window, and a plain Tab is consumed.
      if (ctrl && parentWidget()) parentWidget()->activateWindow();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void TPropEditForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A value typed but not confirmed is checked when the window loses focus.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && Cat >= 0) PropGrid->IsValid();
}

void TPropEditForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing refills the grid because ProjectEdited skips refilling while the window is hidden.
  Fill();
}

}  // namespace nimb
