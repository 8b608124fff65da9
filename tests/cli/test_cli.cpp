// The nimb command-line program: help and usage errors, the statuses of
// check, and convert saving exactly what the program's own save writes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "CliSupport.h"
#include "Recorder.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "settings/Uinifile.h"

using namespace nimb;
using namespace nimb::test;

namespace {

// copy_file with default options fails when the target exists, so each name is copied only once
// per folder.
std::string Fixture(const std::string& name, const std::string& folder) {
  std::filesystem::copy_file(DataFile("export/" + name), folder + name);
  return folder + name;
}

// Help goes to standard output with status 0; every usage error goes to standard error with status
// 64.
TEST(CommandLine, HelpAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool toError;
    std::string text;
  } cases[] = {
      {{"--help"}, 0, false, "Uso: nimb ORDEN [ARGUMENTOS]"},
      {{"check", "--help"}, 0, false, "Uso: nimb check ARCHIVO\n"},
      {{"convert", "-h"}, 0, false, "Uso: nimb convert ENTRADA SALIDA [--tab]\n"},
      {{}, 64, true, "nimb: falta la orden."},
      {{"borrar"}, 64, true, "nimb: orden desconocida 'borrar'."},
      {{"check"}, 64, true, "nimb check: faltan argumentos.\nUso: nimb check ARCHIVO\n"},
      {{"check", "a.inp", "b.inp"}, 64, true, "nimb check: sobra el argumento 'b.inp'."},
      {{"check", "--x", "a.inp"}, 64, true, "nimb check: opción desconocida '--x'."},
      {{"convert", "a.inp"}, 64, true, "nimb convert: faltan argumentos."},
      {{"convert", "a.inp", "b.inp", "--tabs"}, 64, true, "nimb convert: opción desconocida '--tabs'."},
  };
  for (const Case& c : cases) {
    TRun run = RunNimb(c.args);
    // The failure label is the first one or two arguments, or "(none)" for the empty case.
    std::string label = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(run.Status, c.status) << label;
    // The expected text only has to occur somewhere in the chosen stream, not match it whole.
    EXPECT_NE((c.toError ? run.Err : run.Out).find(c.text), std::string::npos) << label << "\n" << run.Out << run.Err;
  }
}

// Check returns 0 for a clean file, 1 for input errors that are still listed on standard output,
// and 2 when the file cannot be opened or read.
TEST(CommandLine, CheckStatuses) {
  std::string folder = ScratchFolder();
  struct Case {
    std::string file;
    int status;
    std::vector<std::string> outTexts;
    std::string errText;
  } cases[] = {
      {Fixture("clean.inp", folder), 0,
       {"Conducto                       2\n", "Nudo                           2\n", "Informe de errores: sin errores."},
       ""},
      {Fixture("errors.inp", folder), 1,
       {"Conducto                       0\n", "Referencia a nudo no definido (J9) en la línea 8:\n[CONDUIT]\nC1 J1 J9",
        "Faltan datos en la línea 9:\n[CONDUIT]\nC2 J1\n"},
       ""},
      {folder + "no_existe.inp", 2, {}, "nimb check: no se puede abrir el archivo"},
      {Fixture("noheader.inp", folder), 2, {}, "hay datos antes de la primera sección"},
  };
  // Each case runs check on the file and compares the exit status with the expected one.
  for (const Case& c : cases) {
    TRun run = RunNimb({"check", c.file});
    EXPECT_EQ(run.Status, c.status) << c.file << "\n" << run.Out << run.Err;
    for (const std::string& text : c.outTexts) EXPECT_NE(run.Out.find(text), std::string::npos) << text;
    // For cases whose errText is empty, find returns 0, so this check always passes; only the last
    // two cases really test standard error.
    EXPECT_NE(run.Err.find(c.errText), std::string::npos) << run.Err;
  }
}

