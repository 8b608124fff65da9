/*
 * Builds the map options dialog as a list of page names beside a stacked widget, each page made by
 * its own method and paired with its list row by position. LoadOptions copies a TMapOptions into
 * the fields and redraws the node and link previews; UnloadOptions writes each field back. So the
 * caller loads before showing the dialog and unloads after acceptance. An event filter on the
 * list's viewport resizes the items to share the list's height, and done records the page in use
 * so the next dialog opens on it.
 */
#include "map/Dmap.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "help/Uhelp.h"
#include "map/Umapdraw.h"

namespace nimb {

namespace {

// The page shown last since the program started.
int LastPage = 0;

// Item i of the fill-style combo stands for FillStyles[i]; LoadOptions searches this table and
// UnloadOptions indexes it, so its order must match the combo's items.
constexpr int FillStyles[] = {fsNone, fsSolid, fsDiagonal, fsCrossHatch};

// A spin box whose value changes only through its arrows.
QSpinBox* ArrowSpin(QWidget* parent, int min, int max) {
  auto* spin = new QSpinBox(parent);
  spin->setRange(min, max);
  // The spin's inner line edit is made read-only, which blocks typing while stepping still changes
  // the value within the range.
  spin->findChild<QLineEdit*>()->setReadOnly(true);
  return spin;
}

// A zoom level field: typed or stepped by 100.
QSpinBox* ZoomSpin(QWidget* parent) {
  auto* spin = new QSpinBox(parent);
  // For example a typed 250 is kept, and one step up gives 350.
  spin->setRange(100, 10000);
  spin->setSingleStep(100);
  return spin;
}

// A colour swatch that chooses its radio button when clicked.
class TSwatch : public QLabel {
 public:
  TSwatch(const QColor& color, QRadioButton* button, QWidget* parent) : QLabel(parent), Button(button) {
    setFixedSize(48, 20);
    setFrameShape(QFrame::Box);
    // autoFillBackground makes the label paint its palette's Window colour over its whole area,
    // which is what turns it into a swatch.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
  }

 protected:
  // The button group is exclusive by default, so checking this radio button unchecks the one
  // checked before.
  void mousePressEvent(QMouseEvent*) override { Button->setChecked(true); }

 private:
  QRadioButton* Button;
};

// Returns a new page whose QFormLayout comes back through layout; callers cast it back to
// QFormLayout to add rows.
QWidget* Page(QWidget* parent, QLayout*& layout) {
  auto* page = new QWidget(parent);
  auto* form = new QFormLayout(page);
  layout = form;
  return page;
}

}  // namespace

TMapOptionsForm::TMapOptionsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Opciones del Mapa"));
  Pages = new QListWidget(this);
  Pages->setObjectName(QStringLiteral("PageList"));
  for (const char* name : {"  Subcuencas", "  Nudos", "  Líneas", "  Textos", "  Etiquetas", "  Símbolos", "  Flechas",
                           "  Fondo"})
    Pages->addItem(QString::fromUtf8(name));
  Pages->setFixedWidth(120);
  // The filter watches the viewport, where resize events for the item area arrive; eventFilter
  // uses them to size the items.
  Pages->viewport()->installEventFilter(this);
  Stack = new QStackedWidget(this);
  // The page order must match the names above and the pg enum, since the list row number selects
  // the stack page with the same index.
  for (QWidget* page : {SubcatchPage(), NodePage(), LinkPage(), LabelPage(), NotationPage(), SymbolPage(), ArrowPage(),
                        BackgroundPage()})
    Stack->addWidget(page);
  connect(Pages, &QListWidget::currentRowChanged, Stack, &QStackedWidget::setCurrentIndex);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  // A help-role button does not close the dialog; it only opens the help page through its clicked
  // connection.
  QPushButton* help = buttons->addButton(QStringLiteral("A&yuda"), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TMapOptionsForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TMapOptionsForm::reject);
  connect(help, &QPushButton::clicked, this, &TMapOptionsForm::ShowHelp);

