/*
 * Runs the page setup dialog over a print control it shares with its caller. Orientation clicks
 * and a printer chosen here go to that control at once, and PrinterChanged then refreshes the
 * paper labels, re-clamps the margins and redraws the sheet picture. Margins live only as text in
 * four fields, in the locale's unit, millimetres or inches by Factor. Margins() turns that text
 * back into inches, and FixMargin raises each field to the printer's unprintable strip on its
 * side. Callers use LoadData, then run the dialog, then read Data(); accept refuses margins that
 * leave no printable area.
 */
#include "printing/Dpagesetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "model/Umessages.h"
#include "printing/Xprinter.h"

namespace nimb {

// The small picture of the sheet with its shadow and, dotted, the print area.
class TPagePicture : public QWidget {
 public:
  // The minimum size keeps room for the 10-pixel border paintEvent leaves on every side.
  explicit TPagePicture(QWidget* parent) : QWidget(parent) { setMinimumSize(150, 170); }
  // Page size and margins are all in inches; the margins are indexed by TSide: left, top, right,
  // bottom.
  void SetPage(double width, double height, const std::array<double, 4>& margins) {
    PageW = width;
    PageH = height;
    Marg = margins;
    update();
  }

 protected:
  // Nothing is drawn until SetPage gave a positive size, which also keeps the scale below from
  // dividing by zero.
  void paintEvent(QPaintEvent*) override {
    if (PageW <= 0.0 || PageH <= 0.0) return;
    QPainter p(this);
    // One scale for both axes keeps the sheet's shape while fitting it in the widget less 10
    // pixels a side: for a 150x170 widget and an 8.5x11 inch page, s = min(130/8.5, 150/11) =
    // 13.6, giving a sheet about 116x150 pixels at (17, 10).
    const double s = std::min((width() - 20) / PageW, (height() - 20) / PageH);
    const QRectF sheet((width() - PageW * s) / 2.0, (height() - PageH * s) / 2.0, PageW * s, PageH * s);
    // The shadow is the sheet shifted 4 pixels right and down, painted first so the white sheet
    // covers all of it except the offset edge.
    p.fillRect(sheet.translated(4, 4), QColor(0x60, 0x60, 0x60));
    p.fillRect(sheet, Qt::white);
    p.setPen(Qt::black);
    p.drawRect(sheet);
    const double l = Marg[TPageSetupForm::msLeft], t = Marg[TPageSetupForm::msTop];
    const double r = Marg[TPageSetupForm::msRight], b = Marg[TPageSetupForm::msBottom];
    // The dotted print area is only drawn when the margins leave a positive width and height.
    if (l + r >= PageW || t + b >= PageH) return;
    p.setPen(QPen(Qt::black, 0, Qt::DotLine));
    p.drawRect(QRectF(sheet.left() + l * s, sheet.top() + t * s, (PageW - l - r) * s, (PageH - t - b) * s));
  }

