// The two text encodings of project files: Windows-1252, the format's own
// code page, and UTF-8, the program's encoding inside. One table serves
// both directions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace nimb {

// Length of the run of plain ASCII bytes that the text begins with.
std::size_t AsciiRun(std::string_view text);
bool IsValidUtf8(std::string_view text);

// How a project file's text is stored. A file of plain ASCII counts as
// Windows-1252, the format's own code page.
enum class TFileEncoding { Windows1252, Utf8, Utf8WithMark };

// The UTF-8 byte order mark.
inline constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";

// The text of a file as UTF-8: files with a UTF-8 byte order mark, and
// files whose non-ASCII bytes form valid UTF-8, are taken as UTF-8; any
// other file is read as Windows-1252. `encoding`, when given, receives
// which it was.
std::string DecodeFileText(std::string bytes, TFileEncoding* encoding = nullptr);

// The same decision taken once for a whole file and applied to it piece by
// piece, so that a large file need not be held twice. Line ends are ASCII
// in every encoding, so a line decodes alone as it does inside the whole
// text.
enum class TDecodeMode { AsIs, MixedUtf8, Windows1252 };
struct TFileDecoding {
  TFileEncoding Encoding;
  TDecodeMode Mode;
  std::size_t Skip;  // bytes of the byte order mark before the text
};
TFileDecoding FileDecodingOf(std::string_view bytes);
// A piece of the file's text as UTF-8: the bytes themselves when they need
// no conversion, else their conversion made in `scratch`.
std::string_view DecodePiece(std::string_view bytes, TDecodeMode mode, std::string& scratch);

// UTF-8 text in the Windows-1252 code page; a character that has no form
// there becomes "?", and the result is then false.
bool AppendWindows1252(std::string& out, std::string_view text);
std::string Utf8ToWindows1252(std::string_view text);

}  // namespace nimb
