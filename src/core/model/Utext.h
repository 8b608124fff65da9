// Text helpers shared by the whole program: letter case that knows the
// accented Latin-1 letters, trimming, and locale-free number conversion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimb {

// Upper-cases ASCII letters and the accented Latin-1 letters (held as UTF-8).
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Case-insensitive equality with the same letter rules as UpperCase.
bool SameText(std::string_view a, std::string_view b);
// A hash of the text that ignores letter case the way SameText does.
std::size_t CaseFoldHash(std::string_view s);
// True when s begins with prefix, ignoring letter case.
bool StartsText(std::string_view prefix, std::string_view s);

std::string Trim(std::string_view s);
// The text without leading and/or trailing blanks (space, tab, CR, LF), as a view.
std::string_view TrimView(std::string_view s);
std::string_view TrimLeftView(std::string_view s);
std::string_view TrimRightView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Splits on one character; empty fields are kept.
std::vector<std::string> SplitText(std::string_view s, char delimiter);
std::string JoinText(const std::vector<std::string>& parts, std::string_view delimiter);

// Number parsing with the decimal point "." whatever the locale. The whole
// text (blanks around it allowed) must be a number.
bool ParseDouble(std::string_view s, double& value);
bool ParseInt(std::string_view s, int& value);
// The integer reader of automatic IDs: blanks and a sign allowed, and
// hexadecimal digits introduced by "$" or "0x".
bool ParseIntLoose(std::string_view s, long long& value);

// Fixed-decimal and shortest formatting with the decimal point "."
std::string FormatFixed(double value, int decimals);
std::string FormatGeneral(double value, int significant = 6);
std::string IntToStr(long long value);
// Number of characters (not bytes) of a UTF-8 text.
std::size_t CharCount(std::string_view s);
// Left-justified padding to a field width ("%-16s"); longer text is kept whole.
std::string PadRight(std::string_view s, std::size_t width);

}  // namespace nimb

namespace nimb {

// Entries of the "name=value" lists of the records (inflows, treatments,
// coverages, loadings): the name before the first "=", the value after it.
std::string EntryName(std::string_view entry);
std::string EntryValue(std::string_view entry);
// Index of the entry whose name equals the given one ignoring case; -1 if none.
int FindEntry(const std::vector<std::string>& list, std::string_view name);

}  // namespace nimb
