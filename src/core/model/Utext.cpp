/*
 * Text helpers of the model: case mapping, comparison and hashing that ignore the case of ASCII
 * and two-byte Latin-1 letters, trimming, splitting and joining, number parsing and formatting,
 * and name=value entry lookup. Parsers clear their output first and accept blanks around the text
 * and a leading plus; conversions use charconv, which takes no locale.
 */
#include "model/Utext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace nimb {

namespace {

// Maps one UTF-8 sequence starting at s[i] to upper or lower case in place.
// Only ASCII and the two-byte Latin-1 letters U+00C0..U+00FE are touched.
void CaseAt(std::string& s, std::size_t& i, bool upper) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    if (upper && c >= 'a' && c <= 'z') s[i] = static_cast<char>(c - 32);
    if (!upper && c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c + 32);
    ++i;
    return;
  }
  if (c == 0xC3 && i + 1 < s.size()) {
    unsigned char d = static_cast<unsigned char>(s[i + 1]);
    // Lower-case letters U+00E0..U+00FE except U+00F7 (division sign).
    if (upper && d >= 0xA0 && d <= 0xBE && d != 0xB7) s[i + 1] = static_cast<char>(d - 0x20);
    // Capitals U+00C0..U+00DE except U+00D7 (multiplication sign) move up by 0x20; case changes
    // never alter the byte length.
    if (!upper && d >= 0x80 && d <= 0x9E && d != 0x97) s[i + 1] = static_cast<char>(d + 0x20);
    i += 2;
    return;
  }
  // Other non-ASCII bytes are left unchanged, one step each.
  ++i;
}

std::string ChangeCase(std::string_view s, bool upper) {
  std::string r(s);
  std::size_t i = 0;
  while (i < r.size()) CaseAt(r, i, upper);
  return r;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string UpperCase(std::string_view s) { return ChangeCase(s, true); }
std::string LowerCase(std::string_view s) { return ChangeCase(s, false); }

bool SameText(std::string_view a, std::string_view b) {
  // Case mapping keeps byte length, so texts of different lengths never match.
  if (a.size() != b.size()) return false;
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]);
    unsigned char y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    if (x < 0x80 && y < 0x80) {
      // Bytes differing only in bit 0x20 match only as letters: 'q' and 'Q' pass, '@' and '`'
      // fail.
      if ((x | 0x20) != (y | 0x20) || (x | 0x20) < 'a' || (x | 0x20) > 'z') return false;
      continue;
    }
    // A differing non-ASCII byte sends the comparison to upper-cased copies, which handle the
    // Latin-1 letters.
    return UpperCase(a) == UpperCase(b);
  }
  return true;
}

namespace {

// The bytes of a text as the hash sees them: ASCII letters upper-cased, and
// the second byte of a lower-case two-byte Latin-1 letter moved to its
// capital. SameText-equal texts give equal bytes.
unsigned char FoldedByte(unsigned char c, bool afterLatinLead) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // Example: 'é' is C3 A9; the A9 after the lead folds to 89, the byte of 'É'.
  if (afterLatinLead && c >= 0xA0 && c <= 0xBE && c != 0xB7) return static_cast<unsigned char>(c - 0x20);
  return c;
}

// Eight ASCII bytes with their lower-case letters upper-cased at once.
std::uint64_t UpperAscii8(std::uint64_t w) {
  constexpr std::uint64_t ones = 0x0101010101010101ull;
  constexpr std::uint64_t highBits = 0x8080808080808080ull;
  // Each byte is below 0x80, so adding 0x1F sets its high bit only from 'a' up, adding 5 sets it
  // only above 'z', and no sum carries into the next byte.
  std::uint64_t atLeastA = w + (0x80 - 'a') * ones;
  std::uint64_t aboveZ = w + (0x80 - 'z' - 1) * ones;
  // Letter bytes keep 0x80, which becomes the 0x20 subtracted: 'q' 0x71 gives 0x90 and 0x76, so
  // 'Q' 0x51 results.
  return w - ((atLeastA & ~aboveZ & highBits) >> 2);
}

std::uint64_t MixWord(std::uint64_t h, std::uint64_t w) {
  h = (h ^ w) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

}  // namespace

std::size_t CaseFoldHash(std::string_view s) {
  // The folded bytes, eight at a time; a run of plain ASCII bytes is folded
  // as one word, other bytes one by one.
  constexpr std::uint64_t highBits = 0x8080808080808080ull;
  const std::size_t n = s.size();
  // Mixing in the length keeps "A" apart from "A" plus a NUL byte, whose zero-padded words are
  // equal.
  std::uint64_t h = 0xCBF29CE484222325ull ^ n;
  bool afterLatinLead = false;
  for (std::size_t i = 0; i < n; i += 8) {
    std::size_t count = std::min<std::size_t>(8, n - i);
    std::uint64_t w = 0;
    std::memcpy(&w, s.data() + i, count);
    if ((w & highBits) == 0) {
      w = UpperAscii8(w);
      afterLatinLead = false;
    } else {
      std::uint64_t folded = 0;
      for (std::size_t k = 0; k < count; ++k) {
        unsigned char c = FoldedByte(static_cast<unsigned char>(s[i + k]), afterLatinLead);
        // The flag carries into the next word, so a lead byte ending one word still folds the
        // letter that starts the next.
        afterLatinLead = c == 0xC3;
        folded |= static_cast<std::uint64_t>(c) << (8 * k);
      }
      w = folded;
    }
    h = MixWord(h, w);
  }
  h *= 0xFF51AFD7ED558CCDull;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

bool StartsText(std::string_view prefix, std::string_view s) {
  return s.size() >= prefix.size() && SameText(prefix, s.substr(0, prefix.size()));
}

std::string_view TrimLeftView(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

std::string_view TrimRightView(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

std::string_view TrimView(std::string_view s) {
  // Text without blanks at its ends is returned unscanned; empty text stays empty.
  if (!s.empty() && !IsBlank(s.front()) && !IsBlank(s.back())) return s;
  return TrimLeftView(TrimRightView(s));
}

std::string TrimLeft(std::string_view s) { return std::string(TrimLeftView(s)); }
std::string TrimRight(std::string_view s) { return std::string(TrimRightView(s)); }
std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::vector<std::string> SplitText(std::string_view s, char delimiter) {
  // There is always at least one part: "" gives one empty part, and "a,,b" gives a, an empty part
  // and b.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t pos = s.find(delimiter, start);
    if (pos == std::string_view::npos) {
      parts.emplace_back(s.substr(start));
      return parts;
    }
    parts.emplace_back(s.substr(start, pos - start));
    start = pos + 1;
  }
}

std::string JoinText(const std::vector<std::string>& parts, std::string_view delimiter) {
  std::string r;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) r += delimiter;
    r += parts[i];
  }
  return r;
}

