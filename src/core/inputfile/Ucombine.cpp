#include "inputfile/Ucombine.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "model/Udates.h"
#include "model/Uglobals.h"
#include "model/Umessages.h"
#include "model/Utext.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

// Times are whole seconds since the day-number origin.
using TSeconds = long long;

TSeconds SecondsOf(int year, int month, int day, int hour, int minute, int second) {
  return static_cast<TSeconds>(std::llround(EncodeDate(year, month, day) * 86400.0)) + hour * 3600LL +
         minute * 60LL + second;
}

std::string TimeText(TSeconds t) {
  TSeconds days = t >= 0 ? t / 86400 : -((-t + 86399) / 86400);
  TSeconds rest = t - days * 86400;
  TDateParts d = DecodeDate(static_cast<double>(days));
  char text[64];
  std::snprintf(text, sizeof text, "%4d  %2.2d  %2.2d  %2.2d  %2.2d  %2.2d", d.Year, d.Month, d.Day,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return text;
}

enum class TState { Waiting, Active, Ended };

// One input file: its heading, read at opening, then its blocks, one per
// reporting time, read on demand.
class TIfaceFile {
 public:
  TIfaceFile(int number, const std::string& name) : Number(number), In(name, std::ios::binary) {}

  bool IsOpen() const { return In.is_open(); }

  // Lines 1 to 8: mark, description, step, parameters, nodes, column header.
  std::string ReadHeading() {
    std::string line;
    const std::string bad = "El archivo " + IntToStr(Number) + " tiene un formato incorrecto.";
    if (!Line(line) || line.rfind(IFACE_FILE_MARK, 0) != 0) return bad;
    long long count = 0;
    if (!Line(line) || !Line(line) || !LeadingInteger(line, count)) return bad;
    Step = count;
    if (!Line(line) || !LeadingInteger(line, count) || count < 0) return bad;
    for (long long k = 0; k < count; ++k) {
      if (!Line(line)) return bad;
      std::string trimmed = Trim(line);
      std::size_t blank = trimmed.find(' ');
      Names.push_back(trimmed.substr(0, blank));
      Units.push_back(blank == std::string::npos ? std::string() : Trim(trimmed.substr(blank + 1)));
    }
    if (!Line(line) || !LeadingInteger(line, count) || count < 0) return bad;
    for (long long k = 0; k < count; ++k) {
      if (!Line(line)) return bad;
      Nodes.push_back(Trim(line));
    }
    Line(line);  // the column header
    return {};
  }

  // Reads the next block into `values` (node by node, parameter by
  // parameter) and its time; false, with the file ended, when a line does
  // not hold a record.
  bool ReadBlock(TSeconds& time, std::vector<double>& values) {
    const std::size_t n = Names.size();
    values.assign(Nodes.size() * n, 0.0);
    if (Nodes.empty()) return End(values);
    std::string line;
    TStringVec tokens;
    for (std::size_t node = 0; node < Nodes.size(); ++node) {
      if (!Line(line)) return End(values);
      Tokenize(line, tokens);
      if (tokens.size() != n + 7) return End(values);
      long long parts[6] = {};
      for (int k = 0; k < 6; ++k)
        if (!ParseIntLoose(tokens[static_cast<std::size_t>(k) + 1], parts[k])) return End(values);
      for (std::size_t j = 0; j < n; ++j)
        if (!ParseDouble(tokens[7 + j], values[node * n + j])) return End(values);
      if (node == 0) {
        if (!IsValidDate(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2])))
          return End(values);
        time = SecondsOf(static_cast<int>(parts[0]), static_cast<int>(parts[1]), static_cast<int>(parts[2]),
                         static_cast<int>(parts[3]), static_cast<int>(parts[4]), static_cast<int>(parts[5]));
      }
    }
    return true;
  }

  int Number;
  long long Step = 0;
  std::vector<std::string> Names;
  std::vector<std::string> Units;
  std::vector<std::string> Nodes;
  // Positions of this file's parameters and nodes in the combined lists.
  std::vector<int> ParamMap;
  std::vector<int> NodeMap;
  TState State = TState::Active;
  // The values that take part in the block being written.
  std::vector<double> Current;

 private:
  bool Line(std::string& line) {
    if (!std::getline(In, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }
  static bool LeadingInteger(const std::string& line, long long& value) {
    TStringVec tokens = Tokenize(line);
    return !tokens.empty() && ParseIntLoose(tokens[0], value);
  }
  bool End(std::vector<double>& values) {
    State = TState::Ended;
    std::fill(values.begin(), values.end(), 0.0);
    return false;
  }

  std::ifstream In;
};

// Appends the names of `file` that the combined list lacks and maps each
// of them to its combined position.
void MapInto(std::vector<std::string>& combined, const std::vector<std::string>& names, std::vector<int>& map) {
  for (const std::string& name : names) {
    int found = -1;
    for (std::size_t k = 0; k < combined.size() && found < 0; ++k)
      if (SameText(combined[k], name)) found = static_cast<int>(k);
    if (found < 0) {
      found = static_cast<int>(combined.size());
      combined.push_back(name);
    }
    map.push_back(found);
  }
}

class TCombiner {
 public:
  TCombiner(TIfaceFile& f1, TIfaceFile& f2, std::ofstream& out) : F1(f1), F2(f2), Out(out) {}

  std::string Heading(const std::string& description) {
    for (TIfaceFile* f : {&F1, &F2}) {
      if (f->Names.empty()) return "El archivo " + IntToStr(f->Number) + " no tiene parámetros.";
      if (!SameText(f->Names[0], "FLOW"))
        return "El caudal no es el primer parámetro del archivo " + IntToStr(f->Number);
    }
    for (std::size_t j = 0; j < F2.Names.size(); ++j)
      for (std::size_t i = 0; i < F1.Names.size(); ++i)
        if (SameText(F1.Names[i], F2.Names[j]) && !SameText(F1.Units[i], F2.Units[j]))
          return F2.Names[j] + " unidades son diferentes en los archivos 1 y 2.";
    if (std::min(F1.Step, F2.Step) <= 0)
      return "El archivo " + IntToStr(F1.Step <= 0 ? 1 : 2) + " tiene un intervalo de tiempo incorrecto.";
    std::vector<std::string> units;
    MapInto(Params, F1.Names, F1.ParamMap);
    MapInto(Params, F2.Names, F2.ParamMap);
    for (const std::string& p : Params) {
      int k = FindName(F1.Names, p);
      units.push_back(k >= 0 ? F1.Units[static_cast<std::size_t>(k)]
                             : F2.Units[static_cast<std::size_t>(FindName(F2.Names, p))]);
    }
    MapInto(CombinedNodes, F1.Nodes, F1.NodeMap);
    MapInto(CombinedNodes, F2.Nodes, F2.NodeMap);
    Write(COMBINED_FILE_TITLE);
    Write(description);
    Write(IntToStr(static_cast<int>(std::min(F1.Step, F2.Step))));
    Write(IntToStr(static_cast<int>(Params.size())));
    for (std::size_t k = 0; k < Params.size(); ++k) Write(Params[k] + " " + units[k]);
    Write(IntToStr(static_cast<int>(CombinedNodes.size())));
    for (const std::string& node : CombinedNodes) Write(node);
    Write(";Nudo         Año  Mes Día  Hr Min Seg  Caudal");
    return {};
  }

  void Merge() {
    TIfaceFile& primary = F2.Step < F1.Step ? F2 : F1;
    TIfaceFile& secondary = &primary == &F1 ? F2 : F1;
    const TSeconds s = primary.Step;
    TSeconds t1 = 0, ta = 0, tb = 0;
    std::vector<double> previous, next;
    primary.ReadBlock(t1, primary.Current);
    secondary.ReadBlock(ta, previous);
    if (primary.State == TState::Ended) t1 = ta;
    TSeconds t = t1;
    if (primary.State != TState::Ended && secondary.State != TState::Ended) {
      if (t1 < ta) {
        secondary.State = TState::Waiting;
      } else if (t1 > ta) {
        primary.State = TState::Waiting;
        t = t1 - s * ((t1 - ta) / s);
      }
    }
    if (secondary.State != TState::Waiting) {
      next = previous;
      tb = ta;
    }
    while (primary.State != TState::Ended || secondary.State != TState::Ended) {
      // The secondary file's values at time t.
      if (secondary.State == TState::Waiting && t > ta) {
        secondary.State = TState::Active;
        next = previous;
        tb = ta;
      }
      while (secondary.State == TState::Active && tb < t) {
        ta = tb;
        previous = next;
        secondary.ReadBlock(tb, next);
      }
      if (secondary.State == TState::Active) {
        double c = tb == t || tb <= ta ? 1.0 : static_cast<double>(t - ta) / static_cast<double>(tb - ta);
        secondary.Current.resize(next.size());
        for (std::size_t k = 0; k < next.size(); ++k) secondary.Current[k] = (1.0 - c) * previous[k] + c * next[k];
      } else {
        secondary.Current.assign(secondary.Nodes.size() * secondary.Names.size(), 0.0);
      }
      if (primary.State != TState::Ended || secondary.State != TState::Ended) WriteBlock(t, primary, secondary);
      // The next output time, on the primary file's grid.
      if (primary.State == TState::Waiting) {
        t += s;
        if (t1 - t < 1) {
          t = t1;
          primary.State = TState::Active;
        }
      } else if (primary.State == TState::Active) {
        TSeconds tn = t;
        if (primary.ReadBlock(tn, primary.Current))
          t = tn;
        else
          t += s;
      } else {
        t += s;
      }
    }
  }

  int Blocks = 0;

 private:
  static int FindName(const std::vector<std::string>& names, const std::string& name) {
    for (std::size_t k = 0; k < names.size(); ++k)
      if (SameText(names[k], name)) return static_cast<int>(k);
    return -1;
  }

  void Write(const std::string& line) { Out << line << "\r\n"; }

  void WriteBlock(TSeconds t, const TIfaceFile& a, const TIfaceFile& b) {
    const std::size_t n = Params.size();
    std::vector<double> values(CombinedNodes.size() * n, 0.0);
    for (const TIfaceFile* f : {&a, &b}) {
      const std::size_t fn = f->Names.size();
      for (std::size_t node = 0; node < f->Nodes.size(); ++node) {
        if ((node + 1) * fn > f->Current.size()) break;
        const double q = f->Current[node * fn];
        double* combined = &values[static_cast<std::size_t>(f->NodeMap[node]) * n];
        combined[0] += q;
        for (std::size_t j = 1; j < fn; ++j)
          combined[static_cast<std::size_t>(f->ParamMap[j])] += q * f->Current[node * fn + j];
      }
    }
    const std::string time = TimeText(t);
    for (std::size_t node = 0; node < CombinedNodes.size(); ++node) {
      double* v = &values[node * n];
      double flow = std::fabs(v[0]);
      for (std::size_t j = 1; j < n; ++j) v[j] = flow <= 1.0e-6 ? 0.0 : v[j] / flow;
      char id[256];
      std::snprintf(id, sizeof id, "%-16s  ", CombinedNodes[node].c_str());
      std::string line = std::string(id) + time;
      for (std::size_t j = 0; j < n; ++j) line += "  " + FormatFixed(v[j], 6);
      Write(line);
    }
    ++Blocks;
  }

  TIfaceFile& F1;
  TIfaceFile& F2;
  std::ofstream& Out;
  std::vector<std::string> Params;
  std::vector<std::string> CombinedNodes;
};

}  // namespace