 private:
  double PageW = 0.0;
  double PageH = 0.0;
  std::array<double, 4> Marg{};
};

namespace {

QComboBox* AlignmentBox(QWidget* parent) {
  // Listed left, centre, right; the item data is the alignment code.
  auto* box = new QComboBox(parent);
  box->addItem(QStringLiteral("Izquierda"), paLeft);
  box->addItem(QStringLiteral("Centro"), paCenter);
  box->addItem(QStringLiteral("Derecha"), paRight);
  return box;
}

// findData gives -1 for an unknown code, which the max turns into the first item, so an unexpected
// alignment shows as left.
void SetAlignment(QComboBox* box, int alignment) { box->setCurrentIndex(std::max(0, box->findData(alignment))); }

}  // namespace

TPageSetupForm::TPageSetupForm(TPrintControl& printer, QWidget* parent) : QDialog(parent), Printer(printer) {
  setWindowTitle(QStringLiteral("Configurar página"));
  // Set before any widget, because the margin box title and every shown number depend on it: 25.4
  // makes the fields and labels read millimetres, 1.0 keeps inches, and Metric() tests this value.
  Factor = QLocale::system().measurementSystem() == QLocale::MetricSystem ? 25.4 : 1.0;
  Tabs = new QTabWidget(this);

  auto* marginsPage = new QWidget(Tabs);
  MarginBox = new QGroupBox(Metric() ? QStringLiteral("Márgenes (mm)") : QStringLiteral("Márgenes (pulgadas)"),
                            marginsPage);
  auto* form = new QFormLayout(MarginBox);
  const char* names[4] = {"Izquierdo", "Superior", "Derecho", "Inferior"};
  // One validator, owned by the dialog, serves all four fields; it lets through digits with at
  // most one point or comma, and also an empty text.
  auto* validator =
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), this);
  for (int side = 0; side < 4; ++side) {
    auto* edit = new QLineEdit(MarginBox);
    edit->setValidator(validator);
    edit->setMaximumWidth(80);
    // Leaving a field clamps it to the printer's strip on that side and rewrites it with two
    // decimals.
    connect(edit, &QLineEdit::editingFinished, this, [this, side] { FixMargin(side); });
    // Every keystroke, and every text that FixMargin or ShowMargin writes, redraws the picture
    // from the current field values.
    connect(edit, &QLineEdit::textChanged, this, [this] {
      const TPrinterGeometry& g = Printer.Geometry();
      Picture->SetPage(g.PageWidth(), g.PageHeight(), Margins());
    });
    Margin[static_cast<std::size_t>(side)] = edit;
    form->addRow(QString::fromUtf8(names[side]), edit);
  }
  auto* paper = new QGroupBox(QStringLiteral("Papel"), marginsPage);
  auto* paperLayout = new QVBoxLayout(paper);
  WidthLabel = new QLabel(paper);
  HeightLabel = new QLabel(paper);
  paperLayout->addWidget(WidthLabel);
  paperLayout->addWidget(HeightLabel);
  auto* orientation = new QGroupBox(QStringLiteral("Orientación"), marginsPage);
  auto* orientationLayout = new QVBoxLayout(orientation);
  PortraitBtn = new QRadioButton(QStringLiteral("Vertical"), orientation);
  LandscapeBtn = new QRadioButton(QStringLiteral("Horizontal"), orientation);
  orientationLayout->addWidget(PortraitBtn);
  orientationLayout->addWidget(LandscapeBtn);
  // Only the landscape button is watched: in the exclusive pair, checking either one toggles it,
  // so each orientation change reaches the printer once before PrinterChanged reads the geometry
  // again.
  connect(LandscapeBtn, &QRadioButton::toggled, this, [this](bool on) {
    Printer.SetOrientation(on ? 1 : 0);
    PrinterChanged();
  });
  auto* printerBtn = new QPushButton(QStringLiteral("Impresora..."), marginsPage);
  connect(printerBtn, &QPushButton::clicked, this, [this] {
    // ReadGeometry runs only when a printer was chosen, so a cancelled choice leaves sizes and
    // margins as they were.
    if (ChoosePrinter(this, Printer.Printer())) {
      Printer.ReadGeometry();
      PrinterChanged();
    }
  });
  Picture = new TPagePicture(marginsPage);
  auto* left = new QVBoxLayout;
  left->addWidget(MarginBox);
  left->addWidget(orientation);
  left->addWidget(printerBtn);
  left->addStretch();
  auto* right = new QVBoxLayout;
  right->addWidget(Picture, 1);
  right->addWidget(paper);
  auto* marginsLayout = new QHBoxLayout(marginsPage);
  marginsLayout->addLayout(left);
  marginsLayout->addLayout(right, 1);
  Tabs->addTab(marginsPage, QStringLiteral("Márgenes"));

  auto* headerPage = new QWidget(Tabs);
  auto* headerLayout = new QVBoxLayout(headerPage);
  // Builds one text, show and alignment group and stores the new widgets, through the pointer
  // references, in the given members.
  auto lineGroup = [&](const QString& caption, QLineEdit*& edit, QCheckBox*& check, QComboBox*& align) {
    auto* box = new QGroupBox(caption, headerPage);
    auto* grid = new QGridLayout(box);
    edit = new QLineEdit(box);
    check = new QCheckBox(QStringLiteral("Mostrar"), box);
    align = AlignmentBox(box);
    grid->addWidget(edit, 0, 0, 1, 3);
    grid->addWidget(check, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Alineación"), box), 1, 1, Qt::AlignRight);
    grid->addWidget(align, 1, 2);
    headerLayout->addWidget(box);
  };
  lineGroup(QStringLiteral("Cabecera"), HeaderEdit, HeaderCheck, HeaderAlign);
  lineGroup(QStringLiteral("Pie"), FooterEdit, FooterCheck, FooterAlign);
  auto* numberBox = new QGroupBox(QStringLiteral("Número de página"), headerPage);
  auto* numberLayout = new QVBoxLayout(numberBox);
  // The item index is the stored page-number position: 0 for none, then top left through bottom
  // right. LoadData and Data use the index directly.
  NumberPos = new QComboBox(numberBox);
  for (const char* name : {"Ninguno", "Superior Izquierda", "Superior Centro", "Superior Derecha",
                           "Inferior Izquierda", "Inferior Centro", "Inferior Derecha"})
    NumberPos->addItem(QString::fromUtf8(name));
  numberLayout->addWidget(NumberPos);
  headerLayout->addWidget(numberBox);
  headerLayout->addStretch();
  Tabs->addTab(headerPage, QStringLiteral("Cabecera/Pie"));

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  // Aceptar goes to the overridden accept, so the margins are checked before the dialog closes;
  // Cancelar closes it at once.
  connect(buttons, &QDialogButtonBox::accepted, this, &TPageSetupForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Tabs);
  layout->addWidget(buttons);
  resize(520, 400);
}