// What the program's open and save give for the file, saved as target.
std::string ProgramSave(const std::string& input, const std::string& target, bool tab) {
  // Globals and preferences are reset before and after, so the in-process open and save neither
  // inherits nor leaks state between tests.
  ResetGlobals();
  ResetPrefs();
  TRecorder recorder;
  TProject project;
  ProjectFolder = ExtractFileDir(input);
  std::string reportFile;
  EXPECT_TRUE(OpenInputFile(project, input, reportFile));
  // Opening produces a report file, which is removed so that it does not remain in the scratch
  // folder.
  DeleteFileIfExists(reportFile);
  // The global TabDelimited chooses the field separator that WriteProjectFile uses.
  TabDelimited = tab;
  EXPECT_TRUE(WriteProjectFile(project, target));
  ResetGlobals();
  ResetPrefs();
  return Contents(target);
}

TEST(CommandLine, ConvertSavesAsTheProgramDoes) {
  std::string folder = ScratchFolder();
  // Two inputs times two separators give four conversions, each checked against the in-process
  // save.
  for (const char* name : {"clean.inp", "full.inp"}) {
    std::string input = Fixture(name, folder);
    for (bool tab : {false, true}) {
      std::string output = folder + (tab ? "tab_" : "blank_") + name;
      std::vector<std::string> args = {"convert", input, output};
      if (tab) args.push_back("--tab");
      TRun run = RunNimb(args);
      // full.inp holds a section this program does not know: reported, kept, status 1.
      int expected = std::string(name) == "full.inp" ? 1 : 0;
      EXPECT_EQ(run.Status, expected) << name << "\n" << run.Err;
      std::string saved = Contents(output);
      // The converted file must equal, byte for byte, what the program's own open and save write
      // for the same input.
      EXPECT_EQ(saved, ProgramSave(input, folder + "program_" + name, tab)) << name;
      // A tab appears in the output if and only if --tab was given.
      EXPECT_EQ(saved.find('\t') != std::string::npos, tab) << name;
    }
  }
}

TEST(CommandLine, ConvertCarriesTheProjectSettingsFile) {
  std::string folder = ScratchFolder();
  std::string input = Fixture("clean.inp", folder);
  TIniFile settings;
  settings.WriteString("Labels", "Junction", "Pozo-");
  settings.WriteString("Legends", "Node1", "1,2,3");
  settings.WriteBool("Results", "Saved", true);
  ASSERT_TRUE(settings.Save(folder + "clean.ini"));
  TRun run = RunNimb({"convert", input, folder + "copia.inp"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  ASSERT_TRUE(FileExists(folder + "copia.ini"));
  TIniFile carried(folder + "copia.ini");
  EXPECT_EQ(carried.ReadString("Labels", "Junction", ""), "Pozo-");
  EXPECT_EQ(carried.ReadString("Legends", "Node1", ""), "1,2,3");
  // The results stay with the old name.
  EXPECT_FALSE(carried.ReadBool("Results", "Saved", true));
}

// Each stage of failure has its own status: 1 for input errors, 2 for an unreadable input, 3 for
// an unwritable output.
TEST(CommandLine, ConvertReportsWhatFails) {
  std::string folder = ScratchFolder();
  std::string errors = Fixture("errors.inp", folder);
  TRun withErrors = RunNimb({"convert", errors, folder + "salida.inp"});
  EXPECT_EQ(withErrors.Status, 1);
  EXPECT_NE(withErrors.Err.find("Referencia a nudo no definido (J9) en la línea 8:"), std::string::npos) << withErrors.Err;
  // Even with input errors, the output file is still written.
  EXPECT_TRUE(FileExists(folder + "salida.inp"));

  TRun unreadable = RunNimb({"convert", folder + "no_existe.inp", folder + "x.inp"});
  EXPECT_EQ(unreadable.Status, 2);
  EXPECT_NE(unreadable.Err.find("no se ha podido leer el archivo de proyecto"), std::string::npos);

  // The target's folder does not exist, so saving must fail with status 3 and name the path.
  std::string target = folder + "no/hay/carpeta.inp";
  TRun unwritable = RunNimb({"convert", Fixture("clean.inp", folder), target});
  EXPECT_EQ(unwritable.Status, 3);
  EXPECT_NE(unwritable.Err.find("No se ha podido guardar el archivo " + target + ": la carpeta no existe."),
            std::string::npos)
      << unwritable.Err;
}

}  // namespace
