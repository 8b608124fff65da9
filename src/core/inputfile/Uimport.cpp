#include "inputfile/Uimport.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "inputfile/Uimport_context.h"
#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Umappedfile.h"
#include "model/Umessages.h"
#include "model/Uupdate.h"
#include "printing/Upagesetup.h"

namespace nimb {

namespace {

constexpr int MAXERRORS = 50;
constexpr int PROGRESS_STEPS = 100;
constexpr long long MIN_BYTES_PER_STEP = 1000;

// The section table: a header is recognised by its first five characters.
const std::vector<std::string_view> SectionKeywords = {
    "[TITLE",      "[OPTION",      "[RAINGAGE",  "[HYDROGRAPH", "[EVAPORATION", "[SUBCATCHMENT",
    "[SUBAREA",    "[INFILTRATION", "[AQUIFER",  "[GROUNDWATER", "[JUNCTION",   "[OUTFALL",
    "[STORAGE",    "[DIVIDER",     "[CONDUIT",   "[PUMP",       "[ORIFICE",     "[WEIR",
    "[OUTLET",     "[XSECTION",    "[TRANSECT",  "[LOSS",       "[CONTROL",     "[POLLUTANT",
    "[LANDUSE",    "[BUILDUP",     "[WASHOFF",   "[COVERAGE",   "[INFLOW",      "[DWF",
    "[PATTERN",    "[RDII",        "[LOAD",      "[CURVE",      "[TIMESERIES",  "[REPORT",
    "[FILE",       "[MAP",         "[COORDINATES", "[VERTICES", "[POLYGONS",    "[SYMBOLS",
    "[LABELS",     "[BACKDROP",    "[PROFILE",   "[TABLE",      "[TEMPERATURE", "[SNOWPACK",
    "[TREATMENT",  "[TAG",         "[GWF"};
constexpr std::size_t SECTION_KEY_LENGTH = 5;

std::string ErrorMessage(int code, std::string_view item) {
  std::string it(item);
  switch (code) {
    case errTooFewItems: return "Faltan datos ";
    case errKeyword: return "Palabra clave no reconocida (" + it + ") ";
    case errSubcatch: return "Referencia a subcuenca no definida (" + it + ") ";
    case errNode: return "Referencia a nudo no definido (" + it + ") ";
    case errLink: return "Referencia a línea no definida (" + it + ") ";
    case errLanduse: return "Referencia a uso del suelo no definido (" + it + ") ";
    case errPollutant: return "Referencia a contaminante no definido (" + it + ") ";
    case errNumber: return "Valor numérico no válido (" + it + ") ";
    case errNoTransect: return "No hay sección transversal definida para estos datos ";
    case errTimeStep: return "Intervalo de tiempo no válido ";
    case errDateTime: return "Fecha u hora no válida ";
    case errNotUsed: return "Datos no utilizados (" + it + ") ";
    case errDuplicate: return "ID duplicado (" + it + ") ";
    default: return "Error desconocido ";
  }
}

// Hands a data line to the reader of the section in force.
int ReadSectionLine(TReadContext& ctx) {
  switch (ctx.CurrentSection) {
    case secOptions: return ReadOptionData(ctx);
    case secRaingage: return ReadRaingageData(ctx);
    case secHydrograph: return ReadHydrographData(ctx);
    case secEvaporation: return ReadEvaporationData(ctx);
    case secSubcatchment: return ReadSubcatchmentData(ctx);
    case secSubarea: return ReadSubareaData(ctx);
    case secInfiltration: return ReadInfiltrationData(ctx);
    case secAquifer: return ReadAquiferData(ctx);
    case secGroundwater: return ReadGroundwaterData(ctx);
    case secJunction: return ReadJunctionData(ctx);
    case secOutfall: return ReadOutfallData(ctx);
    case secStorage: return ReadStorageData(ctx);
    case secDivider: return ReadDividerData(ctx);
    case secConduit: return ReadConduitData(ctx);
    case secPump: return ReadPumpData(ctx);
    case secOrifice: return ReadOrificeData(ctx);
    case secWeir: return ReadWeirData(ctx);
    case secOutlet: return ReadOutletData(ctx);
    case secXsection: return ReadXsectionData(ctx);
    case secTransect: return ReadTransectData(ctx);
    case secLoss: return ReadLossData(ctx);
    case secPollutant: return ReadPollutantData(ctx);
    case secLanduse: return ReadLanduseData(ctx);
    case secBuildup: return ReadBuildupData(ctx);
    case secWashoff: return ReadWashoffData(ctx);
    case secCoverage: return ReadCoverageData(ctx);
    case secInflow: return ReadInflowData(ctx);
    case secDwf: return ReadDwfData(ctx);
    case secPattern: return ReadPatternData(ctx);
    case secRdii: return ReadRdiiData(ctx);
    case secLoad: return ReadLoadingData(ctx);
    case secCurve:
    case secTable: return ReadCurveData(ctx);
    case secTimeseries: return ReadTimeseriesData(ctx);
    case secReport: return ReadReportData(ctx);
    case secFile: return ReadFileData(ctx);
    case secTemperature: return ReadTemperatureData(ctx);
    case secSnowpack: return ReadSnowpackData(ctx);
    case secTreatment: return ReadTreatmentData(ctx);
    case secMap: return ReadMapData(ctx);
    case secCoordinate: return ReadCoordinateData(ctx);
    case secVertex: return ReadVertexData(ctx);
    case secPolygon: return ReadPolygonData(ctx);
    case secSymbol: return ReadSymbolData(ctx);
    case secLabel: return ReadLabelData(ctx);
    case secBackdrop: return ReadBackdropData(ctx);
    case secProfile: return ReadProfileData(ctx);
    case secTag: return ReadTagData(ctx);
    case secGwf: return ReadGwfData(ctx);
    default: return 0;
  }
}

// Blank lines at the end of a kept unknown section belong to the layout
// around it, not to the section.
void CloseUnknownSection(TReadContext& ctx) {
  if (ctx.CurrentSection != secUnknown) return;
  TStringList& lines = ctx.Project.UnknownSections.back().Lines;
  while (!lines.empty() && TrimView(lines.back()).empty()) lines.pop_back();
}

void StartSection(TReadContext& ctx, std::string_view header) {
  CloseUnknownSection(ctx);
  int section = FindKeyword(header, SectionKeywords, SECTION_KEY_LENGTH);
  if (section < 0) {
    LogInputError(ctx, errKeyword, header);
    ++ctx.ErrorCount;
    ++ctx.LoggedCount;
    ctx.Project.UnknownSections.push_back({std::string(header), {}});
    section = secUnknown;
  }
  ctx.CurrentSection = section;
  ctx.LastId.clear();
  ctx.LastObject = nullptr;
  ctx.PendingComment.clear();
}

// Shows progress by bytes read for files large enough to need it.
class TProgress {
 public:
  explicit TProgress(std::size_t total) : Total(total), Step(static_cast<long long>(total) / PROGRESS_STEPS) {}
  ~TProgress() {
    if (Shown) UserInterface().ShowProgress(-1);
  }
  void At(std::size_t done) {
    if (Step < MIN_BYTES_PER_STEP || static_cast<long long>(done) < Next) return;
    Next = (static_cast<long long>(done) / Step + 1) * Step;
    UserInterface().ShowProgress(static_cast<int>(static_cast<long long>(done) * 100 / static_cast<long long>(Total)));
    UserInterface().ProcessEvents();
    Shown = true;
  }

