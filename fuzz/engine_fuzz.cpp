// Fuzz target of the engine's input path: any bytes as a run file, then
// open, start, a bounded number of steps, end and close. The engine must
// neither crash nor hang, whatever the file holds. The run file, report
// and results live in memory: nothing is left in the temporary folder.
#include <cstddef>
#include <cstdint>

#include "MemoryFile.h"
#include "nimb5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TMemoryFile input("nimb_engine_fuzz.inp"), report("nimb_engine_fuzz.rpt"), results("nimb_engine_fuzz.out");
  input.Set(data, size);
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
