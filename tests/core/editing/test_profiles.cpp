/*
 * Saved profiles are kept as a name in ProfileNames with the link ids joined by carriage returns
 * in ProfileLinks. SaveProfile trims the name and refuses one already taken in any letter case,
 * giving a message. A blank name saves nothing and gives no message. Each save is one undoable
 * step. The dialog edits a TSavedProfiles copy, which reaches the project only through
 * ReplaceSavedProfiles; that records one step, or none when the copy is unchanged.
 */
#include <gtest/gtest.h>

#include "EditTestSupport.h"
#include "editing/Uprofiles.h"

using namespace nimb;
using namespace nimb::test;

using Ids = std::vector<std::string>;

TEST_F(EditTest, SavingAProfileIsOneUndoableStepThatKeepsTheResults) {
  std::string message;
  ASSERT_TRUE(SaveProfile(History, "  Colector 1 ", {"C1", "C2", "C3"}, message));
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(Project.ProfileNames, (TStringList{"Colector 1"}));
  EXPECT_EQ(Project.ProfileLinks, (TStringList{"C1\rC2\rC3"}));
  EXPECT_TRUE(ProjectChanged);
  EXPECT_EQ(History.UndoText(), "Guardar Perfil Colector 1");
  // After a run point, ResultsCurrent stays true, so saving a profile does not mark the results as
  // out of date.
  History.SetRunPoint();
  EXPECT_TRUE(History.ResultsCurrent());

  // The name is taken, whatever its letter case; a blank name saves nothing.
  EXPECT_FALSE(SaveProfile(History, "COLECTOR 1", {"C4"}, message));
  EXPECT_EQ(message, "Ya existe un perfil con el mismo nombre.");
  EXPECT_FALSE(SaveProfile(History, "   ", {"C4"}, message));
  EXPECT_TRUE(message.empty());
  EXPECT_EQ(History.Count(), 1);

  History.Undo();
  EXPECT_TRUE(Project.ProfileNames.empty());
  EXPECT_TRUE(Project.ProfileLinks.empty());
  EXPECT_FALSE(ProjectChanged);
  History.Redo();
  EXPECT_EQ(SavedProfileLinks(SavedProfiles(Project), 0), (Ids{"C1", "C2", "C3"}));
}

TEST_F(EditTest, SavedProfilesAreWrittenAndReadBack) {
  std::string message;
  ASSERT_TRUE(SaveProfile(History, "Tramo largo", {"C1", "C2", "C3", "C4", "C5", "C6"}, message));
  ASSERT_TRUE(SaveProfile(History, "Corto", {"C7"}, message));
  EXPECT_NE(SavedText(Project).find("\"Tramo largo\"      C1"), std::string::npos);

  std::string file = ScratchFolder() + "perfiles.inp";
  TLineList lines;
  TExportContext context = MakeExportContext();
  WriteProjectLines(Project, lines, context);
  ASSERT_TRUE(SaveLines(lines, file));
  TProject reread;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(reread, file, report));
  EXPECT_EQ(SavedProfiles(reread), SavedProfiles(Project));
}

TEST_F(EditTest, RenamesAndDeletionsOfTheDialogAreOneStep) {
  std::string message;
  ASSERT_TRUE(SaveProfile(History, "Uno", {"C1"}, message));
  ASSERT_TRUE(SaveProfile(History, "Dos", {"C2", "C3"}, message));
  TSavedProfiles copy = SavedProfiles(Project);
  EXPECT_EQ(FindSavedProfile(copy, "dos"), 1);
  EXPECT_EQ(RenameSavedProfile(copy, 0, "DOS"), "Ya existe un perfil con ese nombre.");
  // A blank new name returns no message but leaves the name unchanged.
  EXPECT_EQ(RenameSavedProfile(copy, 0, " "), "");
  EXPECT_EQ(copy.Names[0], "Uno");
  EXPECT_EQ(RenameSavedProfile(copy, 1, "dos"), "");  // its own name in other letters
  EXPECT_EQ(RenameSavedProfile(copy, 1, "Tres"), "");
  RemoveSavedProfile(copy, 0);
  EXPECT_EQ(copy.Names, (TStringList{"Tres"}));
  EXPECT_EQ(SavedProfileLinks(copy, 0), (Ids{"C2", "C3"}));

  const int steps = History.Count();
  EXPECT_FALSE(ReplaceSavedProfiles(History, SavedProfiles(Project)));
  EXPECT_EQ(History.Count(), steps);
  ASSERT_TRUE(ReplaceSavedProfiles(History, copy));
  EXPECT_EQ(Project.ProfileNames, (TStringList{"Tres"}));
  History.Undo();
  EXPECT_EQ(Project.ProfileNames, (TStringList{"Uno", "Dos"}));
  EXPECT_EQ(Project.ProfileLinks, (TStringList{"C1", "C2\rC3"}));
}
