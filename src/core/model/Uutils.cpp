/*
 * Shared helpers for reading and running projects: splitting input lines into tokens with quotes
 * and ";" comments, matching keywords by prefix, converting numbers, times and dates, choosing
 * axis scales, path and file queries that use "/" separators, and starting external programs. The
 * functions are independent of each other, except that the Tokenize overloads share one reader and
 * AppDataFolder builds on AppDataPath and DirectoryExists.
 */
#include "model/Uutils.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/Umessages.h"
#include "model/Utext.h"

// The process environment, handed to posix_spawnp so the child inherits it.
extern char** environ;

namespace nimb {

namespace fs = std::filesystem;

namespace {
bool IsBlankChar(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Characters that end a plain token: blanks, the double quote and ";".
struct TTokenEnds {
  // Indexed by the character as unsigned char and filled at compile time.
  bool Table[256] = {};
  constexpr TTokenEnds() {
    for (unsigned char c : {' ', '\t', '\r', '\n', '"', ';'}) Table[c] = true;
  }
};
constexpr TTokenEnds kTokenEnds;
}  // namespace

// Blanks separate tokens, and ";" outside quotes ends the line. For example, `J1  "My node" 10
// ;note` gives "J1", "My node" and "10". A plain token also ends at a quote, so `ab"cd"` gives
// "ab" and "cd". `""` gives an empty token, and a ";" or the line end inside quotes ends both the
// token and the line.
void Tokenize(std::string_view line, TStringVec& tokens) {
  // The token strings of the previous line are reused, so that reading a
  // file does not allocate for every token.
  std::size_t count = 0;
  auto emit = [&](std::string_view token) {
    if (count < tokens.size())
      tokens[count].assign(token);
    else
      tokens.emplace_back(token);
    ++count;
  };
  const std::size_t n = line.size();
  std::size_t i = 0;
  while (i < n) {
    char c = line[i];
    if (c == ';') break;
    if (IsBlankChar(c)) {
      ++i;
      continue;
    }
    if (c == '"') {
      std::size_t start = ++i;
      while (i < n && line[i] != '"' && line[i] != ';') ++i;
      emit(line.substr(start, i - start));
      if (i < n && line[i] == '"') {
        ++i;
        continue;
      }
      break;  // a ";" or the end of the line inside the quotes
    }
    std::size_t start = i;
    while (i < n && !kTokenEnds.Table[static_cast<unsigned char>(line[i])]) ++i;
    emit(line.substr(start, i - start));
  }
  // Drops the reused strings left over from a longer previous line.
  tokens.resize(count);
}

TStringVec Tokenize(std::string_view line) {
  TStringVec tokens;
  Tokenize(line, tokens);
  return tokens;
}

// Returns the first index up to last whose keyword, cut to length characters, begins the text,
// ignoring case; empty keywords are skipped. For example, with length 3, "JUNK" finds "JUNCTIONS".
// Text shorter than the cut keyword never matches, and a length of 0 matches the first non-empty
// keyword.
int FindKeyword(std::string_view text, const std::vector<std::string_view>& keywords, int last, std::size_t length) {
  std::string upper = UpperCase(text);
  for (int k = 0; k <= last && k < static_cast<int>(keywords.size()); ++k) {
    std::string_view kw = keywords[k];
    if (kw.empty()) continue;
    std::string head = UpperCase(kw.substr(0, std::min(length, kw.size())));
    if (upper.compare(0, head.size(), head) == 0) return k;
  }
  return -1;
}

int FindKeyword(std::string_view text, const std::vector<std::string_view>& keywords, std::size_t length) {
  return FindKeyword(text, keywords, static_cast<int>(keywords.size()) - 1, length);
}

// The bound is the largest finite float. Out-of-range text such as "1e39" fails, and any failure
// leaves value at 0.
bool TextToSingle(std::string_view text, float& value) {
  double v = 0.0;
  bool ok = ParseDouble(text, v) && std::fabs(v) <= 3.4028234663852886e38;
  value = ok ? static_cast<float>(v) : 0.0f;
  return ok;
}

bool TextToExtended(std::string_view text, double& value) { return ParseDouble(text, value); }

// Shows the error message and returns false for text that is not a valid number.
bool CheckNumber(std::string_view text, float& value) {
  if (TextToSingle(text, value)) return true;
  ShowErrorMessage("'" + std::string(text) + "'" + " no es un número válido.");
  return false;
}

// The result is a fraction of a day, and -1 marks failure. For example, "6" gives 0.25 and "6:30"
// gives 6.5/24. With two colons an empty part counts as zero; with one colon the minutes must
// parse, so "6:" fails.
double HoursFromText(std::string_view text) {
  double v = 0.0;
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return ParseDouble(text, v) ? v / 24.0 : -1.0;
  auto part = [](std::string_view s, double& out) {
    out = 0.0;
    return Trim(s).empty() || ParseDouble(s, out);
  };
  double hours = 0.0, minutes = 0.0, seconds = 0.0;
  if (!part(text.substr(0, colon), hours)) return -1.0;
  std::string_view rest = text.substr(colon + 1);
  std::size_t colon2 = rest.find(':');
  if (colon2 != std::string_view::npos) {
    if (!part(rest.substr(0, colon2), minutes) || !part(rest.substr(colon2 + 1), seconds)) return -1.0;
  } else if (!ParseDouble(rest, minutes)) {
    return -1.0;
  }
  return (hours + minutes / 60.0 + seconds / 3600.0) / 24.0;
}

// Text of the form day-month name-year, with a Spanish three-letter month, is rebuilt with the
// month number first. For example, "dd-ENE-yyyy" becomes "1/dd-yyyy", and then every character
// other than a digit, space, "." or ":" turns into "/", giving "1/dd/yyyy".
std::string NormaliseDate(std::string_view text) {
  static const char* const months[12] = {"ENE", "FEB", "MAR", "ABR", "MAY", "JUN",
                                          "JUL", "AGO", "SEP", "OCT", "NOV", "DIC"};
  std::string s(text);
  std::size_t dash = s.find('-');
  if (dash != std::string::npos && dash + 4 <= s.size()) {
    std::string name = UpperCase(s.substr(dash + 1, 3));
    for (int m = 0; m < 12; ++m) {
      if (name == months[m]) {
        s = IntToStr(m + 1) + "/" + s.substr(0, dash) + s.substr(dash + 4);
        break;
      }
    }
  }
  for (char& c : s)
    if (c != ' ' && c != '.' && c != ':' && !(c >= '0' && c <= '9')) c = '/';
  return s;
}

// Hours are not wrapped at 24, and a space follows the seconds. For example, 3725 gives "1:02:05
// ".
std::string SecondsToClock(long long seconds) {
  long long h = seconds / 3600, m = (seconds % 3600) / 60, s = seconds % 60;
  auto two = [](long long v) { return (v < 10 ? "0" : "") + IntToStr(v); };
  return IntToStr(h) + ":" + two(m) + ":" + two(s) + " ";
}

// For example, min 0 and max 73: the step is 10, which is not over half or a fifth of the range,
// so it stays 10, max rises to 80, and min stays 0. Max always gains a step above the last
// multiple, so a max of 70 also gives 80. A zero range at zero gives -1 to 1.
TAxisScale AutoScale(double min, double max) {
  TAxisScale r{min, max, 0.0};
  if (max - min == 0.0 && min == 0.0) return {-1.0, 1.0, 1.0};
  if (std::fabs(max - min) < 0.01) {
    min = min - std::fabs(min) * 0.5;
    max = max + std::fabs(max) * 0.5;
  }
  double d = std::fabs(max - min);
  // When the range is empty or not finite, the bounds are returned as given, with one step
  // spanning them.
  if (!(d > 0.0) || !std::isfinite(d)) return {r.Min, r.Max, r.Max - r.Min};
  double k = std::trunc(std::log10(d));
  double step = std::pow(10.0, k);
  if (step > d * 0.5)
    step *= 0.2;
  else if (step > d * 0.2)
    step *= 0.5;
  max = (std::trunc(max / step) + 1.0) * step;
  double n = std::trunc(min / step);
  if (min < 0.0) n -= 1.0;
  min = n * step;
  if (min == max) max = min + step;
  if (std::fabs(min - max) / step > 10.0) step *= 2.0;
  if (!std::isfinite(min) || !std::isfinite(max) || !std::isfinite(step)) return {r.Min, r.Max, r.Max - r.Min};
  return {min, max, step};
}

// Returns the smallest of 2, 4, 5, 8 or 10 times the power of ten at or below x that is at least
// x. For example, 37 gives 40 and 0.03 gives 0.04.
double RoundUpNice(double x) {
  if (x <= 0.0) return 1.0;
  double p = std::pow(10.0, std::floor(std::log10(x)));
  for (double f : {2.0, 4.0, 5.0, 8.0, 10.0})
    if (f * p >= x) return f * p;
  return 10.0 * p;
}

std::string IncludeTrailingDelimiter(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}

// Only the first three characters of prefix are used. mkstemp creates the file, which is left
// empty on disk after its descriptor is closed. An empty string means failure.
std::string NewTempFile(const std::string& folder, const std::string& prefix) {
  std::string pattern = IncludeTrailingDelimiter(folder) + prefix.substr(0, 3) + "XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  int fd = mkstemp(buf.data());
  if (fd < 0) return {};
  close(fd);
  return std::string(buf.data());
}

// Takes the first non-empty variable in this order, or else HOME plus "/.config". An empty result
// means none is set.
std::string AppDataPath(const std::string& subfolder) {
  std::string base;
  for (const char* var : {"APPDATA", "USERPROFILE", "XDG_CONFIG_HOME"}) {
    const char* v = std::getenv(var);
    if (v && *v) {
      base = v;
      break;
    }
  }
  if (base.empty()) {
    const char* home = std::getenv("HOME");
    if (home && *home) base = std::string(home) + "/.config";
  }
  if (base.empty()) return {};
  return IncludeTrailingDelimiter(IncludeTrailingDelimiter(base) + subfolder);
}

// Falls back to the given folder when the path is unknown or cannot be created.
std::string AppDataFolder(const std::string& subfolder, const std::string& fallback) {
  std::string folder = AppDataPath(subfolder);
  if (folder.empty()) return IncludeTrailingDelimiter(fallback);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!DirectoryExists(folder)) return IncludeTrailingDelimiter(fallback);
  return folder;
}

std::string TempDirectory() {
  std::error_code ec;
  fs::path p = fs::temp_directory_path(ec);
  return ec ? std::string() : IncludeTrailingDelimiter(p.string());
}

std::string UserProfileFolder() {
  const char* v = std::getenv("USERPROFILE");
  if (!v || !*v) v = std::getenv("HOME");
  return v ? IncludeTrailingDelimiter(v) : std::string();
}

// The directory keeps its trailing "/"; a path with no "/" gives an empty text.
std::string ExtractFileDir(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string ExtractFileName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ext must include its dot. A dot before the last "/" belongs to a folder, so "a.b/c" with ".rpt"
// gives "a.b/c.rpt".
std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  std::size_t slash = path.find_last_of('/');
  std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
  return path.substr(0, dot) + ext;
}

// Reads the whole file at the size found by seeking to its end, and a short read returns false.
bool ReadFileBytes(const std::string& fileName, std::string& bytes) {
  if (!FileExists(fileName)) return false;
  std::ifstream in(fileName, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  in.seekg(0, std::ios::beg);
  in.read(bytes.data(), size);
  return in.gcount() == size;
}

bool FileExists(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Existing files are compared by identity first. Otherwise the normalised absolute paths are
// compared, so files that do not exist yet can still match.
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  ec.clear();
  fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
  if (ec) return false;
  fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
  return !ec && ca == cb;
}

bool DirectoryExists(const std::string& path) {
  struct stat st{};
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long FileSize(const std::string& path) {
  struct stat st{};
  if (path.empty() || stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}

// A missing path is never reported as read-only.
bool IsReadOnly(const std::string& path) {
  return (FileExists(path) || DirectoryExists(path)) && access(path.c_str(), W_OK) != 0;
}

bool DeleteFileIfExists(const std::string& path) {
  if (path.empty()) return false;
  return unlink(path.c_str()) == 0;
}

// args[0] is looked up on PATH. The working folder takes effect only with glibc 2.29 or later and
// is ignored otherwise. The result is -1 on failure, 0 when not waiting, and otherwise the exit
// status, with -1 when the child did not exit normally.
int RunProgram(const std::vector<std::string>& args, const std::string& folder, bool wait) {
  if (args.empty() || args[0].empty()) return -1;
  std::vector<char*> argv;
  // posix_spawnp takes non-const pointers, but it does not write through them, so the strings stay
  // as they are.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 29))
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
#endif
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  if (!wait) return 0;
  int status = 0;
  // Waiting is retried when a signal interrupts it.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void CopyTexts(const TStringVec& source, TStringVec& target) { target = source; }

}  // namespace nimb
