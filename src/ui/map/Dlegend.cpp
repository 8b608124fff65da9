/*
 * Builds the legend editor from the kind's current view variable: LegendToFields turns the stored
 * legend into break texts and colours, shown as a column of colour boxes with the break fields
 * between them. Each editing action, whether a box click, automatic scale, ramp or reversal,
 * changes only the widgets and sets the modified flag. Nothing reaches the themes until the
 * caller, after acceptance, calls UnloadData, which converts the fields back with FieldsToLegend.
 * Colour and ramp choices go through the replaceable ChooseColor and ChooseRamp functions.
 */
#include "map/Dlegend.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "map/Dcolramp.h"
#include "map/Umaptheme.h"
#include "model/Umessages.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

TLegendColorBox::TLegendColorBox(QWidget* parent, std::function<void()> clicked)
    : QFrame(parent), Clicked(std::move(clicked)) {
  setFixedSize(36, 24);
  setCursor(Qt::PointingHandCursor);
}

void TLegendColorBox::SetColor(const QColor& color) {
  BoxColor = color;
  update();
}

void TLegendColorBox::SetMarked(bool marked) {
  Marked = marked;
  update();
}

void TLegendColorBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(BoxColor);
  // On the 36x24 box the filled rectangle runs from (4,3) to (30,19), leaving a margin at the edge
  // where the dotted marker is drawn.
  painter.drawRect(rect().adjusted(4, 3, -5, -4));
  if (Marked) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // The rectangle is shrunk by one pixel on the right and bottom so the 1-pixel pen stays inside
    // the widget.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 4, 4);
  }
}

void TLegendColorBox::mousePressEvent(QMouseEvent*) {
  // Any mouse button triggers the callback; an empty callback is skipped.
  if (Clicked) Clicked();
}

TLegendForm::TLegendForm(const TProject& project, const TMapThemes& themes, int kind, QWidget* parent)
    : QDialog(parent), Project(project), Themes(themes), Kind(kind) {
  setWindowTitle(QStringLiteral("Editor de Leyendas"));
  const int v = themes.ViewVar[kind];
  // Decimals sets how break values are formatted here and in AutoScale.
  Decimals = ViewVarDecimals(kind, v);
  Name = new QLabel(QString::fromStdString(ViewVarName(project, kind, v)), this);
  Units = new QLabel(QString::fromStdString(ViewVarUnits(project, kind, v)), this);

  const TLegendFields fields = LegendToFields(themes.Legend(kind), themes.Colors[kind], Decimals);
  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(0);
  for (int i = 0; i < MAXLEGENDCOLORS; ++i) {
    Boxes[i] = new TLegendColorBox(this, [this, i] { ClickBox(i); });
    Boxes[i]->SetColor(QColor::fromRgb(fields.Colors[i]));
    // Box i spans rows 2i and 2i+1 while break field i spans rows 2i+1 and 2i+2: field 0 covers
    // rows 1-2, between box 0 (rows 0-1) and box 1 (rows 2-3), so each break sits between the two
    // colours it separates.
    grid->addWidget(Boxes[i], 2 * i, 0, 2, 1);
  }
  for (int i = 0; i < MAXINTERVALS; ++i) {
    Edits[i] = new QLineEdit(QString::fromStdString(fields.Texts[i]), this);
    Edits[i]->setMaximumWidth(110);
    // textEdited reports only typing, so AutoScale, which fills the fields with setText, marks the
    // form modified itself.
    connect(Edits[i], &QLineEdit::textEdited, this, [this] { SetModified(); });
    grid->addWidget(Edits[i], 2 * i + 1, 1, 2, 1);
  }

  auto* autoButton = new QPushButton(QStringLiteral("Escala &Automática"), this);
  auto* rampButton = new QPushButton(QStringLiteral("&Combinación Color"), this);
  auto* reverseButton = new QPushButton(QStringLiteral("Invertir Colores"), this);
  Framed = new QCheckBox(QStringLiteral("Enmarcar"), this);
  // Set before the toggled connection below is made, so loading the stored flag does not count as
  // a change.
  Framed->setChecked(themes.Framed[kind]);
  connect(autoButton, &QPushButton::clicked, this, &TLegendForm::AutoScale);
  connect(rampButton, &QPushButton::clicked, this, &TLegendForm::ChangeRamp);
  connect(reverseButton, &QPushButton::clicked, this, &TLegendForm::ReverseColors);
  connect(Framed, &QCheckBox::toggled, this, [this] { SetModified(); });
  auto* side = new QVBoxLayout;
  side->addWidget(autoButton);
  side->addWidget(rampButton);
  side->addWidget(reverseButton);
  side->addWidget(Framed);
  side->addStretch();

  auto* okButton = new QPushButton(QStringLiteral("Aceptar"), this);
  auto* cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &TLegendForm::accept);
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(okButton);
  buttons->addWidget(cancelButton);

  auto* body = new QHBoxLayout;
  body->addLayout(grid);
  body->addSpacing(12);
  body->addLayout(side);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Name);
  layout->addWidget(Units);
  layout->addLayout(body);
  layout->addWidget(new QLabel(QStringLiteral("Pulse sobre el color que desea cambiar"), this));
  layout->addLayout(buttons);

  // Both choosers are assigned last as defaults and can be replaced after construction; getColor
  // returns an invalid colour when cancelled, which is reported as false so the box keeps its
  // colour.
  ChooseColor = [this](QColor& color) {
    const QColor chosen = QColorDialog::getColor(color, this);
    if (!chosen.isValid()) return false;
    color = chosen;
    return true;
  };
  ChooseRamp = [this](TLegendColors& colors) {
    TColorRampForm ramps(this);
    if (ramps.exec() != QDialog::Accepted) return false;
    colors = ramps.Colors();
    return true;
  };
}

