// Fuzz target of the engine's input path: any bytes as a run file, then
// open, start, a bounded number of steps, end and close. The engine must
// neither crash nor hang, whatever the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "nimb5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/nimbfuzzXXXXXX";
    const char* made = mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  const std::string inp = dir + "/run.inp", rpt = dir + "/run.rpt", out = dir + "/run.out";
  if (std::FILE* f = std::fopen(inp.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  if (nimb_open(inp.c_str(), rpt.c_str(), out.c_str()) == 0 && nimb_start(1) == 0) {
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
