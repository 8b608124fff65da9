/*
 * Merges two routing interface files into a temporary file, then moves that file onto the target
 * name. CombineInterfaceFiles first checks the names, opens both inputs and reads their headings.
 * TCombiner::Heading then builds the combined parameter and node lists and writes the heading,
 * after which Merge walks through time and writes one block per output step. Heading must run
 * before Merge, because it fills each file's ParamMap and NodeMap and the combined lists that
 * WriteBlock relies on. Any failure before the merge deletes the temporary file and leaves the
 * target untouched.
 */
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

using TSeconds = TIfaceSeconds;

// Waiting means the file's first block lies ahead of the output time and is held back. Active
// means blocks are being read. Ended means a read failed and no more blocks will come.
enum class TState { Waiting, Active, Ended };

// The stream of an input file, opened before the reader that uses it.
struct TFileStream {
  explicit TFileStream(const std::string& name) : Stream(name, std::ios::binary) {}
  std::ifstream Stream;
};

// One input file: its heading, read at opening, then its blocks, one per
// reporting time, read on demand.
class TIfaceFile : private TFileStream, public TIfaceFileReader {
 public:
  // TFileStream is listed before TIfaceFileReader among the bases, so Stream is constructed before
  // the reader is handed it.
  TIfaceFile(int number, const std::string& name) : TFileStream(name), TIfaceFileReader(Stream), Number(number) {}

  bool IsOpen() const { return Stream.is_open(); }

  std::string ReadHeading() {
    if (!TIfaceFileReader::ReadHeading()) return "El archivo " + IntToStr(Number) + " tiene un formato incorrecto.";
    return {};
  }

  // A failed read marks the file Ended for good. Merge mostly tests State rather than this return
  // value.
  bool ReadBlock(TSeconds& time, std::vector<double>& values) {
    bool read = TIfaceFileReader::ReadBlock(time, values);
    if (!read) State = TState::Ended;
    return read;
  }

  int Number;
  // Positions of this file's parameters and nodes in the combined lists.
  std::vector<int> ParamMap;
  std::vector<int> NodeMap;
  TState State = TState::Active;
  // The values that take part in the block being written.
  std::vector<double> Current;
};