  auto* body = new QHBoxLayout;
  body->addWidget(Pages);
  body->addWidget(Stack, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addWidget(buttons);
  resize(460, 300);
  // Set after the connection, so the stack follows the remembered row.
  Pages->setCurrentRow(LastPage);
}

QWidget* TMapOptionsForm::SubcatchPage() {
  QLayout* l = nullptr;
  QWidget* page = Page(this, l);
  auto* form = static_cast<QFormLayout*>(l);
  FillStyle = new QComboBox(page);
  for (const char* name : {"Sin relleno", "Sólido", "Diagonal", "Cuadriculado"}) FillStyle->addItem(QString::fromUtf8(name));
  SubcatchSize = ArrowSpin(page, 1, 20);
  SubcatchLineSize = ArrowSpin(page, 0, 5);
  ShowSubcatchLinks = new QCheckBox(QStringLiteral("Mostrar línea a la descarga"), page);
  form->addRow(QStringLiteral("Estilo de relleno"), FillStyle);
  form->addRow(QStringLiteral("Tamaño del símbolo"), SubcatchSize);
  form->addRow(QStringLiteral("Grosor del borde"), SubcatchLineSize);
  form->addRow(ShowSubcatchLinks);
  return page;
}

QWidget* TMapOptionsForm::NodePage() {
  QLayout* l = nullptr;
  QWidget* page = Page(this, l);
  auto* form = static_cast<QFormLayout*>(l);
  NodeSize = ArrowSpin(page, 1, 9);
  NodePreview = new QLabel(page);
  NodePreview->setFixedSize(40, 40);
  auto* row = new QHBoxLayout;
  row->addWidget(NodeSize);
  row->addWidget(NodePreview);
  NodesBySize = new QCheckBox(QStringLiteral("Proporcional al Valor"), page);
  NodeBorder = new QCheckBox(QStringLiteral("Mostrar Borde"), page);
  form->addRow(QStringLiteral("Tamaño de Nudo"), row);
  form->addRow(NodesBySize);
  form->addRow(NodeBorder);
  // Changing the node size or border redraws the preview at once.
  connect(NodeSize, &QSpinBox::valueChanged, this, &TMapOptionsForm::UpdatePreviews);
  connect(NodeBorder, &QCheckBox::toggled, this, &TMapOptionsForm::UpdatePreviews);
  return page;
}

QWidget* TMapOptionsForm::LinkPage() {
  QLayout* l = nullptr;
  QWidget* page = Page(this, l);
  auto* form = static_cast<QFormLayout*>(l);
  LinkSize = ArrowSpin(page, 1, 9);
  LinkPreview = new QLabel(page);
  LinkPreview->setFixedSize(60, 20);
  auto* row = new QHBoxLayout;
  row->addWidget(LinkSize);
  row->addWidget(LinkPreview);
  LinksBySize = new QCheckBox(QStringLiteral("Proporcional al Valor"), page);
  LinkBorder = new QCheckBox(QStringLiteral("Mostrar borde"), page);
  form->addRow(QStringLiteral("Grosor de línea"), row);
  form->addRow(LinksBySize);
  form->addRow(LinkBorder);
  // Changing the link size redraws the line preview at once.
  connect(LinkSize, &QSpinBox::valueChanged, this, &TMapOptionsForm::UpdatePreviews);
  return page;
}

QWidget* TMapOptionsForm::LabelPage() {
  QLayout* l = nullptr;
  QWidget* page = Page(this, l);
  auto* form = static_cast<QFormLayout*>(l);
  LabelsTranspar = new QCheckBox(QStringLiteral("Usar Texto Transparente"), page);
  LabelZoom = ZoomSpin(page);
  form->addRow(LabelsTranspar);
  form->addRow(QStringLiteral("Para un zoom de"), LabelZoom);
  return page;
}

QWidget* TMapOptionsForm::NotationPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  const char* const names[] = {"ID Lluvias",         "ID Subcuencas", "ID Nudos",      "ID Líneas",
                               "Valores Subcuencas", "Valores Nudos", "Valores Líneas"};
  // The checkboxes are created in the order gage IDs, subcatchment, node and link IDs, then
  // subcatchment, node and link values; LoadOptions and UnloadOptions use arrays in the same order
  // and the same index k.
  for (std::size_t k = 0; k < Notation.size(); ++k) {
    Notation[k] = new QCheckBox(QString::fromUtf8(names[k]), page);
    layout->addWidget(Notation[k]);
  }
  NotationTranspar = new QCheckBox(QStringLiteral("Usar Texto Transparente"), page);
  NotationSize = new QSpinBox(page);
  // Unlike the ArrowSpin fields, this size field accepts typed values from 4 to 16.
  NotationSize->setRange(4, 16);
  NotationZoom = ZoomSpin(page);
  auto* form = new QFormLayout;
  form->addRow(NotationTranspar);
  form->addRow(QStringLiteral("Tamaño de Texto"), NotationSize);
  form->addRow(QStringLiteral("Para un zoom de"), NotationZoom);
  layout->addLayout(form);
  return page;
}

