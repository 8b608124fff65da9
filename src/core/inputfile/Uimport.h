// Reading a project input file into a project: the text is decoded, cut
// into lines and tokens, each data line handed to the reader of its
// section, and every bad line logged into an error report by line number.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/Ucodepage.h"

namespace nimb {

class TProject;

// What reading a file left besides the project's content.
struct TReadReport {
  bool Opened = false;            // the file could be opened and read
  bool DataBeforeHeader = false;  // a data line came before any section header
  int ErrorCount = 0;             // bad lines, including those not listed
  // The error report's lines: per logged error (at most 50) its message
  // with the line number, the section's keyword (when a known section is
  // in force), the line itself and an empty line; then a count of the
  // errors not listed.
  std::vector<std::string> ErrorLines;
};

// Reads the file into a project that ClearAll has just emptied and settles
// what depends on the whole file (outlets, transect depths, rule names).
// False when the file cannot be opened or data precede every section
// header; what was read so far then stays in the project.
bool ReadInputFile(TProject& project, const std::string& fileName, TReadReport& report);

// Rewrites the six date and time options as complete mm/dd/yyyy and
// hh:mm:ss texts, filling what is missing from the start date and time
// (today at midnight when the start itself is missing).
void NormaliseProjectDates(TProject& project);

// The whole open operation on an emptied project: reads the file, settles
// dates, units, default options and offset texts. When the file had bad
// lines, the error report is written to a new temporary file whose name is
// put into errorReportFile for the caller to show; a report file named
// there on entry (the previous one) is deleted first. Otherwise
// errorReportFile is left empty.
bool OpenInputFile(TProject& project, const std::string& fileName, std::string& errorReportFile);


}  // namespace nimb
