// Small helpers of the writer tests: reading a project the way the program
// opens it, the bytes of a file, the lines a project writes to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"

namespace nimb::test {

// A project read from the file (the reader and the date settling of an
// open); the report tells what the reader logged.
std::unique_ptr<TProject> ReadProject(const std::string& fileName, TReadReport& report);
std::string FileBytes(const std::string& fileName);
// Copies a fixture of tests/data/export into the folder; returns its new path.
std::string CopyFixture(const std::string& name, const std::string& folder);
// The lines of every section of a save, built with the given delimiter
// choice and save folder (and the current project folder).
std::vector<std::string> SavedLines(const TProject& project, bool tabDelimited = false,
                                    const std::string& saveFolder = {});
// Index of the line equal to text, or -1.
int LineIndex(const std::vector<std::string>& lines, const std::string& text);

}  // namespace nimb::test
