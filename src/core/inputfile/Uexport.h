// Writing a project as the text of an input file. The same section writers
// make the saved project file (every section), the run file handed to the
// engine (the engine's sections and one extra option line), the temporary
// full copy and the text map export (the map sections alone).
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inputfile/Usections.h"
#include "model/Ucodepage.h"

namespace nimb {

class TProject;
struct TKeptLine;
struct TObject;

// Lines of an input file being built: UTF-8 text in which every line ends
// with CR LF. SaveLines converts it to the file's code page.
class TLineList {
 public:
  // A list that keeps every line.
  TLineList() = default;
  // A list that hands its finished lines on to `sink`, a piece of about
  // `pieceSize` bytes at a time, instead of keeping them: a large project
  // is saved without holding its whole text. Flush hands on the rest.
  TLineList(std::function<void(std::string_view)> sink, std::size_t pieceSize);

  void Add(std::string_view line) {
    Append(line);
    EndLine();
  }
  int Count() const { return LineCount; }
  // The text kept (for a list with a sink, what was not yet handed on).
  std::string_view Text() const { return {Buffer.data(), Used}; }
  // The lines kept, without their ends.
  std::vector<std::string> Lines() const;

  // A line built piece by piece: appended text, then EndLine.
  void Append(std::string_view text) {
    if (!text.empty()) std::memcpy(Extend(text.size()), text.data(), text.size());
  }
  // Room for `bytes` more bytes of the line in progress, to be filled by the caller.
  char* Extend(std::size_t bytes) {
    char* at = Room(bytes);
    Used += bytes;
    return at;
  }
  // Room for up to `bytes` more bytes, of which the caller fills some and
  // then keeps them with Commit.
  char* Room(std::size_t bytes) {
    if (Used + bytes > Buffer.size()) Grow(Used + bytes);
    return Buffer.data() + Used;
  }
  void Commit(std::size_t bytes) { Used += bytes; }
  // The bytes kept so far, and the place of one of them (valid until the
  // list grows).
  std::size_t Size() const { return Used; }
  char* At(std::size_t offset) { return Buffer.data() + offset; }
  // Makes `count` blanks at `offset` of the line in progress, moving what follows.
  void Insert(std::size_t offset, std::size_t count);
  void EndLine() {
    std::memcpy(Extend(2), "\r\n", 2);
    ++LineCount;
    if (Sink && Used >= PieceSize) Flush();
  }
  void Flush();

 private:
  void Grow(std::size_t needed);

  // Buffer.size() is the room allocated; Used bytes of it hold text.
  std::string Buffer;
  std::size_t Used = 0;
  int LineCount = 0;
  std::function<void(std::string_view)> Sink;
  std::size_t PieceSize = 0;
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

// The lines a project keeps of its file, ordered for writing: those that
// stand for an object by object, the others by section.
struct TKeptLineIndex {
  explicit TKeptLineIndex(const TProject& project);
  std::array<std::vector<const TKeptLine*>, SECTION_COUNT> Free;
  std::unordered_map<const TObject*, std::vector<const TKeptLine*>> Owned;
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
  // The kept lines to give back (a saved project, never the run file).
  const TKeptLineIndex* Kept = nullptr;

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

// Saves the lines in the encoding; a Windows-1252 text that holds a
// character that code page lacks is saved in UTF-8 instead. The file is
// first written whole under a temporary name in its folder and only then
// put in place of the old one, so a failed save leaves the previous file
// as it was. A failure is told to the user with the file's name; the
// result is false.
bool SaveLines(const TLineList& lines, const std::string& fileName,
               TFileEncoding encoding = TFileEncoding::Windows1252);
// Saves the lines that `build` writes into the list it is given; they go
// to the file piece by piece as they are made, so a large text is never
// held whole. Safe as SaveLines; `build` is called a second time when the
// text has to go over to UTF-8.
bool SaveBuiltLines(const std::string& fileName, const std::function<void(TLineList&)>& build,
                    TFileEncoding encoding = TFileEncoding::Windows1252);
// Saves the project as an input file (every section, file names relative
// to the file's folder where they lie in it) in the project's encoding,
// with the safety of SaveLines.
// The text goes to the file piece by piece as it is built.
bool WriteProjectFile(const TProject& project, const std::string& fileName);

// Writes the state of the network at a reporting period of the open
// results as a hot start file; the error text ("" on success).
std::string ExportHotStartFile(const TProject& project, int period, const std::string& fileName);

}  // namespace nimb
