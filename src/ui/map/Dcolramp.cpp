/*
 * Offers the named colour ramps of ColorRamps in a combo box, with a row of swatches previewing
 * the selected ramp's colours; Colors returns the colours of the current entry. The combo's index
 * is the ramp's position in ColorRamps.
 */
#include "map/Dcolramp.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace nimb {

TColorRampForm::TColorRampForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Color"));
  Ramps = new QComboBox(this);
  for (const TColorRamp& ramp : ColorRamps)
    Ramps->addItem(QString::fromUtf8(ramp.Name.data(), static_cast<int>(ramp.Name.size())));
  auto* preview = new QHBoxLayout;
  preview->setSpacing(0);
  for (QLabel*& swatch : Swatches) {
    swatch = new QLabel(this);
    swatch->setFixedSize(28, 20);
    swatch->setFrameShape(QFrame::Box);
    // Without autoFillBackground the label would not paint the palette's Window colour.
    swatch->setAutoFillBackground(true);
    preview->addWidget(swatch);
  }
  preview->addStretch();
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Ramps);
  layout->addLayout(preview);
  layout->addWidget(buttons);
  connect(Ramps, &QComboBox::currentIndexChanged, this, [this] { ShowPreview(); });
  // The first addItem already set index 0 before the connection existed, so the preview is drawn
  // explicitly.
  Ramps->setCurrentIndex(0);
  ShowPreview();
}

TLegendColors TColorRampForm::Colors() const {
  // currentIndex is -1 for an empty combo; it is clamped to the first ramp.
  const int i = std::max(Ramps->currentIndex(), 0);
  return ColorRamps[static_cast<std::size_t>(i)].Colors;
}

void TColorRampForm::ShowPreview() {
  const TLegendColors colors = Colors();
  for (int i = 0; i < MAXLEGENDCOLORS; ++i) {
    QPalette palette = Swatches[i]->palette();
    // Each swatch shows one colour of the ramp, in ramp order.
    palette.setColor(QPalette::Window, QColor::fromRgb(colors[i]));
    Swatches[i]->setPalette(palette);
  }
}

}  // namespace nimb
