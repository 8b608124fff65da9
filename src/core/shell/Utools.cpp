/*
 * Keeps the user's external tools as a list that is read from and written back to an INI file, one
 * section per tool named after it, and turns a tool into a program-plus-arguments list. ReadTools
 * and WriteTools share the keys ExeName, DirName, Params, Disabled and Update, so renaming a key
 * in one needs the same change in the other. The macro table is used both by ToolMacros and by
 * ExpandMacros, which pairs its entries by position with the fields of TMacroValues.
 */
#include "shell/Utools.h"

#include <algorithm>
#include <utility>

#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "settings/Uinifile.h"

namespace nimb {

namespace {

// ExpandMacros matches these entries to TMacroValues fields by index, and foldersOnly takes only
// the first two, so the folder macros must stay first.
const std::vector<TToolMacro> Macros = {
    {"$PROJDIR", "Directorio del Proyecto"},
    {"$NIMBDIR", "Directorio de NIMB"},
    {"$INPFILE", "Archivo de datos de NIMB"},
    {"$RPTFILE", "Archivo de informe de NIMB"},
    {"$OUTFILE", "Archivo de resultados de NIMB"},
    {"$RIFFILE", "Archivo de intefrfaz de escorrentía de NIMB"},
};

// Replaces every occurrence of `name` in `text`, ignoring letter case.
void ReplaceAll(std::string& text, const std::string& name, const std::string& value) {
  const std::string upperName = UpperCase(name);
  std::size_t pos = 0;
  while (true) {
    // The upper-case copy is rebuilt each round because a replacement changes the text's length;
    // the search resumes after the inserted value, so a value that contains the macro name is not
    // expanded again.
    std::string upper = UpperCase(text);
    pos = upper.find(upperName, pos);
    if (pos == std::string::npos) return;
    text.replace(pos, name.size(), value);
    pos += value.size();
  }
}

}  // namespace

std::string ToolsFileName() { return IncludeTrailingDelimiter(SettingsFolder) + "nimb5tools.ini"; }

TToolList ReadTools(const std::string& fileName) {
  TToolList tools;
  TIniFile ini(fileName);
  for (const std::string& section : ini.SectionNames()) {
    TTool tool;
    tool.Name = section;
    tool.Program = ini.ReadString(section, "ExeName", "");
    // A section with a blank program is dropped, so that tool is gone after the next WriteTools.
    if (Trim(tool.Program).empty()) continue;
    tool.Folder = ini.ReadString(section, "DirName", "");
    tool.Parameters = ini.ReadString(section, "Params", "");
    tool.Disable = ini.ReadBool(section, "Disabled", false);
    // Update can only come back true when Disable is also set, whatever the file says.
    tool.Update = tool.Disable && ini.ReadBool(section, "Update", false);
    tools.push_back(std::move(tool));
  }
  return tools;
}

bool WriteTools(const TToolList& tools, const std::string& fileName) {
  // The INI starts empty, so only tools still in the list go into what is saved.
  TIniFile ini;
  for (const TTool& tool : tools) {
    ini.WriteString(tool.Name, "ExeName", tool.Program);
    ini.WriteString(tool.Name, "DirName", tool.Folder);
    ini.WriteString(tool.Name, "Params", tool.Parameters);
    ini.WriteBool(tool.Name, "Disabled", tool.Disable);
    ini.WriteBool(tool.Name, "Update", tool.Update);
  }
  return ini.Save(fileName);
}

int FindTool(const TToolList& tools, const std::string& caption) {
  std::string name = caption;
  // Only the first '&' is removed and names compare case-sensitively; e.g. the caption "&Editor"
  // finds the tool "Editor".
  if (std::size_t amp = name.find('&'); amp != std::string::npos) name.erase(amp, 1);
  for (std::size_t i = 0; i < tools.size(); ++i)
    if (tools[i].Name == name) return static_cast<int>(i);
  return -1;
}

bool MoveTool(TToolList& tools, int index, int delta) {
  int other = index + delta;
  int count = static_cast<int>(tools.size());
  // Moving the first tool up (index 0, delta -1) or the last one down returns false and leaves the
  // list unchanged.
  if (index < 0 || index >= count || other < 0 || other >= count) return false;
  std::swap(tools[index], tools[other]);
  return true;
}

const std::vector<TToolMacro>& ToolMacros() { return Macros; }

std::string ExpandMacros(const std::string& text, const TMacroValues& values, bool foldersOnly) {
  const std::string* replacements[] = {&values.ProjDir, &values.NimbDir, &values.InpFile,
                                       &values.RptFile, &values.OutFile, &values.RifFile};
  std::string result = text;
  std::size_t count = foldersOnly ? 2 : Macros.size();
  for (std::size_t i = 0; i < count; ++i) ReplaceAll(result, Macros[i].Name, *replacements[i]);
  return result;
}

std::vector<std::string> SplitParameters(const std::string& line) {
  std::vector<std::string> args;
  std::string current;
  bool inQuotes = false;
  bool hasToken = false;
  for (char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      hasToken = true;
    } else if (!inQuotes && (c == ' ' || c == '\t')) {
      if (hasToken) args.push_back(std::move(current));
      current.clear();
      hasToken = false;
    } else {
      current += c;
      hasToken = true;
    }
  }
  if (hasToken) args.push_back(std::move(current));
  return args;
}

std::vector<std::string> ToolArguments(const TTool& tool, const TMacroValues& values) {
  // The program is trimmed but neither split nor expanded; the parameters are split first and
  // expanded afterwards, so a path with blanks stays one argument.
  std::vector<std::string> args{Trim(tool.Program)};
  for (const std::string& arg : SplitParameters(tool.Parameters)) args.push_back(ExpandMacros(arg, values));
  return args;
}

std::string RunoffInterfaceFile(const TProject& project) {
  std::string file;
  for (const std::string& statement : project.IfaceFiles) {
    TStringVec tokens = Tokenize(statement);
    // A later RUNOFF statement overwrites an earlier one, and the first token (USE or SAVE) is not
    // checked.
    if (tokens.size() >= 3 && SameText(tokens[1], "RUNOFF")) file = tokens[2];
  }
  return file;
}

}  // namespace nimb
