// nimb convert IN OUT [--tab]: opens a project file and saves it again, with
// the program's own open and save.
#include <cstdio>

#include "Ccommands.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "map/Umapoptions.h"
#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "settings/Uprojini.h"
#include "shell/Ulifecycle.h"

namespace nimb::cli {

namespace {

// Printed by CheckArgs on --help. Its first line is the usage line, and the exit statuses listed
// are those RunConvert returns.
const std::string ConvertHelp =
    "Uso: nimb convert ENTRADA SALIDA [--tab]\n"
    "\n"
    "Lee el archivo de proyecto ENTRADA y lo guarda como SALIDA del mismo modo\n"
    "que el programa guarda un proyecto (fin de línea CR LF; Windows-1252, o\n"
    "UTF-8 si ENTRADA lo estaba o si un carácter lo necesita), con su archivo\n"
    "de configuración (.ini), como hace \"Guardar como\". Las líneas que no se\n"
    "pueden leer enteras se conservan sin cambios. Los archivos de datos que\n"
    "están en la carpeta de SALIDA se nombran sin carpeta; los demás, con su\n"
    "ruta completa.\n"
    "\n"
    "Opciones:\n"
    "  --tab  separa los campos con tabuladores en lugar de espacios\n"
    "\n"
    "Estado de salida:\n"
    "  0   guardado; la lectura no dio errores\n"
    "  1   guardado; la lectura dio errores (se muestran en la salida de errores)\n"
    "  2   ENTRADA no se puede leer\n"
    "  3   SALIDA no se puede escribir\n"
    "  64  argumentos incorrectos\n";

}  // namespace

int RunConvert(const TArgs& args) {
  // --tab is the only known flag, and exactly two names are required.
  TParsedArgs parsed = ParseArgs(args, {"--tab"});
  if (auto status = CheckArgs("convert", parsed, 2, ConvertHelp)) return *status;
  const std::string input = AbsolutePath(parsed.Positional[0]);
  const std::string& output = parsed.Positional[1];

  TProject project;
  // ProjectFolder is global state. It is set to the input's folder before the settings and the
  // project are read.
  ProjectFolder = ExtractFileDir(input);
  // The map's look read from the old settings file is written back as it was.
  TMapOptions mapOptions;
  // The map options and themes start default-constructed and only hold what ReadProjectSettings
  // reads, so that WriteProjectSettings can write it back unchanged.
  TMapThemes mapThemes;
  const TMapLook look{mapOptions, mapThemes};
  // Results are not carried to the new name.
  ReadProjectSettings(project, look, input);
  // Reset after ReadProjectSettings and before either save, so both globals are false when the
  // project and its settings are written.
  ResultsSaved = false;
  ResultsOutOfDate = false;
  std::string reportFile;
  if (!OpenInputFile(project, input, reportFile)) {
    std::fprintf(stderr, "nimb convert: no se ha podido leer el archivo de proyecto %s.\n",
                 parsed.Positional[0].c_str());
    return 2;
  }
  // A non-empty reportFile means the read found errors. The report is copied to the error output
  // and its file deleted, but the conversion still goes on.
  if (!reportFile.empty()) ShowErrorReport(reportFile);

  // TabDelimited is global state, set just before the save that follows.
  TabDelimited = parsed.HasFlag("--tab");
  if (!WriteProjectFile(project, output)) return 3;
  // The settings file is written only after the project file was saved. It gets the new name and
  // the input name it was read under.
  if (!WriteProjectSettings(project, look, output, input)) {
    std::fprintf(stderr, "nimb convert: no se ha podido guardar el archivo de configuración %s.\n",
                 ProjectSettingsFileName(output).c_str());
    return 3;
  }
  // reportFile keeps its name after ShowErrorReport deletes the file, so it still tells whether
  // the read had errors.
  return reportFile.empty() ? 0 : 1;
}

}  // namespace nimb::cli
