// Combining two routing interface files into a third one: the flows of the
// nodes in both files are added and their other parameters (pollutant
// concentrations) weighted by flow, on the time grid of the file with the
// shorter step.
#pragma once

#include <string>

#include "inputfile/Uifacefile.h"

namespace nimb {

// The first line of a combined file: it carries the mark, so that a
// combined file can be read by the engine and combined again.
inline constexpr const char* COMBINED_FILE_TITLE = "NIMB5 Archivo de Interfaz de NIMB 5 vE";

struct TCombineOutcome {
  // The merge reached its end (the combined file may still not have been
  // put in place: see Saved).
  bool Completed = false;
  // The combined file is in place.
  bool Saved = false;
  int Blocks = 0;
  // What to tell the user: the error, or the count of records combined.
  std::string Message;
};

TCombineOutcome CombineInterfaceFiles(const std::string& file1, const std::string& file2,
                                      const std::string& combinedFile, const std::string& description);

}  // namespace nimb
