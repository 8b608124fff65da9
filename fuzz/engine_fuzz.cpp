// Fuzz target of the engine's input path: any bytes as a run file, then
// open, start, a bounded number of steps, end and close. The engine must
// neither crash nor hang, whatever the file holds. The run file, report
// and results live in memory: nothing is left in the temporary folder. A
// "[FILES]" section could make the run write wherever its lines point, so
// its header is spoilt before the engine reads the bytes.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "MemoryFile.h"
#include "nimb5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMemoryFile input("nimb_engine_fuzz.inp"), report("nimb_engine_fuzz.rpt"), results("nimb_engine_fuzz.out");
  std::string text(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = text.find('['); at != std::string::npos && at + 4 < text.size(); at = text.find('[', at + 1)) {
    const bool files = std::toupper(static_cast<unsigned char>(text[at + 1])) == 'F' &&
                       std::toupper(static_cast<unsigned char>(text[at + 2])) == 'I' &&
                       std::toupper(static_cast<unsigned char>(text[at + 3])) == 'L' &&
                       std::toupper(static_cast<unsigned char>(text[at + 4])) == 'E';
    if (files) text[at + 1] = 'X';
  }
  input.Set(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (nimb_open(input.Path().c_str(), report.Path().c_str(), results.Path().c_str()) == 0 && nimb_start(1) == 0) {
    double elapsed = 0.0;
    for (int k = 0; k < 2000; ++k) {
      if (nimb_step(&elapsed) != 0 || elapsed <= 0.0) break;
    }
    nimb_end();
    float a = 0, b = 0, c = 0;
    nimb_getMassBalErr(&a, &b, &c);
  }
  nimb_close();
  return 0;
}
