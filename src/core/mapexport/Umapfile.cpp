/*
 * Writes only the map sections of the input-file format, through WriteMapSections with a fresh
 * export context, and saves them with SaveLines.
 */
#include "mapexport/Umapfile.h"

#include "inputfile/Uexport.h"

namespace nimb {

void MapFileLines(const TProject& project, TLineList& lines) {
  WriteMapSections(project, lines, MakeExportContext());
}

bool ExportMapFile(const TProject& project, const std::string& fileName) {
  TLineList lines;
  MapFileLines(project, lines);
  return SaveLines(lines, fileName);
}

}  // namespace nimb
