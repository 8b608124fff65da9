// Feeds arbitrary bytes to the input file reader as a project file, settles
// the dates as opening a project does and saves the project as the program
// would. Any crash, hang or sanitizer report is a fault of the reader or
// the writer. Inputs live in memory: nothing is left in the temporary folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "MemoryFile.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMemoryFile input("nimb_reader_fuzz");
  nimb::TProject project;
  nimb::TReadReport report;
  input.Set(data, size);
  if (!nimb::ReadInputFile(project, input.Path(), report)) return 0;
  nimb::NormaliseProjectDates(project);
  nimb::TExportContext context = nimb::MakeExportContext();
  nimb::TLineList lines;
  nimb::WriteProjectLines(project, lines, context);
  return 0;
}