TCombineOutcome CombineInterfaceFiles(const std::string& file1, const std::string& file2,
                                      const std::string& combinedFile, const std::string& description) {
  TCombineOutcome outcome;
  auto fail = [&](std::string message) {
    outcome.Message = std::move(message);
    return outcome;
  };
  if (!FileExists(file1)) return fail("El archivo 1 no existe.");
  if (!FileExists(file2)) return fail("El archivo 2 no existe.");
  if (Trim(combinedFile).empty()) return fail("No se ha especificado ningún nombre para el archivo de combinado.");
  if (SameText(file1, file2)) return fail("Los archivos 1 y 2 tienen el mismo nombre.");
  if (SameText(combinedFile, file1)) return fail("El archivo combinado no puede tener el mismo nombre que el Archivo 1.");
  if (SameText(combinedFile, file2)) return fail("El archivo combinado no puede tener el mismo nombre que el Archivo 2.");

  TIfaceFile f1(1, file1);
  if (!f1.IsOpen()) return fail("No puede abrirse el archivo 1.");
  TIfaceFile f2(2, file2);
  if (!f2.IsOpen()) return fail("No puede abrirse el archivo 2.");
  std::string temp = NewTempFile(TempFolder, "nimb");
  std::ofstream out;
  if (!temp.empty()) out.open(temp, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) {
    if (!temp.empty()) DeleteFileIfExists(temp);
    return fail("No puede abrirse el archivo combinado temporal.");
  }
  std::string error = f1.ReadHeading();
  if (error.empty()) error = f2.ReadHeading();
  TCombiner combiner(f1, f2, out);
  if (error.empty()) error = combiner.Heading(description);
  if (!error.empty()) {
    out.close();
    DeleteFileIfExists(temp);
    return fail(error);
  }
  {
    TBusyCursor busy;
    combiner.Merge();
  }
  out.close();
  outcome.Blocks = combiner.Blocks;
  if (!out) {
    DeleteFileIfExists(temp);
    return fail("No puede grabarse el archivo combinado " + combinedFile + ".");
  }
  outcome.Completed = true;
  DeleteFileIfExists(combinedFile);
  // The temporary folder may lie on another file system than the target.
  std::error_code ec;
  std::filesystem::rename(temp, combinedFile, ec);
  if (ec) {
    ec.clear();
    std::filesystem::copy_file(temp, combinedFile, ec);
  }
  if (ec) {
    DeleteFileIfExists(temp);
    outcome.Message = "No puede grabarse el archivo combinado " + combinedFile + ".";
    return outcome;
  }
  outcome.Saved = true;
  outcome.Message = "Un total de " + IntToStr(outcome.Blocks) + " registros se han combinado en el archivo " +
                    ExtractFileName(combinedFile) + ".";
  return outcome;
}

}  // namespace nimb
