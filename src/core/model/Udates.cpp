/*
 * Converts between calendar dates and doubles that count days from 30 December 1899, with the time
 * of day as the fraction. It uses day-count arithmetic over the proleptic Gregorian calendar in
 * 400-year cycles of 146097 days. EncodeDate subtracts kEpochOffset from the 1970-based day
 * number, and DecodeDate adds it back. The text functions always use mm/dd/yyyy and hh:mm:ss.
 */
#include "model/Udates.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "model/Utext.h"

namespace nimb {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days from civil date (proleptic Gregorian), epoch 1970-01-01.
constexpr long long DaysFromCivil(int y, int m, int d) {
  // Years are counted from March so that a leap day falls at the end of the year. The constant
  // 719468 makes 1970-01-01 come out as 0: with y = 1969, era 4, yoe 369 and doy 306, doe is
  // 135080, and 4 * 146097 + 135080 = 719468.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Counts days from 1 March. For example, January (m = 1) gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

TDateParts CivilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  // A month of January or February belongs to the next civil year, because the year here was
  // counted from March.
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// A constant, so that dates encoded while other files' globals are
// initialised are right too.
constexpr long long kEpochOffset = DaysFromCivil(1899, 12, 30);

std::string Two(int v) {
  std::string s = IntToStr(v);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

TDateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, month, day) - kEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second) {
  return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

TDateParts DecodeDate(TDateTime date) {
  // Half a second (1/172800 day) is added before taking the floor. A time that DecodeTime rounds
  // up to midnight therefore also moves to the next date.
  return CivilFromDays(static_cast<long long>(std::floor(date + 1.0 / 172800.0)) + kEpochOffset);
}

TTimeParts DecodeTime(TDateTime time) {
  double frac = time - std::floor(time);
  long long secs = std::llround(frac * 86400.0);
  // A fraction just under 1, such as 23:59:59.6, rounds to 86400 seconds and wraps to 00:00:00.
  if (secs >= 86400) secs -= 86400;
  return {static_cast<int>(secs / 3600), static_cast<int>((secs / 60) % 60), static_cast<int>(secs % 60)};
}

int DayOfWeek(TDateTime date) {
  // 30 Dec 1899 was a Saturday.
  long long d = static_cast<long long>(std::floor(date));
  // Day 0 gives (0 + 13) % 7 + 1 = 7, Saturday. Adding 7 keeps negative remainders positive: day
  // -8 gives 6, Friday.
  return static_cast<int>(((d % 7) + 7 + 6) % 7) + 1;
}

TDateTime Now() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  // localtime_r is the POSIX reentrant form and gives local rather than UTC time.
  localtime_r(&t, &local);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec);
}

TDateTime Today() { return std::floor(Now()); }

std::string DateToStr(TDateTime date) {
  TDateParts p = DecodeDate(date);
  std::string y = IntToStr(p.Year);
  while (y.size() < 4) y = "0" + y;
  return Two(p.Month) + "/" + Two(p.Day) + "/" + y;
}

std::string TimeToStr(TDateTime time) {
  TTimeParts p = DecodeTime(time);
  return Two(p.Hour) + ":" + Two(p.Minute) + ":" + Two(p.Second);
}

std::string DateTimeToStr(TDateTime dt) { return DateToStr(dt) + " " + TimeToStr(dt); }

bool StrToDate(std::string_view text, TDateTime& date) {
  date = 0.0;
  std::vector<std::string> parts = SplitText(Trim(text), '/');
  if (parts.size() != 3) return false;
  int m = 0, d = 0, y = 0;
  if (!ParseInt(parts[0], m) || !ParseInt(parts[1], d) || !ParseInt(parts[2], y)) return false;
  // Only a year written with one or two digits moves into the current century. If today is in year
  // C+30, "95" would give C+95, which is past C+80, so it becomes C-5. "007" stays year 7.
  if (Trim(parts[2]).size() <= 2 && y >= 0 && y < 100) {
    int thisYear = DecodeDate(Today()).Year;
    int century = thisYear - thisYear % 100;
    y += century;
    if (y > thisYear + 50) y -= 100;
  }
  if (!IsValidDate(y, m, d)) return false;
  date = EncodeDate(y, m, d);
  return true;
}

bool StrToTime(std::string_view text, TDateTime& time) {
  time = 0.0;
  std::vector<std::string> parts = SplitText(Trim(text), ':');
  // Hours have no upper bound, so "30:00" gives 1.25 days for durations; minutes and seconds must
  // lie in 0..59.
  if (parts.size() < 2 || parts.size() > 3) return false;
  int h = 0, m = 0, s = 0;
  if (!ParseInt(parts[0], h) || !ParseInt(parts[1], m)) return false;
  if (parts.size() == 3 && !ParseInt(parts[2], s)) return false;
  if (h < 0 || m < 0 || m > 59 || s < 0 || s > 59) return false;
  time = EncodeTime(h, m, s);
  return true;
}

}  // namespace nimb
