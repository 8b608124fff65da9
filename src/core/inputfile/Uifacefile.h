// The layout of routing interface files, shared by the combiner and the
// engine: the heading (mark, description, time step, parameters with their
// units, node IDs, column header) and the records, one block of node lines
// per reporting time, times in whole seconds.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace nimb {

// The first line of a routing interface file begins with this mark.
inline constexpr const char* IFACE_FILE_MARK = "NIMB5";
// The column header line of the records.
inline constexpr const char* IFACE_COLUMN_HEADER = ";Nudo         Año  Mes Día  Hr Min Seg  Caudal";

// Whole seconds since the day-number origin of the dates.
using TIfaceSeconds = long long;
TIfaceSeconds IfaceSeconds(int year, int month, int day, int hour, int minute, int second);
// Seconds of a date-time (days), rounded to the nearest second.
TIfaceSeconds IfaceSecondsOf(double dateTime);
// "%-16s  " of the ID, the time as "%4d  %2.2d  %2.2d  %2.2d  %2.2d  %2.2d"
// and "  %.6f" of each value: one record line without its end.
std::string IfaceRecordLine(const std::string& id, TIfaceSeconds time, const double* values, std::size_t count);

// Reads a routing interface file from a stream.
class TIfaceFileReader {
 public:
  explicit TIfaceFileReader(std::istream& in) : In(in) {}

  // Lines 1 to 8; false when they are not the heading of an interface file.
  bool ReadHeading();
  // Reads the next block into `values` (node by node, parameter by
  // parameter) and its time, taken from its first line; false, with the
  // file ended and the values all 0, when a line does not hold a record.
  bool ReadBlock(TIfaceSeconds& time, std::vector<double>& values);

  std::string Mark;  // the first line
  long long Step = 0;
  std::vector<std::string> Names;
  std::vector<std::string> Units;
  std::vector<std::string> Nodes;
  bool Ended = false;
  // The file ended on a line that is not a record, or inside a block,
  // rather than at its end.
  bool Malformed = false;

 private:
  bool Line(std::string& line);
  bool End(std::vector<double>& values, bool malformed = true);
  std::istream& In;
};

}  // namespace nimb
