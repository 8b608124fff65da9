// The lines of the interface file list ("USE RAINFALL "file"") as the
// interface file dialog edits them: whether the file is used or saved, its
// kind and its name, with the file dialog's extension and filter per kind.
#pragma once

#include <array>
#include <string>

namespace nimb {

struct TIfaceKind {
  const char* Name;
  const char* Extension;
  const char* Filter;
};

enum : int {
  IFACE_RAINFALL = 0, IFACE_RUNOFF = 1, IFACE_RDII = 2, IFACE_HOTSTART = 3, IFACE_INFLOWS = 4, IFACE_OUTFLOWS = 5,
  IFACE_KINDS = 6,
};

extern const std::array<TIfaceKind, IFACE_KINDS> IfaceKinds;

struct TIfaceFile {
  bool Save = true;
  int Kind = IFACE_RAINFALL;
  std::string FileName;
};

// A line of fewer than three tokens gives the defaults (save, rainfall,
// no name); a kind that is none of the list keeps the default kind.
TIfaceFile ParseIfaceLine(const std::string& line);
// "SAVE " or "USE ", the kind, a blank and the name in double quotes.
std::string IfaceLine(const TIfaceFile& file);

// Inflows files are always used and outflows files always saved:
// 0 for used, 1 for saved, -1 when the kind leaves the choice open.
int ForcedIfaceAction(int kind);

// The check of the dialog's OK: a name must be given, and a file to be
// used must exist (a name without folder is looked for in the project's
// folder). The message, or empty.
std::string CheckIfaceFile(const TIfaceFile& file, const std::string& projectFolder);

}  // namespace nimb
