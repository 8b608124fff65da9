// What the status report viewer and the project summary show, built
// without a window: the report's bookmarks and the summary's lines.
#pragma once

#include <string>
#include <vector>

namespace nimb {

class TProject;

struct TReportBookmark {
  std::string Name;
  int Line = 0;  // 0-based line to scroll to (the one before the match)
};

// The bookmark table of the status report: name and the text searched for.
struct TBookmarkEntry {
  const char* Name;
  const char* Text;
};
const std::vector<TBookmarkEntry>& ReportBookmarkTable();

// Bookmarks found in the report's lines, in table order.
std::vector<TReportBookmark> FindReportBookmarks(const std::vector<std::string>& lines);

// The lines of the project summary.
std::vector<std::string> ProjectSummaryLines(const TProject& project);

}  // namespace nimb
