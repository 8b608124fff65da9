/*
 * Reads calibration files in two passes. RebuildCalibLocations scans each registered file with
 * ScanCalibFile, stores the locations it names in that file's CalibData entry, and gathers every
 * problem into a single warning. ReadCalibPoints later rereads one file and turns the data lines
 * under one location into graph points. Both passes split text with ForEachLine and classify lines
 * with ParseCalibLine, so they agree on what counts as a location, a data line or a bad line.
 * ReadCalibPoints checks the stored location list first, so it returns nothing for an object until
 * a rebuild has recorded that object.
 */
#include "results/Ucalib.h"

#include <algorithm>

#include "model/Ucodepage.h"
#include "model/Udates.h"
#include "model/Umessages.h"
#include "model/Uproject.h"
#include "model/Utext.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

// Indexed by TCalibKind: the entry order must match that enum and the order of CalibData.
struct TKindInfo {
  const char* Name;
  int ObjectKind;
};
const TKindInfo Kinds[MAXCALIBFILES] = {
    {"Escorrentía Subcuenca", SUBCATCHMENTS}, {"Arrastre Subcuenca", SUBCATCHMENTS},
    {"Nivel en Nudo", NODES},                 {"Caudal en Línea", LINKS},
    {"Calidad en Nudo", NODES},               {"Aporte Lateral en Nudo", NODES},
    {"Inundación en Nudo", NODES},            {"Flujo Subterráneo", SUBCATCHMENTS},
    {"Nivel Freático", SUBCATCHMENTS},        {"Espesor Capa de Nieve", SUBCATCHMENTS},
    {"Nivel en Línea", LINKS},                {"Velocidad en Línea", LINKS}};

// A file's problems listed in the warning; the rest are counted.
constexpr std::size_t MAXLISTED = 10;

bool ValidKind(int kind) { return kind >= 0 && kind < MAXCALIBFILES; }