QWidget* TMapOptionsForm::SymbolPage() {
  QLayout* l = nullptr;
  QWidget* page = Page(this, l);
  auto* form = static_cast<QFormLayout*>(l);
  NodeSymbols = new QCheckBox(QStringLiteral("Mostrar símbolo de nudos"), page);
  LinkSymbols = new QCheckBox(QStringLiteral("Mostrar símbolo de líneas"), page);
  SymbolZoom = ZoomSpin(page);
  form->addRow(NodeSymbols);
  form->addRow(LinkSymbols);
  form->addRow(QStringLiteral("Para un zoom de"), SymbolZoom);
  return page;
}

QWidget* TMapOptionsForm::ArrowPage() {
  QLayout* l = nullptr;
  QWidget* page = Page(this, l);
  auto* form = static_cast<QFormLayout*>(l);
  ArrowStyle = new QComboBox(page);
  for (const char* name : {"Ninguna", "Abierta", "Rellena", "Artística"}) ArrowStyle->addItem(QString::fromUtf8(name));
  ArrowSize = ArrowSpin(page, 5, 20);
  ArrowZoom = ZoomSpin(page);
  form->addRow(QStringLiteral("Estilo de Flecha"), ArrowStyle);
  form->addRow(QStringLiteral("Tamaño de Flecha"), ArrowSize);
  form->addRow(QStringLiteral("Para un zoom de"), ArrowZoom);
  return page;
}

QWidget* TMapOptionsForm::BackgroundPage() {
  auto* page = new QWidget(this);
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel(QStringLiteral("Color del Fondo:"), page), 0, 0, 1, 2);
  Colors = new QButtonGroup(page);
  for (int k = 1; k <= 8; ++k) {
    auto* button = new QRadioButton(page);
    // Button ids 1 to 8 are the ColorIndex values: LoadOptions checks a button by id and
    // UnloadOptions reads the checked id back.
    Colors->addButton(button, k);
    grid->addWidget(button, k, 0);
    // Each swatch shows the background colour of colour set k.
    grid->addWidget(new TSwatch(MapColorsFor(k).Back, button, page), k, 1);
  }
  // The stretch goes to the empty third column, which keeps the radio and swatch columns narrow at
  // the left.
  grid->setColumnStretch(2, 1);
  return page;
}

void TMapOptionsForm::UpdatePreviews() {
  // The diameter grows with the size: 1 gives 5 pixels and 9 gives 29, which still fits the 40x40
  // preview.
  const int diameter = 3 * NodeSize->value() + 2;
  QPixmap node(NodePreview->size());
  // The pixmap is filled with the dialog's window colour so the preview blends with the page.
  node.fill(palette().color(QPalette::Window));
  {
    // The painter is scoped so it ends before the pixmap is handed to the label.
    QPainter p(&node);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a border the pen is the same red as the fill, so no outline shows.
    p.setPen(NodeBorder->isChecked() ? Qt::black : Qt::red);
    p.setBrush(Qt::red);
    // The circle is centred: for size 9 the 29-pixel circle starts at (40 - 29) / 2 = 5.5 on each
    // axis.
    p.drawEllipse(QRectF((node.width() - diameter) / 2.0, (node.height() - diameter) / 2.0, diameter, diameter));
  }
  NodePreview->setPixmap(node);
  QPixmap link(LinkPreview->size());
  link.fill(palette().color(QPalette::Window));
  {
    QPainter p(&link);
    p.setPen(QPen(Qt::red, LinkSize->value()));
    // The line runs from 4 pixels inside each end at mid-height (y = 10 in the 20-pixel preview),
    // with a pen as wide as the link size.
    p.drawLine(4, link.height() / 2, link.width() - 4, link.height() / 2);
  }
  LinkPreview->setPixmap(link);
}

