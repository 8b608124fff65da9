// Which subcatchments, nodes and links get detailed results: per kind an
// "all" flag and a list of IDs. It is what the input file's report section
// holds and what numbers the reported objects in the results file.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace nimb {

enum TReportKind : int { rkSubcatch = 0, rkNode = 1, rkLink = 2 };

struct TReportSelection {
  std::array<bool, 3> All = {true, true, true};
  std::array<std::vector<std::string>, 3> Ids;

  void Clear();
  // Replaces every entry equal to oldId (letter case ignored) by newId.
  void RenameId(int kind, const std::string& oldId, const std::string& newId);
  // Removes every entry equal to id (letter case ignored).
  void RemoveId(int kind, const std::string& id);
  // Takes one report line of the input file, as tokens: a kind keyword
  // (SUBCATCHMENTS, NODES, LINKS) followed by ALL, NONE or object IDs.
  // False, with nothing changed, for a line of any other keyword or
  // without a second item.
  bool ReadLine(const std::vector<std::string>& tokens);
};

}  // namespace nimb
