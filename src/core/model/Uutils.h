// Small helpers shared by the reader, the editors, the graphs and the shell:
// how a line is cut into tokens, how keywords match, how numbers, clock
// times and dates are read, axis rounding, and a few operating-system
// services (temporary files, the settings folder, starting programs).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimb {

using TStringVec = std::vector<std::string>;

// Cuts a line into tokens: blanks separate, double quotes make one token of
// everything between them, ";" ends the line (inside quotes too).
void Tokenize(std::string_view line, TStringVec& tokens);
TStringVec Tokenize(std::string_view line);

// Index of the first keyword among keywords[0..last] whose first `length`
// characters begin the text (letter case ignored); -1 when none.
int FindKeyword(std::string_view text, const std::vector<std::string_view>& keywords, int last, std::size_t length);
int FindKeyword(std::string_view text, const std::vector<std::string_view>& keywords, std::size_t length);

bool TextToSingle(std::string_view text, float& value);
bool TextToExtended(std::string_view text, double& value);
// As TextToSingle, but tells the user when the text is not a number.
bool CheckNumber(std::string_view text, float& value);

// Clock text (hours, h:m or h:m:s) as a fraction of a day; -1 when unreadable.
double HoursFromText(std::string_view text);
// Turns day-MONTHNAME-year into month/day/year and every separator into "/".
std::string NormaliseDate(std::string_view text);
std::string SecondsToClock(long long seconds);

struct TAxisScale {
  double Min = 0.0, Max = 0.0, Step = 0.0;
};
// Rounds an axis range out to tidy limits and picks a tidy step.
TAxisScale AutoScale(double min, double max);
double RoundUpNice(double x);

// Creates a new empty, uniquely named file in the folder whose name starts
// with the first three characters of the prefix; empty text on failure.
std::string NewTempFile(const std::string& folder, const std::string& prefix);
// The per-user settings folder with the subfolder, created when missing;
// the fallback when that fails. Always ends with "/".
std::string AppDataFolder(const std::string& subfolder, const std::string& fallback);
// The same folder as named, without creating it; empty when the user has no
// settings base folder.
std::string AppDataPath(const std::string& subfolder);
std::string TempDirectory();
std::string UserProfileFolder();
std::string IncludeTrailingDelimiter(const std::string& folder);
std::string ExtractFileDir(const std::string& path);     // with trailing "/"
std::string ExtractFileName(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& ext);
bool FileExists(const std::string& path);
// The two names lead to one file: the same file (hard or symbolic links
// included) when both exist, else the same path once made absolute and
// canonical as far as it exists.
bool SameFile(const std::string& a, const std::string& b);
// The whole file as bytes; false when it cannot be read.
bool ReadFileBytes(const std::string& fileName, std::string& bytes);
bool DirectoryExists(const std::string& path);
long long FileSize(const std::string& path);  // -1 when absent
bool IsReadOnly(const std::string& path);
bool DeleteFileIfExists(const std::string& path);

// Starts a program without a shell: args[0] is the program, the rest its
// arguments. With wait, returns its exit code (-1 if it could not run);
// without, 0 when it started and -1 otherwise.
int RunProgram(const std::vector<std::string>& args, const std::string& folder, bool wait);

void CopyTexts(const TStringVec& source, TStringVec& target);

}  // namespace nimb
