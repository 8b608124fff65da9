/*
 * Runs the defaults dialog. One property grid shows the rows of each page in turn, all edited
 * against the single TDefaultsData copy in Values. The two button rows take their style from the
 * callbacks as they are set when LoadData runs. Switching pages folds the grid's modified flag
 * into AnyModified. The global measurement system follows the flow units row while the dialog is
 * open and is restored on cancel.
 */
#include "editing/Ddefault.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QVBoxLayout>

#include "editing/PropEdit.h"
#include "model/Uglobals.h"
#include "model/Uoptions.h"

namespace nimb {

TDefaultsForm::TDefaultsForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Valores Predeterminados"));
  setObjectName(QStringLiteral("DefaultsForm"));
  TabBar = new QTabBar(this);
  for (const char* caption : {"Identificativos (ID)", "Subcuencas", "Nudos/Líneas"})
    TabBar->addTab(QString::fromUtf8(caption));
  PropGrid = new TPropEdit(this);
  PropGrid->setMinimumSize(380, 260);
  SaveCheck = new QCheckBox(QStringLiteral("Fijar como predeterminados para todos los nuevos proyectos"), this);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &TDefaultsForm::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TDefaultsForm::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabBar);
  layout->addWidget(PropGrid, 1);
  layout->addWidget(SaveCheck);
  layout->addWidget(buttons);

  // Each page's row layout is built once. LoadData only adjusts the style of the two button rows.
  for (int page = 0; page < DEFAULTS_PAGES; ++page) Rows[static_cast<std::size_t>(page)] = DefaultsRows(page);
  PropGrid->OnValidate = [this](int row, std::string& s, std::string& errmsg, bool& valid) {
    // Validation is chosen by the page on show, so the same row index means different values on
    // different pages.
    errmsg = CheckDefaultValue(Page, s);
    valid = errmsg.empty();
    // The global is updated as soon as a flow unit is accepted, so the rest of the dialog sees the
    // new system immediately. reject() undoes this.
    if (valid && Page == DEFAULTS_NODE_LINK_PAGE && row == DEF_FLOW_UNITS_ROW) MeasurementSystem = MeasurementSystemOf(s);
  };
  PropGrid->OnButtonClick = [this](int row, std::string& s, bool& modified) {
    bool infiltration = Page == DEFAULTS_SUBCATCH_PAGE && row == DEF_INFIL_ROW;
    // A reference to the member, not a copy, so the callback assigned by the owner is the one
    // called.
    auto& edit = infiltration ? EditInfiltration : EditConduitShape;
    // With no callback, or when it reports no change, both the cell and the modified flags are
    // left as they were.
    if (!edit || !edit(Values)) return;
    modified = true;
    AnyModified = true;
    // The cell shows the text that the callback wrote into Values.
    s = infiltration ? Values.Values[DEFAULTS_SUBCATCH_PAGE][DEF_INFIL_ROW] : Values.Shape;
  };
  connect(TabBar, &QTabBar::currentChanged, this, &TDefaultsForm::PageChosen);
  // Kept so reject() can restore the system even if LoadData is never called.
  SystemAtOpening = MeasurementSystem;
}

void TDefaultsForm::LoadData(const TDefaultsData& data) {
  Values = data;
  AnyModified = false;
  // Taken again here, because the system may have changed between construction and loading.
  SystemAtOpening = MeasurementSystem;
  // Rows whose dialog is missing are shown but not edited.
  Rows[DEFAULTS_SUBCATCH_PAGE][DEF_INFIL_ROW].EditStyle = EditInfiltration ? psButton : psReadOnly;
  Rows[DEFAULTS_NODE_LINK_PAGE][DEF_CONDUIT_SHAPE_ROW].EditStyle = EditConduitShape ? psButton : psReadOnly;
  ShowPage(TabBar->currentIndex());
}

void TDefaultsForm::ShowPage(int page) {
  Page = page;
  PropGrid->SetColHeading1(QString::fromStdString(DefaultsHeading1(page)));
  PropGrid->SetColHeading2(QString::fromStdString(DefaultsHeading2(page)));
  PropGrid->SetProps(Rows[static_cast<std::size_t>(page)], Values.Values[static_cast<std::size_t>(page)]);
  PropGrid->setFocus();
}

void TDefaultsForm::PageChosen(int page) {
  // IsValid runs before the rows are replaced, and the page switch goes ahead whatever it returns.
  PropGrid->IsValid();
  // Catches this page's edits before ShowPage loads another page's rows into the grid.
  AnyModified = AnyModified || PropGrid->Modified();
  ShowPage(page);
}

bool TDefaultsForm::Modified() const { return AnyModified || PropGrid->Modified(); }

bool TDefaultsForm::SaveForNewProjects() const { return SaveCheck->isChecked(); }

void TDefaultsForm::accept() {
  if (!PropGrid->IsValid()) {
    PropGrid->setFocus();
    return;
  }
  QDialog::accept();
}

void TDefaultsForm::reject() {
  MeasurementSystem = SystemAtOpening;
  QDialog::reject();
}

void TDefaultsForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ControlModifier)) {
    // Ctrl+Tab cycles forward through the pages. With three tabs, page 2 wraps to 0.
    TabBar->setCurrentIndex((TabBar->currentIndex() + 1) % TabBar->count());
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace nimb
