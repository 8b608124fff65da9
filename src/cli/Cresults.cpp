// nimb results FILE [--csv KIND ID VARIABLE]: the header of a results file,
// or one object's series of one variable as CSV with dates.
#include <cstdio>

#include "Ccommands.h"
#include "model/Udates.h"
#include "model/Utext.h"
#include "model/Uutils.h"
#include "results/Uoutfile.h"
#include "results/Uviewvars.h"
#include "simulation/Usimul.h"

namespace nimb::cli {

namespace {

// Printed by CheckArgs on --help. Its first two lines are the two usage forms, though UsageError
// shows only the first.
const std::string ResultsHelp =
    "Uso: nimb results ARCHIVO\n"
    "     nimb results ARCHIVO --csv TIPO ID VARIABLE\n"
    "\n"
    "Sin --csv muestra la cabecera del archivo de resultados ARCHIVO: objetos,\n"
    "variables, periodos y fechas. Con --csv escribe en CSV, con sus fechas, la\n"
    "serie de la VARIABLE del objeto ID de TIPO (subcuenca, nudo, linea o\n"
    "sistema; para sistema ID es -). VARIABLE es su nombre (por ejemplo\n"
    "Caudal, Nivel, Escorrentía) o su código en el archivo.\n"
    "\n"
    "Estado de salida:\n"
    "  0   correcto\n"
    "  1   el objeto o la variable no están en el archivo\n"
    "  2   el archivo no se puede abrir o no es un archivo de resultados completo\n"
    "  64  argumentos incorrectos\n";

// Indexed by the header's FlowUnits; PrintHeader checks that it is 0 to 5 first.
const char* const FlowUnitNames[] = {"CFS", "GPM", "MGD", "CMS", "LPS", "MLD"};

// Matched without regard to case through SameText, in Spanish and English words, with and without
// the accent in "línea". Returns -1 for any other word.
int KindOf(const std::string& word) {
  const std::pair<const char*, int> words[] = {{"subcuenca", SUBCATCHMENTS}, {"cuenca", SUBCATCHMENTS},
                                               {"subcatchment", SUBCATCHMENTS}, {"nudo", NODES},
                                               {"node", NODES}, {"linea", LINKS}, {"línea", LINKS},
                                               {"link", LINKS}, {"sistema", SYS}, {"system", SYS}};
  for (auto [name, kind] : words)
    if (SameText(word, name)) return kind;
  return -1;
}

// The value code of a variable name (or number) for a kind; -1 if unknown.
int VariableCode(int kind, const std::string& name, const std::vector<std::string>& pollutants, std::string& shown) {
  int code = -1;
  // A number is taken as the code as it stands, with no check here. RunResults then checks it
  // against h.Vars[kind].
  if (ParseInt(name, code)) {
    shown = name;
    return code;
  }
  // Names are searched over the view rows from FirstOutputVar up to last.
  int first = FirstOutputVar(kind);
  int rows = ViewVarRows(kind);
  // For subcatchments, nodes and links, the last view row stands for all pollutants, so named
  // variables stop one row earlier; the system has no such row. With 10 rows for nodes, v runs up
  // to 8.
  int last = kind == SYS ? rows - 1 : rows - 2;  // the last map row stands for the pollutants
  for (int v = first; v <= last; ++v) {
    const TViewVariable& var = ViewVariable(kind, v);
    if (SameText(var.Name, name)) {
      shown = std::string(var.Name);
      // For the system, the row number v is the file code; for the other kinds, the row's Index
      // is.
      return kind == SYS ? v : var.Index;
    }
  }
  if (kind != SYS) {
    // Pollutant codes follow on from the pollutant row's Index, in the order of the names passed.
    // With a base of 5 and pollutants {TSS, Lead}, "Lead" gives 6.
    int pollutantBase = ViewVariable(kind, rows - 1).Index;
    for (std::size_t p = 0; p < pollutants.size(); ++p)
      if (SameText(pollutants[p], name)) {
        shown = pollutants[p];
        return pollutantBase + static_cast<int>(p);
      }
  }
  return -1;
}

void PrintHeader(const std::string& name, const TResultsHeader& h) {
  std::printf("Archivo de resultados: %s\n", name.c_str());
  std::printf("Versión del simulador:   %d\n", h.Version);
  std::printf("Unidades de caudal:      %s\n",
              h.FlowUnits >= 0 && h.FlowUnits < 6 ? FlowUnitNames[h.FlowUnits] : "?");
  std::printf("Subcuencas:              %d (%d variables)\n", h.Count[SUBCATCHMENTS], h.Vars[SUBCATCHMENTS]);
  std::printf("Nudos:                   %d (%d variables)\n", h.Count[NODES], h.Vars[NODES]);
  std::printf("Líneas:                  %d (%d variables)\n", h.Count[LINKS], h.Vars[LINKS]);
  std::printf("Contaminantes:           %d\n", h.Npolluts);
  std::printf("Variables del sistema:   %d\n", h.Vars[SYS]);
  std::printf("Periodos de informe:     %d\n", h.Nperiods);
  std::printf("Intervalo de informe:    %s\n", SecondsToClock(h.ReportStepSeconds).c_str());
  std::printf("Inicio:                  %s\n", DateTimeToStr(h.StartDate).c_str());
  std::printf("Primer periodo:          %s\n", DateTimeToStr(h.FirstPeriodTime).c_str());
  std::printf("Último periodo:          %s\n", DateTimeToStr(h.LastPeriodTime).c_str());
}

}  // namespace

int RunResults(const TArgs& args) {
  TParsedArgs parsed = ParseArgs(args, {"--csv"});
  bool csv = parsed.HasFlag("--csv");
  // --csv takes no value of its own. With it, four names are needed (file, kind, ID and variable);
  // without it, only the file.
  if (auto status = CheckArgs("results", parsed, csv ? 4 : 1, ResultsHelp)) return *status;
  const std::string& fileName = parsed.Positional[0];

  TResultsFile file;
  // Anything other than runOk stops with the results file's own Problem text and status 2.
  TRunState state = file.Check(AbsolutePath(fileName));
  if (state != runOk) {
    std::fprintf(stderr, "nimb results: %s\n", file.Problem().c_str());
    return 2;
  }
  const TResultsHeader& h = file.Header();
  if (!csv) {
    PrintHeader(fileName, h);
    return 0;
  }

  int kind = KindOf(parsed.Positional[1]);
  // An unknown kind is a usage error (64), not status 1, because the word is not a kind at all.
  if (kind < 0) return UsageError("results", "tipo de objeto desconocido '" + parsed.Positional[1] + "'.", ResultsHelp);
  std::array<std::vector<std::string>, 4> ids;
  if (!file.ReadObjectIds(ids)) {
    std::fprintf(stderr, "nimb results: no se pueden leer los nombres de los objetos de %s.\n", fileName.c_str());
    return 2;
  }
  // System series belong to no object, so index stays 0 and the ID given is never looked at.
  int index = 0;
  if (kind != SYS) {
    index = -1;
    // IDs match without regard to case, and the first match wins.
    for (std::size_t i = 0; i < ids[kind].size(); ++i)
      if (SameText(ids[kind][i], parsed.Positional[2])) {
        index = static_cast<int>(i);
        break;
      }
    if (index < 0) {
      std::fprintf(stderr, "nimb results: el objeto %s no está en el archivo.\n", parsed.Positional[2].c_str());
      return 1;
    }
  }
  std::string shown;
  // ids[3] is passed as the pollutant names that VariableCode searches after the view rows.
  int code = VariableCode(kind, parsed.Positional[3], ids[3], shown);
  // The bound on h.Vars[kind] also catches a number typed as the variable, which VariableCode
  // returns unchecked.
  if (code < 0 || code >= h.Vars[kind]) {
    std::fprintf(stderr, "nimb results: la variable %s no está en el archivo.\n", parsed.Positional[3].c_str());
    return 1;
  }
  // One value per reporting period, all read in one call starting at period 0.
  std::vector<float> values(static_cast<std::size_t>(h.Nperiods));
  if (!file.ReadSeries(kind, code, index, 0, h.Nperiods, values.data())) {
    std::fprintf(stderr, "nimb results: no se pueden leer los valores de %s.\n", fileName.c_str());
    return 2;
  }
  // The column is headed by the variable's name as matched in VariableCode, or by the number as
  // typed.
  std::printf("Fecha,Horas,%s\n", shown.c_str());
  // Each row gives the period's date and time, ElapsedTime times 24 as hours with 4 decimals, and
  // the value with 7 significant digits.
  for (int k = 0; k < h.Nperiods; ++k)
    std::printf("%s,%s,%s\n", DateTimeToStr(h.PeriodTime(k)).c_str(), FormatFixed(h.ElapsedTime(k) * 24.0, 4).c_str(),
                FormatGeneral(values[static_cast<std::size_t>(k)], 7).c_str());
  return 0;
}

}  // namespace nimb::cli
