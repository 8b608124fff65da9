// The interface-file combining dialog: a good pair is combined and the
// dialog closes; a refused pair says why and the dialog stays.
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "dialogs/Dcombine.h"
#include "model/Uglobals.h"
#include "model/Uutils.h"

using namespace nimb;

TEST(FileCombineForm, CombinesAndClosesOrSaysWhyAndStays) {
  test::TRecorder recorder;
  ResetGlobals();
  // Temporary files from combining go to a scratch folder rather than a shared one.
  TempFolder = test::ScratchFolder();
  std::string dir = test::ScratchFolder();
  for (const char* name : {"a.txt", "b.txt"}) {
    std::ofstream out(dir + name, std::ios::binary);
    // Each file holds one node, Na or Nb, taken from the first letter of the file name, and one
    // reading of 1.5. Lines end in CRLF, and the stream is binary so the CRLF endings are written
    // unchanged.
    out << "NIMB5\r\n\r\n60\r\n1\r\nFLOW CMS\r\n1\r\nN" << name[0] << "\r\n;\r\nN" << name[0] << " 2024 1 1 0 0 0 1.5\r\n";
  }
  TFileCombineForm form;
  form.SetCell(TFileCombineForm::ROW_FILE1, QString::fromStdString(dir + "a.txt"));
  form.SetCell(TFileCombineForm::ROW_FILE2, QString::fromStdString(dir + "a.txt"));
  form.SetCell(TFileCombineForm::ROW_COMBINED, QString::fromStdString(dir + "c.txt"));
  // Files 1 and 2 are the same path, so the combine is refused with an error. The result stays 0,
  // so the dialog remains open.
  form.Combine();
  EXPECT_EQ(recorder.LastText(), "Los archivos 1 y 2 tienen el mismo nombre.");
  EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtError);
  EXPECT_EQ(form.result(), 0);
  form.SetCell(TFileCombineForm::ROW_FILE2, QString::fromStdString(dir + "b.txt"));
  form.Combine();
  EXPECT_EQ(recorder.LastText(), "Un total de 1 registros se han combinado en el archivo c.txt.");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(FileExists(dir + "c.txt"));
}
