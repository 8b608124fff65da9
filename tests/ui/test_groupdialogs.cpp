// The group edit, group delete and map dimensions dialogs, built directly,
// their fields set and accepted.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "Recorder.h"
#include "editing/Dgrouped.h"
#include "editing/Dgrpdel.h"
#include "editing/Uundo.h"
#include "inputfile/Uimport.h"
#include "map/Dmapdim.h"
#include "map/Ucoords.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "shell/Ulifecycle.h"

using namespace nimb;

namespace {

// Each test reloads the sample project into a cleared project with default properties, after
// resetting globals and preferences. It then empties the undo history. The recorder captures each
// message shown and supplies the answer to questions.
struct GroupDialogTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    ResetPrefs();
    p.ClearAll();
    p.SetDefaultProps();
    TReadReport report;
    ASSERT_TRUE(ReadInputFile(p, NIMB_EXAMPLES "cuenca-urbana.inp", report));
    history.Clear();
  }
  // Returns the conduit length exactly as stored, so formatting such as "320.00" versus "160.0" is
  // part of what tests compare.
  std::string Length(const std::string& id) {
    int cat = 0, i = -1;
    p.FindLinkId(id, cat, i);
    return std::string(p.LinkAt(cat, i)->Props[CONDUIT_LENGTH_INDEX]);
  }
  // A failed ASSERT here returns only from this helper; the test goes on but is marked failed.
  void Choose(QComboBox* box, const QString& text) {
    const int k = box->findText(text);
    ASSERT_GE(k, 0) << text.toStdString();
    box->setCurrentIndex(k);
  }

  test::TRecorder recorder;
  TProject p;
  // Declared after p because it is bound to the project, so p is constructed first.
  TEditHistory history{p};
  TMapIndex index;
};

}  // namespace

TEST_F(GroupDialogTest, MultiplyingConduitLengthsAndTheQuestionThatFollows) {
  TGroupEditForm form(history, index, TMapRegion::Everything());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de Grupos"));
  EXPECT_EQ(form.PropertyBox()->currentText(), QStringLiteral("Marca"));
  // The default tag property can only be replaced, so the replace label shows and the operation
  // box stays hidden.
  EXPECT_FALSE(form.ReplaceLabel()->isHidden()) << "a tag is only replaced";
  EXPECT_TRUE(form.OperationBox()->isHidden());

  form.KindBox()->setCurrentIndex(gkConduit);
  Choose(form.PropertyBox(), QStringLiteral("Longitud"));
  EXPECT_FALSE(form.OperationBox()->isHidden());
  form.OperationBox()->setCurrentIndex(goMultiply);
  QTest::keyClicks(form.ValueEdit(), QStringLiteral("-2"));
  // With Multiply chosen the value box refuses the typed minus, so the text cannot be "-2".
  EXPECT_NE(form.ValueEdit()->text(), QStringLiteral("-2")) << "no negative factors";
  form.ValueEdit()->clear();
  QTest::keyClicks(form.ValueEdit(), QStringLiteral("2"));

  // Answering Yes to the continue question keeps the form open after accept, so a second edit can
  // follow.
  recorder.Answer(TMsgResult::mrYes);
  form.accept();
  EXPECT_EQ(recorder.LastText(), "9 Conductos han sido modificados.\r¿Continuar editando?");
  EXPECT_NE(form.result(), QDialog::Accepted) << "Yes goes on editing";
  // Tramo1's stored length of 160.0 times 2 gives 320.00, rewritten with two decimals.
  EXPECT_EQ(Length("Tramo1"), "320.00");

  form.OperationBox()->setCurrentIndex(goAdd);
  form.ValueEdit()->clear();
  // Add accepts a negative value, unlike Multiply: 320.00 plus -20 gives 300.00.
  QTest::keyClicks(form.ValueEdit(), QStringLiteral("-20"));
  recorder.Answer(TMsgResult::mrNo);
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Length("Tramo1"), "300.00");
  // The count accumulates across both accepts: 9 conduits changed twice gives 18.
  EXPECT_EQ(form.Changed(), 18);
  EXPECT_EQ(history.Count(), 2) << "one step per edit";
}

TEST_F(GroupDialogTest, AValueIsNeededButForTheTag) {
  TGroupEditForm form(history, index, TMapRegion::Everything());
  form.KindBox()->setCurrentIndex(gkJunction);
  Choose(form.PropertyBox(), QStringLiteral("Cota del fondo"));
  // Junction invert elevation needs a value, so accepting with an empty box only shows a message
  // and records no undo step.
  form.accept();
  EXPECT_EQ(recorder.LastText(), "No se ha introducido ningún valor nuevo.");
  EXPECT_EQ(history.Count(), 0);

  // An empty tag clears the tags of the objects with that tag.
  Choose(form.PropertyBox(), QStringLiteral("Marca"));
  // Limits the edit to objects tagged "cabecera"; the sample's Pozo1 carries "Cabecera", and the
  // test expects it to match.
  form.TagCheck()->setChecked(true);
  EXPECT_TRUE(form.TagEdit()->isEnabled());
  form.TagEdit()->setText(QStringLiteral("cabecera"));
  form.accept();
  EXPECT_EQ(recorder.LastText(), "1 Conexións han sido modificados.\r¿Continuar editando?");
  EXPECT_EQ(p.FindNode("Pozo1")->Props[TAG_INDEX], "");
}

