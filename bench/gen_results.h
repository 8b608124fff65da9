// Writes results files in the engine's binary layout for benchmarks and
// tests: any object and variable counts, values from a function, and the
// faults a reader must survive (wrong magic numbers or version, an engine
// error code, no periods, missing closing records, a period section left
// as a sparse gap so that the file passes 2 GB without filling the disk).
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace nimb::bench {

struct TResultsShape {
  std::int32_t Magic = 516114522;
  std::int32_t ClosingMagic = 516114522;
  std::int32_t Version = 50018;
  std::int32_t FlowUnits = 0;
  std::int32_t Npolluts = 0;
  std::array<int, 3> Count{};              // subcatchments, nodes, links
  std::array<int, 4> Vars = {7, 6, 5, 14};  // per subcatchment, node, link; system
  int Nperiods = 1;
  std::int32_t ErrorCode = 0;
  double StartDate = 0.0;
  std::int32_t StepSeconds = 3600;
  bool SparsePeriods = false;  // leave the periods as a hole of the right size
  bool Closing = true;         // write the closing records
};

struct TResultsLayout {
  std::int64_t PropertyPos = 0;
  std::int64_t ResultsPos = 0;
  std::int64_t BytesPerPeriod = 0;
  std::int64_t FileSize = 0;
};

// value(kind, index, code, period); kind 3 is the system (index 0).
using TValueFn = std::function<float(int kind, int index, int code, int period)>;
// property(kind, index, p): p-th property of a subcatchment, node or link.
using TPropertyFn = std::function<float(int kind, int index, int p)>;

namespace detail {

class TWriter {
 public:
  explicit TWriter(const std::string& path) : f_(std::fopen(path.c_str(), "wb")) {
    if (f_) std::setvbuf(f_, nullptr, _IOFBF, 1 << 20);
  }
  ~TWriter() {
    if (f_) std::fclose(f_);
  }
  bool Ok() const { return f_ != nullptr; }
  void Int(std::int32_t v) { Raw(&v, 4); }
  void Float(float v) { Raw(&v, 4); }
  void Double(double v) { Raw(&v, 8); }
  void Raw(const void* p, std::size_t n) {
    std::fwrite(p, 1, n, f_);
    pos_ += static_cast<std::int64_t>(n);
  }
  std::int64_t Pos() const { return pos_; }
  // Extends the file by a hole of n bytes.
  void Skip(std::int64_t n) {
    std::fflush(f_);
    pos_ += n;
    if (ftruncate(fileno(f_), static_cast<off_t>(pos_)) == 0) fseeko(f_, static_cast<off_t>(pos_), SEEK_SET);
  }

 private:
  std::FILE* f_;
  std::int64_t pos_ = 0;
};

}  // namespace detail

inline TResultsLayout WriteResultsFile(const std::string& path, const TResultsShape& shape, const TValueFn& value,
                                       const TPropertyFn& property) {
  TResultsLayout layout;
  detail::TWriter w(path);
  if (!w.Ok()) return layout;
  const auto& n = shape.Count;
  for (std::int32_t v : {shape.Magic, shape.Version, shape.FlowUnits, std::int32_t(n[0]), std::int32_t(n[1]),
                         std::int32_t(n[2]), shape.Npolluts})
    w.Int(v);

  const std::int64_t idPos = w.Pos();
  const char* prefixes[] = {"S", "N", "L"};
  for (int kind = 0; kind < 3; ++kind)
    for (int i = 0; i < n[kind]; ++i) {
      std::string id = prefixes[kind] + std::to_string(i);
      w.Int(static_cast<std::int32_t>(id.size()));
      w.Raw(id.data(), id.size());
    }

  layout.PropertyPos = w.Pos();
  const int propertyCount[] = {1, 3, 5};
  for (int kind = 0; kind < 3; ++kind) {
    w.Int(propertyCount[kind]);
    for (int p = 0; p < propertyCount[kind]; ++p) w.Int(p);
    for (int i = 0; i < n[kind]; ++i)
      for (int p = 0; p < propertyCount[kind]; ++p) w.Float(property(kind, i, p));
  }
  for (int kind = 0; kind < 4; ++kind) {
    w.Int(shape.Vars[kind]);
    for (int c = 0; c < shape.Vars[kind]; ++c) w.Int(c);
  }
  w.Double(shape.StartDate);
  w.Int(shape.StepSeconds);

  layout.ResultsPos = w.Pos();
  std::int64_t values = shape.Vars[3];
  for (int kind = 0; kind < 3; ++kind) values += static_cast<std::int64_t>(n[kind]) * shape.Vars[kind];
  layout.BytesPerPeriod = 8 + 4 * values;
  if (shape.SparsePeriods) {
    w.Skip(layout.BytesPerPeriod * shape.Nperiods);
  } else {
    std::vector<float> record;
    record.reserve(static_cast<std::size_t>(values));
    for (int k = 0; k < shape.Nperiods; ++k) {
      w.Double(shape.StartDate + (k + 1) * shape.StepSeconds / 86400.0);
      record.clear();
      for (int kind = 0; kind < 3; ++kind)
        for (int i = 0; i < n[kind]; ++i)
          for (int c = 0; c < shape.Vars[kind]; ++c) record.push_back(value(kind, i, c, k));
      for (int c = 0; c < shape.Vars[3]; ++c) record.push_back(value(3, 0, c, k));
      w.Raw(record.data(), record.size() * sizeof(float));
    }
  }

  if (shape.Closing) {
    for (std::int32_t v : {std::int32_t(idPos), std::int32_t(layout.PropertyPos), std::int32_t(layout.ResultsPos),
                           std::int32_t(shape.Nperiods), shape.ErrorCode, shape.ClosingMagic})
      w.Int(v);
  }
  layout.FileSize = w.Pos();
  return layout;
}

}  // namespace nimb::bench
