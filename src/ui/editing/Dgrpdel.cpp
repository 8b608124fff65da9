/*
 * Builds the group delete dialog and, on acceptance, turns its check boxes and tag fields into one
 * TGroupDelete request for ApplyGroupDelete, using the history, index and region given at
 * construction. The constructor lays out one row per object class, and the first three rows also
 * get a tag check box that enables its line edit. accept reads the widgets and stores the returned
 * count before the dialog closes, so Deleted() is only meaningful after an accepted dialog.
 */
#include "editing/Dgrpdel.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "dialogs/NumEdit.h"
#include "editing/Ueditfilter.h"

namespace nimb {

TGroupDeleteForm::TGroupDeleteForm(TEditHistory& history, TMapIndex& index, const TMapRegion& region,
                                   QWidget* parent)
    : QDialog(parent), History(history), Index(index), Region(region) {
  setWindowTitle(QStringLiteral("Borrar grupo de elementos"));
  const char* const captions[] = {"Pluviómetros", "Cuencas", "Nudos (y las líneas conectadas)", "Etiquetas"};
  auto* grid = new QGridLayout;
  for (int k = 0; k < 4; ++k) {
    Classes[static_cast<std::size_t>(k)] = new QCheckBox(QString::fromUtf8(captions[k]), this);
    grid->addWidget(Classes[static_cast<std::size_t>(k)], k, 0);
    // Labels get no tag filter, so TagChecks and Tags have three entries, indexed gdGages to
    // gdNodes, and k == 3 never reaches them.
    if (k == gdLabels) continue;
    auto* check = new QCheckBox(QStringLiteral("con la marca igual a "), this);
    auto* tag = new QLineEdit(this);
    tag->setValidator(new TTextFilter(tag, MaskRule(pmNoSpace)));
    // The edit starts disabled, and the toggled connection keeps it enabled exactly while its
    // check box is ticked.
    tag->setEnabled(false);
    connect(check, &QCheckBox::toggled, tag, &QWidget::setEnabled);
    TagChecks[static_cast<std::size_t>(k)] = check;
    Tags[static_cast<std::size_t>(k)] = tag;
    grid->addWidget(check, k, 1);
    grid->addWidget(tag, k, 2);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TGroupDeleteForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TGroupDeleteForm::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("¿Qué clase de objetos dentro de la región? "), this));
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

void TGroupDeleteForm::accept() {
  TGroupDelete request;
  // Reads one class's tag filter. The text is trimmed and read even when its box is unticked, so
  // use alone decides whether it applies.
  auto tag = [this](int k, bool& use, std::string& text) {
    use = TagChecks[static_cast<std::size_t>(k)]->isChecked();
    text = Tags[static_cast<std::size_t>(k)]->text().trimmed().toStdString();
  };
  request.Gages = Classes[gdGages]->isChecked();
  request.Subcatchs = Classes[gdSubcatchs]->isChecked();
  request.Nodes = Classes[gdNodes]->isChecked();
  request.Labels = Classes[gdLabels]->isChecked();
  tag(gdGages, request.UseGageTag, request.GageTag);
  tag(gdSubcatchs, request.UseSubcatchTag, request.SubcatchTag);
  tag(gdNodes, request.UseNodeTag, request.NodeTag);
  // The deletion runs here, before the dialog closes. A cancelled dialog deletes nothing and
  // leaves DeletedCount at 0.
  DeletedCount = ApplyGroupDelete(History, Index, Region, request);
  QDialog::accept();
}

}  // namespace nimb