// Setup keeps the whole given structure, so Data returns unchanged every field the dialog does not
// edit.
void TPageSetupForm::LoadData(const TPageSetup& setup) {
  Setup = setup;
  {
    // The blocker stops the toggled handler, which would otherwise fire even when checking
    // portrait unchecks landscape, and would call PrinterChanged before the margins are loaded.
    const QSignalBlocker block(LandscapeBtn);
    (setup.Orientation == 1 ? LandscapeBtn : PortraitBtn)->setChecked(true);
  }
  // The orientation is passed on directly because the handler was blocked.
  Printer.SetOrientation(setup.Orientation);
  const double inches[4] = {setup.LeftMargin, setup.TopMargin, setup.RightMargin, setup.BottomMargin};
  // Loaded margins are raised to the printer's strip: a stored 0.1 inch left margin with a 0.25
  // inch strip shows as 6.35 in millimetres.
  for (int side = 0; side < 4; ++side) ShowMargin(side, std::max(inches[side], Strip(side)));
  HeaderEdit->setText(QString::fromStdString(setup.HeaderText));
  HeaderCheck->setChecked(setup.HeaderEnabled);
  SetAlignment(HeaderAlign, setup.HeaderAlignment);
  FooterEdit->setText(QString::fromStdString(setup.FooterText));
  FooterCheck->setChecked(setup.FooterEnabled);
  SetAlignment(FooterAlign, setup.FooterAlignment);
  // Positions outside the seven items are clamped to 0 or 6.
  NumberPos->setCurrentIndex(std::clamp(setup.PageNumbers, 0, 6));
  // Refreshes the paper labels, re-clamps all margins and draws the picture once everything is
  // loaded.
  PrinterChanged();
}

// Index 1 is the Cabecera/Pie tab, added second in the constructor; removeTab does not delete the
// page, so its widgets and their getters stay usable.
void TPageSetupForm::HideHeaderPage() { Tabs->removeTab(1); }

