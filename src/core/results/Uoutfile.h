// The engine's binary results file: checking that a run completed it,
// reading its header and fetching values by their position. Positions are
// computed in 64 bits, so files beyond 2 GB read like any other.
//
// Layout (32-bit little-endian integers and floats, 64-bit dates):
//   opening records   magic, version, flow units, Ns, Nn, Nl, pollutants
//   object IDs        length-prefixed UTF-8 IDs of the reported objects in
//                     file order (read only by ReadObjectIds)
//   properties (P)    1 + code + Ns values; 3 + codes + 3 Nn; 5 + codes + 5 Nl
//   variables         Vs + codes, Vn + codes, Vl + codes, Vsys + codes
//   interval          start date (double), report step in seconds
//   periods (R)       N records of B bytes: date, then every object's values
//   closing records   ID pos, P, R, N, error code, magic
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Uglobals.h"

namespace nimb {

constexpr std::int32_t MAGICNUMBER = 516114522;
constexpr int MINVERSION = 50001;
constexpr int MAXVERSION = 50018;

struct TResultsHeader {
  int Version = 0;
  int FlowUnits = 0;  // the engine's flow-unit code
  int Npolluts = 0;
  // Objects and variables per kind (subcatchments, nodes, links, system);
  // the system counts as one object.
  std::array<int, 4> Count{};
  std::array<int, 4> Vars{};
  int SysViewVars = 0;  // system variables offered to the user
  int Nperiods = 0;
  int ErrorCode = 0;
  std::int64_t PropertyPos = 0;
  std::int64_t ResultsPos = 0;
  std::int64_t BytesPerPeriod = 0;
  double StartDate = 0.0;
  int ReportStepSeconds = 0;
  double ReportStep = 0.0;  // days
  double FirstPeriodTime = 0.0;
  double LastPeriodTime = 0.0;

  // Period k stands for the end of the k-th reporting interval.
  double PeriodTime(int period) const { return StartDate + (period + 1.0) * ReportStep; }
  double ElapsedTime(int period) const { return (period + 1.0) * ReportStep; }
  // File position of a value; -1 when any argument is out of range.
  std::int64_t ValuePos(int kind, int code, int period, int index) const;
};

class TResultsFile {
 public:
  TResultsFile() = default;
  ~TResultsFile();
  TResultsFile(const TResultsFile&) = delete;
  TResultsFile& operator=(const TResultsFile&) = delete;

  // Checks a file left by a run and reads its header: runFailed when it
  // cannot be opened (missing, unreadable, a folder or no regular file),
  // is incomplete, holds no period, reports an engine error, has a start
  // date or report step out of range or does not hold the layout its
  // records promise; runBadVersion for another engine version. The file
  // stays open only on runOk; otherwise Problem() tells why, in the user's
  // words.
  TRunState Check(const std::string& path);
  const std::string& Problem() const { return problem_; }
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }
  const TResultsHeader& Header() const { return header_; }
  // Follows the open results to the name they were moved to; on failure
  // the file stays open as it was.
  bool Reopen(const std::string& path);

  // One value, or MISSING when out of range or unreadable.
  float Value(int kind, int code, int period, int index) const;
  // One value per object of the kind in file order into dest (Count[kind]
  // floats); false, with dest untouched, when nothing can be read.
  bool ReadPeriod(int kind, int code, int period, float* dest) const;
  // One object's values for `count` periods from `first` into dest.
  bool ReadSeries(int kind, int code, int index, int first, int count, float* dest) const;
  // Geometry the engine used: a node's invert and full depth; a link's
  // upstream and downstream offsets, full depth and length.
  bool NodeProperties(int index, float& invert, float& fullDepth) const;
  bool LinkProperties(int index, float& offset1, float& offset2, float& fullDepth, float& length) const;
  // The IDs of the subcatchments, nodes and links in file order and the
  // pollutant names, from the file's own ID section (so that a file can be
  // read without its project).
  bool ReadObjectIds(std::array<std::vector<std::string>, 4>& ids) const;
  // Positioned reads made since the file was checked: shows how much of the
  // file a view reads.
  std::uint64_t ReadCount() const { return reads_; }

 private:
  bool ReadAt(std::int64_t pos, void* dest, std::size_t size) const;
  bool ReadInt(std::int64_t pos, int& value) const;
  bool ReadStrided(std::int64_t first, std::int64_t stride, int count, float* dest, std::int64_t maxBytes) const;
  // Reads the layout after the opening records; empty, or why it is refused.
  std::string ReadLayout(std::int64_t fileSize, std::int64_t propertyPos, std::int64_t resultsPos);

  TRunState Fail(TRunState state, const std::string& path, const std::string& why);

  int fd_ = -1;
  std::string path_;
  std::string problem_;
  TResultsHeader header_;
  mutable std::vector<char> scratch_;
  mutable std::uint64_t reads_ = 0;
};

}  // namespace nimb