 private:
  std::size_t Total;
  long long Step;
  long long Next = 0;
  bool Shown = false;
};

// Sections where one line stands for one object that other sections
// define: a line read in part there can take the place of the object's
// own line when saving.
bool IsOneLinePerObject(int section) {
  return section == secSubarea || section == secInfiltration || section == secXsection || section == secLoss;
}

// Keeps the current line when its reader refused it or could not take all
// of it, and when it belongs to an object whose lines of the section are
// already kept. A line that made its object, or took the place of the
// object's line, stands for the object; any other kept line goes back at
// the end of its section, where reading it again changes nothing.
void KeepLineIfNeeded(TReadContext& ctx, int err) {
  const int section = ctx.CurrentSection == secTable ? secCurve : ctx.CurrentSection;
  const TObject* object = ctx.LineObject;
  const bool follows = object && ctx.KeptOwners.count({section, object}) > 0;
  const bool unused = IsEngineSection(section) && ctx.LastTokenRead < ctx.Ntoks() - 1;
  if (err <= 0 && !unused && !ctx.NotWhole && !follows) return;
  if (err <= 0 && !follows) {
    LogInputError(ctx, errNotUsed, ctx.NotWhole ? std::string_view(ctx.NotWholeItem) : ctx.Tokens[ctx.LastTokenRead + 1]);
    ++ctx.LoggedCount;
  }
  const bool owned = object && (ctx.LineObjectMade || follows || (err <= 0 && IsOneLinePerObject(section)));
  TKeptLine kept;
  kept.Section = section;
  kept.Refused = err > 0;
  if (owned) {
    kept.Owner = object;
    kept.Text = std::string(ctx.DataText);
    ctx.KeptOwners.insert({section, object});
  } else {
    kept.Text = std::string(ctx.Line);
  }
  ctx.Project.KeptLines.push_back(std::move(kept));
}

// Processes one line; false when it is data before any section header.
bool ReadLine(TReadContext& ctx, std::string_view raw) {
  ctx.Line = TrimRightView(raw);
  std::string_view data = TrimView(ctx.Line);
  std::size_t semi = data.find(';');
  if (semi != std::string_view::npos) {
    std::string_view comment = data.substr(semi + 1);
    if (!comment.empty() && comment.front() != ';') {
      if (!ctx.PendingComment.empty()) ctx.PendingComment += '\r';
      ctx.PendingComment += comment;
    }
    data = TrimRightView(data.substr(0, semi));
  }

  if (!data.empty() && data.front() == '[') {
    StartSection(ctx, data);
    return true;
  }
  TProject& project = ctx.Project;
  if (ctx.CurrentSection == secUnknown) {
    project.UnknownSections.back().Lines.emplace_back(raw);
    return true;
  }
  if (ctx.CurrentSection == secControl) {
    project.RuleText.emplace_back(ctx.Line);
    return true;
  }
  Tokenize(data, ctx.Tokens);
  if (ctx.Tokens.empty()) return true;
  if (ctx.CurrentSection == secNone) return false;
  if (ctx.CurrentSection == secTitle) {
    if (project.Lists[ocTitle].Empty()) project.TitleLine = std::string(ctx.Line);
    project.Lists[ocTitle].Add(std::string(ctx.Line));
    project.CategoryHasItems[ocTitle] = true;
    return true;
  }
  ctx.DataText = data;
  ctx.LastTokenRead = -1;
  ctx.NotWhole = false;
  ctx.SetLineObject(nullptr);
  int err = ReadSectionLine(ctx);
  if (err > 0) {
    ++ctx.ErrorCount;
    ++ctx.LoggedCount;
  }
  KeepLineIfNeeded(ctx, err);
  ctx.PendingComment.clear();
  return true;
}

// The data lines of every section, counted in a quick pass over the text
// (comments and blank lines left out).
std::vector<int> CountSectionLines(std::string_view text) {
  std::vector<int> counts(SectionKeywords.size());
  int section = secNone;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view line = TrimLeftView(text.substr(pos, end - pos));
    if (!line.empty() && line.front() == '[')
      section = FindKeyword(line, SectionKeywords, SECTION_KEY_LENGTH);
    else if (!line.empty() && line.front() != ';' && section >= 0)
      ++counts[section];
    pos = end + 1;
  }
  return counts;
}

// Makes room in the object lists and the ID indexes for the objects the
// text declares, so that a large network is not moved and rehashed again
// and again while it is read.
void ReserveObjects(TReadContext& ctx, std::string_view text) {
  struct TObjectSection {
    int Section;
    int Category;
  };
  static constexpr TObjectSection nodeSections[] = {
      {secJunction, ocJunction}, {secOutfall, ocOutfall}, {secDivider, ocDivider}, {secStorage, ocStorage}};
  static constexpr TObjectSection linkSections[] = {
      {secConduit, ocConduit}, {secPump, ocPump}, {secOrifice, ocOrifice}, {secWeir, ocWeir}, {secOutlet, ocOutlet}};
  std::vector<int> lines = CountSectionLines(text);
  TProject& project = ctx.Project;
  auto reserve = [&](const TObjectSection& s) {
    TItemList& list = project.Lists[s.Category];
    list.Reserve(list.Count() + lines[s.Section]);
    return lines[s.Section];
  };
  int nodes = 0, links = 0;
  for (const TObjectSection& s : nodeSections) nodes += reserve(s);
  for (const TObjectSection& s : linkSections) links += reserve(s);
  ctx.SubcatchLookup.Reserve(reserve({secSubcatchment, ocSubcatch}));
  ctx.NodeLookup.Reserve(nodes);
  ctx.LinkLookup.Reserve(links);
}

// Bytes of the file read between two returns of the pages passed.
constexpr std::size_t RELEASE_STEP = 1 << 20;

// Reads every line of the file's text, decoding each as the whole file is
// to be decoded; false when data precede every header.
bool ReadLines(TReadContext& ctx, TMappedFile& file, const TFileDecoding& decoding) {
  const std::string_view text = file.Bytes().substr(decoding.Skip);
  ReserveObjects(ctx, text);
  file.ReleaseAll();
  TProgress progress(text.size());
  std::string decoded;
  std::size_t pos = 0;
  std::size_t releasedAt = 0;
  bool ok = true;
  while (pos < text.size()) {
    std::size_t end = pos;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    ++ctx.LineNumber;
    if (!ReadLine(ctx, DecodePiece(text.substr(pos, end - pos), decoding.Mode, decoded))) {
      ok = false;
      break;
    }
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
    progress.At(pos);
    if (pos - releasedAt >= RELEASE_STEP) {
      file.ReleaseBefore(text.data() + pos);
      releasedAt = pos;
    }
  }
  CloseUnknownSection(ctx);
  if (ctx.LoggedCount > MAXERRORS)
    ctx.ErrorList.push_back(IntToStr(ctx.LoggedCount - MAXERRORS) + " se han encontrado más errores en el archivo.");
  return ok;
}

// Gives every kept line that stands for an object the object's values as
// reading left them.
void RecordKeptOwnerStates(TReadContext& ctx) {
  if (ctx.KeptOwners.empty()) return;
  std::unordered_map<const TObject*, std::string> states;
  for (const auto& [section, owner] : ctx.KeptOwners) states.emplace(owner, std::string());
  TProject& project = ctx.Project;
  for (const TItemList& list : project.Lists)
    for (int i = 0; i < list.Count(); ++i)
      if (auto it = states.find(list.Object(i)); it != states.end()) it->second = KeptOwnerState(*it->first, list.Text(i));
  for (TKeptLine& kept : project.KeptLines)
    if (kept.Owner) kept.OwnerState = states[kept.Owner];
}

// The work that needs the whole file: subcatchment outlets, transect
// depths, the control rule names, the map and the kept lines' owners.
void AfterReading(TReadContext& ctx) {
  TProject& project = ctx.Project;
  for (int i = 0; i < project.Lists[ocSubcatch].Count(); ++i) {
    TSubcatch* s = project.SubcatchAt(ocSubcatch, i);
    std::string_view outlet = TrimView(s->Props[SUBCATCH_OUTLET_INDEX]);
    if (TSubcatch* target = ctx.SubcatchLookup.Find(outlet))
      s->OutletSubcatch = target;
    else
      s->OutletNode = ctx.NodeLookup.Find(outlet);
  }
  for (int i = 0; i < project.Lists[ocTransect].Count(); ++i) {
    TTransect* t = project.ObjectAt<TTransect>(ocTransect, i);
    CheckTransect(*t);
    ApplyTransectDepth(project, project.IdAt(ocTransect, i), t->MaxDepth);
  }
  project.RebuildRuleNames();
  TitleToHeader(PageSetup, project.TitleLine);
  FinishMapReading(ctx);
  RecordKeptOwnerStates(ctx);
}

// Reads a date option, or gives the fallback.
TDateTime DateOption(const TProject& project, int index, TDateTime fallback) {
  TDateTime date = 0.0;
  return StrToDate(project.Options.Props[index], date) ? date : fallback;
}

// Reads a time option as a fraction of a day, or gives the fallback.
double TimeOption(const TProject& project, int index, double fallback) {
  double t = HoursFromText(project.Options.Props[index]);
  return t < 0.0 ? fallback : t;
}

void SetDateTimeOptions(TProject& project, int dateIndex, int timeIndex, TDateTime value) {
  project.Options.Props[dateIndex] = DateToStr(value);
  project.Options.Props[timeIndex] = TimeToStr(value);
}

// Writes the error report to a new temporary file and returns its name;
// tells the user and returns an empty name when it cannot be written.
std::string WriteErrorReport(const std::string& fileName, const TReadReport& report) {
  std::string folder = TempFolder.empty() ? TempDirectory() : TempFolder;
  std::string reportFile = NewTempFile(folder, "nimb");
  if (!reportFile.empty()) {
    std::ofstream out(reportFile, std::ios::binary);
    out << "Informe de errores del archivo " << fileName << "\r\n\r\n";
    out << "Las líneas que siguen se conservan sin cambios al guardar el proyecto; lo que no se ha podido leer "
           "de ellas no se usa en la simulación.\r\n\r\n";
    for (const std::string& line : report.ErrorLines) out << line << "\r\n";
    out.close();
    if (out) return reportFile;
    DeleteFileIfExists(reportFile);
  }
  ShowErrorMessage("No se pudo escribir el informe de errores en la carpeta " + folder);
  return std::string();
}

}  // namespace

