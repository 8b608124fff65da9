// nimb: the command-line companion of NIMB 5 vE. It dispatches to one
// command per file (Ccheck.cpp, Cconvert.cpp, ...).
#include <cstdio>
#include <string>

#include "Ccommands.h"
#include "model/Utempfiles.h"

namespace {

using nimb::cli::TCommand;

// Help lists the commands in this order. Dispatch takes the entry whose name matches exactly, case
// included.
const TCommand Commands[] = {
    {"check", "comprueba un archivo de proyecto: objetos por categoría e informe de errores", nimb::cli::RunCheck},
    {"convert", "lee un archivo de proyecto y lo guarda de nuevo", nimb::cli::RunConvert},
    {"run", "simula un proyecto con el motor de cálculo", nimb::cli::RunRun},
    {"results", "muestra un archivo de resultados o una serie suya en CSV", nimb::cli::RunResults},
    {"combine", "combina dos archivos de interfaz de transporte en uno", nimb::cli::RunCombine},
    {"hotstart", "guarda el estado de la red en un periodo como archivo de inicio", nimb::cli::RunHotstart},
};

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "nimb, la herramienta de línea de órdenes de NIMB 5 vE\n"
               "\n"
               "Uso: nimb ORDEN [ARGUMENTOS]\n"
               "\n"
               "Órdenes:\n");
  // "%-9s" pads each name to nine columns so the summaries line up; a name of nine or more
  // characters runs straight into its summary.
  for (const TCommand& c : Commands) std::fprintf(out, "  %-9s%s\n", c.Name, c.Summary);
  std::fprintf(out, "\nEscriba \"nimb ORDEN --help\" para ver la ayuda de una orden.\n");
}

}  // namespace

int main(int argc, char* argv[]) {
  // Called before any dispatch, so it is in place for whichever command runs.
  nimb::RemoveTempFilesOnSignals();
  if (argc < 2) {
    std::fprintf(stderr, "nimb: falta la orden.\n\n");
    PrintHelp(stderr);
    return nimb::cli::EXIT_USAGE;
  }
  // Only argv[2] onward reaches the command: "nimb check a.inp" hands RunCheck a TArgs holding
  // just "a.inp".
  std::string name = argv[1];
  // The help forms are tested before the table, so a table entry named "help" could never be
  // reached.
  if (name == "--help" || name == "-h" || name == "help") {
    PrintHelp(stdout);
    return 0;
  }
  for (const TCommand& c : Commands)
    if (name == c.Name) return c.Run(nimb::cli::TArgs(argv + 2, argv + argc));
  std::fprintf(stderr, "nimb: orden desconocida '%s'.\n\n", name.c_str());
  PrintHelp(stderr);
  return nimb::cli::EXIT_USAGE;
}
