/*
 * Checks the text, number, date and file helpers: splitting input lines into tokens, keyword
 * lookup over a prefix length, number reading and writing that ignores the C locale, error
 * messages from CheckNumber, clock and date texts, axis scaling, letter-case comparison and
 * hashing of accented UTF-8 text, temporary and settings folders, and starting programs without a
 * shell. The tests share no fixture. The locale test sets the previous locale back at its end, and
 * the folder test unsets the environment variables it sets.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "Recorder.h"
#include "model/Udates.h"
#include "model/Utext.h"
#include "model/Uutils.h"

using namespace nimb;

TEST(Tokenize, QuotesBlanksAndSemicolons) {
  struct Case {
    std::string line;
    TStringVec tokens;
  } cases[] = {
      {"J1  10.5 \"Node A\" ; remark", {"J1", "10.5", "Node A"}},
      {"X \"\"", {"X", ""}},
      {"\"abc;def", {"abc"}},
      {"abc\"def ghi\"jk", {"abc", "def ghi", "jk"}},
      {"\tA\tB\r\n", {"A", "B"}},
      {"; only a comment", {}},
      {"", {}},
  };
  // Quotes group blanks into one token, and "" gives an empty token. A quote inside a word splits
  // it. A semicolon ends the line, and an unclosed quote still stops at it. Tabs, CR and LF count
  // as blanks.
  for (const Case& c : cases) EXPECT_EQ(Tokenize(c.line), c.tokens) << c.line;
}

TEST(FindKeyword, MatchesAtTheGivenLength) {
  std::vector<std::string_view> table = {"", "TIMESERIES", "[JUNCTION", "TYPE"};
  // Only the first n characters are compared, in any letter case. TYPE and TIMESERIES differ
  // within 4, while TIMES matches. [JUN has only 4 characters, so it cannot match at length 5.
  EXPECT_EQ(FindKeyword("TYPE", {"TIMESERIES"}, 4), -1);
  EXPECT_EQ(FindKeyword("TIMES", {"TIMESERIES"}, 4), 0);
  EXPECT_EQ(FindKeyword("[junctions]", table, 5), 2);
  EXPECT_EQ(FindKeyword("[JUNC", table, 5), 2);
  EXPECT_EQ(FindKeyword("[JUN", table, 5), -1);
  // The optional last index bounds the search: up to index 2, the TYPE entry at 3 is never
  // reached.
  EXPECT_EQ(FindKeyword("type", table, 4), 3);
  // The last index limits the search.
  EXPECT_EQ(FindKeyword("type", table, 2, 4), -1);
}

TEST(Numbers, ReadWithThePointWhateverTheLocale) {
  // A comma-decimal locale must not change how numbers are read or written.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  std::string saved = previous ? previous : "C";
  // The test needs a comma-decimal locale installed; it cannot check anything without one.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "scripts/install-deps generates this locale";
  float f = 0;
  double d = 0;
  EXPECT_TRUE(TextToSingle("10.5", f));
  EXPECT_FLOAT_EQ(f, 10.5f);
  EXPECT_TRUE(TextToExtended(" -1.25e3 ", d));
  EXPECT_DOUBLE_EQ(d, -1250.0);
  // With the locale's comma the text is rejected, and the failed call leaves f at 0.
  EXPECT_FALSE(TextToSingle("10,5", f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_FALSE(TextToSingle("abc", f));
  EXPECT_FALSE(TextToSingle("", f));
  EXPECT_EQ(FormatFixed(1234.5678, 2), "1234.57");
  // −0.001 rounds to zero and is written without a minus sign.
  EXPECT_EQ(FormatFixed(-0.001, 2), "0.00");
  EXPECT_EQ(FormatGeneral(0.25), "0.25");
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Numbers, CheckNumberTellsTheUser) {
  test::TRecorder recorder;
  float v = 0;
  // A valid number adds no message. An invalid one adds exactly one error message quoting the
  // text.
  EXPECT_TRUE(CheckNumber("3", v));
  EXPECT_TRUE(recorder.Messages.empty());
  EXPECT_FALSE(CheckNumber("x1", v));
  ASSERT_EQ(recorder.Messages.size(), 1u);
  EXPECT_EQ(recorder.LastText(), "'x1' no es un número válido.");
  EXPECT_EQ(recorder.Messages[0].Kind, TMsgKind::mtError);
}

TEST(HoursFromText, ClockTexts) {
  struct Case {
    const char* text;
    double hours;  // -1 for invalid
  } cases[] = {{"1.5", 1.5},   {"0:15", 0.25},   {":30", 0.5},  {"1:0:30", 1.0 + 30.0 / 3600.0},
               {"1::", 1.0},   {"", -1},         {"word", -1},  {"1:x", -1},
               {"24:00", 24.0}, {"12:30:15", 12.5 + 15.0 / 3600.0}};
  for (const Case& c : cases) {
    // The result is compared with hours / 24, so it comes back as a fraction of a day: 0:15 gives
    // 0.25 / 24. Empty fields read as 0, and invalid text gives -1.
    double r = HoursFromText(c.text);
    if (c.hours < 0)
      EXPECT_EQ(r, -1.0) << c.text;
    else
      EXPECT_NEAR(r, c.hours / 24.0, 1e-12) << c.text;
  }
}

TEST(NormaliseDate, MonthNamesAndSeparators) {
  // A Spanish month abbreviation with day first is rewritten as month/day/year. Dashes become
  // slashes, and dotted dates are left unchanged.
  EXPECT_EQ(NormaliseDate("15-ENE-2020"), "1/15/2020");
  EXPECT_EQ(NormaliseDate("3-dic-1999"), "12/3/1999");
  EXPECT_EQ(NormaliseDate("01.15.2020"), "01.15.2020");
  EXPECT_EQ(NormaliseDate("01-15-2020"), "01/15/2020");
  EXPECT_EQ(NormaliseDate("01/15/2020"), "01/15/2020");
}

TEST(AutoScale, TidyAxisRanges) {
  // An empty range at zero becomes −1 to 1 with step 1. For 0 to 87 the top is rounded up to 90
  // with step 10.
  TAxisScale s = AutoScale(0, 0);
  EXPECT_EQ(s.Min, -1);
  EXPECT_EQ(s.Max, 1);
  EXPECT_EQ(s.Step, 1);
  s = AutoScale(0, 87);
  EXPECT_DOUBLE_EQ(s.Min, 0);
  EXPECT_DOUBLE_EQ(s.Max, 90);
  EXPECT_DOUBLE_EQ(s.Step, 10);
  s = AutoScale(-3.2, 7.9);
  EXPECT_LE(s.Min, -3.2);
  EXPECT_GE(s.Max, 7.9);
  EXPECT_GT(s.Step, 0);
  // A tiny range is widened rather than divided by zero.
  s = AutoScale(5, 5);
  EXPECT_LT(s.Min, 5);
  EXPECT_GT(s.Max, 5);
}

TEST(RoundUpNice, FirstNiceValueAbove) {
  // Values at or below zero give 1. Otherwise the next nice value is taken: 3 → 4, 41 → 50, 90 →
  // 100, 0.15 → 0.2.
  EXPECT_EQ(RoundUpNice(0), 1);
  EXPECT_EQ(RoundUpNice(-5), 1);
  EXPECT_DOUBLE_EQ(RoundUpNice(3), 4);
  EXPECT_DOUBLE_EQ(RoundUpNice(41), 50);
  EXPECT_DOUBLE_EQ(RoundUpNice(90), 100);
  EXPECT_DOUBLE_EQ(RoundUpNice(0.15), 0.2);
}

TEST(Dates, EncodeDecodeAndText) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2000, 1, 1), 36526.0);
  TDateTime dt = EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9);
  // Dates are day counts, with the time of day as the fraction. The texts use month/day/year with
  // slashes. A day past the month's end, a dotted date or 75 minutes are rejected.
  EXPECT_EQ(DateToStr(dt), "02/29/2024");
  EXPECT_EQ(TimeToStr(dt), "13:05:09");
  TDateTime parsed = 0;
  EXPECT_TRUE(StrToDate("2/29/2024", parsed));
  EXPECT_EQ(parsed, EncodeDate(2024, 2, 29));
  EXPECT_FALSE(StrToDate("2/30/2024", parsed));
  EXPECT_FALSE(StrToDate("29.02.2024", parsed));
  EXPECT_TRUE(StrToTime("6:30", parsed));
  EXPECT_NEAR(parsed, 6.5 / 24, 1e-12);
  EXPECT_FALSE(StrToTime("6:75", parsed));
  EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 16)), 4);  // a Wednesday
  // 3725 s = 3600 + 120 + 5, written as 1:02:05 followed by a trailing blank.
  EXPECT_EQ(SecondsToClock(3725), "1:02:05 ");
}

TEST(Numbers, ShortDecimalsReadExactlyAsTheStandardConversion) {
  // Plain decimals take a quick path; it must give the very same double.
  const char* texts[] = {"0.1", "-0.3", "123456.789012", "999999999999999", "0.000000000000001", ".5", "7.",
                         "-0", "1234567890.12345", "3.14159265358979", "0.30000000000000004", "1e-3", "+2.5"};
  // Each text must give the very same double as strtod, including signed, exponent and edge forms.
  for (const char* text : texts) {
    double v = 0;
    ASSERT_TRUE(ParseDouble(text, v)) << text;
    EXPECT_EQ(v, std::strtod(text, nullptr)) << text;
  }
  // The fixed seed makes the 20000 random decimals the same on every run.
  std::srand(7);
  for (int k = 0; k < 20000; ++k) {
    std::string text = std::to_string(std::rand() % 100000000) + "." + std::to_string(std::rand() % 10000000);
    double v = 0;
    ASSERT_TRUE(ParseDouble(text, v));
    ASSERT_EQ(v, std::strtod(text.c_str(), nullptr)) << text;
  }
  double v = 0;
  // A lone sign or point, a second point or sign, or a trailing letter is rejected.
  for (const char* bad : {"-", ".", "1.2.3", "--1", "1-", "12a"}) EXPECT_FALSE(ParseDouble(bad, v)) << bad;
}

TEST(LetterCase, AccentedLettersCompareAlike) {
  EXPECT_TRUE(SameText("J1", "j1"));
  EXPECT_TRUE(SameText("Depósito", "DEPÓSITO"));
  EXPECT_TRUE(SameText("ñandú", "ÑANDÚ"));
  EXPECT_FALSE(SameText("J1", "J2"));
  // [ and { differ only in the bit that separates upper from lower case letters, yet they are not
  // letters and must not compare alike.
  EXPECT_FALSE(SameText("A[", "a{"));
  // Texts that compare alike hash alike, at every length and byte mix.
  for (auto [a, b] : {std::pair{"conducto-largo-1", "CONDUCTO-LARGO-1"}, {"Depósito", "DEPÓSITO"},
                      {"abcdefgñ", "ABCDEFGÑ"}, {"ñandúñandú", "ÑANDÚÑANDÚ"}, {"x", "X"}})
    EXPECT_EQ(CaseFoldHash(a), CaseFoldHash(b)) << a;
  // Different texts are expected to hash apart here.
  EXPECT_NE(CaseFoldHash("J1"), CaseFoldHash("J2"));
  EXPECT_EQ(UpperCase("pozo-ñ"), "POZO-Ñ");
  // PadRight counts characters, not bytes: Ñu takes 3 bytes in UTF-8 yet gets two blanks to reach
  // 4.
  EXPECT_EQ(PadRight("Ñu", 4), "Ñu  ");
}

TEST(Files, TempFilesAndSettingsFolder) {
  std::string dir = test::ScratchFolder();
  // Two calls give two distinct, existing, empty files whose names start with the first three
  // letters of the prefix. A missing folder gives an empty name.
  std::string a = NewTempFile(dir, "nimbus");
  std::string b = NewTempFile(dir, "nimbus");
  EXPECT_NE(a, b);
  EXPECT_TRUE(FileExists(a));
  EXPECT_EQ(ExtractFileName(a).substr(0, 3), "nim");
  EXPECT_EQ(FileSize(a), 0);
  EXPECT_TRUE(NewTempFile(dir + "missing/", "nimb").empty());

  // APPDATA wins; without it the XDG folder is used; the result ends with "/".
  setenv("APPDATA", dir.c_str(), 1);
  EXPECT_EQ(AppDataFolder("OKRNIMB", "/fallback/"), dir + "OKRNIMB/");
  EXPECT_TRUE(DirectoryExists(dir + "OKRNIMB"));
  unsetenv("APPDATA");
  // USERPROFILE is unset as well, so only XDG_CONFIG_HOME is left to choose the folder.
  unsetenv("USERPROFILE");
  setenv("XDG_CONFIG_HOME", (dir + "xdg").c_str(), 1);
  EXPECT_EQ(AppDataFolder("OKRNIMB", "/fallback/"), dir + "xdg/OKRNIMB/");
  // A folder that cannot be created gives the fallback.
  std::ofstream(dir + "afile") << "x";
  setenv("XDG_CONFIG_HOME", (dir + "afile").c_str(), 1);
  // A regular file where the folder should go makes creation fail. The fallback then gets its
  // trailing / added.
  EXPECT_EQ(AppDataFolder("OKRNIMB", "/fallback"), "/fallback/");
  unsetenv("XDG_CONFIG_HOME");
}

TEST(RunProgram, StartsWithoutAShell) {
  std::string dir = test::ScratchFolder();
  // The program's exit code, here 3, is returned.
  EXPECT_EQ(RunProgram({"sh", "-c", "exit 3"}, "", true), 3);
  // Arguments are handed over verbatim: a ";" is not a command separator.
  EXPECT_EQ(RunProgram({"touch", "a;touch b"}, dir, true), 0);
  EXPECT_TRUE(FileExists(dir + "a;touch b"));
  EXPECT_FALSE(FileExists(dir + "b"));
  // A program that does not exist, or an empty argument list, gives -1.
  EXPECT_EQ(RunProgram({"/no/such/program"}, "", false), -1);
  EXPECT_EQ(RunProgram({}, "", true), -1);
}
