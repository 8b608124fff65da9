// nimb check FILE: reads a project file and prints the number of objects of
// each category and the reader's error report.
#include <cstdio>

#include "Ccommands.h"
#include "inputfile/Uimport.h"
#include "model/Ucategories.h"
#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb::cli {

namespace {

// Printed whole by CheckArgs on --help. Its first line is the usage line that UsageError repeats,
// and the exit statuses listed are the ones RunCheck returns.
const std::string CheckHelp =
    "Uso: nimb check ARCHIVO\n"
    "\n"
    "Lee el archivo de proyecto ARCHIVO y muestra cuántos objetos tiene de\n"
    "cada categoría y el informe de errores de la lectura.\n"
    "\n"
    "Estado de salida:\n"
    "  0   el informe de errores está vacío\n"
    "  1   el archivo tiene líneas con errores\n"
    "  2   el archivo no se puede leer\n"
    "  64  argumentos incorrectos\n";

void PrintCounts(const TProject& project) {
  std::printf("%s%8s\n", PadRight("Categoría", 24).c_str(), "Objetos");
  // Walks each category from ocTitle up to CATEGORY_COUNT, leaving out options and climatology.
  for (int cat = ocTitle; cat < CATEGORY_COUNT; ++cat) {
    if (cat == ocOptions || cat == ocClimatology) continue;
    // The name is padded to 24 columns and the count right-aligned in 8, so the rows line up under
    // the header printed above.
    std::printf("%s%8d\n", PadRight(ObjectName(cat), 24).c_str(), project.Lists[cat].Count());
  }
}

}  // namespace

int RunCheck(const TArgs& args) {
  // No flags are known, so any option other than --help or -h is reported as unknown.
  TParsedArgs parsed = ParseArgs(args, {});
  if (auto status = CheckArgs("check", parsed, 1, CheckHelp)) return *status;
  const std::string& fileName = parsed.Positional[0];

  TProject project;
  TReadReport report;
  bool read = ReadInputFile(project, AbsolutePath(fileName), report);
  // Opened is tested first, so a file that cannot be opened gets its own message. Any other failed
  // read is reported as data before the first section.
  if (!report.Opened) {
    std::fprintf(stderr, "nimb check: no se puede abrir el archivo %s.\n", fileName.c_str());
    return 2;
  }
  if (!read) {
    std::fprintf(stderr, "nimb check: el archivo %s no es un archivo de proyecto: hay datos antes de la primera sección.\n",
                 fileName.c_str());
    return 2;
  }
  std::printf("Archivo: %s\n\n", fileName.c_str());
  PrintCounts(project);
  std::printf("\n");
  // Exit status 1 whenever the reader logged any error line, even though the counts were printed.
  if (report.ErrorLines.empty()) {
    std::printf("Informe de errores: sin errores.\n");
    return 0;
  }
  std::printf("Informe de errores del archivo %s\n\n", fileName.c_str());
  for (const std::string& line : report.ErrorLines) std::printf("%s\n", line.c_str());
  return 1;
}

}  // namespace nimb::cli
