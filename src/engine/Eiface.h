// Interface files of a run, named by the project's "[FILES]" statements:
// a hot start file read as the initial state or written at the end; routing
// interface files whose flows and concentrations enter the nodes of the
// same IDs, or that receive what leaves the outfalls; and files of rainfall,
// runoff and RDII flows used instead of computing them, or saved for a
// later run. Layouts: docs/interface-files.md.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace nimb {
class TProject;
}

namespace nimb::engine {

struct TEngine;
struct TLookup;

// Values of objects at times, read from an interface file in the routing
// layout: [time][object][parameter], the first parameter being the flow.
struct TIfaceTable {
  std::string File;
  std::vector<std::string> Objects;
  std::vector<std::string> Params, Units;
  std::vector<double> Times;  // days
  std::vector<double> Values;
  std::size_t Cursor = 0;
  // Each record holds from the time of the one before up to its own, as the
  // result of a runoff step does; otherwise values are interpolated.
  bool Stepped = false;
  // Values of every object and parameter at a date; 0 after the last
  // record and, unless stepped, before the first.
  void At(double date, std::vector<double>& out);
};

// A file written in the routing layout while the run goes on.
struct TIfaceOutput {
  TIfaceOutput() = default;
  TIfaceOutput(const TIfaceOutput&) = delete;
  TIfaceOutput& operator=(const TIfaceOutput&) = delete;
  ~TIfaceOutput() {
    if (F) std::fclose(F);
  }
  std::string File;
  std::FILE* F = nullptr;
  std::vector<int> Objects;  // subcatchments or nodes, by position
  bool Subcatchments = false;
  bool Failed = false;
};

// A table read into the network: the object of the network for each of
// the file's objects (-1 when it has none) and the pollutant of each
// parameter after the flow (-1 when it is no pollutant of the project).
struct TIfaceSource {
  TIfaceTable Table;
  std::vector<int> Target;
  std::vector<int> Pollutant;
  double FlowFactor = 1.0;  // file's flow units -> m3/s
  std::vector<double> Now;  // the table's values at the last date asked
};

struct TIfaceData {
  std::string UseHotstart, SaveHotstart, UseRainfall, SaveRainfall;
  std::vector<TIfaceSource> Inflows;  // USE INFLOWS
  bool UseRunoff = false, UseRdii = false;
  TIfaceSource Runoff, Rdii;
  TIfaceOutput Outflows, SavedRunoff, SavedRdii;
  // The hot start file read at opening, applied at the start.
  std::vector<float> Hotstart;
  // Flows (m3/s) and pollutant mass rates entering each node from the
  // inflow files now ([node], [node × pollutant]); RDII flows of the RDII
  // file now ([node]).
  std::vector<double> InflowNow, InflowMass, RdiiNow;
  // RDII flows last written to the RDII file and those of the last step.
  std::vector<double> RdiiWritten, RdiiLast;
  double RdiiLastDate = 0.0;
  bool RdiiLastWritten = false;
};

// Reads the statements (before the rain data, which a rainfall file may
// replace), refusing SAVE statements that would write over a file the run
// depends on.
void ReadIfaceStatements(TEngine& e, const TProject& p);
// Reads the files of the USE statements and checks them against the network.
void ReadIfaceFiles(TEngine& e, const TLookup& lk);
// The rain of the used gages from the rainfall file.
void LoadRainfallFile(TEngine& e);

// At the start: the hot start state (after the network's own initial state,
// before the routing prepares its own), the files to write opened.
void ApplyHotstart(TEngine& e);
void ApplyHotstartQuality(TEngine& e);
bool OpenIfaceOutputs(TEngine& e);
// After each runoff step and each reporting period.
void SaveRunoffStep(TEngine& e);
void SaveReportPeriod(TEngine& e, double date);
// After the lateral inflows of a routing step ending at `date`.
void SaveRdiiStep(TEngine& e, double date);
// The subcatchments' runoff from the runoff file at a date.
void RunoffFromFile(TEngine& e, double date);
// Lateral inflows of the inflow and RDII files at a date.
void AddIfaceInflows(TEngine& e, double date);
// At the end: the hot start file written, the output files closed; false
// when one of them could not be written whole (errors recorded).
bool CloseIfaceOutputs(TEngine& e);

// The project's first title line: the description line of the files written.
std::string FirstTitleLine(const TEngine& e);

// Eifaceflows: the files in the routing layout.
void ReadIfaceTables(TEngine& e, const TLookup& lk);
bool OpenIfaceTables(TEngine& e);
bool CloseIfaceTables(TEngine& e);

}  // namespace nimb::engine