namespace {

// A plain decimal number ("-12.345", "7", ".5") of at most 15 digits, read
// exactly as the standard conversion reads it: the digits make an exact
// integer and one division by an exact power of ten rounds correctly.
// False for any other text, which then takes the standard conversion.
bool ParsePlainDecimal(const char* first, const char* last, double& value) {
  static constexpr double powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                      1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  // Fifteen digits stay below 2^53, the limit of exact integers in a double.
  constexpr long MAX_DIGITS = 15;
  bool negative = first < last && *first == '-';
  if (negative) ++first;
  // More digits than fit wrap the integer around, but are refused below.
  std::uint64_t mantissa = 0;
  const char* p = first;
  // A character below '0' wraps the unsigned difference high, so one comparison with 10 tests for
  // a digit.
  for (unsigned d; p < last && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
  long digits = p - first;
  long decimals = 0;
  if (p < last && *p == '.') {
    const char* fraction = ++p;
    for (unsigned d; p < last && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) mantissa = mantissa * 10 + d;
    decimals = p - fraction;
  }
  digits += decimals;
  // Refuses a lone sign or point, exponents and leftovers; "-12.5" gives mantissa 125 with one
  // decimal, 125 / 10 = 12.5, then negated.
  if (p != last || digits == 0 || digits > MAX_DIGITS) return false;
  double v = static_cast<double>(mantissa) / powers[decimals];
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool ParseDouble(std::string_view s, double& value) {
  value = 0.0;
  std::string_view t = TrimView(s);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  // from_chars takes no plus sign, so it is skipped here.
  if (*first == '+') ++first;
  if (first == last) return false;
  if (ParsePlainDecimal(first, last, value)) return true;
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // from_chars reads infinity and NaN texts, which the finite check refuses.
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ParseInt(std::string_view s, int& value) {
  value = 0;
  std::string_view t = TrimView(s);
  if (t.empty()) return false;
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (*first == '+') ++first;
  int v = 0;
  auto [ptr, ec] = std::from_chars(first, last, v);
  // An int overflow is reported by from_chars and refused.
  if (ec != std::errc() || ptr != last || first == last) return false;
  value = v;
  return true;
}

bool ParseIntLoose(std::string_view s, long long& value) {
  value = 0;
  std::string t = Trim(s);
  if (t.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  // The sign comes before the hex prefix: "-$10" and "-0x10" give -16, and "$1F" gives 31.
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= t.size()) return false;
  long long v = 0;
  auto [ptr, ec] = std::from_chars(t.data() + i, t.data() + t.size(), v, base);
  if (ec != std::errc() || ptr != t.data() + t.size()) return false;
  value = negative ? -v : v;
  return true;
}

std::string FormatFixed(double value, int decimals) {
  // A fixed double can have 309 integer digits; too many decimals on top make the conversion fail,
  // giving "0".
  char buf[400];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (ec != std::errc()) return "0";
  std::string r(buf, ptr);
  // "-0.00" reads badly in a table; show the zero without its sign.
  if (r[0] == '-' && r.find_first_not_of("-0.") == std::string::npos) r.erase(0, 1);
  return r;
}

std::string FormatGeneral(double value, int significant) {
  char buf[64];
  // As with printf %g: 1234567 with 3 significant digits gives "1.23e+06".
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

std::string IntToStr(long long value) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, ptr);
}

std::size_t CharCount(std::string_view s) {
  std::size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string PadRight(std::string_view s, std::size_t width) {
  std::string r(s);
  std::size_t n = CharCount(s);
  // Pads by characters, not bytes; a longer text is kept whole.
  if (n < width) r.append(width - n, ' ');
  return r;
}

}  // namespace nimb

namespace nimb {

std::string EntryName(std::string_view entry) {
  // The name ends at the first '=': "a=b=c" has name a and value b=c; without '=' the whole text
  // is the name and the value is empty.
  std::size_t eq = entry.find('=');
  return std::string(eq == std::string_view::npos ? entry : entry.substr(0, eq));
}

std::string EntryValue(std::string_view entry) {
  std::size_t eq = entry.find('=');
  return eq == std::string_view::npos ? std::string() : std::string(entry.substr(eq + 1));
}

int FindEntry(const std::vector<std::string>& list, std::string_view name) {
  // The first entry whose name matches, letter case ignored, wins; -1 when none does.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (SameText(EntryName(list[i]), name)) return static_cast<int>(i);
  return -1;
}

}  // namespace nimb
