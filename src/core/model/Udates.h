// Dates and times as days since 30 December 1899 (the fraction is the time
// of day), shown and read as mm/dd/yyyy and hh:mm:ss whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace nimb {

using TDateTime = double;

struct TDateParts {
  int Year = 1899, Month = 12, Day = 30;
};
struct TTimeParts {
  int Hour = 0, Minute = 0, Second = 0;
};

bool IsValidDate(int year, int month, int day);
// Day number of a calendar date; the date must be valid.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second);
TDateParts DecodeDate(TDateTime date);
// Time of day rounded to the nearest second.
TTimeParts DecodeTime(TDateTime time);
int DayOfWeek(TDateTime date);  // 1 = Sunday .. 7 = Saturday
TDateTime Today();
TDateTime Now();

std::string DateToStr(TDateTime date);   // "mm/dd/yyyy"
std::string TimeToStr(TDateTime time);   // "hh:mm:ss"
std::string DateTimeToStr(TDateTime dt); // "mm/dd/yyyy hh:mm:ss"

// Reads month/day/year (one or two digit month and day; a two-digit year
// falls within fifty years of today). False on anything else.
bool StrToDate(std::string_view text, TDateTime& date);
// Reads h:m[:s] as a time of day or duration in days. False on bad text.
bool StrToTime(std::string_view text, TDateTime& time);

}  // namespace nimb
