/*
 * Converts interface-file lines to and from the dialog's fields (used or saved, kind, file name)
 * and checks the dialog's entry before it is accepted.
 */
#include "editing/Uifacedata.h"

#include <filesystem>

#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

// TIfaceFile::Kind indexes this array, so the entries must stay in the order of the IFACE_
// constants.
const std::array<TIfaceKind, IFACE_KINDS> IfaceKinds = {{
    {"RAINFALL", "rff", "Archivos de lluvia (*.RFF)|*.RFF|Todos los archivos|*.*"},
    {"RUNOFF", "rof", "Archivos de escorrentía (*.ROF)|*.ROF|Todos los archivos|*.*"},
    {"RDII", "txt", "Archivos RDII (*.TXT)|*.TXT|Todos los archivos|*.*"},
    {"HOTSTART", "hsf", "Archivos Hotstart (*.HSF)|*.HSF|Todos los archivos|*.*"},
    {"INFLOWS", "txt", "Archivos hidráulicos (*.TXT)|*.TXT|Todos los archivos|*.*"},
    {"OUTFLOWS", "txt", "Archivos hidráulicos (*.TXT)|*.TXT|Todos los archivos|*.*"},
}};

TIfaceFile ParseIfaceLine(const std::string& line) {
  TIfaceFile file;
  const TStringVec tokens = Tokenize(line);
  if (tokens.size() < 3) return file;
  // Any first token other than SAVE, USE included, makes the file a used one.
  file.Save = SameText(tokens[0], "SAVE");
  // The kind is compared ignoring case. When nothing matches, the default kind stays.
  for (int k = 0; k < IFACE_KINDS; ++k)
    if (SameText(tokens[1], IfaceKinds[k].Name)) file.Kind = k;
  std::string name = tokens[2];
  // One double quote is stripped from each end, in case the token still carries the quotes
  // IfaceLine writes.
  if (!name.empty() && name.front() == '"') name.erase(0, 1);
  if (!name.empty() && name.back() == '"') name.pop_back();
  file.FileName = name;
  return file;
}

std::string IfaceLine(const TIfaceFile& file) {
  return std::string(file.Save ? "SAVE " : "USE ") + IfaceKinds[file.Kind].Name + " \"" + file.FileName + "\"";
}

int ForcedIfaceAction(int kind) {
  if (kind == IFACE_INFLOWS) return 0;
  return kind == IFACE_OUTFLOWS ? 1 : -1;
}

std::string CheckIfaceFile(const TIfaceFile& file, const std::string& projectFolder) {
  const std::string name = Trim(file.FileName);
  if (name.empty()) return "Debe introducirse una ruta y nombre de archivo válido.";
  // A file to be saved need not exist yet, so only files to be used are looked up on disk.
  if (file.Save) return {};
  std::filesystem::path path(name);
  if (path.is_relative()) path = std::filesystem::path(projectFolder) / path;
  if (!FileExists(path.string())) return name + " no existe.";
  return {};
}

}  // namespace nimb
