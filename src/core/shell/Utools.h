// External tools: programs the user registers to run from the
// "&Herramientas" menu, kept in "nimb5tools.ini" in the settings folder.
// A tool's parameter line may hold macros that stand for the project's
// folders and files; the line is cut into arguments before the macros are
// replaced, so a file name with blanks stays one argument, and the tool is
// started from that argument list, never through a shell.
#pragma once

#include <string>
#include <vector>

namespace nimb {

class TProject;

struct TTool {
  std::string Name;
  std::string Program;
  std::string Folder;
  std::string Parameters;
  // The program is minimised while the tool runs and waits for it.
  bool Disable = false;
  // After the tool ends, what it changed is taken up (only with Disable).
  bool Update = false;
};

using TToolList = std::vector<TTool>;

// The program-wide list of tools, in menu order.
inline TToolList ToolList;

// SettingsFolder followed by "nimb5tools.ini".
std::string ToolsFileName();
// Every section in file order; sections without a program are skipped. A
// missing or unreadable file gives an empty list.
TToolList ReadTools(const std::string& fileName);
// Writes the whole file from the list, in list order.
bool WriteTools(const TToolList& tools, const std::string& fileName);

// The tool a menu caption names (its first "&" removed); -1 when none.
int FindTool(const TToolList& tools, const std::string& caption);
// Swaps tool `index` with its neighbour above (delta -1) or below (+1);
// false when there is none.
bool MoveTool(TToolList& tools, int index, int delta);

// The macros in the order they are replaced, with their descriptions.
struct TToolMacro {
  const char* Name;
  const char* Description;
};
const std::vector<TToolMacro>& ToolMacros();

// What each macro stands for in one run.
struct TMacroValues {
  std::string ProjDir;
  std::string NimbDir;
  std::string InpFile;
  std::string RptFile;
  std::string OutFile;
  std::string RifFile;
};

// Replaces every macro, ignoring letter case. With foldersOnly, only
// $PROJDIR and $NIMBDIR (the working folder takes no others).
std::string ExpandMacros(const std::string& text, const TMacroValues& values, bool foldersOnly = false);
// Cuts a parameter line into arguments: blanks separate, double quotes
// group (the quotes themselves are dropped).
std::vector<std::string> SplitParameters(const std::string& line);
// The program followed by the arguments of the parameter line, each with
// its macros replaced.
std::vector<std::string> ToolArguments(const TTool& tool, const TMacroValues& values);
// The runoff interface file of the project's interface-file statements
// ("... RUNOFF file"; the last one wins); empty when there is none.
std::string RunoffInterfaceFile(const TProject& project);

}  // namespace nimb