bool HasPollutants(int kind) { return kind == ckWashoff || kind == ckNodeQuality; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Calls f(line number, line) for every line of a file's text.
template <class F>
void ForEachLine(std::string_view text, F f) {
  // Numbers start at 1 and count every line, empty ones included, so reported numbers match the
  // file's own lines.
  int number = 0;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A carriage return is stripped so that CRLF files parse the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    f(++number, line);
    // A last line without a newline is still visited; a trailing newline adds no extra empty line,
    // since the loop stops on empty text.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

bool ReadText(const std::string& fileName, std::string& text) {
  std::string bytes;
  if (!ReadFileBytes(fileName, bytes)) return false;
  // The bytes are decoded into text by the shared code-page routine before any tokenising.
  text = DecodeFileText(std::move(bytes));
  return true;
}

// "una subcuenca", "un nudo", "una línea".
const char* ObjectOfKind(int objectKind) {
  switch (objectKind) {
    case SUBCATCHMENTS: return "una subcuenca";
    case NODES: return "un nudo";
    default: return "una línea";
  }
}

// The location names an object of the kind with exactly this ID.
bool IsProjectObject(const TProject& project, int objectKind, const std::string& id) {
  // The found object's ID is compared again, so only an exact match counts.
  const TMapObject* object = FindReportObject(project, objectKind, id);
  return object && object->ID == id;
}

void AddReport(std::string& message, int kind, const std::string& fileName, const TCalibScan& scan) {
  message += "\n" + CalibKindName(kind) + " - " + fileName + ":\n";
  if (!scan.Found) {
    // Found is false both for a missing file and for one that exists but cannot be read;
    // FileExists tells the two apart in the message.
    message += "  " + std::string(FileExists(fileName) ? "no se puede leer el archivo." : "no existe el archivo.") + "\n";
    return;
  }
  // With 14 problems, the first 10 are spelled out and a last line counts the other 4.
  std::size_t listed = std::min(scan.Problems.size(), MAXLISTED);
  for (std::size_t i = 0; i < listed; ++i)
    message += "  línea " + IntToStr(scan.Problems[i].Line) + ": " + scan.Problems[i].Text + "\n";
  if (scan.Problems.size() > listed)
    message += "  ... y " + IntToStr(static_cast<long long>(scan.Problems.size() - listed)) + " líneas más.\n";
}

}  // namespace

std::string CalibKindName(int kind) { return ValidKind(kind) ? Kinds[kind].Name : ""; }

int CalibObjectKind(int kind) { return ValidKind(kind) ? Kinds[kind].ObjectKind : -1; }

TCalibVariable CalibVariableOf(int objectKind, int v) {
  switch (objectKind) {
    case SUBCATCHMENTS:
      // Pollutant variables follow the fixed ones, and their offset from SUBCATCHQUAL is the
      // pollutant's column; each listed fixed code maps to one measurement kind.
      if (v >= SUBCATCHQUAL) return {ckWashoff, v - SUBCATCHQUAL};
      if (v == 6) return {ckSnowDepth, 0};
      if (v == 8) return {ckRunoff, 0};
      if (v == 9) return {ckGroundwaterFlow, 0};
      if (v == 10) return {ckGroundwaterElev, 0};
      break;
    case NODES:
      if (v >= NODEQUAL) return {ckNodeQuality, v - NODEQUAL};
      if (v == 2) return {ckNodeDepth, 0};
      if (v == 5) return {ckLateralInflow, 0};
      if (v == 7) return {ckFlooding, 0};
      break;
    case LINKS:
      if (v == 4) return {ckLinkFlow, 0};
      if (v == 5) return {ckLinkDepth, 0};
      if (v == 6) return {ckLinkVelocity, 0};
      break;
    default: break;
  }
  // Any other variable gets Kind -1, which ReadCalibPoints treats as having no measurements.
  return {};
}

TCalibLine ParseCalibLine(std::string_view text) {
  TCalibLine line;
  TStringVec fields;
  Tokenize(text, fields);
  // A blank line, or one the tokenizer empties through its ";" rule, stays clEmpty.
  if (fields.empty()) return line;
  // A single field is a location name, even when it looks like a number.
  if (fields.size() == 1) {
    line.Kind = TCalibLine::clLocation;
    line.Location = fields[0];
    return line;
  }
  line.Kind = TCalibLine::clBad;
  if (fields.size() < 3) {
    line.Problem = "faltan campos (se esperan fecha, hora y valor).";
    return line;
  }
  double date = 0.0;
  // A calendar date is tried first; failing that, a plain number counts as days after the start of
  // reporting. For example, "2.5 06:00" gives Time 2.5 + 0.25 = 2.75 with DaysFromStart set.
  if (!StrToDate(NormaliseDate(fields[0]), date)) {
    if (!TextToExtended(fields[0], date)) {
      line.Problem = "fecha no válida " + Quoted(fields[0]) + ".";
      return line;
    }
    line.DaysFromStart = true;
  }
  double time = HoursFromText(fields[1]);
  if (time < 0.0) {
    line.Problem = "hora no válida " + Quoted(fields[1]) + ".";
    return line;
  }
  line.Kind = TCalibLine::clData;
  line.Time = date + time;
  // Values stay text here; the scan and the plotting each check them as numbers.
  line.Values.assign(fields.begin() + 2, fields.end());
  return line;
}

TCalibScan ScanCalibFile(const TProject& project, int kind, const std::string& fileName) {
  TCalibScan scan;
  std::string text;
  // An invalid kind and an unreadable file both leave Found false.
  if (!ValidKind(kind) || !ReadText(fileName, text)) return scan;
  scan.Found = true;
  int objectKind = CalibObjectKind(kind);
  bool located = false;
  ForEachLine(text, [&](int number, std::string_view raw) {
    TCalibLine line = ParseCalibLine(raw);
    auto problem = [&](std::string what) { scan.Problems.push_back({number, std::move(what)}); };
    switch (line.Kind) {
      case TCalibLine::clEmpty: break;
      case TCalibLine::clLocation:
        // A location that is not in the project still starts a block, so its data lines are not
        // also reported as coming before any location.
        located = true;
        scan.Locations.push_back(line.Location);
        if (!IsProjectObject(project, objectKind, line.Location))
          problem("la ubicación " + Quoted(line.Location) + " no es " + ObjectOfKind(objectKind) +
                  " del proyecto; sus datos no se usan.");
        break;
      case TCalibLine::clBad: problem(line.Problem); break;
      case TCalibLine::clData: {
        if (!located) {
          problem("datos antes del nombre de una ubicación; no se usan.");
          break;
        }
        // Only the first value is read, except for pollutants (one column each).
        std::size_t used = HasPollutants(kind) ? line.Values.size() : 1;
        double value = 0.0;
        // The check stops at the first non-numeric value, so one line yields at most one problem.
        for (std::size_t i = 0; i < used; ++i)
          if (!TextToExtended(line.Values[i], value)) {
            problem("valor no numérico " + Quoted(line.Values[i]) + ".");
            break;
          }
        break;
      }
    }
  });
  return scan;
}

void RebuildCalibLocations(TProject& project) {
  std::string message;
  for (int kind = 0; kind < MAXCALIBFILES; ++kind) {
    // The list is cleared first, so a file whose name was blanked keeps no old locations.
    TCalibFile& file = project.CalibData[kind];
    file.Locations.clear();
    if (Trim(file.FileName).empty()) continue;
    TCalibScan scan = ScanCalibFile(project, kind, file.FileName);
    file.Locations = std::move(scan.Locations);
    // A file that was read with nothing wrong adds nothing; with no problems at all, no warning
    // appears.
    if (!scan.Found || !scan.Problems.empty()) AddReport(message, kind, file.FileName, scan);
  }
  if (!message.empty())
    ShowWarningMessage("Problemas en los archivos de calibración (se usan las demás líneas):\n" + message);
}

TPointList ReadCalibPoints(const TProject& project, int objectKind, int viewVar, const std::string& objectId,
                           const TGraphSpan& span, const TTimeAxis& axis, double startDate) {
  TPointList points;
  TCalibVariable var = CalibVariableOf(objectKind, viewVar);
  if (var.Kind < 0) return points;
  const TCalibFile& file = project.CalibData[var.Kind];
  // The stored list lets objects absent from the file return at once, without reading it.
  if (std::find(file.Locations.begin(), file.Locations.end(), objectId) == file.Locations.end()) return points;
  std::string text;
  if (!ReadText(file.FileName, text)) return points;
  bool matching = false;
  ForEachLine(text, [&](int, std::string_view raw) {
    TCalibLine line = ParseCalibLine(raw);
    // Each location line switches matching on or off, so only blocks under objectId are used; a
    // location that appears twice contributes both blocks.
    if (line.Kind == TCalibLine::clLocation) matching = line.Location == objectId;
    if (!matching || line.Kind != TCalibLine::clData) return;
    // Day-count times are shifted by startDate: startDate 100 and Time 2.75 give t = 102.75.
    double t = line.DaysFromStart ? startDate + line.Time : line.Time;
    double value = 0.0;
    // Points outside the span, and lines without the pollutant's column, are skipped silently.
    if (t < span.Start || t > span.End || var.Pollutant >= static_cast<int>(line.Values.size())) return;
    if (!TextToExtended(line.Values[var.Pollutant], value)) return;
    // With dates, x is the day value; otherwise x is elapsed days times axis.Scale, so 1.5 days at
    // a Scale of 24 becomes 36.
    points.push_back({axis.Dates ? t : (t - startDate) * axis.Scale, value});
  });
  return points;
}

}  // namespace nimb
