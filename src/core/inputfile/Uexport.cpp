#include "inputfile/Uexport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "inputfile/Uexportwriter.h"
#include "model/Uglobals.h"
#include "model/Uprefs.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

std::vector<std::string> TLineList::Lines() const {
  std::vector<std::string> lines;
  std::string_view text = Text();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void TLineList::Grow(std::size_t needed) { Buffer.resize(std::max(needed, 2 * Buffer.size() + 4096)); }

void TLineList::Insert(std::size_t offset, std::size_t count) {
  Room(count);
  char* text = Buffer.data();
  std::memmove(text + offset + count, text + offset, Used - offset);
  std::memset(text + offset, ' ', count);
  Used += count;
}

TLineList::TLineList(std::function<void(std::string_view)> sink, std::size_t pieceSize)
    : Sink(std::move(sink)), PieceSize(pieceSize) {
  Buffer.resize(pieceSize + pieceSize / 4);
}

void TLineList::Flush() {
  if (!Sink || Used == 0) return;
  Sink(Text());
  Used = 0;
}

TExportContext MakeExportContext(const std::string& saveFolder) {
  TExportContext context;
  context.TabDelimited = TabDelimited;
  context.SaveFolder = saveFolder;
  context.ProjectFolder = ProjectFolder;
  return context;
}

TSectionWriter::TSectionWriter(const TProject& project, TLineList& lines, TExportContext& context)
    : Project(project), Lines(lines), Context(context), Delimiter(context.FieldDelimiter()[0]) {}

void TSectionWriter::Header(std::string_view header) {
  Lines.Add("");
  Lines.Add(header);
  Opened = true;
}

void TSectionWriter::Begin(int section) {
  Section = section;
  Opened = false;
}

void TSectionWriter::End() {
  if (!Context.Kept || Section < 0) return;
  const std::vector<const TKeptLine*>& lines = Context.Kept->Free[Section];
  if (lines.empty()) return;
  if (!Opened) Header(SectionHeader(Section));
  for (const TKeptLine* kept : lines) Lines.Add(kept->Text);
}

bool TSectionWriter::HasKept(const TObject& object, std::string_view id) const {
  if (!Context.Kept || Context.Kept->Owned.empty()) return false;
  auto it = Context.Kept->Owned.find(&object);
  if (it == Context.Kept->Owned.end()) return false;
  bool any = false;
  for (const TKeptLine* kept : it->second) any = any || kept->Section == Section;
  return any && KeptOwnerState(object, id) == it->second.front()->OwnerState;
}

bool TSectionWriter::WriteKept(const TObject& object, std::string_view id) {
  if (!HasKept(object, id)) return false;
  for (const TKeptLine* kept : Context.Kept->Owned.find(&object)->second)
    if (kept->Section == Section) Lines.Add(kept->Text);
  return true;
}

TKeptLineIndex::TKeptLineIndex(const TProject& project) {
  for (const TKeptLine& kept : project.KeptLines) {
    if (kept.Section < 0 || kept.Section >= SECTION_COUNT) continue;
    if (kept.Owner)
      Owned[kept.Owner].push_back(&kept);
    else
      Free[kept.Section].push_back(&kept);
  }
}

void TSectionWriter::Row(std::initializer_list<std::string_view> fields) {
  for (std::string_view f : fields) PlainField(f, 0);
  EndLine();
}

namespace {

// Padding of up to this many blanks is stored as one block of blanks past
// the field, in room the line list has anyway; the bytes beyond the
// padding are not kept.
constexpr std::size_t BLANK_BLOCK = 32;
constexpr char Blanks[BLANK_BLOCK + 1] = "                                ";

}  // namespace

inline char* TSectionWriter::StartField(std::size_t most) {
  char* at = Lines.Room(1 + most + BLANK_BLOCK);
  if (LineStarted) *at++ = Delimiter;
  return at;
}

inline void TSectionWriter::EndField(std::size_t length, std::size_t blanks, char* at) {
  if (blanks <= BLANK_BLOCK)
    std::memcpy(at + length, Blanks, BLANK_BLOCK);
  else
    std::memset(at + length, ' ', blanks);
  Lines.Commit((LineStarted ? 1 : 0) + length + blanks);
  LineStarted = true;
}

namespace {

constexpr std::size_t SHORT_TEXT = 16;
constexpr std::uint64_t HIGH_BITS = 0x8080808080808080ULL;

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two words that
// overlap in the middle; returns the two words or-ed together.
template <class Word>
inline std::uint64_t CopyTwoWords(char* to, const char* from, std::size_t n) {
  Word first = 0, last = 0;
  std::memcpy(&first, from, sizeof(Word));
  std::memcpy(&last, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &first, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &last, sizeof(Word));
  return first | last;
}

// Copies a text of at most SHORT_TEXT bytes with a few word moves instead
// of a call, and returns the bytes or-ed together, whose high bits tell
// whether the text is plain ASCII.
inline std::uint64_t CopyShortText(char* to, std::string_view text) {
  const char* from = text.data();
  const std::size_t n = text.size();
  if (n >= 8) return CopyTwoWords<std::uint64_t>(to, from, n);
  if (n >= 4) return CopyTwoWords<std::uint32_t>(to, from, n);
  std::uint64_t any = 0;
  for (std::size_t i = 0; i < n; ++i) {
    to[i] = from[i];
    any |= static_cast<unsigned char>(from[i]);
  }
  return any;
}

}  // namespace

namespace {

// True when the text holds a blank or a tab (then it may need quotes).
inline bool HasBlank(std::string_view text) {
  for (char c : text)
    if (c == ' ' || c == '\t') return true;
  return false;
}

}  // namespace

TSectionWriter& TSectionWriter::Field(std::string_view text, std::size_t width) {
  if (text.empty() || HasBlank(text)) return SpecialField(text, width);
  if (!Pending.empty()) FillPending();
  return PlainField(text, width);
}

TSectionWriter& TSectionWriter::SpecialField(std::string_view text, std::size_t width) {
  std::string_view value = TrimView(text);
  if (value.empty()) {
    // An empty field holds its place only if a field follows on the line.
    Pending.push_back({Lines.Size() + (LineStarted ? 1 : 0), width});
    return PlainField({}, width);
  }
  if (!Pending.empty()) FillPending();
  // A text already between quotes, or with blanks only at its ends (the
  // padding of a constant), is written as it is; blanks inside a value
  // need quotes for the value to read back whole.
  if (text.front() == '"' || !HasBlank(value)) return PlainField(text, width);
  return PlainField("\"" + std::string(value) + "\"", width);
}

TSectionWriter& TSectionWriter::Blank(std::size_t width) { return PlainField({}, width); }

TSectionWriter& TSectionWriter::Raw(std::string_view text) {
  if (!Pending.empty()) FillPending();
  return PlainField(text, 0);
}

void TSectionWriter::FillPending() {
  // From the last one back, so that room made for one does not move the others.
  for (auto it = Pending.rbegin(); it != Pending.rend(); ++it) {
    if (it->Blanks < 2) Lines.Insert(it->Offset, 2 - it->Blanks);
    std::memcpy(Lines.At(it->Offset), "\"\"", 2);
  }
  Pending.clear();
}

TSectionWriter& TSectionWriter::PlainField(std::string_view text, std::size_t width) {
  // Most fields are short values padded to a column: copied and measured
  // in one go.
  if (text.size() <= SHORT_TEXT && width <= BLANK_BLOCK) {
    char* at = StartField(SHORT_TEXT + BLANK_BLOCK);
    bool ascii = (CopyShortText(at, text) & HIGH_BITS) == 0;
    std::size_t chars = width == 0 ? 0 : ascii ? text.size() : CharCount(text);
    EndField(text.size(), chars < width ? width - chars : 0, at);
    return *this;
  }
  std::size_t chars = width == 0 ? 0 : IsAscii(text) ? text.size() : CharCount(text);
  std::size_t blanks = chars < width ? width - chars : 0;
  char* at = StartField(text.size() + blanks);
  std::memcpy(at, text.data(), text.size());
  EndField(text.size(), blanks, at);
  return *this;
}

std::size_t FastFixed(double value, int digits, char* out) {
  static constexpr double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  if (digits < 0 || digits > 9) return 0;
  double scaled = value * powers[digits];
  // Below 2^40 the product is exact to far better than the margin kept
  // from a half, so rounding it gives what rounding the value itself gives.
  if (!(std::fabs(scaled) < 1.0e12)) return 0;
  if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1.0e-3) return 0;
  long long n = std::llround(scaled);
  char* o = out;
  if (n < 0) {
    *o++ = '-';
    n = -n;
  }
  // The decimals come off the end of n one by one (division by a constant
  // is cheap, by a power chosen at run time is not); what is left is the
  // whole part.
  char decimals[10];
  for (int d = digits - 1; d >= 0; --d, n /= 10) decimals[d] = static_cast<char>('0' + n % 10);
  o = std::to_chars(o, out + 32, n).ptr;
  if (digits > 0) {
    *o++ = '.';
    std::memcpy(o, decimals, static_cast<std::size_t>(digits));
    o += digits;
  }
  return static_cast<std::size_t>(o - out);
}

