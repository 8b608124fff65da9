// The status bar's project buttons: automatic lengths, the offset
// convention and the flow units, each a drop-down of its choices.
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

#include "editing/Ueditor.h"
#include "editing/Uundo.h"
#include "model/Uglobals.h"
#include "model/Uoptions.h"
#include "model/Utext.h"
#include "model/Uupdate.h"
#include "shell/Fmain.h"

namespace nimb {

namespace {

// Menu order follows this array, and a separator is inserted before index 3 to split the first
// three choices from the last three.
const char* const FlowUnitChoices[] = {"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"};

// InstantPopup opens the menu on any click on the button. The menu is parented to the button, so
// it is freed with it.
QToolButton* StatusButton(QWidget* parent, const char* name) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromUtf8(name));
  b->setPopupMode(QToolButton::InstantPopup);
  b->setAutoRaise(true);
  b->setMenu(new QMenu(b));
  return b;
}

}  // namespace

// Each action captures its value by copy, so a click applies that choice directly. The three
// buttons take status-bar positions 0 to 2, ahead of other status widgets, and UpdateStatusButtons
// gives them their first texts.
void TMainForm::CreateStatusButtons() {
  AutoLengthButton = StatusButton(this, "BtnAutoLength");
  for (bool on : {false, true})
    AutoLengthButton->menu()->addAction(QString::fromUtf8(on ? "Longitud Auto: SI" : "Longitud Auto: NO"), this,
                                        [this, on] { SetAutoLength(on); });
  OffsetsButton = StatusButton(this, "BtnOffsets");
  for (bool elevation : {false, true})
    OffsetsButton->menu()->addAction(QString::fromUtf8(elevation ? "Desnivel: Cota" : "Desnivel: Profundidad"), this,
                                     [this, elevation] { SetOffsetConvention(elevation); });
  FlowUnitsButton = StatusButton(this, "BtnFlowUnits");
  // The bound of 6 is the number of entries in FlowUnitChoices.
  for (int i = 0; i < 6; ++i) {
    if (i == 3) FlowUnitsButton->menu()->addSeparator();
    const std::string units = FlowUnitChoices[i];
    FlowUnitsButton->menu()->addAction(QString::fromStdString(units), this, [this, units] { SetFlowUnits(units); });
  }
  statusBar()->insertWidget(0, AutoLengthButton);
  statusBar()->insertWidget(1, OffsetsButton);
  statusBar()->insertWidget(2, FlowUnitsButton);
  UpdateStatusButtons();
}

// Auto length is read from the window's own field, while offsets and flow units come from the
// project data; the units are shown in upper case.
void TMainForm::UpdateStatusButtons() {
  AutoLengthButton->setText(QString::fromUtf8(AutoLengthOn ? "Longitud Auto: SI" : "Longitud Auto: NO"));
  OffsetsButton->setText(
      QString::fromUtf8(OffsetsAreElevations(*ProjectData) ? "Desnivel: Cota" : "Desnivel: Profundidad"));
  FlowUnitsButton->setText(QStringLiteral("Unidades: ") +
                           QString::fromStdString(UpperCase(ProjectData->Options.Props[FLOW_UNITS_INDEX])));
}

// Auto length is a window setting rather than project data, so it goes through no edit
// transaction.
void TMainForm::SetAutoLength(bool on) {
  AutoLengthOn = on;
  UpdateStatusButtons();
}

// Choosing the current convention does nothing. Otherwise the switch is one undoable step named
// "Desnivel", committed after the project data is marked changed.
void TMainForm::SetOffsetConvention(bool toElevation) {
  if (OffsetsAreElevations(*ProjectData) == toElevation) return;
  TEditTransaction tx(ProjectEditor->History(), "Desnivel");
  SwitchOffsetConvention(tx, toElevation);
  tx.MarkProjectData();
  tx.Commit();
  UpdateStatusButtons();
}

// An equal unit name returns at once. The options are kept in the transaction before the new unit
// is written, so undo can restore them, and ApplyFlowUnits then runs with the new unit in place.
void TMainForm::SetFlowUnits(const std::string& units) {
  std::string& current = ProjectData->Options.Props[FLOW_UNITS_INDEX];
  if (SameText(current, units)) return;
  TEditTransaction tx(ProjectEditor->History(), "Unidades de Caudal");
  tx.Keep(ProjectData->Options);
  current = units;
  ApplyFlowUnits(*ProjectData);
  tx.MarkProjectData();
  tx.Commit();
  UpdateStatusButtons();
}

}  // namespace nimb