// Appends the names of `file` that the combined list lacks and maps each
// of them to its combined position.
void MapInto(std::vector<std::string>& combined, const std::vector<std::string>& names, std::vector<int>& map) {
  // Names are matched ignoring case. For example, combined {FLOW, TSS} with names {flow, BOD}
  // gives the map {0, 2} and makes combined {FLOW, TSS, BOD}.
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

  // The checks run in this order: both files have parameters with FLOW first (WriteBlock treats
  // each node's first value as its flow), shared parameters have equal units, and both steps are
  // positive. The lists are built and the heading written only after all checks pass, so a refusal
  // writes nothing.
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
    // Each combined parameter takes file 1's units when file 1 has it, otherwise file 2's. The
    // unit check above ensures shared parameters agree either way.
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
    Write(IFACE_COLUMN_HEADER);
    return {};
  }

  void Merge() {
    // The file with the smaller step is primary and sets the output grid. When the steps are
    // equal, file 1 is primary.
    TIfaceFile& primary = F2.Step < F1.Step ? F2 : F1;
    TIfaceFile& secondary = &primary == &F1 ? F2 : F1;
    const TSeconds s = primary.Step;
    TSeconds t1 = 0, ta = 0, tb = 0;
    std::vector<double> previous, next;
    primary.ReadBlock(t1, primary.Current);
    secondary.ReadBlock(ta, previous);
    // If the primary has no block at all, its start time is taken from the secondary's first
    // block.
    if (primary.State == TState::Ended) t1 = ta;
    TSeconds t = t1;
    // If the secondary starts later, it waits with zero values until t passes its first time. If
    // the primary starts later, output begins earlier on the primary's grid. For example, s = 300,
    // t1 = 1000 and ta = 100 give t = 1000 − 300·3 = 100, and the primary then waits until t
    // reaches t1.
    if (primary.State != TState::Ended && secondary.State != TState::Ended) {
      if (t1 < ta) {
        secondary.State = TState::Waiting;
      } else if (t1 > ta) {
        primary.State = TState::Waiting;
        t = t1 - s * ((t1 - ta) / s);
      }
    }
    // Unless the secondary is waiting, next and tb start as its first block, so the read-ahead
    // loop below begins from it.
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
      // Reads ahead until a block at or after t is found, keeping the block before it in previous
      // and ta. At the end of the file, State becomes Ended and the values drop to zero below.
      while (secondary.State == TState::Active && tb < t) {
        ta = tb;
        previous = next;
        secondary.ReadBlock(tb, next);
      }
      if (secondary.State == TState::Active) {
        // This is the linear weight of next. For example, ta = 0, tb = 600 and t = 150 give c =
        // 0.25, which means 75% of previous plus 25% of next. C is 1 when tb equals t or when the
        // block times do not increase.
        double c = tb == t || tb <= ta ? 1.0 : static_cast<double>(t - ta) / static_cast<double>(tb - ta);
        secondary.Current.resize(next.size());
        for (std::size_t k = 0; k < next.size(); ++k) secondary.Current[k] = (1.0 - c) * previous[k] + c * next[k];
      } else {
        secondary.Current.assign(secondary.Nodes.size() * secondary.Names.size(), 0.0);
      }
      // Rechecked because the reads above may have just ended the secondary. If the primary had
      // already ended, no block is written for this t.
      if (primary.State != TState::Ended || secondary.State != TState::Ended) WriteBlock(t, primary, secondary);
      // The next output time, on the primary file's grid.
      if (primary.State == TState::Waiting) {
        t += s;
        if (t1 - t < 1) {
          t = t1;
          primary.State = TState::Active;
        }
      } else if (primary.State == TState::Active) {
        // An active primary's next block time becomes the next output time. Once the primary has
        // ended, t keeps advancing by s while the secondary is still being read.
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

  // Each file's first value per node is its flow, which is summed into combined slot 0. The other
  // parameters are summed as flow × concentration into their mapped slots and then divided by the
  // node's total |flow|. For example, node flows 2 and 3 with TSS 10 and 20 give flow 5 and TSS
  // (20 + 60) / 5 = 16. When the flow is at most 1e-6, concentrations are written as 0.
  void WriteBlock(TSeconds t, const TIfaceFile& a, const TIfaceFile& b) {
    const std::size_t n = Params.size();
    std::vector<double> values(CombinedNodes.size() * n, 0.0);
    for (const TIfaceFile* f : {&a, &b}) {
      const std::size_t fn = f->Names.size();
      for (std::size_t node = 0; node < f->Nodes.size(); ++node) {
        // A block shorter than Nodes × Names stops this file's contribution at the last whole
        // node.
        if ((node + 1) * fn > f->Current.size()) break;
        const double q = f->Current[node * fn];
        double* combined = &values[static_cast<std::size_t>(f->NodeMap[node]) * n];
        combined[0] += q;
        for (std::size_t j = 1; j < fn; ++j)
          combined[static_cast<std::size_t>(f->ParamMap[j])] += q * f->Current[node * fn + j];
      }
    }
    for (std::size_t node = 0; node < CombinedNodes.size(); ++node) {
      double* v = &values[node * n];
      double flow = std::fabs(v[0]);
      for (std::size_t j = 1; j < n; ++j) v[j] = flow <= 1.0e-6 ? 0.0 : v[j] / flow;
      Write(IfaceRecordLine(CombinedNodes[node], t, v, n));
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
  // These comparisons are of the name texts, ignoring letter case; they are not comparisons of
  // resolved paths.
  if (SameText(file1, file2)) return fail("Los archivos 1 y 2 tienen el mismo nombre.");
  if (SameText(combinedFile, file1)) return fail("El archivo combinado no puede tener el mismo nombre que el Archivo 1.");
  if (SameText(combinedFile, file2)) return fail("El archivo combinado no puede tener el mismo nombre que el Archivo 2.");

  TIfaceFile f1(1, file1);
  if (!f1.IsOpen()) return fail("No puede abrirse el archivo 1.");
  TIfaceFile f2(2, file2);
  if (!f2.IsOpen()) return fail("No puede abrirse el archivo 2.");
  // Output goes to a temporary file, so the target is replaced only after the whole merge has been
  // written and closed.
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
  // Closing flushes the stream, so a failed stream state at this point means some write failed.
  if (!out) {
    DeleteFileIfExists(temp);
    return fail("No puede grabarse el archivo combinado " + combinedFile + ".");
  }
  outcome.Completed = true;
  // Completed is set before the old target is deleted. From here on, a failure leaves Completed
  // true and Saved false, with the old target already gone.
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
