// The map as a text map file: the map sections of the input file alone
// ("[MAP]", "[COORDINATES]", "[VERTICES]", "[Polygons]", "[SYMBOLS]",
// "[LABELS]", "[BACKDROP]"), in the input file's format.
#pragma once

#include <string>

namespace nimb {

class TProject;
class TLineList;

void MapFileLines(const TProject& project, TLineList& lines);
// Saves the text map file; a failure is told to the user; the result is false.
bool ExportMapFile(const TProject& project, const std::string& fileName);

}  // namespace nimb
