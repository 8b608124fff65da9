// Results files for the tests, written by the benchmark's generator with
// values that tell where they were read from.
#pragma once

#include <string>

#include "../../../bench/gen_results.h"
#include "Recorder.h"

namespace nimb::test {

// kind·10000 + index·100 + code + period/4: every value names its place.
inline float PlaceValue(int kind, int index, int code, int period) {
  return kind * 10000.0f + index * 100.0f + static_cast<float>(code) + period * 0.25f;
}

// Node invert 100 + index and full depth 2 + index; link offsets 0.5 + index
// and 0.25, full depth 1, length 100 + index.
inline float PlaceProperty(int kind, int index, int p) {
  switch (kind) {
    case 1: return p == 0 ? 1.0f : p == 1 ? 100.0f + index : 2.0f + index;
    case 2: {
      const float link[] = {2.0f, 0.5f + index, 0.25f, 1.0f, 100.0f + index};
      return link[p];
    }
    default: return 10.0f + index;
  }
}

inline std::string WriteResults(const std::string& name, const bench::TResultsShape& shape,
                                const bench::TValueFn& value = PlaceValue, bench::TResultsLayout* layout = nullptr) {
  std::string path = ScratchFolder() + name;
  bench::TResultsLayout written = bench::WriteResultsFile(path, shape, value, PlaceProperty);
  if (layout) *layout = written;
  return path;
}

}  // namespace nimb::test
