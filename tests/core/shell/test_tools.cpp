/*
 * Checks the external-tools support: macro expansion in tool parameters and folders, splitting
 * parameters into arguments, reading and writing the tools file, finding and moving tools in the
 * list, and picking the runoff interface file from the project's interface statements.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Recorder.h"
#include "model/Uproject.h"
#include "shell/Utools.h"
#include "settings/Uinifile.h"

using namespace nimb;

namespace {
// The input file path holds a space, so the argument test can show that it stays one argument.
TMacroValues SampleValues() {
  TMacroValues v;
  v.ProjDir = "/proy/";
  v.NimbDir = "/opt/nimb/";
  v.InpFile = "/tmp/nimb a.inp";
  v.RptFile = "/tmp/nimbR";
  v.OutFile = "/tmp/nimbO";
  v.RifFile = "/datos/esc.rif";
  return v;
}
}  // namespace

TEST(ToolMacros, ReplacedIgnoringCaseEveryTime) {
  const TMacroValues v = SampleValues();
  struct Case {
    std::string text;
    std::string expected;
  } cases[] = {
      {"$INPFILE $rptfile", "/tmp/nimb a.inp /tmp/nimbR"},
      {"-i=$InpFile,$INPFILE", "-i=/tmp/nimb a.inp,/tmp/nimb a.inp"},
      {"$PROJDIR$NIMBDIR", "/proy//opt/nimb/"},
      {"$OUTFILE $RIFFILE", "/tmp/nimbO /datos/esc.rif"},
      {"sin macros", "sin macros"},
      {"$INPFIL", "$INPFIL"},
  };
  // Macro names match in any letter case and every occurrence is replaced, while an incomplete
  // name such as $INPFIL is left as written.
  for (const Case& c : cases) EXPECT_EQ(ExpandMacros(c.text, v), c.expected) << c.text;
  // The working folder takes only the two folder macros.
  EXPECT_EQ(ExpandMacros("$projdir/$INPFILE", v, true), "/proy//$INPFILE");
  // A value that contains a macro's name is not expanded again.
  TMacroValues loop = v;
  loop.ProjDir = "$PROJDIR/x";
  EXPECT_EQ(ExpandMacros("$PROJDIR $PROJDIR", loop, true), "$PROJDIR/x $PROJDIR/x");
}

TEST(ToolMacros, ArgumentsAreCutBeforeTheMacrosAreReplaced) {
  TTool tool;
  tool.Program = "  /usr/bin/herramienta ";
  tool.Parameters = R"p(-f $INPFILE  "dos palabras" -o=$OUTFILE ; rm -rf "$(x)" `y`)p";
  // Parameters are split first and each piece is expanded after, so the space inside the input
  // path does not split it. Quotes group words and are removed, shell characters come through as
  // plain arguments, and the program name is trimmed.
  std::vector<std::string> args = ToolArguments(tool, SampleValues());
  std::vector<std::string> expected = {"/usr/bin/herramienta", "-f", "/tmp/nimb a.inp", "dos palabras",
                                       "-o=/tmp/nimbO", ";", "rm", "-rf", "$(x)", "`y`"};
  EXPECT_EQ(args, expected);
  // Empty quotes give an empty argument, and blanks alone give none.
  EXPECT_EQ(SplitParameters(R"(a "" b)"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_TRUE(SplitParameters("   ").empty());
}

TEST(ToolsFile, WrittenInListOrderAndReadBackSkippingToolsWithoutProgram) {
  std::string file = test::ScratchFolder() + "nimb5tools.ini";
  // The fields go in the order name, program, folder, parameters, disable and update, as the reads
  // below bear out.
  TToolList tools = {
      {"Zeta", "/bin/zeta", "$PROJDIR", "$INPFILE", true, true},
      {"Alfa", "/bin/alfa", "", "-v", false, false},
  };
  ASSERT_TRUE(WriteTools(tools, file));
  TIniFile ini(file);
  // Sections follow the list order, not alphabetical order.
  EXPECT_EQ(ini.SectionNames(), (std::vector<std::string>{"Zeta", "Alfa"}));
  EXPECT_EQ(ini.ReadString("Zeta", "Disabled", ""), "1");
  EXPECT_EQ(ini.ReadString("Alfa", "Update", ""), "0");

  // Two more tools are appended by hand: one with an empty ExeName, which the read skips, and one
  // asking for Update.
  std::ofstream(file, std::ios::app) << "[Vacía]\nExeName=\nParams=x\n[Beta]\nExeName=/bin/beta\nUpdate=1\n";
  TToolList back = ReadTools(file);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].Name, "Zeta");
  EXPECT_EQ(back[0].Folder, "$PROJDIR");
  EXPECT_TRUE(back[0].Disable);
  EXPECT_TRUE(back[0].Update);
  EXPECT_EQ(back[1].Parameters, "-v");
  // Updating is only possible for a tool that is waited for.
  EXPECT_EQ(back[2].Name, "Beta");
  EXPECT_FALSE(back[2].Update);
  // A missing file gives an empty list.
  EXPECT_TRUE(ReadTools(file + ".falta").empty());
}

TEST(ToolList, FoundByCaptionAndMovedWithinBounds) {
  TToolList tools = {{"Uno", "a"}, {"Dos", "b"}, {"Tres", "c"}};
  // The & that marks an accelerator in a caption is ignored in the match, and no match gives -1.
  EXPECT_EQ(FindTool(tools, "&Dos"), 1);
  EXPECT_EQ(FindTool(tools, "T&res"), 2);
  EXPECT_EQ(FindTool(tools, "Cuatro"), -1);
  // A move past either end is refused and leaves the list as it was.
  EXPECT_FALSE(MoveTool(tools, 0, -1));
  EXPECT_FALSE(MoveTool(tools, 2, +1));
  EXPECT_EQ(tools[0].Name, "Uno");
  EXPECT_TRUE(MoveTool(tools, 0, +1));
  EXPECT_EQ(tools[0].Name, "Dos");
  EXPECT_EQ(tools[1].Name, "Uno");
}

TEST(ToolMacros, RunoffInterfaceFileIsTheLastRunoffStatement) {
  TProject p;
  EXPECT_EQ(RunoffInterfaceFile(p), "");
  p.IfaceFiles = {"USE RUNOFF \"/a/uno.rof\"", "SAVE RAINFALL lluvia.rff", "SAVE runoff /b/dos.rof"};
  // The last statement naming RUNOFF wins, whatever its letter case, with its quotes removed; the
  // RAINFALL statement is passed over.
  EXPECT_EQ(RunoffInterfaceFile(p), "/b/dos.rof");
}
