// The state of one file being read, shared by the section readers, and
// the readers themselves. Each reader takes the tokens of one data line
// and returns 0, or the code of the error it logged with LogInputError.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <utility>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inputfile/Uimport_map.h"
#include "inputfile/Usections.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

// Error codes of the error report.
enum : int {
  errTooFewItems = 1, errKeyword = 2, errSubcatch = 3, errNode = 4, errLink = 5, errLanduse = 6,
  errPollutant = 7, errNumber = 8, errNoTransect = 10, errTimeStep = 11, errDateTime = 12,
  // Not an error: a line read in part, kept as it stands.
  errNotUsed = 13,
  // A second object of an ID that the name space holds already.
  errDuplicate = 14,
};

// The objects read so far by ID, letter case ignored; the first object of
// an ID stays. The sections after the one that defines the objects mostly
// list them in the same order, so a look-up first tries the objects after
// the last two found (two, for the two end nodes of a link line), which
// spares the hash table's scattered memory.
template <class T>
class TIdIndex {
 public:
  T* Find(std::string_view id) const {
    std::uint32_t pos = NONE;
    for (std::uint32_t guess : Next)
      if (guess < Order.size() && SameText(Order[guess]->ID, id)) {
        pos = guess;
        break;
      }
    if (pos == NONE) pos = Index.Find(id, IdAt());
    if (pos == NONE) return nullptr;
    if (pos + 1 != Next[0]) Next = {pos + 1, Next[0]};
    return Order[pos];
  }
  void Add(T* object) {
    Order.push_back(object);
    if (!Index.Add(static_cast<std::uint32_t>(Order.size() - 1), IdAt())) Order.pop_back();
  }
  void Reserve(std::size_t count) {
    Index.Reserve(count);
    Order.reserve(count);
  }

 private:
  static constexpr std::uint32_t NONE = static_cast<std::uint32_t>(-1);
  static std::string_view IdOf(const T* object) { return object->ID; }
  auto IdAt() const {
    return [this](std::uint32_t pos) { return IdOf(Order[pos]); };
  }
  // Objects in the order they were added, without the later ones of an ID.
  std::vector<T*> Order;
  TTextIndex<std::uint32_t, NONE> Index;
  // After the object found last, and after the one found before it.
  mutable std::array<std::uint32_t, 2> Next{};
};

struct TReadContext {
  TReadContext(TProject& project, std::string inputFolder)
      : Project(project), InputFolder(std::move(inputFolder)) {}

  TProject& Project;
  std::string InputFolder;  // folder of the file read, ending with "/"

  TStringVec Tokens;           // tokens of the current data line
  std::string_view Line;       // the current line, trailing blanks removed
  std::string_view DataText;   // the line without its comment, trimmed
  int LineNumber = 0;
  int CurrentSection = secNone;
  std::string PendingComment;  // comment lines for the next object, joined by CR

  TStringVec ErrorList;
  int ErrorCount = 0;

  // The subcatchments, nodes and links read so far; the first of equal IDs wins.
  TIdIndex<TSubcatch> SubcatchLookup;
  TIdIndex<TNode> NodeLookup;
  TIdIndex<TLink> LinkLookup;

  // The object last found or created in the current section by the readers
  // of multi-line objects; cleared at every section header.
  std::string LastId;
  TObject* LastObject = nullptr;

  // Roughness of the last transect "NC" line and the comment kept for the next transect.
  std::array<std::string, 3> TransectRoughness = {"0.0", "0.0", "0.01"};
  std::string TransectComment;
  // The last transect line "X1" was refused.
  bool TransectRefused = false;

  TMapReadState Map;

  // What a section reader tells about the current line besides its result.
  // The highest token it looked at: tokens after it were not used.
  mutable int LastTokenRead = -1;
  // The model cannot give the line back as read; NotWholeItem names what
  // it lacks in the error report.
  bool NotWhole = false;
  std::string NotWholeItem;
  // The object the line defines or adds to, and whether the line made it.
  TObject* LineObject = nullptr;
  bool LineObjectMade = false;
  // Objects (with the section) whose lines are kept from the first kept one on.
  std::set<std::pair<int, const TObject*>> KeptOwners;
  // Entries of the error report, errors and lines read in part together.
  int LoggedCount = 0;

  int Ntoks() const { return static_cast<int>(Tokens.size()); }
  const std::string& Tok(int i) const {
    LastTokenRead = std::max(LastTokenRead, i);
    return Tokens[i];
  }
  // Tokens up to `last` count as read (the format gives them no meaning of their own).
  void UseTokens(int last) const { LastTokenRead = std::max(LastTokenRead, std::min(last, Ntoks() - 1)); }
  // The line holds what the model cannot hold.
  void KeepWhole(std::string_view item) {
    NotWhole = true;
    NotWholeItem = item;
  }
  void SetLineObject(TObject* object, bool made = false) {
    LineObject = object;
    LineObjectMade = made;
  }
};

// Logs an error of the current line (while fewer than 50 were counted) and
// returns its code.
int LogInputError(TReadContext& ctx, int code, std::string_view item = {});

