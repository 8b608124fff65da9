/*
 * Wraps the reader and writer for the tests: ReadProject settles dates only after a successful
 * read, FileBytes and CopyFixture move files in and out of the scratch folder, SavedLines runs the
 * writer into memory through an export context made for the given folder, and LineIndex finds an
 * exact line.
 */
#include "test_export_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Recorder.h"

namespace nimb::test {

std::unique_ptr<TProject> ReadProject(const std::string& fileName, TReadReport& report) {
  auto project = std::make_unique<TProject>();
  // A failed read still returns the project, with its dates left unsettled.
  if (ReadInputFile(*project, fileName, report)) NormaliseProjectDates(*project);
  return project;
}

std::string FileBytes(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CopyFixture(const std::string& name, const std::string& folder) {
  std::string target = folder + name;
  // Overwrites, so copying a fixture twice into one folder does not throw.
  std::filesystem::copy_file(DataFile("export/" + name), target,
                             std::filesystem::copy_options::overwrite_existing);
  return target;
}

std::vector<std::string> SavedLines(const TProject& project, bool tabDelimited, const std::string& saveFolder) {
  TExportContext context = MakeExportContext(saveFolder);
  context.TabDelimited = tabDelimited;
  TLineList lines;
  WriteProjectLines(project, lines, context);
  return lines.Lines();
}

int LineIndex(const std::vector<std::string>& lines, const std::string& text) {
  auto it = std::find(lines.begin(), lines.end(), text);
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

}  // namespace nimb::test
