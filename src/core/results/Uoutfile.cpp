/*
 * Reads the engine's binary results file. Check opens a file, validates its closing and opening
 * records, and calls ReadLayout to fill the header with variable counts, period size and dates.
 * The value readers then use ValuePos to turn (kind, variable code, period, object index) into a
 * byte offset and read there with pread. Every read goes through ReadAt, which counts calls in
 * reads_. A failed check closes the file and leaves a message in problem_. The mutable scratch_
 * buffer is shared by all strided reads, so const readers still change state.
 */
#include "results/Uoutfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

#include "model/Urecords.h"

namespace nimb {

static_assert(std::endian::native == std::endian::little, "the results file is little-endian");
static_assert(sizeof(off_t) >= 8, "results files may exceed 2 GB");

namespace {

// Six closing and seven opening 32-bit records.
constexpr std::int64_t CLOSING_BYTES = 24;
constexpr std::int64_t OPENING_BYTES = 28;
// More variables than this per object means a damaged header.
constexpr int MAXVARS = 1 << 20;
// Reads of a whole period or series are cut into pieces of about this size.
constexpr std::int64_t CHUNK_BYTES = 1 << 20;
// Below this record size a series is read several periods at a time.
constexpr std::int64_t SMALL_RECORD = 4096;
// Most bytes one read of a series spans when its records are small.
constexpr std::int64_t SERIES_CHUNK_BYTES = 1 << 16;

constexpr float MISSING_VALUE = static_cast<float>(MISSING);

// The engine's error code of a file it could not open or write.
constexpr int FILE_ERROR = 303;
// The dates a results file may hold: from 1 January 100 to the end of the
// year 9999, as days since 30 December 1899.
constexpr double FIRST_DATE = -657434.0;
constexpr double END_DATE = 2958466.0;

}  // namespace

std::int64_t TResultsHeader::ValuePos(int kind, int code, int period, int index) const {
  if (kind < 0 || kind > 3 || code < 0 || code >= Vars[kind] || period < 0 || period >= Nperiods || index < 0 ||
      index >= Count[kind])
    return -1;
  // Values of a period run by kind, then object, then variable. With Count {2,3,..}, Vars
  // {4,5,..}, kind 1, code 1 and index 2: x = 1 + 2*5 + 2*4 = 19.
  std::int64_t x = code + static_cast<std::int64_t>(index) * Vars[kind];
  for (int k = 0; k < kind; ++k) x += static_cast<std::int64_t>(Count[k]) * Vars[k];
  // The 8 skips the period's leading date, so that example gives ResultsPos + period*B + 84.
  return ResultsPos + period * BytesPerPeriod + 8 + 4 * x;
}

TResultsFile::~TResultsFile() { Close(); }

void TResultsFile::Close() {
  // problem_ is left alone, so Fail can set it right after closing.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
  header_ = TResultsHeader{};
  scratch_ = {};
  reads_ = 0;
}

bool TResultsFile::ReadAt(std::int64_t pos, void* dest, std::size_t size) const {
  if (fd_ < 0 || pos < 0) return false;
  // Counted once per call, however many pread calls the loop takes.
  ++reads_;
  char* p = static_cast<char*>(dest);
  while (size > 0) {
    // pread leaves the descriptor's offset alone. Partial reads continue the loop. An interrupted
    // call is retried. Reaching end of file (0 bytes) fails the whole read.
    ssize_t n = ::pread(fd_, p, size, static_cast<off_t>(pos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    pos += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool TResultsFile::ReadInt(std::int64_t pos, int& value) const {
  std::int32_t v = 0;
  if (!ReadAt(pos, &v, sizeof v)) return false;
  value = v;
  return true;
}

bool TResultsFile::ReadObjectIds(std::array<std::vector<std::string>, 4>& ids) const {
  if (fd_ < 0) return false;
  struct stat st{};
  if (::fstat(fd_, &st) != 0) return false;
  const std::int64_t size = st.st_size;
  int idPos = 0;
  // The first closing record holds the ID section's position. A value below 28 would point into
  // the opening records.
  if (!ReadInt(size - 24, idPos) || idPos < 28) return false;
  std::int64_t pos = idPos;
  for (int kind = 0; kind < 4; ++kind) {
    ids[kind].clear();
    // The fourth list holds pollutant names, Npolluts of them, not the single system object of
    // Count[3].
    int count = kind < 3 ? header_.Count[kind] : header_.Npolluts;
    for (int i = 0; i < count; ++i) {
      int length = 0;
      // An ID may be as long as a line of the project file: only the file's
      // own sections bound it.
      if (!ReadInt(pos, length) || length < 0 || pos + 4 + length > header_.PropertyPos) return false;
      std::string id(static_cast<std::size_t>(length), '\0');
      if (length > 0 && !ReadAt(pos + 4, id.data(), id.size())) return false;
      ids[kind].push_back(std::move(id));
      pos += 4 + length;
    }
  }
  return true;
}

TRunState TResultsFile::Fail(TRunState state, const std::string& path, const std::string& why) {
  Close();
  problem_ = why.empty() ? std::string() : "El archivo de resultados " + path + " " + why + ".";
  return state;
}

TRunState TResultsFile::Check(const std::string& path) {
  Close();
  problem_.clear();
  // Opened without waiting: a pipe would block the read.
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st{};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    // errno is taken at once, before the calls in Close. When the descriptor opened, error stays 0
    // and the message comes from the file type.
    const int error = fd_ < 0 ? errno : 0;
    const bool folder = fd_ >= 0 && S_ISDIR(st.st_mode);
    Close();
    problem_ = "No se puede abrir " + path + ": " +
               (error == ENOENT || error == ENOTDIR ? "no existe"
                : error == EACCES || error == EPERM ? "no hay permiso para leerlo"
                : folder                             ? "es una carpeta"
                : error == 0                         ? "no es un archivo normal"
                                                     : "error del sistema número " + std::to_string(error)) +
               ".";
    return runFailed;
  }
  path_ = path;

  std::int32_t closing[6] = {};
  std::int32_t opening[7] = {};
  // The size check keeps both reads inside the file. A run that stopped early has no closing
  // magic, so that is tested before anything else.
  if (st.st_size < CLOSING_BYTES + OPENING_BYTES || !ReadAt(st.st_size - CLOSING_BYTES, closing, sizeof closing) ||
      !ReadAt(0, opening, sizeof opening) || closing[5] != MAGICNUMBER)
    return Fail(runFailed, path, "está incompleto: la simulación no terminó o no es un archivo de resultados");
  // Closing records: ID position, P, R, N, error code, magic.
  if (closing[3] <= 0) return Fail(runFailed, path, "no tiene ningún periodo de resultados");
  if (opening[0] != MAGICNUMBER || opening[1] < MINVERSION || opening[1] > MAXVERSION)
    return Fail(runBadVersion, path, "es de otra versión del simulador");
  header_.Nperiods = closing[3];
  header_.ErrorCode = closing[4];
  if (closing[4] != 0)
    return Fail(runFailed, path,
                "es de una simulación que terminó con el error " + std::to_string(closing[4]) +
                    (closing[4] == FILE_ERROR ? " (el simulador no pudo escribir todos sus archivos)" : ""));
  header_.Version = opening[1];
  header_.FlowUnits = opening[2];
  // The system counts as one object.
  header_.Count = {opening[3], opening[4], opening[5], 1};
  header_.Npolluts = opening[6];
  std::string why = ReadLayout(st.st_size, closing[1], closing[2]);
  if (!why.empty()) return Fail(runFailed, path, why);
  return runOk;
}

// Steps over the property section to the variable counts and the reporting
// interval, and makes sure every period the closing records promise lies
// inside the file.
std::string TResultsFile::ReadLayout(std::int64_t fileSize, std::int64_t propertyPos, std::int64_t resultsPos) {
  const std::string damaged = "está dañado: sus registros no cuadran con su tamaño";
  TResultsHeader& h = header_;
  if (h.Npolluts < 0 || propertyPos < OPENING_BYTES) return damaged;
  for (int k = 0; k < 3; ++k)
    if (h.Count[k] < 0) return damaged;
  // Skips the property section: a count, one code and Ns values; a count, three codes and 3 Nn
  // values; a count, five codes and 5 Nl values. With Ns=2, Nn=3, Nl=1 this gives P + 16 + 52 + 44
  // = P + 112.
  std::int64_t pos = propertyPos + 4 * (h.Count[0] + 2LL) + 4 * (3LL * h.Count[1] + 4) + 4 * (5LL * h.Count[2] + 6);
  for (int k = 0; k < 4; ++k) {
    // Each block is a count followed by that many variable codes. The count is bounded before pos
    // advances by it.
    if (pos > fileSize || !ReadInt(pos, h.Vars[k]) || h.Vars[k] < 0 || h.Vars[k] > MAXVARS) return damaged;
    pos += 4 + 4LL * h.Vars[k];
  }
  double start = 0.0;
  if (!ReadAt(pos, &start, sizeof start) || !ReadInt(pos + 8, h.ReportStepSeconds)) return damaged;
  pos += 12;

  std::int64_t values = h.Vars[3];
  for (int k = 0; k < 3; ++k) values += static_cast<std::int64_t>(h.Count[k]) * h.Vars[k];
  // With Count {2,3,1,1} and Vars {4,5,6,7}: values = 7 + 8 + 15 + 6 = 36, so B = 8 + 144 = 152.
  h.BytesPerPeriod = 8 + 4 * values;
  if (resultsPos < pos || resultsPos > fileSize - CLOSING_BYTES) return damaged;
  // The bytes between R and the closing records must hold N whole periods. B is at least 8, so the
  // division is defined.
  if ((fileSize - CLOSING_BYTES - resultsPos) / h.BytesPerPeriod < h.Nperiods) return damaged;
  // Dates from the year 100 to 9999 only: beyond them a date has no calendar form.
  if (!(start >= FIRST_DATE && start < END_DATE)) return "tiene una fecha de inicio fuera de rango";
  if (h.ReportStepSeconds <= 0) return "tiene un intervalo de informe no válido";
  // Checks one step beyond PeriodTime(Nperiods-1).
  if (start + (h.Nperiods + 1.0) * h.ReportStepSeconds / 86400.0 >= END_DATE)
    return "tiene periodos de resultados más allá del año 9999";

  h.PropertyPos = propertyPos;
  h.ResultsPos = resultsPos;
  // Caps the system variables offered at 14, even when the file lists more.
  h.SysViewVars = std::min(h.Vars[3], 14);
  h.StartDate = start;
  h.ReportStep = h.ReportStepSeconds / 86400.0;
  // Period 0 ends one report step after the start date.
  h.FirstPeriodTime = h.PeriodTime(0);
  h.LastPeriodTime = h.PeriodTime(h.Nperiods - 1);
  return {};
}

bool TResultsFile::Reopen(const std::string& path) {
  if (fd_ < 0) return false;
  // The new descriptor is opened first, so the old one is closed only once the new one exists. The
  // header read by Check is kept.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd_);
  fd_ = fd;
  path_ = path;
  return true;
}

float TResultsFile::Value(int kind, int code, int period, int index) const {
  float v = MISSING_VALUE;
  std::int64_t pos = header_.ValuePos(kind, code, period, index);
  // An out-of-range argument and a failed read both give MISSING.
  if (pos < 0 || !ReadAt(pos, &v, sizeof v)) return MISSING_VALUE;
  return v;
}

// Reads count values lying stride bytes apart from first; runs of values
// spanning up to maxBytes are read in one piece and picked out.
bool TResultsFile::ReadStrided(std::int64_t first, std::int64_t stride, int count, float* dest,
                               std::int64_t maxBytes) const {
  // Values per read, from 1 up to count. Take stride 152 and maxBytes 65536: 431 values per read,
  // in a buffer of 430*152 + 4 = 65364 bytes. A maxBytes of 0 gives one read per value.
  int perRead = static_cast<int>(std::clamp<std::int64_t>(maxBytes / stride, 1, count));
  scratch_.resize(static_cast<std::size_t>((perRead - 1) * stride + 4));
  for (int i = 0; i < count; i += perRead) {
    int n = std::min(perRead, count - i);
    if (!ReadAt(first + i * stride, scratch_.data(), static_cast<std::size_t>((n - 1) * stride + 4))) return false;
    for (int j = 0; j < n; ++j) std::memcpy(dest + i + j, scratch_.data() + j * stride, 4);
  }
  return true;
}

bool TResultsFile::ReadPeriod(int kind, int code, int period, float* dest) const {
  std::int64_t first = header_.ValuePos(kind, code, period, 0);
  if (first < 0) return false;
  // One variable of consecutive objects lies Vars[kind] floats apart, read in pieces of up to 1
  // MB.
  return ReadStrided(first, 4LL * header_.Vars[kind], header_.Count[kind], dest, CHUNK_BYTES);
}

bool TResultsFile::ReadSeries(int kind, int code, int index, int first, int count, float* dest) const {
  // Written as first > Nperiods - count, which keeps first + count from overflowing.
  if (count <= 0 || first < 0 || first > header_.Nperiods - count) return false;
  std::int64_t start = header_.ValuePos(kind, code, first, index);
  if (start < 0) return false;
  // Large records cost more to copy than a read of each value does.
  std::int64_t record = header_.BytesPerPeriod;
  // Records above 4096 bytes are read one value at a time; smaller ones up to 64 KB per read.
  return ReadStrided(start, record, count, dest, record > SMALL_RECORD ? 0 : SERIES_CHUNK_BYTES);
}

bool TResultsFile::NodeProperties(int index, float& invert, float& fullDepth) const {
  if (fd_ < 0 || index < 0 || index >= header_.Count[1]) return false;
  // Skips the subcatchment block (count, code, Ns values) and the node count with its three codes.
  // Each node then takes three floats; the +4 passes its first one. For Ns=2 and index 1 this is P
  // + 48.
  std::int64_t pos = header_.PropertyPos + 8 + 4LL * header_.Count[0] + 16 + 12LL * index + 4;
  float v[2];
  if (!ReadAt(pos, v, sizeof v)) return false;
  invert = v[0];
  fullDepth = v[1];
  return true;
}

bool TResultsFile::LinkProperties(int index, float& offset1, float& offset2, float& fullDepth, float& length) const {
  if (fd_ < 0 || index < 0 || index >= header_.Count[2]) return false;
  std::int64_t pos =
      header_.PropertyPos + 8 + 4LL * header_.Count[0] + 16 + 12LL * header_.Count[1] + 24 + 20LL * index + 4;
  float v[4];
  if (!ReadAt(pos, v, sizeof v)) return false;
  offset1 = v[0];
  offset2 = v[1];
  fullDepth = v[2];
  length = v[3];
  return true;
}

}  // namespace nimb