void TLegendForm::ClickBox(int i) {
  // The marker moves to the clicked box and stays there after the colour dialog closes, whether or
  // not a colour was chosen.
  for (int k = 0; k < MAXLEGENDCOLORS; ++k) Boxes[k]->SetMarked(k == i);
  QColor color = Boxes[i]->Color();
  if (ChooseColor(color)) {
    Boxes[i]->SetColor(color);
    SetModified();
  }
}

void TLegendForm::AutoScale() {
  const int v = Themes.ViewVar[Kind];
  const TValueRange range = GetVariableRange(Project, Kind, v, Themes.Period);
  std::array<double, MAXINTERVALS> breaks{};
  // When AutoScaleBreaks fails, the warning is shown and the break fields and modified flag stay
  // as they were.
  if (!AutoScaleBreaks(range.Min, range.Max, breaks)) {
    ShowWarningMessage("Rango demasiado pequeño.");
    return;
  }
  for (int i = 0; i < MAXINTERVALS; ++i) Edits[i]->setText(QString::fromStdString(FormatViewValue(breaks[i], Decimals)));
  SetModified();
}

void TLegendForm::ChangeRamp() {
  // The zeroed colours are used only when ChooseRamp returns true.
  TLegendColors colors{};
  if (!ChooseRamp(colors)) return;
  for (int i = 0; i < MAXLEGENDCOLORS; ++i) Boxes[i]->SetColor(QColor::fromRgb(colors[i]));
  SetModified();
}

void TLegendForm::ReverseColors() {
  // Swaps pairs from both ends toward the middle: with five boxes, 0 and 4 swap, 1 and 3 swap, and
  // box 2 stays.
  for (int i = 0, j = MAXLEGENDCOLORS - 1; i < j; ++i, --j) {
    const QColor c = Boxes[i]->Color();
    Boxes[i]->SetColor(Boxes[j]->Color());
    Boxes[j]->SetColor(c);
  }
  SetModified();
}

TLegendFields TLegendForm::Fields() const {
  TLegendFields fields;
  for (int i = 0; i < MAXINTERVALS; ++i) fields.Texts[i] = Edits[i]->text().toStdString();
  // QColor::rgb gives 0xAARRGGBB; the mask drops the alpha byte, so opaque red 0xFFFF0000 is
  // stored as 0xFF0000.
  for (int i = 0; i < MAXLEGENDCOLORS; ++i) fields.Colors[i] = Boxes[i]->Color().rgb() & 0xFFFFFFu;
  return fields;
}

void TLegendForm::accept() {
  // The fields are checked before the modified test, so invalid text keeps the dialog open even
  // when nothing was edited.
  const TLegendCheckResult check = CheckLegendFields(Fields());
  if (check.Check == TLegendCheck::lcNotANumber) {
    ShowErrorMessage("'" + Edits[check.Field]->text().toStdString() + "' no es un número válido.");
    Edits[check.Field]->setFocus();
    return;
  }
  if (check.Check == TLegendCheck::lcNoInterval) {
    ShowWarningMessage("No se especificó intervalo.");
    Edits[0]->setFocus();
    return;
  }
  if (!IsModified) {
    // An unchanged legend closes as rejected, so the caller sees no acceptance and has nothing to
    // unload.
    reject();
    return;
  }
  QDialog::accept();
}

void TLegendForm::UnloadData(TMapThemes& themes) const {
  // Writes the legend and colours of this kind only, through Legend(Kind) on the themes passed in.
  FieldsToLegend(Fields(), themes.Legend(Kind), themes.Colors[Kind]);
  themes.Framed[Kind] = Framed->isChecked();
}

}  // namespace nimb
