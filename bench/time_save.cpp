// Times one save of a project in a fresh process: time_save IN.inp OUT.inp
// opens IN as the program does, then writes OUT with the program's save
// and prints the seconds the save alone took (making and writing the
// text, with the project already in memory).
#include <chrono>
#include <cstdio>
#include <string>

#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: time_save ENTRADA.inp SALIDA.inp\n");
    return 2;
  }
  nimb::TProject project;
  std::string reportFile;
  if (!nimb::OpenInputFile(project, argv[1], reportFile)) {
    std::fprintf(stderr, "time_save: no se puede leer %s\n", argv[1]);
    return 2;
  }
  if (!reportFile.empty()) nimb::DeleteFileIfExists(reportFile);
  const auto start = std::chrono::steady_clock::now();
  const bool saved = nimb::WriteProjectFile(project, argv[2]);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  if (!saved) return 3;
  std::printf("%.4f\n", seconds.count());
  return 0;
}