TSectionWriter& TSectionWriter::Number(double value, int digits, std::size_t width) {
  if (!Pending.empty()) FillPending();
  // Written straight into the line: FastFixed needs room for 32 characters.
  char* at = StartField(32 + width);
  std::size_t length = FastFixed(value, digits, at);
  if (length == 0) return Field(FormatFixed(value, digits), width);
  EndField(length, length < width ? width - length : 0, at);
  return *this;
}

void TSectionWriter::EndLine() {
  Lines.EndLine();
  LineStarted = false;
  Pending.clear();
}

namespace {

// Folders compared as absolute paths, so that "a/./b/" and "a/b/" are the same.
bool SameFolder(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ea, eb;
  fs::path pa = fs::absolute(a, ea), pb = fs::absolute(b, eb);
  return !ea && !eb && pa.lexically_normal() == pb.lexically_normal();
}

}  // namespace

std::string TSectionWriter::FileName(std::string_view name) const {
  std::string path(name);
  // "*" and an empty text mean "no file"; a folder put in front would
  // turn them into a file name.
  if (!path.empty() && path != "*" && ExtractFileDir(path).empty() && !Context.ProjectFolder.empty())
    path = IncludeTrailingDelimiter(Context.ProjectFolder) + path;
  if (!Context.SaveFolder.empty() && !ExtractFileDir(path).empty() &&
      SameFolder(ExtractFileDir(path), IncludeTrailingDelimiter(Context.SaveFolder)))
    path = ExtractFileName(path);
  return "\"" + path + "\"";
}