void TMapOptionsForm::LoadOptions(const TMapOptions& o, bool queryOn) {
  const int fill = static_cast<int>(std::find(std::begin(FillStyles), std::end(FillStyles), o.SubcatchFillStyle) -
                                    std::begin(FillStyles));
  // A style missing from FillStyles makes find return the end, giving index 4, which is shown as
  // item 2 (Diagonal).
  FillStyle->setCurrentIndex(fill < 4 ? fill : 2);
  // Spin boxes show a value outside their range as its nearest limit.
  SubcatchSize->setValue(o.SubcatchSize);
  SubcatchLineSize->setValue(o.SubcatchLineSize);
  ShowSubcatchLinks->setChecked(o.ShowSubcatchLinks);
  NodeSize->setValue(o.NodeSize);
  NodesBySize->setChecked(o.ShowNodesBySize);
  NodeBorder->setChecked(o.ShowNodeBorder);
  LinkSize->setValue(o.LinkSize);
  LinksBySize->setChecked(o.ShowLinksBySize);
  LinkBorder->setChecked(o.ShowLinkBorder);
  LabelsTranspar->setChecked(o.LabelsTranspar);
  LabelZoom->setValue(o.LabelZoom);
  const bool notation[] = {o.ShowGageIDs,        o.ShowSubcatchIDs, o.ShowNodeIDs,   o.ShowLinkIDs,
                           o.ShowSubcatchValues, o.ShowNodeValues,  o.ShowLinkValues};
  for (std::size_t k = 0; k < Notation.size(); ++k) Notation[k]->setChecked(notation[k]);
  NotationTranspar->setChecked(o.NotationTranspar);
  NotationSize->setValue(o.NotationSize);
  NotationZoom->setValue(o.NotationZoom);
  NodeSymbols->setChecked(o.ShowNodeSymbols);
  // The node symbol box is still loaded and unloaded while disabled; only the user cannot change
  // it.
  NodeSymbols->setEnabled(!queryOn);
  LinkSymbols->setChecked(o.ShowLinkSymbols);
  SymbolZoom->setValue(o.SymbolZoom);
  // The clamp keeps the stored style within the combo's range before it is used as an item index.
  ArrowStyle->setCurrentIndex(std::clamp(o.ArrowStyle, static_cast<int>(asNone), static_cast<int>(asFancy)));
  ArrowSize->setValue(o.ArrowSize);
  ArrowZoom->setValue(o.ArrowZoom);
  // The clamp makes sure button() finds one of the eight buttons: 0 becomes 1 and 12 becomes 8.
  Colors->button(std::clamp(o.ColorIndex, 1, 8))->setChecked(true);
  // Called directly because setValue and setChecked emit only on change, so loading values equal
  // to the current ones would leave the previews undrawn.
  UpdatePreviews();
}

void TMapOptionsForm::UnloadOptions(TMapOptions& o) const {
  // A current index of -1 is raised to 0, which stores FillStyles[0].
  o.SubcatchFillStyle = FillStyles[std::max(0, FillStyle->currentIndex())];
  o.SubcatchSize = SubcatchSize->value();
  o.SubcatchLineSize = SubcatchLineSize->value();
  o.ShowSubcatchLinks = ShowSubcatchLinks->isChecked();
  o.NodeSize = NodeSize->value();
  o.ShowNodesBySize = NodesBySize->isChecked();
  o.ShowNodeBorder = NodeBorder->isChecked();
  o.LinkSize = LinkSize->value();
  o.ShowLinksBySize = LinksBySize->isChecked();
  o.ShowLinkBorder = LinkBorder->isChecked();
  o.LabelsTranspar = LabelsTranspar->isChecked();
  o.LabelZoom = LabelZoom->value();
  bool* notation[] = {&o.ShowGageIDs,        &o.ShowSubcatchIDs, &o.ShowNodeIDs,   &o.ShowLinkIDs,
                      &o.ShowSubcatchValues, &o.ShowNodeValues,  &o.ShowLinkValues};
  for (std::size_t k = 0; k < Notation.size(); ++k) *notation[k] = Notation[k]->isChecked();
  o.NotationTranspar = NotationTranspar->isChecked();
  o.NotationSize = NotationSize->value();
  o.NotationZoom = NotationZoom->value();
  o.ShowNodeSymbols = NodeSymbols->isChecked();
  o.ShowLinkSymbols = LinkSymbols->isChecked();
  o.SymbolZoom = SymbolZoom->value();
  // The style is stored as the combo's item index, the same index LoadOptions sets.
  o.ArrowStyle = ArrowStyle->currentIndex();
  o.ArrowSize = ArrowSize->value();
  o.ArrowZoom = ArrowZoom->value();
  // Gives the id (1 to 8) of the checked background button.
  o.ColorIndex = Colors->checkedId();
}

void TMapOptionsForm::done(int result) {
  // done runs for accept, reject and Escape alike, so the page is remembered however the dialog
  // closes.
  LastPage = Pages->currentRow();
  QDialog::done(result);
}

void TMapOptionsForm::ShowHelp() { ShowHelpPage(QStringLiteral("mapa.html#opciones")); }

bool TMapOptionsForm::eventFilter(QObject* watched, QEvent* event) {
  // Each page's item is as tall as the list divided by eight.
  if (watched == Pages->viewport() && event->type() == QEvent::Resize) {
    // For example a 240-pixel viewport gives each of the eight items 30 pixels; below 128 pixels
    // the 16-pixel minimum applies.
    const int height = std::max(16, Pages->viewport()->height() / PAGE_COUNT);
    // The width of 0 in the size hint leaves the item width to the list.
    for (int k = 0; k < Pages->count(); ++k) Pages->item(k)->setSizeHint(QSize(0, height));
  }
  // The event is passed on after the items are sized, so the viewport still handles its resize as
  // usual.
  return QDialog::eventFilter(watched, event);
}

}  // namespace nimb
