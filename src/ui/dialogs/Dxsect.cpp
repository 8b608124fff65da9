/*
 * Edits a conduit's cross-section on copies of its entries: a shape combo with drawn icons and a
 * picture, the dimension boxes, a barrel count and, for irregular and custom shapes, a name box
 * for a transect or shape curve. LoadData fills the widgets with Loading set so their change
 * signals do not mark the dialog modified, then SetShape decides which labels, boxes and rows
 * show. accept checks the dimensions and stays open at the first bad box, and Data turns the boxes
 * back into entries through UnloadXsect.
 */
#include "dialogs/Dxsect.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialogs/NumEdit.h"
#include "dialogs/Udataform.h"
#include "dialogs/Uxsectpicture.h"
#include "model/Umessages.h"
#include "model/Uoptions.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

namespace {
// Grid rows of the dimensions part.
enum : int { ROW_UNITS = 0, ROW_FIRST_PARAM = 1, ROW_BARRELS = 5, ROW_FOOTNOTE = 6 };

// Draws one shape into a 40 by 28 white pixmap, the same size the shape combo's icons are set to.
QIcon ShapeIcon(int shape) {
  QPixmap pixmap(40, 28);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  DrawXsectShape(painter, QRectF(pixmap.rect()), shape);
  return QIcon(pixmap);
}
}  // namespace

