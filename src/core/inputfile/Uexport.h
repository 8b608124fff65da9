// Writing a project as the text of an input file. The same section writers
// make the saved project file (every section), the run file handed to the
// engine (the engine's sections and one extra option line), the temporary
// full copy and the text map export (the map sections alone).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nimb {

class TProject;

// Lines of an input file being built: UTF-8 text in which every line ends
// with CR LF. SaveLines converts it to the file's code page.
class TLineList {
 public:
  void Add(std::string_view line) {
    Buffer.append(line);
    EndLine();
  }
  int Count() const { return LineCount; }
  const std::string& Text() const { return Buffer; }
  // The lines without their ends.
  std::vector<std::string> Lines() const;
  void Reserve(std::size_t bytes) { Buffer.reserve(bytes); }

  // A line built piece by piece: appended text, then EndLine.
  void Append(std::string_view text) { Buffer.append(text); }
  void AppendBlanks(std::size_t count) { Buffer.append(count, ' '); }
  void EndLine() {
    Buffer.append("\r\n");
    ++LineCount;
  }

 private:
  std::string Buffer;
  int LineCount = 0;
};

// Nodes with at least one external inflow, dry weather inflow, RDII or
// treatment entry, counted while the node sections are written; each of
// the four sections is written only when its count is above 0.
struct TNodeCounters {
  int Inflows = 0;
  int DryWeather = 0;
  int Rdii = 0;
  int Treatment = 0;
};

// What the section writers share while one file is built.
struct TExportContext {
  // TAB between fields instead of one blank.
  bool TabDelimited = false;
  // Folder of the file being saved, with "/" at its end; empty for the run
  // file and the temporary copies, which therefore carry full file names.
  std::string SaveFolder;
  // Folder given to file names written without one (the project's folder).
  std::string ProjectFolder;
  TNodeCounters Counters;

  std::string_view FieldDelimiter() const { return TabDelimited ? "\t" : " "; }
};

// A context for the TabDelimited preference and the current project
// folder, with the given save folder.
TExportContext MakeExportContext(const std::string& saveFolder = {});

// The engine's sections, from "[TITLE]" to "[REPORT]", in the order that
// lets the reader find every object an object names.
void WriteCoreSections(const TProject& project, TLineList& lines, TExportContext& context);
// The run file's second option section naming the temporary folder.
void WriteRunOptions(TLineList& lines, const TExportContext& context);
// The program's own sections.
void WriteTagSection(const TProject& project, TLineList& lines, const TExportContext& context);
void WriteMapSections(const TProject& project, TLineList& lines, const TExportContext& context);
void WriteProfileSection(const TProject& project, TLineList& lines, const TExportContext& context);
// The sections the reader did not know, as they were read.
void WriteUnknownSections(const TProject& project, TLineList& lines);
// An object's description as comment lines (";" and the line), one per
// line of the text; nothing when the text is blank.
void WriteDescription(TLineList& lines, std::string_view description);
// Every section of a saved project: the engine's, the tags, the map, the
// profiles, then the unknown sections.
void WriteProjectLines(const TProject& project, TLineList& lines, TExportContext& context);

// UTF-8 text in the Windows-1252 code page; a character that has no form
// there becomes "?".
std::string Utf8ToWindows1252(std::string_view text);
// Saves the lines in Windows-1252. The file is first written whole under a
// temporary name in its folder and only then put in place of the old one,
// so a failed save leaves the previous file as it was. A failure is told
// to the user with the file's name; the result is false.
bool SaveLines(const TLineList& lines, const std::string& fileName);
// Saves the project as an input file (every section, file names relative
// to the file's folder where they lie in it).
bool WriteProjectFile(const TProject& project, const std::string& fileName);

}  // namespace nimb