// Converts the printer's unprintable offset on one side from device dots to inches by dividing by
// the resolution on that axis; any side other than left, top or right counts as bottom.
double TPageSetupForm::Strip(int side) const {
  const TPrinterGeometry& g = Printer.Geometry();
  switch (side) {
    case msLeft: return g.OffsetX / g.ResX;
    case msTop: return g.OffsetY / g.ResY;
    case msRight: return g.OffsetRight() / g.ResX;
    default: return g.OffsetBottom() / g.ResY;
  }
}

void TPageSetupForm::ShowMargin(int side, double inches) {
  // The text is in the user's unit with two decimals; setText fires textChanged, so the picture
  // follows.
  Margin[static_cast<std::size_t>(side)]->setText(QString::number(inches * Factor, 'f', 2));
}

std::array<double, 4> TPageSetupForm::Margins() const {
  std::array<double, 4> inches{};
  for (int side = 0; side < 4; ++side) {
    QString text = Margin[static_cast<std::size_t>(side)]->text();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    inches[static_cast<std::size_t>(side)] = text.toDouble() / Factor;
  }
  return inches;
}

void TPageSetupForm::FixMargin(int side) {
  // Reads all fields but keeps only this side: typing 3 mm over a 0.25 inch strip gives 0.118 <
  // 0.25, so the field is rewritten as 6.35.
  const double value = Margins()[static_cast<std::size_t>(side)];
  ShowMargin(side, std::max(value, Strip(side)));
}

void TPageSetupForm::PrinterChanged() {
  const TPrinterGeometry& g = Printer.Geometry();
  const QString unit = Metric() ? QStringLiteral("mm") : QStringLiteral("\"");
  WidthLabel->setText(QStringLiteral("Ancho: %1 ").arg(g.PageWidth() * Factor, 0, 'f', 1) + unit);
  HeightLabel->setText(QStringLiteral("Alto: %1 ").arg(g.PageHeight() * Factor, 0, 'f', 1) + unit);
  // A new printer or orientation can widen the strips, so every margin is clamped again before the
  // picture is drawn.
  for (int side = 0; side < 4; ++side) FixMargin(side);
  Picture->SetPage(g.PageWidth(), g.PageHeight(), Margins());
}

TPageSetup TPageSetupForm::Data() const {
  // Starts from the loaded setup so fields without a control keep their values; the margins come
  // back in inches.
  TPageSetup s = Setup;
  const std::array<double, 4> m = Margins();
  s.LeftMargin = m[msLeft];
  s.TopMargin = m[msTop];
  s.RightMargin = m[msRight];
  s.BottomMargin = m[msBottom];
  s.Orientation = LandscapeBtn->isChecked() ? 1 : 0;
  s.HeaderText = HeaderEdit->text().toStdString();
  s.HeaderEnabled = HeaderCheck->isChecked();
  s.HeaderAlignment = HeaderAlign->currentData().toInt();
  s.FooterText = FooterEdit->text().toStdString();
  s.FooterEnabled = FooterCheck->isChecked();
  s.FooterAlignment = FooterAlign->currentData().toInt();
  s.PageNumbers = NumberPos->currentIndex();
  return s;
}

void TPageSetupForm::accept() {
  // Clamps all fields again, so a field whose edit never finished is also raised to its strip
  // before the check.
  for (int side = 0; side < 4; ++side) FixMargin(side);
  const std::array<double, 4> m = Margins();
  // MarginsLeaveArea takes the margins as left, right, top, bottom, not in TSide order. When it
  // fails, the error is shown and the dialog stays open.
  if (!MarginsLeaveArea(Printer.Geometry(), m[msLeft], m[msRight], m[msTop], m[msBottom])) {
    ShowErrorMessage("Márgenes excesivamente grandes");
    return;
  }
  QDialog::accept();
}

}  // namespace nimb