int LogInputError(TReadContext& ctx, int code, std::string_view item) {
  if (ctx.LoggedCount < MAXERRORS) {
    ctx.ErrorList.push_back(ErrorMessage(code, item) + "en la línea " + IntToStr(ctx.LineNumber) + ":");
    if (ctx.CurrentSection >= 0) ctx.ErrorList.push_back(std::string(SectionKeywords[ctx.CurrentSection]) + "]");
    ctx.ErrorList.emplace_back(ctx.Line);
    ctx.ErrorList.emplace_back();
  }
  return code;
}

std::string WithInputFolder(const TReadContext& ctx, const std::string& fileName) {
  if (fileName.find_first_of("/\\") != std::string::npos) return fileName;
  return ctx.InputFolder + fileName;
}

void SetEntry(TStringList& list, const std::string& name, const std::string& value) {
  int k = FindEntry(list, name);
  if (k >= 0)
    list[k] = name + "=" + value;
  else
    list.push_back(name + "=" + value);
}

bool ReadInputFile(TProject& project, const std::string& fileName, TReadReport& report) {
  report = TReadReport{};
  TMappedFile file;
  if (!file.Open(fileName)) return false;
  report.Opened = true;
  const TFileDecoding decoding = FileDecodingOf(file.Bytes());
  project.FileEncoding = decoding.Encoding;

  TBusyCursor busy;
  UserInterface().SetStatusText("Leyendo los datos del proyecto... ");
  TReadContext ctx(project, ExtractFileDir(fileName));
  bool ok = ReadLines(ctx, file, decoding);
  if (ok) AfterReading(ctx);
  report.DataBeforeHeader = !ok;
  report.ErrorCount = ctx.ErrorCount;
  report.ErrorLines = std::move(ctx.ErrorList);
  UserInterface().SetStatusText("");
  return ok;
}

