/*
 * Edits how one profile plot looks, using a four-page dialog, and hands the result back as a
 * TProfilePlotSettings. LoadSettings copies the settings into Edited and fills the widgets.
 * Colours and fonts are picked through PickDialogs and written straight into Edited. Every other
 * field lives only in its widget until Settings lays the widgets over a copy of Edited. accept
 * keeps the dialog open until the three vertical-scale numbers parse and form a valid range.
 * StoreProfileDefaults copies a window's graph and profile options into the program-wide
 * GraphOptions and ProfileOptions.
 */
#include "results/Dproplot.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "model/Umessages.h"
#include "model/Utext.h"
#include "results/Ugraph.h"
#include "shell/Upickdlg.h"

namespace nimb {

namespace {

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// Two decimals, so 3.14159 shows as "3.14".
QString Number(double value) { return Qs(FormatFixed(value, 2)); }

// Returns whether the box's trimmed text parses as a number.
bool ReadNumber(const QLineEdit* box, double& value) { return ParseDouble(Trim(box->text().toStdString()), value); }

// Maps a colour button's index to the field it edits: 0 panel, 1 plot background, 2 conduit, and
// any other index the water colour.
TColorCode& ColorOf(TProfilePlotSettings& s, int which) {
  switch (which) {
    case 0: return s.Graph.PanelColor;
    case 1: return s.Graph.BackColor;
    case 2: return s.Profile.ConduitColor;
    default: return s.Profile.WaterColor;
  }
}

// Rebuilds a QFont from the stored name, point size and style, so the font dialog opens on the
// current choice.
QFont FontOf(const std::string& name, int size, bool bold, bool italic) {
  QFont font(Qs(name), size);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace

TProfilePlotOptionsForm::TProfilePlotOptionsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Opciones del Perfil"));
  auto* layout = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  Pages->addTab(CreateColorPage(), QStringLiteral("Colores"));
  Pages->addTab(CreateAxesPage(), QStringLiteral("Ejes"));
  Pages->addTab(CreateLabelPage(), QStringLiteral("Etiquetas del Nudo"));
  Pages->addTab(CreateScalePage(), QStringLiteral("Escala Vertical"));
  layout->addWidget(Pages, 1);
  auto* bottom = new QHBoxLayout;
  Default = new QCheckBox(QStringLiteral("Por Defecto"), this);
  bottom->addWidget(Default);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  bottom->addWidget(buttons, 1);
  layout->addLayout(bottom);
  connect(buttons, &QDialogButtonBox::accepted, this, &TProfilePlotOptionsForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QWidget* TProfilePlotOptionsForm::CreateColorPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  // The caption order must follow ColorOf's indices, because button i edits ColorOf(Edited, i).
  const char* const captions[4] = {"Ventana del Gráfico", "Fondo del Gráfico", "Interior del Conducto",
                                   "Nivel del Agua"};
  for (int i = 0; i < 4; ++i) {
    ColorBtns[i] = new QPushButton(page);
    ColorBtns[i]->setMinimumWidth(80);
    form->addRow(QString::fromUtf8(captions[i]), ColorBtns[i]);
    // i is captured by value, so each button keeps its own index after the loop ends.
    connect(ColorBtns[i], &QPushButton::clicked, this, [this, i] { ChooseColor(i); });
  }
  ConduitsOnly = new QCheckBox(QStringLiteral("Mostrar solo conductos"), page);
  form->addRow(ConduitsOnly);
  return page;
}

QWidget* TProfilePlotOptionsForm::CreateAxesPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  // Puts a caption and a text box about 40 average characters wide on grid row r, and hands the
  // new box back through the reference.
  auto row = [&](int r, const QString& caption, QLineEdit*& box) {
    grid->addWidget(new QLabel(caption, page), r, 0);
    box = new QLineEdit(page);
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 40);
    grid->addWidget(box, r, 1);
  };
  row(0, QStringLiteral("Título del Gráfico"), Title);
  row(1, QStringLiteral("Eje Horizontal"), XTitle);
  row(2, QStringLiteral("Eje Vertical"), YTitle);
  // One font for the title, one for both axes.
  auto* titleFont = new QPushButton(QStringLiteral("Fuente..."), page);
  auto* axisFont = new QPushButton(QStringLiteral("Fuente..."), page);
  grid->addWidget(titleFont, 0, 2);
  // The axis font button spans rows 1 and 2, beside both axis titles it serves.
  grid->addWidget(axisFont, 1, 2, 2, 1);
  connect(titleFont, &QPushButton::clicked, this, [this] { ChooseFont(true); });
  connect(axisFont, &QPushButton::clicked, this, [this] { ChooseFont(false); });
  HGrid = new QCheckBox(QStringLiteral("Mostrar Líneas Horizontales"), page);
  VGrid = new QCheckBox(QStringLiteral("Mostrar Líneas Verticales"), page);
  grid->addWidget(HGrid, 3, 0, 1, 3);
  grid->addWidget(VGrid, 4, 0, 1, 3);
  grid->setRowStretch(5, 1);
  return page;
}

QWidget* TProfilePlotOptionsForm::CreateLabelPage() {
  auto* page = new QWidget(this);
  auto* form = new QFormLayout(page);
  OnAxis = new QCheckBox(QStringLiteral("Mostrar sobre el Eje"), page);
  OnPlot = new QCheckBox(QStringLiteral("Mostrar en el Gráfico"), page);
  Arrow = new QSpinBox(page);
  // The spin boxes clamp input to these ranges, so LoadSettings and Settings only ever see values
  // inside them.
  Arrow->setRange(0, MAXARROWLENGTH);
  LabelSize = new QSpinBox(page);
  LabelSize->setRange(MINLABELSIZE, MAXLABELSIZE);
  form->addRow(OnAxis);
  form->addRow(OnPlot);
  form->addRow(QStringLiteral("Longitud de la Flecha"), Arrow);
  form->addRow(QStringLiteral("Tamaño de Texto"), LabelSize);
  return page;
}

QWidget* TProfilePlotOptionsForm::CreateScalePage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  // Builds one numeric row of the scale page. When data is given, a third column gets a label that
  // LoadSettings fills with the data's own extreme.
  auto row = [&](int r, const QString& caption, QLineEdit*& box, QLabel** data) {
    grid->addWidget(new QLabel(caption, page), r, 0);
    box = new QLineEdit(page);
    // The validator still lets partial text such as "-" or an empty box through, so accept parses
    // all three boxes again.
    box->setValidator(new QDoubleValidator(box));
    grid->addWidget(box, r, 1);
    if (data) {
      *data = new QLabel(page);
      grid->addWidget(*data, r, 2);
    }
  };
  row(0, QStringLiteral("Mínimo"), YMin, &DataMin);
  row(1, QStringLiteral("Máximo"), YMax, &DataMax);
  row(2, QStringLiteral("Incremento"), YStep, nullptr);
  grid->setRowStretch(3, 1);
  return page;
}

