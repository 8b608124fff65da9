// The hot start file: the state of the network at one reporting period of
// the open results, in the binary layout the engine reads as the initial
// state of a later run (lengths in feet, flows in cubic feet per second).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "inputfile/Uexport.h"
#include "model/Uproject.h"
#include "results/Uoutput.h"
#include "results/Uviewvars.h"

namespace nimb {

namespace {

constexpr int NODE_DEPTH_CODE = 0;
constexpr int NODE_LATFLOW_CODE = 3;
constexpr int LINK_FLOW_CODE = 0;
constexpr int LINK_DEPTH_CODE = 1;

// Flow of one cubic foot per second in each flow unit, by the results
// file's code (CFS, GPM, MGD, CMS, LPS, MLD).
constexpr double FlowFactors[] = {1.0, 448.831, 0.64632, 0.02832, 28.317, 2.4466};

class TBinaryOut {
 public:
  void Int(std::int32_t v) { Bytes(&v, sizeof v); }
  void Float(double v) {
    float f = static_cast<float>(v);
    Bytes(&f, sizeof f);
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    Buffer.insert(Buffer.end(), p, p + size);
  }
  std::vector<char> Buffer;
};

// A result in the project's units, or 0 where there is none.
double Result(int kind, int code, int period, const TMapObject* object) {
  float v = GetValue(kind, code, period, object);
  return v == static_cast<float>(MISSING) ? 0.0 : v;
}

}  // namespace

std::string ExportHotStartFile(const TProject& project, int period, const std::string& fileName) {
  const TResultsHeader& header = ResultsFile().Header();
  const int units = header.FlowUnits >= 0 && header.FlowUnits <= 5 ? header.FlowUnits : 0;
  const double flowFactor = FlowFactors[units];
  const double lengthFactor = units >= 3 ? 0.3048 : 1.0;
  const int npolluts = project.Lists[ocPollutant].Count();
  const int resultPolluts = header.Npolluts;

  TBinaryOut out;
  out.Bytes("NIMB5-HOTSTART", 14);
  out.Int(project.CountNodes());
  out.Int(project.CountLinks());
  out.Int(npolluts);
  out.Int(units);
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      const TNode* node = project.NodeAt(cat, i);
      bool reported = node->OutFileIndex >= 0;
      out.Float(reported ? Result(NODES, NODE_DEPTH_CODE, period, node) / lengthFactor : 0.0);
      out.Float(reported ? Result(NODES, NODE_LATFLOW_CODE, period, node) / flowFactor : 0.0);
      for (int k = 0; k < npolluts; ++k)
        out.Float(reported && k < resultPolluts ? Result(NODES, ViewVarCode(NODES, NODEQUAL + k), period, node) : 0.0);
      for (int k = 0; k < npolluts; ++k) out.Float(0.0);
    }
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      const TLink* link = project.LinkAt(cat, i);
      bool reported = link->OutFileIndex >= 0;
      out.Float(reported ? Result(LINKS, LINK_FLOW_CODE, period, link) / flowFactor : 0.0);
      out.Float(reported ? Result(LINKS, LINK_DEPTH_CODE, period, link) / lengthFactor : 0.0);
      out.Float(1.0);
      for (int k = 0; k < npolluts; ++k)
        out.Float(reported && k < resultPolluts ? Result(LINKS, ViewVarCode(LINKS, LINKQUAL + k), period, link) : 0.0);
    }

  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  if (file) file.write(out.Buffer.data(), static_cast<std::streamsize>(out.Buffer.size()));
  if (file) file.close();
  if (!file) return "Error I/O al escribir el archivo de inicio.";
  return {};
}

}  // namespace nimb