TEST_F(GroupDialogTest, PropertiesEditedByADialog) {
  TGroupEditForm form(history, index, TMapRegion::Everything());
  form.KindBox()->setCurrentIndex(gkConduit);
  Choose(form.PropertyBox(), QStringLiteral("Forma"));
  EXPECT_FALSE(form.ValueEdit()->isEnabled());
  EXPECT_EQ(form.ValueEdit()->text(), QStringLiteral("<Pulse para editar>"));
  EXPECT_FALSE(form.DialogButton()->isEnabled()) << "no shape dialog given";
  // The callback stands in for the shape dialog; returning true means OK, which applies the shape
  // to every conduit.
  form.SetDialogEditor([](TGroupEdit& edit, const TGroupProperty& property) {
    EXPECT_EQ(property.Index, CONDUIT_SHAPE_INDEX);
    edit.Shape = {"RECT_OPEN", "2", "3", "0", "0", "1", ""};
    return true;
  });
  ASSERT_TRUE(form.DialogButton()->isEnabled());
  recorder.Answer(TMsgResult::mrNo);
  form.DialogButton()->click();
  EXPECT_EQ(recorder.LastText(), "9 Conductos han sido modificados.\r¿Continuar editando?");
  EXPECT_EQ(form.result(), QDialog::Accepted) << "the dialog's OK acts as Aceptar";

  TGroupEditForm landUses(history, index, TMapRegion::Everything());
  Choose(landUses.PropertyBox(), QStringLiteral("Usos del suelo"));
  bool asked = false;
  // Assigning inside the return both records a call and returns true; the test expects no call
  // because the project has no land uses.
  landUses.SetDialogEditor([&](TGroupEdit&, const TGroupProperty&) { return asked = true; });
  landUses.DialogButton()->click();
  EXPECT_FALSE(asked);
  EXPECT_EQ(recorder.LastText(), "No se han definido aún usos del suelo en este proyecto.");
}

TEST_F(GroupDialogTest, GroupDeleteByClassAndTag) {
  TGroupDeleteForm form(history, index, TMapRegion::Everything());
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Borrar grupo de elementos"));
  form.ClassCheck(TGroupDeleteForm::gdNodes)->setChecked(true);
  form.TagCheck(TGroupDeleteForm::gdNodes)->setChecked(true);
  form.TagEdit(TGroupDeleteForm::gdNodes)->setText(QStringLiteral("Cabecera"));
  form.accept();
  // Deleting node Pozo1 also removes its conduit Tramo1, so two objects go.
  EXPECT_EQ(form.Deleted(), 2) << "Pozo1 and Tramo1";
  EXPECT_EQ(p.FindNode("Pozo1"), nullptr);
  EXPECT_EQ(history.UndoText(), "Borrar Grupo");

  // One undo brings back the node, its conduit and every reference to it.
  history.Undo();
  TNode* pozo = p.FindNode("Pozo1");
  ASSERT_NE(pozo, nullptr);
  EXPECT_EQ(std::string(pozo->Props[TAG_INDEX]), "Cabecera");
  int cat = 0, i = -1;
  ASSERT_TRUE(p.FindLinkId("Tramo1", cat, i));
  EXPECT_EQ(p.LinkAt(cat, i)->FromNode, pozo);
  // The restored conduit keeps its original text "160.0", not a reformatted value.
  EXPECT_EQ(Length("Tramo1"), "160.0");
  const int s = p.Lists[ocSubcatch].IndexOf("SubNorte");
  ASSERT_GE(s, 0);
  EXPECT_EQ(p.SubcatchAt(ocSubcatch, s)->OutletNode, pozo);
}

TEST_F(GroupDialogTest, MapDimensionsAreCheckedAndTakenFromTheData) {
  TMapDimensionsForm form(p);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Dimensiones del Mapa"));
  // Meters show three decimals; degrees show six, checked below.
  EXPECT_EQ(form.Field(TMapDimensionsForm::fdLowerX)->text(), QStringLiteral("440118.500"));
  EXPECT_TRUE(form.UnitButton(muMeters)->isChecked());
  EXPECT_TRUE(form.RecomputeCheck()->isHidden()) << "automatic lengths are off";

  form.Field(TMapDimensionsForm::fdUpperY)->clear();
  form.accept();
  EXPECT_EQ(recorder.LastText(), "No se admiten campos de datos en blanco.");
  // A filled field alone is not enough; these limits are rejected and the form stays open.
  form.Field(TMapDimensionsForm::fdUpperY)->setText(QStringLiteral("4473950.5"));
  form.accept();
  EXPECT_EQ(recorder.LastText(), "Límites del mapa no válidos.");
  EXPECT_NE(form.result(), QDialog::Accepted);

  form.UnitButton(muDegrees)->setChecked(true);
  // Fills the fields from the bounds of the project data, the same ones GetBounds returns.
  form.AutoDimensions();
  TWorldPoint lowerLeft, upperRight;
  GetBounds(p, lowerLeft, upperRight);
  EXPECT_EQ(form.Field(TMapDimensionsForm::fdUpperX)->text().toStdString(), FormatFixed(upperRight.X, 6))
      << "six decimals for degrees";
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  TMapDimensions dims;
  // Starts true so the test shows UnloadData writes false while automatic lengths are off.
  bool recompute = true;
  form.UnloadData(dims, recompute);
  EXPECT_EQ(dims.Units, muDegrees);
  EXPECT_NEAR(dims.LowerLeft.Y, lowerLeft.Y, 1e-6);
  EXPECT_FALSE(recompute);

  // Turning on the global AutoLengthOn makes a new form show the recompute check, and its state
  // reaches UnloadData.
  AutoLengthOn = true;
  TMapDimensionsForm withLengths(p);
  EXPECT_FALSE(withLengths.RecomputeCheck()->isHidden());
  withLengths.RecomputeCheck()->setChecked(true);
  withLengths.UnloadData(dims, recompute);
  EXPECT_TRUE(recompute);
}