void TProfilePlotOptionsForm::LoadSettings(const TProfilePlotSettings& s, double dataMin, double dataMax) {
  Edited = s;
  // The colour buttons are painted from Edited, so Edited has to be set before this loop.
  for (int i = 0; i < 4; ++i) ShowColor(i);
  ConduitsOnly->setChecked(s.ConduitsOnly);
  Title->setText(Qs(s.Title));
  XTitle->setText(Qs(s.XAxisTitle));
  YTitle->setText(Qs(s.YAxisTitle));
  // A grid counts as shown when its width is positive. The horizontal-lines box follows the Y-axis
  // grid, and the vertical-lines box follows the X-axis grid.
  HGrid->setChecked(s.Graph.YAxisGrid > 0);
  VGrid->setChecked(s.Graph.XAxisGrid > 0);
  OnAxis->setChecked(s.Profile.LabelsOnAxis);
  OnPlot->setChecked(s.Profile.LabelsOnPlot);
  Arrow->setValue(s.Profile.LabelsArrowLength);
  LabelSize->setValue(s.Profile.LabelsSize);
  // The scale round-trips through two-decimal text. A stored 0.126 comes back from Settings as
  // 0.13 even when the user never touches the box.
  YMin->setText(Number(s.YMin));
  YMax->setText(Number(s.YMax));
  YStep->setText(Number(s.YStep));
  // The limits are shown in brackets for reference only; nothing reads them back.
  DataMin->setText(QStringLiteral("(") + Number(dataMin) + QStringLiteral(")"));
  DataMax->setText(QStringLiteral("(") + Number(dataMax) + QStringLiteral(")"));
}