// A file name without a folder gets the folder of the input file.
std::string WithInputFolder(const TReadContext& ctx, const std::string& fileName);

// Copies the tokens first..last that the line has into props[firstProp...],
// of a data object and of a map object.
template <std::size_t N>
void CopyTokens(const TReadContext& ctx, int first, int last, std::array<std::string, N>& props, int firstProp) {
  for (int t = first; t <= last && t < ctx.Ntoks(); ++t) props[firstProp + t - first] = ctx.Tok(t);
}
template <std::size_t N>
void CopyTokens(const TReadContext& ctx, int first, int last, TPropTexts<N>& props, int firstProp) {
  const int end = std::min(last + 1, ctx.Ntoks());
  if (end > first) {
    props.SetRange(firstProp, std::span<const std::string>(ctx.Tokens).subspan(first, end - first));
    ctx.UseTokens(end - 1);
  }
}

// The object read so far under an ID, or nullptr.
template <class T>
T* Lookup(const TIdIndex<T>& lookup, std::string_view id) {
  return lookup.Find(id);
}

// The object named by token 0 of a line that needs at least minTokens
// tokens; nullptr, with the logged error in err, when the line is short
// (error 1) or the object is not known (errUnknown).
template <class T>
T* FindLineObject(TReadContext& ctx, const TIdIndex<T>& index, int minTokens, int errUnknown, int& err) {
  err = 0;
  if (ctx.Ntoks() < minTokens) {
    err = LogInputError(ctx, errTooFewItems);
    return nullptr;
  }
  T* object = index.Find(ctx.Tok(0));
  if (!object) err = LogInputError(ctx, errUnknown, ctx.Tok(0));
  ctx.SetLineObject(object);
  return object;
}

// The data object of the ID in the category: the last one of the section
// when the ID is the same, else the one in the project's list, else a new
// one (*created is then set). It becomes the section's last object.
template <class T>
T& FindOrAddObject(TReadContext& ctx, int cat, const std::string& id, bool* created = nullptr) {
  T* object = nullptr;
  bool made = false;
  if (ctx.LastObject && ctx.LastId == id) {
    object = static_cast<T*>(ctx.LastObject);
  } else {
    TProject& project = ctx.Project;
    int i = project.Lists[cat].IndexOf(id);
    object = i >= 0 ? project.ObjectAt<T>(cat, i) : nullptr;
    if (!object) {
      object = &project.AddDataObject<T>(cat, id);
      project.CategoryHasItems[cat] = true;
      made = true;
    }
    ctx.LastId = id;
    ctx.LastObject = object;
  }
  if (created) *created = made;
  ctx.SetLineObject(object, made);
  return *object;
}

// Stores name=value in a name=value list: replaces the entry of that name
// (letter case ignored) or appends one.
void SetEntry(TStringList& list, const std::string& name, const std::string& value);

// General settings and hydrology.
int ReadOptionData(TReadContext& ctx);
int ReadReportData(TReadContext& ctx);
int ReadFileData(TReadContext& ctx);
int ReadRaingageData(TReadContext& ctx);
int ReadEvaporationData(TReadContext& ctx);
int ReadTemperatureData(TReadContext& ctx);
int ReadSubcatchmentData(TReadContext& ctx);
int ReadSubareaData(TReadContext& ctx);
int ReadInfiltrationData(TReadContext& ctx);
int ReadAquiferData(TReadContext& ctx);
int ReadGroundwaterData(TReadContext& ctx);
int ReadGwfData(TReadContext& ctx);
// The text that follows the first `count` tokens of a line, cut by the
// rules of Tokenize; empty when the line has no more.
std::string_view TextAfterTokens(std::string_view line, int count);
int ReadSnowpackData(TReadContext& ctx);
int ReadHydrographData(TReadContext& ctx);

// Nodes, links and hydraulic data.
int ReadJunctionData(TReadContext& ctx);
int ReadOutfallData(TReadContext& ctx);
int ReadStorageData(TReadContext& ctx);
int ReadDividerData(TReadContext& ctx);
int ReadConduitData(TReadContext& ctx);
int ReadPumpData(TReadContext& ctx);
int ReadOrificeData(TReadContext& ctx);
int ReadWeirData(TReadContext& ctx);
int ReadOutletData(TReadContext& ctx);
int ReadXsectionData(TReadContext& ctx);
int ReadTransectData(TReadContext& ctx);
int ReadLossData(TReadContext& ctx);
int ReadInflowData(TReadContext& ctx);
int ReadDwfData(TReadContext& ctx);
int ReadRdiiData(TReadContext& ctx);

// Water quality, curves, time series and patterns.
int ReadPollutantData(TReadContext& ctx);
int ReadLanduseData(TReadContext& ctx);
int ReadBuildupData(TReadContext& ctx);
int ReadWashoffData(TReadContext& ctx);
int ReadCoverageData(TReadContext& ctx);
int ReadLoadingData(TReadContext& ctx);
int ReadTreatmentData(TReadContext& ctx);
int ReadCurveData(TReadContext& ctx);
int ReadTimeseriesData(TReadContext& ctx);
int ReadPatternData(TReadContext& ctx);

}  // namespace nimb
