/*
 * Shows a land use in the inherited property grid on three tabs: the general values, and for the
 * pollutant chosen in the drop-down, its buildup and washoff values. LoadData copies the land use
 * into Data. The grid shows one of Data's value vectors at a time, and KeepGridValues writes the
 * grid back into that vector before any switch of page or pollutant, before unloading and before
 * the name check. With no pollutants the two pollutant pages show a note in place of the grid.
 */
#include "dialogs/Dlanduse.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "dialogs/Dnotes.h"
#include "editing/PropEdit.h"
#include "editing/Uobjname.h"
#include "model/Ucategories.h"
#include "model/Umessages.h"
#include "model/Utext.h"
#include "shell/Umodal.h"

namespace nimb {

TLanduseForm::TLanduseForm(const TProject& project, QWidget* parent)
    : TPropGridForm(QStringLiteral("Editor de Usos del Suelo"), 50, parent), Project(project) {
  setObjectName(QStringLiteral("LanduseForm"));
  TabBar = new QTabBar(this);
  for (const char* caption : {"General", "Acumulación", "Arrastre"}) TabBar->addTab(QString::fromUtf8(caption));
  PollutantRow = new QWidget(this);
  PollutantList = new QComboBox(PollutantRow);
  auto* row = new QHBoxLayout(PollutantRow);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(new QLabel(QStringLiteral("  Contaminante"), PollutantRow));
  row->addWidget(PollutantList, 1);
  NoPollutants = new QLabel(QStringLiteral("No hay contaminante en este proyecto."), this);
  NoPollutants->setAlignment(Qt::AlignCenter);
  Body->insertWidget(0, TabBar);
  Body->insertWidget(1, PollutantRow);
  Body->addWidget(NoPollutants, 1);

  // ShowPage sets the tab index again under a signal blocker, so this handler does not run twice.
  connect(TabBar, &QTabBar::currentChanged, this, [this](int page) { ShowPage(page); });
  connect(PollutantList, &QComboBox::activated, this, [this](int k) { ShowPollutant(k); });
  // The button of the description row opens the notes editor. The text and the modified flag
  // change only when the editor is accepted and its text was modified.
  Grid()->OnButtonClick = [this](int row, std::string& s, bool& modified) {
    if (Page != GENERAL_PAGE || row != LANDUSE_DESC_ROW) return;
    TNotesEditorForm notes(this);
    notes.LoadDescription(QStringLiteral("Descripción del uso del suelo"), s);
    if (RunModal(notes) != QDialog::Accepted || !notes.Modified()) return;
    s = notes.Description();
    modified = true;
  };
  resize(420, 440);
}

std::vector<std::string>* TLanduseForm::PageValues() {
  if (Page == GENERAL_PAGE) return &Data.General;
  // With no pollutants the pollutant pages have no vector, so KeepGridValues stores nothing.
  if (Data.Pollutants.empty()) return nullptr;
  auto p = static_cast<std::size_t>(Pollutant);
  // Buildup and Washoff hold one vector per pollutant, indexed like Pollutants.
  return Page == BUILDUP_PAGE ? &Data.Buildup[p] : &Data.Washoff[p];
}

void TLanduseForm::KeepGridValues() {
  // IsValid is called before Modified is read; its result is ignored.
  Grid()->IsValid();
  // The flag accumulates, so edits on earlier pages still count after the grid shows other values.
  AnyModified = AnyModified || Grid()->Modified();
  if (std::vector<std::string>* values = PageValues()) *values = GridValues;
}

void TLanduseForm::LoadData(int index) {
  Index = index;
  Data = LoadLanduseData(Project, index);
  PollutantList->clear();
  for (const std::string& name : Data.Pollutants) PollutantList->addItem(QString::fromStdString(name));
  AnyModified = false;
  Page = GENERAL_PAGE;
  Pollutant = 0;
  // The blocker stops currentChanged from calling ShowPage, which would store the grid's old
  // values into the freshly loaded Data.
  const QSignalBlocker block(TabBar);
  TabBar->setCurrentIndex(GENERAL_PAGE);
  ShowRows(LanduseGeneralRows(), Data.General);
  PollutantRow->hide();
  NoPollutants->hide();
  Grid()->show();
}

void TLanduseForm::ShowPage(int page) {
  KeepGridValues();
  Page = page;
  const QSignalBlocker block(TabBar);
  TabBar->setCurrentIndex(page);
  const bool general = page == GENERAL_PAGE;
  // A pollutant page with no pollutants hides the grid and the pollutant row and shows the note.
  const bool none = !general && Data.Pollutants.empty();
  PollutantRow->setVisible(!general && !none);
  NoPollutants->setVisible(none);
  Grid()->setVisible(!none);
  if (general)
    ShowRows(LanduseGeneralRows(), Data.General);
  else if (!none)
    ShowRows(page == BUILDUP_PAGE ? BuildupRows() : WashoffRows(), *PageValues());
}

void TLanduseForm::ShowPollutant(int pollutant) {
  // Out-of-range indexes are ignored, which includes any index when there are no pollutants.
  if (pollutant < 0 || pollutant >= static_cast<int>(Data.Pollutants.size())) return;
  KeepGridValues();
  Pollutant = pollutant;
  PollutantList->setCurrentIndex(pollutant);
  // The general page does not depend on the pollutant, so only the pollutant pages are redrawn.
  if (Page != GENERAL_PAGE) ShowRows(Page == BUILDUP_PAGE ? BuildupRows() : WashoffRows(), *PageValues());
}

std::string TLanduseForm::Name() const {
  // On the general page the name comes from the grid's current value; on other pages it comes from
  // the stored data.
  return Page == GENERAL_PAGE ? Trim(GridValues[LANDUSE_NAME_ROW]) : LanduseName(Data);
}

bool TLanduseForm::Modified() const { return AnyModified || Grid()->Modified(); }

void TLanduseForm::UnloadData(TLanduse& landuse) {
  KeepGridValues();
  BuildLanduse(Data, landuse);
}

void TLanduseForm::accept() {
  KeepGridValues();
  // Index lets the check skip the land use being edited, so an unchanged name never clashes with
  // itself.
  TNameCheck check = CheckObjectName(Project, ocLanduse, Index, LanduseName(Data));
  if (check != TNameCheck::ncOk) {
    ShowErrorMessage(check == TNameCheck::ncInvalid ? "Nombre de uso del suelo no válido."
                                                    : "Ya existe un uso del suelo con el mismo nombre.");
    // The name row lives on the general page, so that page is shown before the row gets focus.
    ShowPage(GENERAL_PAGE);
    FocusRow(LANDUSE_NAME_ROW);
    return;
  }
  QDialog::accept();
}

}  // namespace nimb
