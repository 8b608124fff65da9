// Feeds arbitrary bytes to the input file reader as a project file, then
// settles the dates as opening a project does. Any crash, hang or
// sanitizer report is a fault of the reader.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "inputfile/Uimport.h"
#include "model/Uproject.h"
#include "model/Uutils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = nimb::TempDirectory() + "nimb_reader_fuzz_" + std::to_string(getpid()) + ".inp";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  nimb::TProject project;
  nimb::TReadReport report;
  if (nimb::ReadInputFile(project, file, report)) nimb::NormaliseProjectDates(project);
  return 0;
}
