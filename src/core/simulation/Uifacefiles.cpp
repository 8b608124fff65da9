/*
 * Splits interface-file statements into verb, kind and file, and checks each SAVE statement
 * against the protected files and the other statements. It returns a Spanish refusal text for the
 * first conflict found.
 */
#include "simulation/Uifacefiles.h"

#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

bool ParseIfaceStatement(std::string_view line, TIfaceStatement& statement) {
  TStringVec tokens = Tokenize(line);
  if (tokens.size() < 3) return false;
  // Any first token other than SAVE, whatever its letter case, counts as USE.
  statement.Save = SameText(tokens[0], "SAVE");
  statement.Kind = UpperCase(tokens[1]);
  statement.File = tokens[2];
  return true;
}

std::string SaveTargetRefusal(const std::vector<std::string>& statements,
                              const std::vector<TProtectedFile>& protectedFiles) {
  std::vector<TIfaceStatement> parsed;
  for (const std::string& line : statements) {
    TIfaceStatement s;
    if (ParseIfaceStatement(line, s)) parsed.push_back(s);
  }
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    const TIfaceStatement& s = parsed[i];
    if (!s.Save) continue;
    const std::string head = "La instrucción SAVE " + s.Kind + " \"" + s.File + "\" escribiría sobre ";
    const std::string tail = ": se rechaza. Elija otro nombre de archivo en las opciones de simulación (Archivos).";
    for (const TProtectedFile& p : protectedFiles)
      if (SameFile(s.File, p.File)) return head + p.What + " (" + p.File + ")" + tail;
    for (std::size_t j = 0; j < parsed.size(); ++j) {
      const TIfaceStatement& other = parsed[j];
      if (j == i || !SameFile(s.File, other.File)) continue;
      // Two SAVE statements on one file are reported once, at the later one. A USE of the same
      // kind on that file is allowed, e.g. USE HOTSTART and SAVE HOTSTART naming one file.
      if (other.Save && j < i) return head + "el archivo de la instrucción SAVE " + other.Kind + tail;
      if (!other.Save && other.Kind != s.Kind)
        return head + "el archivo que lee la instrucción USE " + other.Kind + tail;
    }
  }
  return {};
}

}  // namespace nimb