TProfilePlotSettings TProfilePlotOptionsForm::Settings() const {
  // Starting from Edited keeps the colours and fonts picked in the dialog, and any field the
  // dialog has no widget for.
  TProfilePlotSettings s = Edited;
  s.ConduitsOnly = ConduitsOnly->isChecked();
  s.Title = Title->text().toStdString();
  s.XAxisTitle = XTitle->text().toStdString();
  s.YAxisTitle = YTitle->text().toStdString();
  // A grid shown keeps its kept width; a grid turned on takes 1.
  s.Graph.YAxisGrid = HGrid->isChecked() ? std::max(Edited.Graph.YAxisGrid, 1) : 0;
  s.Graph.XAxisGrid = VGrid->isChecked() ? std::max(Edited.Graph.XAxisGrid, 1) : 0;
  s.Profile.LabelsOnAxis = OnAxis->isChecked();
  s.Profile.LabelsOnPlot = OnPlot->isChecked();
  s.Profile.LabelsArrowLength = Arrow->value();
  s.Profile.LabelsSize = LabelSize->value();
  // The parse results are not checked here; accept is where the three numbers are validated.
  ReadNumber(YMin, s.YMin);
  ReadNumber(YMax, s.YMax);
  ReadNumber(YStep, s.YStep);
  return s;
}

bool TProfilePlotOptionsForm::MakeDefault() const { return Default->isChecked(); }

void TProfilePlotOptionsForm::accept() {
  double min = 0, max = 0, step = 0;
  // Stops at the first box that does not parse. For example, min 0, max 10 and step 2 pass, while
  // max equal to min, or a step of 0, fails.
  bool numbers = ReadNumber(YMin, min) && ReadNumber(YMax, max) && ReadNumber(YStep, step);
  if (!numbers || max <= min || step <= 0.0) {
    // Index 3 is the "Escala Vertical" tab, the fourth one added in the constructor, so the user
    // lands on the boxes at fault.
    Pages->setCurrentIndex(3);
    ShowErrorMessage("La escala vertical no es válida: el máximo debe superar al mínimo y el incremento ser positivo.");
    return;
  }
  QDialog::accept();
}

void TProfilePlotOptionsForm::ShowColor(int which) {
  QColor color = ColorFromCode(ColorOf(Edited, which));
  // The style sheet paints the chosen colour as the button's background, in the #rrggbb form that
  // color.name() gives.
  ColorBtns[which]->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
}

void TProfilePlotOptionsForm::ChooseColor(int which) {
  QColor color = ColorFromCode(ColorOf(Edited, which));
  if (!PickDialogs().ChooseColor(this, color)) return;
  // Only Edited changes; the caller sees the new colour when it reads Settings.
  ColorOf(Edited, which) = CodeFromColor(color);
  ShowColor(which);
}

void TProfilePlotOptionsForm::ChooseFont(bool title) {
  TGraphOptions& g = Edited.Graph;
  QFont font = title ? FontOf(g.TitleFontName, g.TitleFontSize, g.TitleFontBold, g.TitleFontItalic)
                     : FontOf(g.AxisFontName, g.AxisFontSize, g.AxisFontBold, g.AxisFontItalic);
  if (!PickDialogs().ChooseFont(this, font)) return;
  std::string name = font.family().toStdString();
  // A font set by pixel size reports a point size of -1. In that case the stored size is kept, so
  // no non-positive size is saved.
  int size = font.pointSize() > 0 ? font.pointSize() : (title ? g.TitleFontSize : g.AxisFontSize);
  if (title) {
    g.TitleFontName = name;
    g.TitleFontSize = size;
    g.TitleFontBold = font.bold();
    g.TitleFontItalic = font.italic();
  } else {
    g.AxisFontName = name;
    g.AxisFontSize = size;
    g.AxisFontBold = font.bold();
    g.AxisFontItalic = font.italic();
  }
}

// Copies field by field into GraphOptions rather than replacing it, so any TGraphOptions field not
// listed here keeps its global value. ProfileOptions is replaced whole. Titles, ConduitsOnly and
// the vertical scale never become defaults.
void StoreProfileDefaults(const TProfilePlotSettings& s) {
  TGraphOptions& g = GraphOptions;
  g.PanelColor = s.Graph.PanelColor;
  g.BackColor = s.Graph.BackColor;
  g.TitleFontName = s.Graph.TitleFontName;
  g.TitleFontSize = s.Graph.TitleFontSize;
  g.TitleFontBold = s.Graph.TitleFontBold;
  g.TitleFontItalic = s.Graph.TitleFontItalic;
  g.TitleFontColor = s.Graph.TitleFontColor;
  g.AxisFontName = s.Graph.AxisFontName;
  g.AxisFontSize = s.Graph.AxisFontSize;
  g.AxisFontBold = s.Graph.AxisFontBold;
  g.AxisFontItalic = s.Graph.AxisFontItalic;
  g.XAxisGrid = s.Graph.XAxisGrid;
  g.YAxisGrid = s.Graph.YAxisGrid;
  ProfileOptions = s.Profile;
}

}  // namespace nimb
