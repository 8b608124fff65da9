// Shared set-up of the reader tests: a project emptied as Open does it and
// helpers that read a fixture or a text written to a scratch file.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Recorder.h"
#include "inputfile/Uimport.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

namespace nimb::test {

struct ReaderTest : ::testing::Test {
  void SetUp() override {
    ResetGlobals();
    Project.ClearAll();
    Project.SetDefaultProps();
  }

  // Writes the text byte for byte to a new scratch file and returns its name.
  static std::string WriteFile(const std::string& text, const std::string& name = "proyecto.inp") {
    std::string file = ScratchFolder() + name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  bool ReadText(const std::string& text) { return ReadInputFile(Project, WriteFile(text), Report); }
  bool ReadFixture(const std::string& name) {
    return ReadInputFile(Project, DataFile("inputfile/" + name), Report);
  }
  // Reads a fixture that must have no bad line.
  void ReadCleanFixture(const std::string& name) {
    ASSERT_TRUE(ReadFixture(name));
    ASSERT_EQ(Report.ErrorCount, 0) << (Report.ErrorLines.empty() ? "" : Report.ErrorLines[0]);
  }

  TNode* Node(int cat, const std::string& id) const {
    int i = Project.Lists[cat].IndexOf(id);
    return i < 0 ? nullptr : Project.NodeAt(cat, i);
  }
  TLink* Link(int cat, const std::string& id) const {
    int i = Project.Lists[cat].IndexOf(id);
    return i < 0 ? nullptr : Project.LinkAt(cat, i);
  }
  template <class T>
  T* Object(int cat, const std::string& id) const {
    int i = Project.Lists[cat].IndexOf(id);
    return i < 0 ? nullptr : Project.ObjectAt<T>(cat, i);
  }

  TRecorder Ui;
  TProject Project;
  TReadReport Report;
};

}  // namespace nimb::test
