// The line builder the section writers share, and the section writers
// that WriteCoreSections puts in order. Used only inside the writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "inputfile/Uexport.h"
#include "model/Ucodepage.h"
#include "model/Uproject.h"

namespace nimb {

class TSectionWriter {
 public:
  TSectionWriter(const TProject& project, TLineList& lines, TExportContext& context);

  const TProject& Project;
  TLineList& Lines;
  TExportContext& Context;

  // Opens a section: an empty line, then the header line.
  void Header(std::string_view header);
  // Around the writing of one section: the kept lines without an owner
  // close it, under its header when nothing else opened it.
  void Begin(int section);
  void End();
  // Writes the kept lines that stand for the object's own lines of the
  // current section, when it has some and is as it was read; false when
  // its own lines are to be written.
  bool WriteKept(const TObject& object, std::string_view id);
  // True when WriteKept would write lines for the object.
  bool HasKept(const TObject& object, std::string_view id) const;
  // A line of fields joined by the delimiter, without padding (the header
  // comment lines, whose pieces carry their own widths).
  void Row(std::initializer_list<std::string_view> fields);
  // Adds a field to the line in progress: the delimiter before every field
  // but the first, the text left-justified and padded with blanks to width.
  // A value with blanks inside is put between double quotes, and an empty
  // value becomes two double quotes when a field follows it on the line,
  // so that the reader finds every field in its place.
  TSectionWriter& Field(std::string_view text, std::size_t width = 0);
  // A field left empty on purpose: its place is found by what the line holds.
  TSectionWriter& Blank(std::size_t width);
  // The rest of the line as it is (a treatment expression).
  TSectionWriter& Raw(std::string_view text);
  // A coordinate with `digits` decimals, padded to width.
  TSectionWriter& Number(double value, int digits, std::size_t width = 0);
  void EndLine();
  void Description(std::string_view description) { WriteDescription(Lines, description); }
  // A file name by the folder rule for writing, between double quotes.
  std::string FileName(std::string_view name) const;

 private:
  // The start of a field of at most `most` bytes and its padding, after
  // the delimiter; EndField pads the field's `length` bytes and keeps them.
  char* StartField(std::size_t most);
  void EndField(std::size_t length, std::size_t blanks, char* at);
  TSectionWriter& PlainField(std::string_view text, std::size_t width);
  TSectionWriter& SpecialField(std::string_view text, std::size_t width);
  // Writes two double quotes into the empty fields waiting on the line.
  void FillPending();

  // An empty field of the line in progress: where it starts and its blanks.
  struct TPendingField {
    std::size_t Offset;
    std::size_t Blanks;
  };
  std::vector<TPendingField> Pending;

  char Delimiter;
  bool LineStarted = false;
  int Section = secNone;
  bool Opened = false;
};

// True when every byte of the text is plain ASCII (then its characters
// are its bytes).
inline bool IsAscii(std::string_view text) {
  unsigned char any = 0;
  for (char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// FormatFixed's text of a value of moderate size, written to `out` (room
// for 32 characters) much faster; returns its length, or 0 when the value
// needs FormatFixed itself (very large, or within a hair of a half).
std::size_t FastFixed(double value, int digits, char* out);
// The text between double quotes when it has blanks inside, else as it is.
std::string QuotedIfBlank(std::string_view text);
// True when `text` contains `part`, letter case ignored.
bool ContainsText(std::string_view text, std::string_view part);
// A value split at CR into its fields.
std::vector<std::string> SplitFields(std::string_view value);

// General settings and hydrology.
void WriteTitle(TSectionWriter& w);
void WriteOptions(TSectionWriter& w);
void WriteFiles(TSectionWriter& w);
void WriteEvaporation(TSectionWriter& w);
void WriteTemperature(TSectionWriter& w);
void WriteRaingages(TSectionWriter& w);
void WriteSubcatchments(TSectionWriter& w);
void WriteSubareas(TSectionWriter& w);
void WriteInfiltration(TSectionWriter& w);
void WriteAquifers(TSectionWriter& w);
void WriteGroundwater(TSectionWriter& w);
void WriteGroundwaterFlows(TSectionWriter& w);
void WriteSnowpacks(TSectionWriter& w);
void WriteHydrographs(TSectionWriter& w);
void WriteReport(TSectionWriter& w);

// Nodes, links, hydraulic data and the node inflow and treatment entries.
void WriteJunctions(TSectionWriter& w);
void WriteOutfalls(TSectionWriter& w);
void WriteDividers(TSectionWriter& w);
void WriteStorage(TSectionWriter& w);
void WriteConduits(TSectionWriter& w);
void WritePumps(TSectionWriter& w);
void WriteOrifices(TSectionWriter& w);
void WriteWeirs(TSectionWriter& w);
void WriteOutlets(TSectionWriter& w);
void WriteXsections(TSectionWriter& w);
void WriteTransects(TSectionWriter& w);
void WriteLosses(TSectionWriter& w);
void WriteControls(TSectionWriter& w);
void WriteInflows(TSectionWriter& w);
void WriteDryWeather(TSectionWriter& w);
void WriteRdii(TSectionWriter& w);
void WriteTreatment(TSectionWriter& w);

// Water quality, curves, time series and patterns.
void WritePollutants(TSectionWriter& w);
void WriteLanduses(TSectionWriter& w);
void WriteCoverages(TSectionWriter& w);
void WriteLoadings(TSectionWriter& w);
void WriteBuildup(TSectionWriter& w);
void WriteWashoff(TSectionWriter& w);
void WriteCurves(TSectionWriter& w);
void WriteTimeSeries(TSectionWriter& w);
void WritePatterns(TSectionWriter& w);

}  // namespace nimb
