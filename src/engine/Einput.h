// Shared tools of the units that turn a project's property texts into the
// engine's numeric model: look-up of objects by ID and a reader of numbers
// that records an "  ERROR " message naming the object for every bad text.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Eengine.h"

namespace nimb::engine {

// A name that stands for no object: empty or "*".
bool IsNone(std::string_view s);
bool YesText(std::string_view s);
// A clock time or decimal hours as seconds; -1 when not readable.
double ClockSeconds(std::string_view text);

// A data file the project names, read line by line. It is opened without
// waiting and read only when it is a regular file: a pipe or a device
// would block the run.
class TDataFile {
 public:
  explicit TDataFile(const std::string& name);
  ~TDataFile();
  TDataFile(const TDataFile&) = delete;
  TDataFile& operator=(const TDataFile&) = delete;
  explicit operator bool() const { return File != nullptr; }
  // The next line without its end; false at the end of the file.
  bool Next(std::string& line);
  // The rest of the file as it stands, bytes included; false on a read error.
  bool Rest(std::string& bytes);

 private:
  std::FILE* File = nullptr;
  char* Buffer = nullptr;
  std::size_t Capacity = 0;
};

// The whole of a data file, opened the same way; false when it cannot be read.
bool ReadWholeDataFile(const std::string& name, std::string& text);

// Positions of the objects of a run by ID, letter case ignored.
struct TLookup {
  std::unordered_map<std::string, int> Curves, Series, Patterns, Nodes, Links, Subcatch, Gages;
  std::unordered_map<std::string, int> Pollutants, Landuses, Aquifers, Snowpacks, Hydrographs;
  int Find(const std::unordered_map<std::string, int>& m, std::string_view id) const;
};

// Reads property texts as numbers, recording an error naming the object
// for every text that is not one.
class TReader {
 public:
  TReader(TEngine& e, std::string object) : E(e), Object(std::move(object)) {}
  double Num(std::string_view text, double fallback, const char* what);
  double Positive(std::string_view text, const char* what);
  double NonNegative(std::string_view text, double fallback, const char* what);
  void Fail(const std::string& reason);
  void Undefined(const std::string& kind, std::string_view name);
  TEngine& E;
  std::string Object;
  bool Ok = true;
};

}  // namespace nimb::engine
