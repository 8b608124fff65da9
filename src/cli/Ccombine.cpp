// nimb combine IN1 IN2 OUT [--description TEXT]: merges two routing
// interface files into a third one, as the program's combining utility.
#include <cstdio>

#include "Ccommands.h"
#include "inputfile/Ucombine.h"
#include "model/Uglobals.h"
#include "model/Uutils.h"

namespace nimb::cli {

namespace {

// Printed by CheckArgs on --help. Its first line is the usage line UsageError shows, and the exit
// statuses listed are those RunCombine returns.
const std::string CombineHelp =
    "Uso: nimb combine ARCHIVO1 ARCHIVO2 COMBINADO [--description TEXTO]\n"
    "\n"
    "Combina dos archivos de interfaz de transporte en el archivo COMBINADO:\n"
    "los caudales de los nudos presentes en ambos se suman y los demás\n"
    "parámetros (concentraciones) se ponderan por el caudal, sobre la rejilla\n"
    "de tiempos del archivo de menor intervalo. TEXTO es la descripción que\n"
    "lleva la segunda línea del archivo combinado.\n"
    "\n"
    "Estado de salida:\n"
    "  0   correcto\n"
    "  1   los archivos de entrada no se pueden combinar (se dice por qué)\n"
    "  3   el archivo combinado no se ha podido guardar\n"
    "  64  argumentos incorrectos\n";

}  // namespace

int RunCombine(const TArgs& args) {
  // The description is the option's value, whatever it looks like.
  TArgs rest;
  std::string description;
  // --description and its value are taken out before ParseArgs, so the value is kept as text even
  // when it starts with "-". For example, "--description -v2" gives the description "-v2" rather
  // than an unknown option.
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "--description") {
      // A trailing --description has no value and is a usage error. If the option is given twice,
      // the later value wins.
      if (k + 1 >= args.size()) return UsageError("combine", "falta el texto de --description.", CombineHelp);
      description = args[++k];
    } else {
      rest.push_back(args[k]);
    }
  }
  // No flags are known here, so any other option left in rest is reported as unknown.
  TParsedArgs parsed = ParseArgs(rest, {});
  if (auto status = CheckArgs("combine", parsed, 3, CombineHelp)) return *status;
  // Set only when empty, so a temporary folder chosen earlier is kept.
  if (TempFolder.empty()) TempFolder = TempDirectory();
  TCombineOutcome outcome = CombineInterfaceFiles(AbsolutePath(parsed.Positional[0]), AbsolutePath(parsed.Positional[1]),
                                                  AbsolutePath(parsed.Positional[2]), description);
  // Completed false means the inputs could not be combined (status 1). Completed but not Saved
  // means the combined file could not be written (status 3). Either way the message goes to the
  // error output, and on success to the standard output.
  if (!outcome.Completed) {
    std::fprintf(stderr, "nimb combine: %s\n", outcome.Message.c_str());
    return 1;
  }
  if (!outcome.Saved) {
    std::fprintf(stderr, "nimb combine: %s\n", outcome.Message.c_str());
    return 3;
  }
  std::printf("%s\n", outcome.Message.c_str());
  return 0;
}

}  // namespace nimb::cli