TXsectionForm::TXsectionForm(const TProject& project, QWidget* parent) : QDialog(parent), Project(project) {
  setWindowTitle(QStringLiteral("Editor de Secciones Transversales"));
  // Shared by the dimension boxes, the barrel spin box and the name box; changes made while
  // LoadData runs are ignored.
  auto changed = [this] {
    if (!Loading) IsModified = true;
  };
  Shapes = new QComboBox(this);
  Shapes->setIconSize(QSize(40, 28));
  // activated fires only on the user's choice, and the dialog counts as modified only when that
  // choice differs from the loaded shape; picking the loaded shape again does not clear an earlier
  // change.
  connect(Shapes, &QComboBox::activated, this, [this](int shape) {
    if (shape != LoadedShape) IsModified = true;
    SetShape(shape);
  });
  ShapePicture = new TXsectPicture(this);
  ShapePicture->setFixedSize(180, 140);
  Note = new QLabel(this);
  Note->setWordWrap(true);
  Note->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  Note->setFixedWidth(180);
  Note->setMinimumHeight(70);

  Grid = new QGridLayout;
  Dimensions = new QLabel(QStringLiteral("Dimensiones"), this);
  Unit = new QLabel(this);
  Grid->addWidget(Dimensions, ROW_UNITS, 0);
  Grid->addWidget(Unit, ROW_UNITS, 1);
  for (int box = 0; box < XSECT_PARAMS; ++box) {
    ParamLabels[box] = new QLabel(this);
    Params[box] = new TNumEdit(this, esPosNumber);
    connect(Params[box], &QLineEdit::textEdited, this, changed);
    Grid->addWidget(ParamLabels[box], ROW_FIRST_PARAM + box, 0);
    Grid->addWidget(Params[box], ROW_FIRST_PARAM + box, 1);
  }
  BarrelsLabel = new QLabel(QStringLiteral("Tramos en paralelo"), this);
  Barrels = new QSpinBox(this);
  Barrels->setRange(1, 999);
  connect(Barrels, &QSpinBox::valueChanged, this, changed);
  Grid->addWidget(BarrelsLabel, ROW_BARRELS, 0);
  Grid->addWidget(Barrels, ROW_BARRELS, 1);
  Footnote = new QLabel(this);
  Grid->addWidget(Footnote, ROW_FOOTNOTE, 0, 1, 2);

  NamesLabel = new QLabel(this);
  NamesRow = new QWidget(this);
  Names = new QComboBox(NamesRow);
  Names->setEditable(true);
  Names->setInsertPolicy(QComboBox::NoInsert);
  // Typed names pass through the text filter but are never added to the list, which FillNames
  // rebuilds from the project.
  Names->lineEdit()->setValidator(new TTextFilter(Names->lineEdit(), NameKeysAccepted));
  connect(Names->lineEdit(), &QLineEdit::textEdited, this, changed);
  connect(Names, &QComboBox::activated, this, changed);
  Names->lineEdit()->installEventFilter(this);
  EditBtn = new QToolButton(NamesRow);
  EditBtn->setText(QStringLiteral("..."));
  EditBtn->setToolTip(QStringLiteral("Editar"));
  connect(EditBtn, &QToolButton::clicked, this, &TXsectionForm::EditNamedObject);
  auto* namesLayout = new QHBoxLayout(NamesRow);
  namesLayout->setContentsMargins(0, 0, 0, 0);
  namesLayout->setSpacing(2);
  namesLayout->addWidget(Names, 1);
  namesLayout->addWidget(EditBtn);
  Grid->setRowStretch(ROW_FOOTNOTE + 1, 1);
  Grid->setColumnMinimumWidth(1, 150);

  auto* left = new QVBoxLayout;
  auto* shapeRow = new QHBoxLayout;
  shapeRow->addWidget(new QLabel(QStringLiteral("Forma Geométrica"), this));
  left->addLayout(shapeRow);
  left->addWidget(Shapes);
  left->addWidget(ShapePicture);
  left->addWidget(Note);
  left->addStretch();
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(Grid, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(NewButtonRow(this, {}));
  resize(520, 380);
}

void TXsectionForm::LoadData(const TXsectData& data, bool withBarrels) {
  Loading = true;
  // Example: without barrels only the first XSECT_DEFAULT_SHAPES entries are offered, and a loaded
  // shape at or past that count is shown as no shape (-1), which accept then refuses.
  const int offered = withBarrels ? XSECT_SHAPES : XSECT_DEFAULT_SHAPES;
  Shapes->clear();
  for (int s = 0; s < offered; ++s) Shapes->addItem(ShapeIcon(s), QString::fromStdString(XsectShapes()[s].Keyword));
  const std::array<std::string, XSECT_PARAMS> values = {data.Geom1, data.Geom2, data.Geom3, data.Geom4};
  for (int box = 0; box < XSECT_PARAMS; ++box) Params[box]->setText(QString::fromStdString(values[box]));
  Barrels->setValue(BarrelCount(data.Barrels));
  Barrels->setEnabled(withBarrels);
  BarrelsLabel->setEnabled(withBarrels);
  const int unitSystem = MeasurementSystemOf(Project.Options.Props[FLOW_UNITS_INDEX]);
  Unit->setText(unitSystem == 1 ? QStringLiteral("Metros") : QStringLiteral("Pies"));
  Footnote->setText(QString::fromStdString(ForceMainFootnote(Project.Options.Props[FORCE_MAIN_EQN_INDEX], unitSystem)));
  int shape = FindXsectShape(data.Shape);
  if (shape >= offered) shape = -1;
  LoadedShape = shape;
  SetShape(shape);
  // The name is set after SetShape, whose FillNames put back the previous edit text, so the loaded
  // name replaces it.
  Names->setEditText(QString::fromStdString(data.Tsect));
  IsModified = false;
  Loading = false;
}

int TXsectionForm::Shape() const { return Shapes->currentIndex(); }

void TXsectionForm::SetShape(int shape) {
  Shapes->setCurrentIndex(shape);
  ShapePicture->SetShape(shape);
  Note->setText(shape >= 0 ? QString::fromStdString(XsectShapes()[shape].Note) : QString());
  for (int box = 0; box < XSECT_PARAMS; ++box) {
    const bool shown = ParamBoxShown(shape, box);
    ParamLabels[box]->setText(QString::fromStdString(ParamCaption(shape, box)));
    ParamLabels[box]->setVisible(shown);
    Params[box]->setVisible(shown);
  }
  Footnote->setVisible(shape == XS_FORCE_MAIN);
  const bool named = shape == XS_IRREGULAR || shape == XS_CUSTOM;
  NamesLabel->setVisible(named);
  NamesRow->setVisible(named);
  if (named) {
    // Irregular channels name a transect in place of the height; custom
    // conduits name a shape curve in the row of the third parameter.
    const int row = ROW_FIRST_PARAM + (shape == XS_IRREGULAR ? 0 : 2);
    Grid->addWidget(NamesLabel, row, 0);
    Grid->addWidget(NamesRow, row, 1);
    NamesLabel->setText(shape == XS_IRREGULAR ? QStringLiteral("Nombre Sección Transversal")
                                              : QStringLiteral("Nombre de Curva de Geometría"));
    FillNames();
  }
  // The barrel count shows with the first dimension, and the Dimensions heading and unit only when
  // barrels are also allowed.
  const bool firstShown = ParamBoxShown(shape, 0);
  BarrelsLabel->setVisible(firstShown);
  Barrels->setVisible(firstShown);
  Dimensions->setVisible(firstShown && Barrels->isEnabled());
  Unit->setVisible(firstShown && Barrels->isEnabled());
  // The edit button depends only on whether OnEditObject is set, so it must be set before SetShape
  // runs for the button to be enabled.
  EditBtn->setEnabled(static_cast<bool>(OnEditObject));
}

void TXsectionForm::FillNames() {
  // The typed text is saved before the list is cleared and put back afterwards, so refilling never
  // loses a name the user entered.
  const QString text = Names->currentText();
  const int cat = Shape() == XS_IRREGULAR ? ocTransect : ocShapeCurve;
  Names->clear();
  for (int i = 0; i < Project.Lists[cat].Count(); ++i) Names->addItem(QString::fromStdString(Project.IdAt(cat, i)));
  Names->setEditText(text);
}

void TXsectionForm::EditNamedObject() {
  const int shape = Shape();
  // Does nothing unless a callback is set and the shape names an object; the callback gets the
  // trimmed name and may change it.
  if (!OnEditObject || (shape != XS_IRREGULAR && shape != XS_CUSTOM)) return;
  std::string name = Trim(Names->currentText().toStdString());
  // A refused edit leaves the name box and the modified flag as they were; an accepted one shows
  // the returned name and refills the list, because the callback may have added an object.
  if (!OnEditObject(shape == XS_IRREGULAR ? ocTransect : ocShapeCurve, name)) return;
  Names->setEditText(QString::fromStdString(name));
  FillNames();
  IsModified = true;
}

bool TXsectionForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Names->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
    EditNamedObject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TXsectionForm::accept() {
  const int shape = Shape();
  if (shape < 0) {
    ShowErrorMessage(BadParamMessage);
    Shapes->setFocus();
    return;
  }
  std::array<std::string, XSECT_PARAMS> boxes;
  for (int box = 0; box < XSECT_PARAMS; ++box) boxes[box] = Params[box]->text().toStdString();
  // A non-negative result is the index of the first bad box; the array is then written back to the
  // visible boxes only, and hidden boxes keep their text.
  const int bad = FirstBadParam(shape, boxes);
  for (int box = 0; box < XSECT_PARAMS; ++box)
    if (ParamBoxShown(shape, box)) Params[box]->setText(QString::fromStdString(boxes[box]));
  if (bad >= 0) {
    ShowErrorMessage(BadParamMessage);
    Params[bad]->setFocus();
    return;
  }
  QDialog::accept();
}

TXsectData TXsectionForm::Data() const {
  // No shape gives default entries; otherwise the text of every box, shown or hidden, goes to
  // UnloadXsect with the barrel count and the name.
  if (Shape() < 0) return {};
  std::array<std::string, XSECT_PARAMS> boxes;
  for (int box = 0; box < XSECT_PARAMS; ++box) boxes[box] = Params[box]->text().toStdString();
  return UnloadXsect(Shape(), boxes, Barrels->value(), Names->currentText().toStdString(), Project);
}

}  // namespace nimb
