/*
 * Converts dates to whole seconds, formats record lines, and reads routing interface files.
 * ReadHeading must run first: it fills Mark, Step, Names, Units and Nodes, whose sizes set how
 * many lines and tokens each ReadBlock expects. ReadBlock reads one line per node. Every failure
 * goes through End, which marks the reader ended, records whether the end was malformed and zeroes
 * the values.
 */
#include "inputfile/Uifacefile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/Udates.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

bool LeadingInteger(const std::string& line, long long& value) {
  TStringVec tokens = Tokenize(line);
  return !tokens.empty() && ParseIntLoose(tokens[0], value);
}

}  // namespace

TIfaceSeconds IfaceSeconds(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<TIfaceSeconds>(std::llround(EncodeDate(year, month, day) * 86400.0)) + hour * 3600LL +
         minute * 60LL + second;
}

TIfaceSeconds IfaceSecondsOf(double dateTime) { return std::llround(dateTime * 86400.0); }

std::string IfaceRecordLine(const std::string& id, TIfaceSeconds t, const double* values, std::size_t count) {
  // Floor division for negative times: t = -1 gives days = -((1 + 86399) / 86400) = -1 and rest =
  // 86399, that is 23:59:59 of the previous day, so rest stays in 0..86399.
  TIfaceSeconds days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  TIfaceSeconds rest = t - days * 86400;
  TDateParts d = DecodeDate(static_cast<double>(days));
  char text[320];
  std::snprintf(text, sizeof text, "%-16s  %4d  %2.2d  %2.2d  %2.2d  %2.2d  %2.2d", id.c_str(), d.Year, d.Month, d.Day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  std::string line = text;
  for (std::size_t j = 0; j < count; ++j) line += "  " + FormatFixed(values[j], 6);
  return line;
}

bool TIfaceFileReader::ReadHeading() {
  std::string line;
  if (!Line(line) || line.rfind(IFACE_FILE_MARK, 0) != 0) return false;
  Mark = line;
  long long count = 0;
  // The second line is skipped, and the third line's leading integer is the time step.
  if (!Line(line) || !Line(line) || !LeadingInteger(line, count)) return false;
  Step = count;
  if (!Line(line) || !LeadingInteger(line, count) || count < 0) return false;
  for (long long k = 0; k < count; ++k) {
    if (!Line(line)) return false;
    std::string trimmed = Trim(line);
    // A parameter line holds its name, then optionally its units after the first blank; with no
    // blank the units are empty.
    std::size_t blank = trimmed.find(' ');
    Names.push_back(trimmed.substr(0, blank));
    Units.push_back(blank == std::string::npos ? std::string() : Trim(trimmed.substr(blank + 1)));
  }
  if (!Line(line) || !LeadingInteger(line, count) || count < 0) return false;
  for (long long k = 0; k < count; ++k) {
    if (!Line(line)) return false;
    Nodes.push_back(Trim(line));
  }
  // The column header is neither checked nor required.
  Line(line);  // the column header
  return true;
}

bool TIfaceFileReader::ReadBlock(TIfaceSeconds& time, std::vector<double>& values) {
  const std::size_t n = Names.size();
  values.assign(Nodes.size() * n, 0.0);
  // With no nodes there is no line to read, so the reader ends at once, flagged malformed by End's
  // default.
  if (Nodes.empty()) return End(values);
  std::string line;
  TStringVec tokens;
  for (std::size_t node = 0; node < Nodes.size(); ++node) {
    // Running out of lines before a block's first line is a clean end; running out after it leaves
    // the block cut short.
    if (!Line(line)) return End(values, node > 0);
    Tokenize(line, tokens);
    if (node == 0 && tokens.empty()) return End(values, false);
    // ID, six date-time parts, then one value per parameter: with 2 parameters a line has 9
    // tokens.
    if (tokens.size() != n + 7) return End(values);
    long long parts[6] = {};
    for (int k = 0; k < 6; ++k)
      if (!ParseIntLoose(tokens[static_cast<std::size_t>(k) + 1], parts[k])) return End(values);
    for (std::size_t j = 0; j < n; ++j)
      if (!ParseDouble(tokens[7 + j], values[node * n + j])) return End(values);
    // Only the first line's date and time give the block's time; the other lines' parts are parsed
    // but not compared.
    if (node == 0) {
      if (!IsValidDate(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2])))
        return End(values);
      time = IfaceSeconds(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
                          static_cast<int>(parts[3]), static_cast<int>(parts[4]), static_cast<int>(parts[5]));
    }
  }
  return true;
}

bool TIfaceFileReader::Line(std::string& line) {
  if (!std::getline(In, line)) return false;
  // Drops the CR of CRLF line ends.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool TIfaceFileReader::End(std::vector<double>& values, bool malformed) {
  Ended = true;
  Malformed = malformed;
  std::fill(values.begin(), values.end(), 0.0);
  return false;
}

}  // namespace nimb
