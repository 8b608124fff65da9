// Running the main window's project in window tests as the run command
// does, with every window following the new results.
#pragma once

#include <gtest/gtest.h>

#include "model/Uglobals.h"
#include "nimb5api.h"
#include "results/Uoutput.h"
#include "shell/Fmain.h"
#include "simulation/Fsimul.h"
#include "simulation/Usimul.h"

namespace nimb::test {

inline void RunAsTheRunCommand(TMainForm& form) {
  CloseResults(form.Project());
  ASSERT_TRUE(MakeRunFiles());
  {
    TSimulationForm run(form.Project(), EngineLibrary(), &form);
    run.Execute();
  }
  ASSERT_EQ(RunState, runOk);
  form.AfterRunRefresh();
  ASSERT_TRUE(ResultsAvailable);
}

}  // namespace nimb::test
