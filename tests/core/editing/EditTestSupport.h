// A project read from the sample and an undo history over it, for the
// tests of editing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Recorder.h"
#include "editing/Uundo.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "shell/Ulifecycle.h"

namespace nimb::test {

// The project as the text a save would write.
inline std::string SavedText(const TProject& project) {
  TLineList lines;
  TExportContext context = MakeExportContext();
  WriteProjectLines(project, lines, context);
  return std::string(lines.Text());
}

struct EditTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    Project.ClearAll();
    Project.SetDefaultProps();
    TReadReport report;
    ASSERT_TRUE(ReadInputFile(Project, NIMB_EXAMPLES "cuenca-urbana.inp", report));
    NormaliseProjectDates(Project);
    Project.InitFixedPages();
    History.Clear();
    ProjectChanged = false;
  }
  TNode* Node(const std::string& id) { return Project.FindNode(id); }
  TLink* Link(const std::string& id) {
    int cat = 0, i = -1;
    return Project.FindLinkId(id, cat, i) ? Project.LinkAt(cat, i) : nullptr;
  }
  int IndexOf(int cat, const std::string& id) { return Project.Lists[cat].IndexOf(id); }

  TRecorder Recorder;
  TProject Project;
  TEditHistory History{Project};
};

}  // namespace nimb::test
