/*
 * Converts project-file text between Windows-1252 and UTF-8, with the 32-entry table of bytes
 * 0x80..0x9F serving both directions. FileDecodingOf looks at a whole file once. A leading byte
 * order mark, or text that is valid UTF-8, leaves the bytes as they are; text after a mark that is
 * not valid is read in mixed mode; any other file has every byte mapped through the table.
 * DecodePiece applies that choice to any slice of the file, and DecodeFileText does both steps for
 * a whole file. AppendWindows1252 goes the other way, decoding UTF-8 and looking each code point
 * up in the same table. AsciiRun skips plain ASCII eight bytes at a time.
 */
#include "model/Ucodepage.h"

#include <cstdint>
#include <cstring>

namespace nimb {

namespace {

// Code points of the Windows-1252 bytes 0x80..0x9F; the five bytes the code
// page leaves undefined stand for the control characters of the same number.
constexpr char32_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes at most three bytes, which covers every caller here: table entries and single bytes are
// all below 0x10000. For example, 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendCp1252Byte(std::string& out, unsigned char b) {
  // Bytes outside 0x80..0x9F, including 0xA0..0xFF, equal their own code points, so 0xE9 becomes
  // U+00E9, written as C3 A9.
  AppendUtf8(out, b >= 0x80 && b < 0xA0 ? Cp1252High[b - 0x80] : static_cast<char32_t>(b));
}

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte; the rest are found by a linear
// search of the table. For example, U+2122 is at index 25 and gives 0x99. Anything absent,
// including 0xFFFD from malformed input, gives '?'.
char Windows1252Byte(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (int k = 0; k < 32; ++k)
    if (Cp1252High[k] == code) return static_cast<char>(0x80 + k);
  return '?';
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes the UTF-8 sequence at s[i] (a byte of 0x80 or above) and returns
// its length. A malformed sequence (overlong, surrogate, cut short, beyond
// U+10FFFF) is one byte long and gives the code 0xFFFD.
std::size_t DecodeUtf8(const unsigned char* s, std::size_t n, std::size_t i, char32_t& code) {
  unsigned char c = s[i];
  // Lead bytes C0 and C1 (always overlong), F5..FF (always beyond U+10FFFF) and continuation bytes
  // all give length 0, so they fail at once.
  std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  code = 0xFFFD;
  if (length == 0 || i + length > n) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if (!IsContinuation(s[i + k])) return 1;
  // 0x7F >> length keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three and
  // 0x07 for four.
  char32_t value = c & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) value = (value << 6) | (s[i + k] & 0x3F);
  // Two-byte overlongs cannot get this far because the lead byte starts at C2.
  bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
  bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // F4 90 80 80 passes the lead-byte test but decodes to 0x110000 and is rejected here.
  if (overlong || surrogate || value > 0x10FFFF) return 1;
  code = value;
  return length;
}

// Appends the text keeping every well-formed UTF-8 sequence and reading any
// stray byte as Windows-1252.
void AppendMixedUtf8(std::string& out, std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  std::size_t i = 0;
  while (i < s.size()) {
    if (p[i] < 0x80) {
      out += static_cast<char>(p[i++]);
      continue;
    }
    char32_t code = 0;
    std::size_t n = DecodeUtf8(p, s.size(), i, code);
    // A failed lead byte moves on by one byte only, so any continuation bytes after it are each
    // read as Windows-1252 too.
    if (n == 1)
      AppendCp1252Byte(out, p[i]);
    else
      out.append(s.substr(i, n));
    i += n;
  }
}

}  // namespace

// memcpy reads each eight-byte word without alignment concerns. A word with any high bit set stops
// the word loop, and the byte loop then finds the exact byte. For "abcdefgh" followed by 0xE9, the
// first word is clean, i becomes 8, and the result is 8.
std::size_t AsciiRun(std::string_view text) {
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & 0x8080808080808080ULL) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

// DecodeUtf8 is called only on bytes of 0x80 or above, so a one-byte result always means a
// malformed sequence. Empty text counts as valid.
bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  while (i < text.size()) {
    i += AsciiRun(text.substr(i));
    if (i >= text.size()) break;
    char32_t code = 0;
    std::size_t n = DecodeUtf8(p, text.size(), i, code);
    if (n == 1) return false;
    i += n;
  }
  return true;
}

TFileDecoding FileDecodingOf(std::string_view bytes) {
  if (bytes.starts_with(Utf8Mark)) {
    bool valid = IsValidUtf8(bytes.substr(Utf8Mark.size()));
    return {TFileEncoding::Utf8WithMark, valid ? TDecodeMode::AsIs : TDecodeMode::MixedUtf8, Utf8Mark.size()};
  }
  if (IsValidUtf8(bytes))
    return {AsciiRun(bytes) < bytes.size() ? TFileEncoding::Utf8 : TFileEncoding::Windows1252, TDecodeMode::AsIs, 0};
  return {TFileEncoding::Windows1252, TDecodeMode::Windows1252, 0};
}

std::string_view DecodePiece(std::string_view bytes, TDecodeMode mode, std::string& scratch) {
  // ASCII maps to itself in every mode, so an all-ASCII piece is handed back uncopied. The
  // returned view points into either `bytes` or `scratch` and lasts only as long as that storage.
  if (mode == TDecodeMode::AsIs || AsciiRun(bytes) == bytes.size()) return bytes;
  scratch.clear();
  if (mode == TDecodeMode::MixedUtf8)
    AppendMixedUtf8(scratch, bytes);
  else
    for (char c : bytes) AppendCp1252Byte(scratch, static_cast<unsigned char>(c));
  return scratch;
}

std::string DecodeFileText(std::string bytes, TFileEncoding* encoding) {
  const TFileDecoding decoding = FileDecodingOf(bytes);
  if (encoding) *encoding = decoding.Encoding;
  // Only the byte order mark, if any, is removed.
  if (decoding.Mode == TDecodeMode::AsIs) return bytes.erase(0, decoding.Skip);
  std::string text;
  // One eighth extra leaves room for the bytes that grow to two or three when converted.
  text.reserve(bytes.size() + bytes.size() / 8);
  std::string_view decoded = DecodePiece(std::string_view(bytes).substr(decoding.Skip), decoding.Mode, text);
  // When DecodePiece handed back the input view rather than `text`, that view is copied.
  return decoded.data() == text.data() ? text : std::string(decoded);
}

bool AppendWindows1252(std::string& out, std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t start = out.size();
  // Each UTF-8 sequence yields exactly one output byte, so `n` bytes is always enough. The string
  // is cut to the bytes actually written at the end.
  out.resize(start + n);
  char* o = out.data() + start;
  std::size_t i = 0;
  bool whole = true;
  while (i < n) {
    std::size_t run = AsciiRun(text.substr(i));
    std::memcpy(o, s + i, run);
    o += run;
    i += run;
    if (i >= n) break;
    char32_t code = 0;
    // A malformed byte advances by one and gives 0xFFFD, which becomes '?'.
    i += DecodeUtf8(s, n, i, code);
    char byte = Windows1252Byte(code);
    // Any character without a Windows-1252 byte makes the result false, though conversion goes on
    // to the end.
    whole = whole && (byte != '?' || code == '?');
    *o++ = byte;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
  return whole;
}

std::string Utf8ToWindows1252(std::string_view text) {
  std::string out;
  // The flag reporting lost characters is dropped here.
  AppendWindows1252(out, text);
  return out;
}

}  // namespace nimb
