// Saving written lines to a file: the file's encoding, and a save that
// never leaves a half-written file in place of the old one.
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
#include "inputfile/Ufilewriter.h"
#include "model/Ucodepage.h"
#include "model/Ufilesave.h"
#include "model/Umessages.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

bool Saved(const std::string& fileName, bool existed, int error) {
  if (error == 0) return true;
  std::string text = "No se ha podido guardar el archivo " + fileName + ": " + SaveFailureReason(error) + ".";
  if (existed) text += " El archivo anterior se conserva sin cambios.";
  ShowErrorMessage(text);
  return false;
}

// Size of the pieces in which a save converts and writes its text: small
// enough to stay in the processor's cache.
constexpr std::size_t SAVE_PIECE = 256 * 1024;

// Thrown while a text is written in Windows-1252 when it holds a character
// that code page lacks: the file is then written again in UTF-8.
struct TNeedsUtf8 {};

// Encodes a piece of the text; throws TNeedsUtf8 as above.
std::string_view Encode(std::string_view text, TFileEncoding encoding, std::string& bytes) {
  // Plain ASCII pieces, most of a large project, need no conversion.
  if (encoding != TFileEncoding::Windows1252 || AsciiRun(text) == text.size()) return text;
  bytes.clear();
  if (!AppendWindows1252(bytes, text)) throw TNeedsUtf8{};
  return bytes;
}

// Writes to the open file the lines `build` makes, in the encoding; 0 or
// an errno.
int WriteBuiltText(int fd, const std::function<void(TLineList&)>& build, TFileEncoding encoding) {
  TBackgroundWriter writer(fd);
  if (encoding == TFileEncoding::Utf8WithMark) writer.Write(Utf8Mark);
  std::string bytes;
  bytes.reserve(SAVE_PIECE + SAVE_PIECE / 4);
  TLineList lines([&](std::string_view text) { writer.Write(Encode(text, encoding, bytes)); }, SAVE_PIECE);
  build(lines);
  lines.Flush();
  return writer.Finish();
}

// Starts an open file again from nothing; 0 or an errno.
int Rewind(int fd) {
  if (::ftruncate(fd, 0) != 0) return errno;
  return ::lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno;
}

}  // namespace

bool SaveLines(const TLineList& lines, const std::string& fileName, TFileEncoding encoding) {
  return SaveBuiltLines(fileName, [&](TLineList& out) { out.Append(lines.Text()); }, encoding);
}

bool SaveBuiltLines(const std::string& fileName, const std::function<void(TLineList&)>& build,
                    TFileEncoding encoding) {
  // A refused special file is left as it was too; a folder is no file.
  struct stat st {};
  bool existed = !fileName.empty() && ::stat(fileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
  int error = ReplaceFile(fileName, [&](int fd) {
    try {
      return WriteBuiltText(fd, build, encoding);
    } catch (const TNeedsUtf8&) {
      int rewound = Rewind(fd);
      return rewound != 0 ? rewound : WriteBuiltText(fd, build, TFileEncoding::Utf8);
    }
  });
  return Saved(fileName, existed, error);
}

bool WriteProjectFile(const TProject& project, const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path absolute = fs::absolute(fileName, ec);
  std::string saveFolder = ExtractFileDir(ec ? fileName : absolute.lexically_normal().string());
  TExportContext context = MakeExportContext(saveFolder);
  return SaveBuiltLines(
      fileName, [&](TLineList& lines) { WriteProjectLines(project, lines, context); }, project.FileEncoding);
}

}  // namespace nimb