void NormaliseProjectDates(TProject& project) {
  TDateTime startDate = DateOption(project, START_DATE_INDEX, Today());
  double startTime = TimeOption(project, START_TIME_INDEX, 0.0);
  SetDateTimeOptions(project, START_DATE_INDEX, START_TIME_INDEX, startDate + startTime);

  TDateTime date = DateOption(project, REPORT_START_DATE_INDEX, startDate);
  double time = TimeOption(project, REPORT_START_TIME_INDEX, startTime);
  SetDateTimeOptions(project, REPORT_START_DATE_INDEX, REPORT_START_TIME_INDEX, date + time);

  date = DateOption(project, END_DATE_INDEX, startDate);
  time = TimeOption(project, END_TIME_INDEX, startTime);
  SetDateTimeOptions(project, END_DATE_INDEX, END_TIME_INDEX, date + time);
}

bool OpenInputFile(TProject& project, const std::string& fileName, std::string& errorReportFile) {
  if (!errorReportFile.empty()) DeleteFileIfExists(errorReportFile);
  errorReportFile.clear();
  for (int k = START_DATE_INDEX; k <= END_TIME_INDEX; ++k) project.Options.Props[k].clear();
  project.MapDimensions = TMapDimensions{};
  // The picture and its place come from the file; whether it is shown, and
  // washed out, was read from the settings file before.
  project.Backdrop.FileName.clear();
  project.Backdrop.LowerLeft = {};
  project.Backdrop.UpperRight = {};
  TBusyCursor busy;
  TReadReport report;
  if (!ReadInputFile(project, fileName, report)) return false;
  NormaliseProjectDates(project);
  ApplyFlowUnits(project);
  RecordDefaultOptions(project);
  UpdateOffsetTexts(project);
  if (!report.ErrorLines.empty()) errorReportFile = WriteErrorReport(fileName, report);
  return true;
}

}  // namespace nimb
