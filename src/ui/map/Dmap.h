// The map options dialog ("Opciones del Mapa"): eight pages chosen from a
// list on the left - subcatchments, nodes, links, labels, ID and value
// texts, symbols, arrows and the background colour. It edits a copy of the
// options; the owner applies what is accepted.
#pragma once

#include <QDialog>
#include <array>

#include "map/Umapoptions.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSpinBox;
class QStackedWidget;

namespace nimb {

class TMapOptionsForm : public QDialog {
  Q_OBJECT
 public:
  enum : int { pgSubcatchs, pgNodes, pgLinks, pgLabels, pgNotation, pgSymbols, pgArrows, pgBackground, PAGE_COUNT };

  explicit TMapOptionsForm(QWidget* parent = nullptr);

  // Shows the options (a value outside a field's range as its nearest
  // limit); queryOn disables the node symbols while a map query is shown.
  void LoadOptions(const TMapOptions& options, bool queryOn);
  // Writes every field back.
  void UnloadOptions(TMapOptions& options) const;

  QListWidget* PageList() const { return Pages; }
  QStackedWidget* PageStack() const { return Stack; }
  void done(int result) override;

  // The widgets of the fields, for tests.
  QComboBox* FillStyle = nullptr;
  QSpinBox* SubcatchSize = nullptr;
  QSpinBox* SubcatchLineSize = nullptr;
  QCheckBox* ShowSubcatchLinks = nullptr;
  QSpinBox* NodeSize = nullptr;
  QCheckBox* NodesBySize = nullptr;
  QCheckBox* NodeBorder = nullptr;
  QSpinBox* LinkSize = nullptr;
  QCheckBox* LinksBySize = nullptr;
  QCheckBox* LinkBorder = nullptr;
  QCheckBox* LabelsTranspar = nullptr;
  QSpinBox* LabelZoom = nullptr;
  std::array<QCheckBox*, 7> Notation{};
  QCheckBox* NotationTranspar = nullptr;
  QSpinBox* NotationSize = nullptr;
  QSpinBox* NotationZoom = nullptr;
  QCheckBox* NodeSymbols = nullptr;
  QCheckBox* LinkSymbols = nullptr;
  QSpinBox* SymbolZoom = nullptr;
  QComboBox* ArrowStyle = nullptr;
  QSpinBox* ArrowSize = nullptr;
  QSpinBox* ArrowZoom = nullptr;
  QButtonGroup* Colors = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* SubcatchPage();
  QWidget* NodePage();
  QWidget* LinkPage();
  QWidget* LabelPage();
  QWidget* NotationPage();
  QWidget* SymbolPage();
  QWidget* ArrowPage();
  QWidget* BackgroundPage();
  void UpdatePreviews();
  void ShowHelp();

  QListWidget* Pages = nullptr;
  QStackedWidget* Stack = nullptr;
  QLabel* NodePreview = nullptr;
  QLabel* LinkPreview = nullptr;
};

}  // namespace nimb