std::string QuotedIfBlank(std::string_view text) {
  std::string_view value = TrimView(text);
  if (value.find_first_of(" \t") == std::string_view::npos) return std::string(text);
  return "\"" + std::string(value) + "\"";
}

bool ContainsText(std::string_view text, std::string_view part) {
  return UpperCase(text).find(UpperCase(part)) != std::string::npos;
}

std::vector<std::string> SplitFields(std::string_view value) { return SplitText(value, '\r'); }

void WriteDescription(TLineList& lines, std::string_view description) {
  if (description.empty() || Trim(description).empty()) return;
  std::size_t start = 0;
  while (start < description.size()) {
    std::size_t end = description.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = description.size();
    lines.Append(";");
    lines.Add(description.substr(start, end - start));
    if (end + 1 < description.size() && description[end] == '\r' && description[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

void WriteCoreSections(const TProject& project, TLineList& lines, TExportContext& context) {
  context.Counters = TNodeCounters{};
  TSectionWriter w(project, lines, context);
  struct TSectionWrite {
    void (*Write)(TSectionWriter&);
    int Section;
  };
  static constexpr TSectionWrite sections[] = {
      {WriteTitle, secTitle},           {WriteOptions, secOptions},         {WriteFiles, secFile},
      {WriteEvaporation, secEvaporation}, {WriteTemperature, secTemperature}, {WriteRaingages, secRaingage},
      {WriteSubcatchments, secSubcatchment}, {WriteSubareas, secSubarea}, {WriteInfiltration, secInfiltration},
      {WriteAquifers, secAquifer},      {WriteGroundwater, secGroundwater}, {WriteGroundwaterFlows, secGwf},
      {WriteSnowpacks, secSnowpack},
      {WriteJunctions, secJunction},    {WriteOutfalls, secOutfall},        {WriteDividers, secDivider},
      {WriteStorage, secStorage},       {WriteConduits, secConduit},        {WritePumps, secPump},
      {WriteOrifices, secOrifice},      {WriteWeirs, secWeir},              {WriteOutlets, secOutlet},
      {WriteXsections, secXsection},    {WriteTransects, secTransect},      {WriteLosses, secLoss},
      {WriteControls, secControl},      {WritePollutants, secPollutant},    {WriteLanduses, secLanduse},
      {WriteCoverages, secCoverage},    {WriteLoadings, secLoad},           {WriteBuildup, secBuildup},
      {WriteWashoff, secWashoff},       {WriteTreatment, secTreatment},     {WriteInflows, secInflow},
      {WriteDryWeather, secDwf},        {WriteHydrographs, secHydrograph},  {WriteRdii, secRdii},
      {WriteCurves, secCurve},          {WriteTimeSeries, secTimeseries},   {WritePatterns, secPattern},
      {WriteReport, secReport}};
  for (const TSectionWrite& section : sections) {
    w.Begin(section.Section);
    section.Write(w);
    w.End();
  }
}

void WriteRunOptions(TLineList& lines, const TExportContext& context) {
  lines.Add("");
  lines.Add("[OPTIONS]");
  lines.Append("TEMPDIR   ");
  lines.Append(context.FieldDelimiter());
  lines.Add("\"" + TempFolder + "\"");
}

namespace {

// A list of lines without its trailing blank lines: the empty line that
// opens the next section would otherwise pile up at every save.
std::size_t UsedLineCount(const TStringList& lines) {
  std::size_t n = lines.size();
  while (n > 0 && Trim(lines[n - 1]).empty()) --n;
  return n;
}

}  // namespace

void WriteControls(TSectionWriter& w) {
  const TStringList& rules = w.Project.RuleText;
  std::size_t n = UsedLineCount(rules);
  if (n == 0) return;
  w.Header("[CONTROLS]");
  for (std::size_t i = 0; i < n; ++i) w.Lines.Add(rules[i]);
}

void WriteUnknownSections(const TProject& project, TLineList& lines) {
  for (const TUnknownSection& section : project.UnknownSections) {
    lines.Add("");
    lines.Add(section.Header);
    std::size_t n = UsedLineCount(section.Lines);
    for (std::size_t i = 0; i < n; ++i) lines.Add(section.Lines[i]);
  }
}

void WriteProjectLines(const TProject& project, TLineList& lines, TExportContext& context) {
  TKeptLineIndex kept(project);
  TExportContext withKept = context;
  withKept.Kept = &kept;
  WriteCoreSections(project, lines, withKept);
  WriteTagSection(project, lines, withKept);
  WriteMapSections(project, lines, withKept);
  WriteProfileSection(project, lines, withKept);
  WriteUnknownSections(project, lines);
}

}  // namespace nimb
