// The external tools dialogs: the list's buttons and order, the
// properties' checks, macros and the update box that needs waiting.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>

#include "Recorder.h"
#include "shell/Dtools.h"
#include "shell/Umodal.h"

using namespace nimb;

namespace {
struct ToolsDialogTest : ::testing::Test {
  // Each test starts with three tools that have only a name and a program. TearDown clears both
  // this list and the modal runner, so no later test sees them.
  void SetUp() override { ToolList = {{"Uno", "/bin/uno"}, {"Dos", "/bin/dos"}, {"Tres", "/bin/tres"}}; }
  void TearDown() override {
    ToolList.clear();
    SetModalRunner(nullptr);
  }
  test::TRecorder recorder;
};
}  // namespace

TEST_F(ToolsDialogTest, PropertiesRefuseBlankNameOrProgram) {
  TToolPropertiesForm form;
  form.NameEdit()->setText(QStringLiteral("  "));
  form.ProgramEdit()->setText(QStringLiteral("/bin/x"));
  // The blank name is refused with a message, and the dialog stays open.
  form.accept();
  EXPECT_NE(form.result(), QDialog::Accepted);
  EXPECT_TRUE(recorder.Said("El nombre de la herramienta no puede estar en blanco."));
  form.NameEdit()->setText(QStringLiteral(" Mi Herramienta "));
  form.ProgramEdit()->setText(QString());
  form.accept();
  EXPECT_TRUE(recorder.Said("El nombre del programa no puede estar en blanco."));
  form.ProgramEdit()->setText(QStringLiteral(" /bin/x "));
  form.ParametersEdit()->setText(QStringLiteral(" -a "));
  form.Macros()->setCurrentRow(2);
  // Inserts the macro at row 2 into the parameters box (index 1), giving " -a $INPFILE ". The next
  // call inserts row 0 into the folder box (index 0).
  form.AddSelectedMacro(1);
  form.Macros()->setCurrentRow(0);
  form.AddSelectedMacro(0);
  // The macro goes in with a trailing space, which the folder box's tool tip shows.
  EXPECT_EQ(form.FolderEdit()->toolTip(), QStringLiteral("$PROJDIR "));
  form.DisableCheck()->setChecked(true);
  form.UpdateCheck()->setChecked(true);
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  TTool tool = form.UnloadTool();
  EXPECT_EQ(tool.Name, "Mi Herramienta");
  EXPECT_EQ(tool.Program, "/bin/x");
  EXPECT_EQ(tool.Folder, "$PROJDIR");
  // The parameters keep their spaces, while the name, program and folder come back trimmed.
  EXPECT_EQ(tool.Parameters, " -a $INPFILE ");
  EXPECT_TRUE(tool.Update);
  // Unticking "disable" unticks and disables "update".
  form.DisableCheck()->setChecked(false);
  EXPECT_FALSE(form.UpdateCheck()->isChecked());
  EXPECT_FALSE(form.UpdateCheck()->isEnabled());
}

// The spy counts ToolsChanged. Only the move, the add, the edit and the delete emit it, which
// makes four.
TEST_F(ToolsDialogTest, ListAddsDeletesEditsAndMoves) {
  TToolsForm form;
  QSignalSpy changed(&form, &TToolsForm::ToolsChanged);
  QListWidget* names = form.ToolNames();
  ASSERT_EQ(names->count(), 3);
  names->setCurrentRow(0);
  // Moving the first tool up does nothing and emits nothing.
  form.MoveSelected(-1);  // the first tool cannot go up
  EXPECT_EQ(changed.count(), 0);
  form.MoveSelected(+1);
  EXPECT_EQ(ToolList[1].Name, "Uno");
  EXPECT_EQ(names->currentRow(), 1);

  // The runner stands in for exec: it fills the properties dialog and accepts it.
  SetModalRunner([](QDialog& d) {
    auto& f = dynamic_cast<TToolPropertiesForm&>(d);
    f.NameEdit()->setText(QStringLiteral("Cuatro"));
    f.ProgramEdit()->setText(QStringLiteral("/bin/cuatro"));
    f.accept();
    return f.result();
  });
  // The new tool goes to the end of the list and becomes the selected row.
  form.AddTool();
  ASSERT_EQ(ToolList.size(), 4u);
  EXPECT_EQ(ToolList[3].Name, "Cuatro");
  EXPECT_EQ(names->currentRow(), 3);

  names->setCurrentRow(1);
  // The same runner overwrites row 1 with "Cuatro".
  form.EditTool();
  EXPECT_EQ(ToolList[1].Name, "Cuatro");

  names->setCurrentRow(3);
  // Deleting the last row selects the new last row.
  form.DeleteTool();
  EXPECT_EQ(ToolList.size(), 3u);
  EXPECT_EQ(names->currentRow(), 2);
  EXPECT_EQ(changed.count(), 4);

  ToolList.clear();
  // A form built on an empty list shows no rows.
  TToolsForm empty;
  EXPECT_EQ(empty.ToolNames()->count(), 0);
}
