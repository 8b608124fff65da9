// Saving written lines to a file: the Windows-1252 code page of the format,
// and a save that never leaves a half-written file in place of the old one.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>

#include "inputfile/Uexport.h"
#include "inputfile/Uexportwriter.h"
#include "model/Umessages.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F that are not the
// Latin-1 control codes.
struct TCodePair {
  char32_t Code;
  unsigned char Byte;
};
constexpr TCodePair Windows1252Extras[] = {
    {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86},
    {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C},
    {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
    {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B},
    {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F}};

char Windows1252Byte(char32_t code) {
  if (code >= 0xA0 && code <= 0xFF) return static_cast<char>(code);
  for (const TCodePair& pair : Windows1252Extras)
    if (pair.Code == code) return static_cast<char>(pair.Byte);
  return '?';
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the UTF-8 sequence at s[i] (a byte of 0x80 or above). Returns its
// length; code is 0xFFFD for a malformed sequence, which is one byte long.
std::size_t DecodeUtf8(const unsigned char* s, std::size_t n, std::size_t i, char32_t& code) {
  unsigned char c = s[i];
  std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  code = 0xFFFD;
  if (length == 0 || i + length > n) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if (!IsContinuation(s[i + k])) return 1;
  char32_t value = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (s[i + k] & 0x3F);
  bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  if (overlong || surrogate || value > 0x10FFFF) return 1;
  code = value;
  return length;
}

// The user's words for the usual reasons a file cannot be written.
std::string ReasonText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "no queda espacio en el disco";
    case EFBIG:
      return "el archivo supera el tamaño permitido";
    case EACCES:
    case EPERM:
      return "no hay permiso para escribir en él";
    case EROFS:
      return "el disco es de solo lectura";
    case ENOENT:
    case ENOTDIR:
      return "la carpeta no existe";
    case EISDIR:
      return "el nombre es el de una carpeta";
    default:
      return "error del sistema número " + std::to_string(error);
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Writes a new file in the target's folder with `write` (which returns 0 or
// an errno) and renames it over the target. Returns 0 or the errno of the
// step that failed; on failure the target is untouched and the new file
// removed.
int ReplaceFile(const std::string& fileName, const std::function<int(int fd)>& write) {
  namespace fs = std::filesystem;
  if (fileName.empty()) return ENOENT;
  std::string target = fileName;
  std::error_code ec;
  // Saving through a symbolic link replaces the file it points to, not the link.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved.string();
  }
  mode_t mode = 0;
  struct stat st{};
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (::access(target.c_str(), W_OK) != 0) return errno;
    mode = st.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string folder = ExtractFileDir(target);
  errno = 0;
  std::string temp = NewTempFile(folder.empty() ? "./" : folder, "nimb");
  if (temp.empty()) return errno ? errno : EIO;
  int error = 0;
  int fd = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
  } else {
    error = write(fd);
    if (error == 0 && ::fchmod(fd, mode) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  if (error == 0 && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temp.c_str());
  return error;
}

bool Saved(const std::string& fileName, bool existed, int error) {
  if (error == 0) return true;
  std::string text = "No se ha podido guardar el archivo " + fileName + ": " + ReasonText(error) + ".";
  if (existed) text += " El archivo anterior se conserva sin cambios.";
  ShowErrorMessage(text);
  return false;
}

// Size of the pieces in which a save converts and writes its text: small
// enough to stay in the processor's cache.
constexpr std::size_t SAVE_PIECE = 256 * 1024;

}  // namespace

void AppendWindows1252(std::string& out, std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t start = out.size();
  out.resize(start + n);
  char* o = out.data() + start;
  std::size_t i = 0;
  while (i < n) {
    std::size_t run = AsciiRun(text.substr(i));
    std::memcpy(o, s + i, run);
    o += run;
    i += run;
    if (i >= n) break;
    char32_t code = 0;
    i += DecodeUtf8(s, n, i, code);
    *o++ = Windows1252Byte(code);
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  AppendWindows1252(out, text);
  return out;
}

bool SaveLines(const TLineList& lines, const std::string& fileName) {
  bool existed = FileExists(fileName);
  std::string bytes = Utf8ToWindows1252(lines.Text());
  return Saved(fileName, existed, ReplaceFile(fileName, [&](int fd) { return WriteAll(fd, bytes) ? 0 : errno; }));
}

bool SaveBuiltLines(const std::string& fileName, const std::function<void(TLineList&)>& build) {
  bool existed = FileExists(fileName);
  int error = ReplaceFile(fileName, [&](int fd) {
    int writeError = 0;
    std::string bytes;
    bytes.reserve(SAVE_PIECE + SAVE_PIECE / 4);
    TLineList lines(
        [&](std::string_view text) {
          if (writeError != 0) return;
          // Plain ASCII pieces, most of a large project, need no conversion.
          if (AsciiRun(text) < text.size()) {
            bytes.clear();
            AppendWindows1252(bytes, text);
            text = bytes;
          }
          if (!WriteAll(fd, text)) writeError = errno;
        },
        SAVE_PIECE);
    build(lines);
    lines.Flush();
    return writeError;
  });
  return Saved(fileName, existed, error);
}

bool WriteProjectFile(const TProject& project, const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(fileName, ec);
  std::string saveFolder = ExtractFileDir(ec ? fileName : absolute.lexically_normal().string());
  TExportContext context = MakeExportContext(saveFolder);
  return SaveBuiltLines(fileName, [&](TLineList& lines) { WriteProjectLines(project, lines, context); });
}

}  // namespace nimb
