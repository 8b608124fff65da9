// The six functions of the engine library. One engine exists at a time;
// its context is the only state the library keeps between calls.
#include "nimb5.h"

#include <exception>
#include <memory>
#include <new>

#include "Eengine.h"
#include "inputfile/Uimport.h"
#include "model/Uproject.h"

namespace {

using nimb::engine::TEngine;

// The one open engine, or null when none is open. Every function except nimb_open returns
// ecNotOpen while it is null, and nimb_open returns ecAlreadyOpen while it is not.
std::unique_ptr<TEngine> Current;

// Runs a library call, turning any exception into an error code so that
// nothing escapes into the caller.
template <class F>
int Guard(F&& f) {
  // Any std::bad_alloc becomes ecMemory, and any other std::exception becomes ecNumeric. The code
  // is also stored on the open engine, when there is one, so that a later read of ErrorCode sees
  // it.
  try {
    return f();
  } catch (const std::bad_alloc&) {
    if (Current) Current->ErrorCode = nimb::engine::ecMemory;
    return nimb::engine::ecMemory;
  } catch (const std::exception&) {
    if (Current) Current->ErrorCode = nimb::engine::ecNumeric;
    return nimb::engine::ecNumeric;
  }
}

}  // namespace

extern "C" {

// Null paths fail with ecFile before an engine is made. The engine is made inside Guard, so a
// failed allocation returns ecMemory.
int nimb_open(const char* inputFile, const char* reportFile, const char* resultsFile) {
  if (Current) return nimb::engine::ecAlreadyOpen;
  if (!inputFile || !reportFile || !resultsFile) return nimb::engine::ecFile;
  return Guard([&] {
    // The engine is installed before the input is read and stays in place when reading fails.
    // After a failed open, the next nimb_open returns ecAlreadyOpen until nimb_close is called.
    Current = std::make_unique<TEngine>();
    TEngine& e = *Current;
    e.InpFile = inputFile;
    e.RptFile = reportFile;
    e.OutFile = resultsFile;
    nimb::TProject project;
    project.ClearAll();
    nimb::TReadReport read;
    bool ok = nimb::ReadInputFile(project, e.InpFile, read);
    // A file that cannot be opened gives ecFile, and a file with bad lines gives ecInput. In both
    // cases the report is written before returning.
    if (!read.Opened) {
      e.Error("303: no se puede abrir el archivo de entrada '" + e.InpFile + "'.");
      nimb::engine::WriteReport(e, false);
      e.ErrorCode = nimb::engine::ecFile;
      return e.ErrorCode;
    }
    if (!ok || read.ErrorCount > 0) {
      e.Error("200: el archivo de entrada tiene " + std::to_string(read.ErrorCount) + " líneas con errores:");
      // Each bad line follows the summary as its own indented error message.
      for (const std::string& line : read.ErrorLines) e.Messages.push_back({true, "  ERROR   " + line});
      nimb::engine::WriteReport(e, false);
      e.ErrorCode = nimb::engine::ecInput;
      return e.ErrorCode;
    }
    // Dates are normalised only after a clean read, and the result of EngineOpen becomes the
    // result of the open.
    nimb::NormaliseProjectDates(project);
    return nimb::engine::EngineOpen(e, project);
  });
}

int nimb_start(int saveResults) {
  if (!Current) return nimb::engine::ecNotOpen;
  (void)saveResults;  // the results file is always written
  return Guard([] { return nimb::engine::EngineStart(*Current); });
}

int nimb_step(double* elapsedDays) {
  // A null elapsedDays pointer is reported as ecNotOpen, the same as having no engine.
  if (!Current || !elapsedDays) return nimb::engine::ecNotOpen;
  return Guard([&] { return nimb::engine::EngineStep(*Current, *elapsedDays); });
}

int nimb_end(void) {
  if (!Current) return nimb::engine::ecNotOpen;
  return Guard([] { return nimb::engine::EngineEnd(*Current); });
}

// Each output pointer may be null, and only the non-null ones are written. The values are whatever
// Mass holds at the time of the call.
int nimb_getMassBalErr(float* runoffErr, float* flowErr, float* qualErr) {
  if (!Current) return nimb::engine::ecNotOpen;
  const nimb::engine::TMassBal& m = Current->Mass;
  if (runoffErr) *runoffErr = m.RunoffError;
  if (flowErr) *flowErr = m.RoutingError;
  if (qualErr) *qualErr = m.QualityError;
  return 0;
}

int nimb_close(void) {
  if (!Current) return nimb::engine::ecNotOpen;
  // A failed close of the results file still destroys the engine, so after ecFile the library is
  // ready for a new open.
  if (Current->Out && !nimb::engine::CloseResults(*Current)) {
    Current.reset();
    return nimb::engine::ecFile;
  }
  Current.reset();
  return 0;
}

}  // extern "C"
