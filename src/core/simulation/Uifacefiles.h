// The interface-file statements of a project ("USE RAINFALL "file"",
// "SAVE HOTSTART "file""...) and the files a run must never write: a SAVE
// statement naming one of them is refused before anything is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimb {

struct TIfaceStatement {
  bool Save = false;     // SAVE, else USE
  std::string Kind;      // upper case: RAINFALL, RUNOFF, RDII, HOTSTART, INFLOWS, OUTFLOWS
  std::string File;
};

// Reads a statement; false when the line has fewer than three tokens.
bool ParseIfaceStatement(std::string_view line, TIfaceStatement& statement);

// A file that no SAVE statement may write, and what it is ("el archivo de
// entrada del proyecto").
struct TProtectedFile {
  std::string File;
  std::string What;
};

// The refusal of the first SAVE statement that would write over a
// protected file, over the file of another SAVE statement, or over a file
// that the run reads through a USE statement of another kind (a hot start
// file may be read at the start and written again at the end); empty when
// every statement may write its file.
std::string SaveTargetRefusal(const std::vector<std::string>& statements,
                              const std::vector<TProtectedFile>& protectedFiles);

}  // namespace nimb
