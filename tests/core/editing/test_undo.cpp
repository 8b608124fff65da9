/*
 * Edits go through the edit history on the fixture project, and each test compares the text
 * SavedText writes before and after them. A table of edit kinds, each a lambda applied to the
 * fixture, is replayed case by case: SetUp resets each case first, and each must undo, redo and
 * undo again to byte-identical text. The other tests follow what the history carries: rewritten
 * references, links restored with their node as the same objects, the changed flag against the
 * clean point, stale results against the run point, the depth limit, merged drags, rollback
 * without Commit, change notifications and automatic IDs.
 */
#include <functional>

#include "EditTestSupport.h"
#include "editing/Uedit.h"
#include "editing/Uvalidate.h"
#include "model/Uupdate.h"

using namespace nimb;
using nimb::test::EditTest;
using nimb::test::SavedText;

namespace {

struct TChangeCase {
  const char* Name;
  std::function<void(EditTest&)> Apply;
};

// The ID is looked up in its category on each call, and the value is taken by copy because
// VerifyEditedValue may rewrite it; the refusal message is dropped, leaving only the accept
// result.
bool Verify(EditTest& t, int cat, const std::string& id, int row, std::string value) {
  std::string message;
  return VerifyEditedValue(t.History, cat, t.IndexOf(cat, id), row, value, message);
}

// Rows follow the property tables: 0 is the ID, 1 a node's X, 2 a conduit's outlet node and 6 a
// subcatchment's outlet.
const TChangeCase ChangeCases[] = {
    {"property", [](EditTest& t) { ASSERT_TRUE(Verify(t, ocConduit, "Tramo1", CONDUIT_ROUGHNESS_INDEX, "0.016")); }},
    {"rename node", [](EditTest& t) { ASSERT_TRUE(Verify(t, ocJunction, "Pozo2", 0, "P-2")); }},
    {"rename series",
     [](EditTest& t) {
       int i = t.IndexOf(ocTimeSeries, "Tormenta2h");
       // The series is copied, given a new first reading and put back under a new name, so one
       // step both renames and changes data.
       auto copy = std::make_unique<TTimeSeries>(*t.Project.ObjectAt<TTimeSeries>(ocTimeSeries, i));
       copy->Readings[0] = "9.9";
       ReplaceDataObject(t.History, ocTimeSeries, i, "Lluvia", std::move(copy));
     }},
    {"move node", [](EditTest& t) { ASSERT_TRUE(Verify(t, ocJunction, "Pozo3", 1, "1234.5")); }},
    {"reconnect", [](EditTest& t) { ASSERT_TRUE(Verify(t, ocConduit, "Tramo5", 2, "Pozo3")); }},
    {"outlet", [](EditTest& t) { ASSERT_TRUE(Verify(t, ocSubcatch, "SubNorte", 6, "SubOeste")); }},
    {"new node", [](EditTest& t) { CreateNode(t.History, ocStorage, 10.0, 20.0); }},
    {"new conduit", [](EditTest& t) { CreateLink(t.History, ocConduit, t.Node("Pozo1"), t.Node("Pozo8"), {{5, 5}}); }},
    {"new subcatchment", [](EditTest& t) { CreateSubcatch(t.History, {{0, 0}, {100, 0}, {100, 100}}); }},
    {"new label", [](EditTest& t) { CreateLabel(t.History, "Nota nueva", 5.0, 6.0); }},
    {"delete node", [](EditTest& t) { DeleteObject(t.History, ocJunction, t.IndexOf(ocJunction, "Pozo2")); }},
    {"delete gage", [](EditTest& t) { DeleteObject(t.History, ocRainGage, 0); }},
    {"delete series", [](EditTest& t) { DeleteObject(t.History, ocTimeSeries, 0); }},
    {"group delete",
     [](EditTest& t) {
       TEditTransaction tx(t.History, "Borrar Grupo");
       DeleteObjects(tx, {{ocJunction, 0}, {ocJunction, 3}, {ocSubcatch, 1}, {ocStorage, 0}, {ocMapLabel, 0}});
       tx.Commit();
     }},
    {"new data object",
     [](EditTest& t) {
       auto curve = std::make_unique<TCurve>();
       curve->XValues = {"0", "1"};
       curve->YValues = {"0", "2"};
       AddDataObject(t.History, ocPumpCurve, "Bomba1", std::move(curve));
     }},
    {"move in list",
     [](EditTest& t) {
       TEditTransaction tx(t.History, "Subir");
       tx.MoveItem(ocConduit, 3, 0);
       tx.Commit();
     }},
    {"sort list",
     [](EditTest& t) {
       TEditTransaction tx(t.History, "Ordenar");
       tx.SortItems(ocJunction);
       tx.Commit();
     }},
    {"offsets and option",
     [](EditTest& t) {
       TEditTransaction tx(t.History, "Desnivel: Cota");
       // Options are written directly, not through an edit call, so Keep records them in the
       // transaction first; ConvertOffsets, handed the same transaction, adds its offset rewrites
       // to that one step.
       tx.Keep(t.Project.Options);
       t.Project.Options.Props[LINK_OFFSETS_INDEX] = "ELEVATION";
       ConvertOffsets(t.Project, true, &tx);
       tx.Commit();
     }},
};

}  // namespace

// Each kind of change undoes to a project that saves byte for byte as the
// one before, and redoes to the one after.
TEST_F(EditTest, EveryChangeUndoesAndRedoesExactly) {
  for (const TChangeCase& c : ChangeCases) {
    SCOPED_TRACE(c.Name);
    // SetUp resets the project and history before each case so none starts from another's edits,
    // and ASSERT_NE makes sure the case changed something before the round trip is checked.
    SetUp();
    std::string before = SavedText(Project);
    c.Apply(*this);
    std::string after = SavedText(Project);
    ASSERT_NE(before, after);
    ASSERT_TRUE(History.CanUndo());
    History.Undo();
    EXPECT_EQ(SavedText(Project), before);
    History.Redo();
    EXPECT_EQ(SavedText(Project), after);
    History.Undo();
    EXPECT_EQ(SavedText(Project), before);
  }
}

TEST_F(EditTest, RenameRewritesEveryReferenceAndUndoesThem) {
  // Listing Pozo2 in the node report selection checks that a rename rewrites report IDs as well as
  // link ends and subcatchment outlets, and that one undo restores all of them.
  Project.ReportSelection.All[rkNode] = false;
  Project.ReportSelection.Ids[rkNode] = {"Pozo2", "Pozo3"};
  ASSERT_TRUE(Verify(*this, ocJunction, "Pozo2", 0, "Nuevo2"));
  EXPECT_EQ(Link("Tramo1")->ToNode->ID, "Nuevo2");
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->Props[SUBCATCH_OUTLET_INDEX], "Nuevo2");
  EXPECT_EQ(Project.ReportSelection.Ids[rkNode][0], "Nuevo2");
  EXPECT_EQ(IndexOf(ocJunction, "Pozo2"), -1);
  EXPECT_EQ(History.UndoText(), "Renombrar Nudo Pozo2");
  History.Undo();
  EXPECT_EQ(Link("Tramo1")->ToNode->ID, "Pozo2");
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->Props[SUBCATCH_OUTLET_INDEX], "Pozo2");
  EXPECT_EQ(Project.ReportSelection.Ids[rkNode][0], "Pozo2");
  EXPECT_GE(IndexOf(ocJunction, "Pozo2"), 0);
}

TEST_F(EditTest, DeletedNodeTakesItsLinksAndComesBackWithThem) {
  TNode* pozo2 = Node("Pozo2");
  int conduits = Project.Lists[ocConduit].Count();
  // Deleting Pozo2 also removes the three conduits that touch it and sets SubCentro's outlet to *
  // with no node pointer.
  DeleteObject(History, ocJunction, IndexOf(ocJunction, "Pozo2"));
  EXPECT_EQ(Project.Lists[ocConduit].Count(), conduits - 3);  // Tramo1, Tramo5 and Tramo2
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->Props[SUBCATCH_OUTLET_INDEX], "*");
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->OutletNode, nullptr);
  History.Undo();
  EXPECT_EQ(Project.Lists[ocConduit].Count(), conduits);
  EXPECT_EQ(Node("Pozo2"), pozo2);  // the same object, so every pointer to it holds
  EXPECT_EQ(Link("Tramo2")->FromNode, pozo2);
  EXPECT_EQ(Project.FindSubcatch("SubCentro")->OutletNode, pozo2);
}

TEST_F(EditTest, ChangedFlagFollowsUndoBackToTheSavedState) {
  // ProjectChanged follows the clean point: undoing to the initial state clears it, SetClean moves
  // the clean point to after the edit, and undoing past it sets the flag again.
  ASSERT_TRUE(Verify(*this, ocConduit, "Tramo1", CONDUIT_LENGTH_INDEX, "170"));
  EXPECT_TRUE(ProjectChanged);
  History.Undo();
  EXPECT_FALSE(ProjectChanged);
  History.Redo();
  History.SetClean();
  EXPECT_FALSE(ProjectChanged);
  History.Undo();
  EXPECT_TRUE(ProjectChanged);
  // A change made outside the history keeps the project changed.
  History.Redo();
  // MarkProjectChanged records a change the history cannot undo, so returning to the clean point
  // afterwards leaves the flag set.
  MarkProjectChanged();
  History.Undo();
  History.Redo();
  EXPECT_TRUE(ProjectChanged);
}

TEST_F(EditTest, ResultsGoOutOfDateOnlyForEditsThatChangeTheRun) {
  ResultsAvailable = true;
  // SetRunPoint marks the state the results came from; a tag edit leaves them current, an invert
  // edit makes them out of date, and undoing back to the run point makes them current again.
  History.SetRunPoint();
  ASSERT_TRUE(Verify(*this, ocJunction, "Pozo1", TAG_INDEX, "Cabecera2"));
  EXPECT_FALSE(ResultsOutOfDate);
  ASSERT_TRUE(Verify(*this, ocJunction, "Pozo1", NODE_INVERT_INDEX, "113"));
  EXPECT_TRUE(ResultsOutOfDate);
  History.Undo();
  EXPECT_FALSE(ResultsOutOfDate);
  History.Undo();
  History.Undo();  // nothing left: a no-op
  EXPECT_FALSE(ResultsOutOfDate);
  // A new branch loses the run's state for good.
  ASSERT_TRUE(Verify(*this, ocJunction, "Pozo1", TAG_INDEX, "X"));
  History.Undo();
  EXPECT_FALSE(ResultsOutOfDate);
}

TEST_F(EditTest, StackKeepsItsDepthAndCutsTheRedoBranch) {
  History.SetLimit(3);
  // With a limit of 3, five edits keep only the last three steps, so three undos stop at the value
  // the second edit set, 102, and the saved state can no longer be reached.
  for (const char* length : {"101", "102", "103", "104", "105"})
    ASSERT_TRUE(Verify(*this, ocConduit, "Tramo1", CONDUIT_LENGTH_INDEX, length));
  EXPECT_EQ(History.Count(), 3);
  History.Undo();
  History.Undo();
  History.Undo();
  EXPECT_FALSE(History.CanUndo());
  EXPECT_EQ(Link("Tramo1")->Props[CONDUIT_LENGTH_INDEX], "102");
  EXPECT_TRUE(ProjectChanged);  // the saved state was dropped from the stack
  History.Redo();
  // One redo reaches 103; a new edit then drops the remaining redo steps, leaving two: 103 and
  // 200.
  ASSERT_TRUE(Verify(*this, ocConduit, "Tramo1", CONDUIT_LENGTH_INDEX, "200"));
  EXPECT_FALSE(History.CanRedo());
  EXPECT_EQ(History.Count(), 2);
}

TEST_F(EditTest, MovesOfOneDragMergeIntoOneStep) {
  TNode* node = Node("Pozo1");
  double x0 = node->X;
  for (double x : {1.0, 2.0, 3.0}) {
    TEditTransaction tx(History, "Mover Nudo Pozo1");
    // Transactions committed in a row with the same merge key and object fold into the first step,
    // so its undo returns to the position before the drag, not to the previous move.
    tx.SetMerge(1, node);
    MoveObject(tx, ocJunction, IndexOf(ocJunction, "Pozo1"), x, 5.0);
    tx.Commit();
  }
  EXPECT_EQ(History.Count(), 1);
  EXPECT_EQ(node->X, 3.0);
  History.Undo();
  EXPECT_EQ(node->X, x0);
}

TEST_F(EditTest, TransactionLeftUncommittedPutsEverythingBack) {
  std::string before = SavedText(Project);
  {
    // The transaction leaves scope without Commit, which must take back the deletions and the
    // rename, record no step and leave the project unchanged.
    TEditTransaction tx(History, "Borrar");
    DeleteObjects(tx, {{ocJunction, 0}, {ocOutfall, 0}});
    RenameObject(tx, ocConduit, 0, "Otro");
  }
  EXPECT_EQ(SavedText(Project), before);
  EXPECT_FALSE(History.CanUndo());
  EXPECT_FALSE(ProjectChanged);
}

TEST_F(EditTest, ChangeSetTellsWhatChanged) {
  TChangeSet seen;
  // OnChange receives the change set after each edit and each undo: a new node changes the
  // junction list and geometry, while a property edit touches only its link.
  History.OnChange = [&](const TChangeSet& c) { seen = c; };
  CreateNode(History, ocJunction, 1.0, 2.0);
  EXPECT_TRUE(seen.ListChanged(ocJunction));
  EXPECT_TRUE(seen.Geometry);
  History.Undo();
  EXPECT_TRUE(seen.ListChanged(ocJunction));
  ASSERT_TRUE(Verify(*this, ocConduit, "Tramo1", CONDUIT_ROUGHNESS_INDEX, "0.02"));
  EXPECT_TRUE(seen.Touches(Link("Tramo1")));
  EXPECT_FALSE(seen.Geometry);
  EXPECT_FALSE(seen.ListChanged(ocConduit));
}

TEST_F(EditTest, NewObjectsTakeAutomaticIdsAndUndoGivesTheNumberBack) {
  // An automatic ID is the category prefix plus the next number, and undoing the creation gives
  // the number back, so the second node is again N-5; CreateObject refuses map labels with -1.
  Project.IdPrefix[ocJunction] = "N-";
  Project.IdIncrement = 5;
  Project.NextIdNumber[ocJunction] = 5;
  int i = CreateNode(History, ocJunction, 1.0, 1.0);
  EXPECT_EQ(Project.IdAt(ocJunction, i), "N-5");
  EXPECT_EQ(Project.CurrentIndex[ocJunction], i);
  History.Undo();
  i = CreateNode(History, ocJunction, 1.0, 1.0);
  EXPECT_EQ(Project.IdAt(ocJunction, i), "N-5");
  EXPECT_EQ(CreateObject(History, ocMapLabel), -1);
}

TEST_F(EditTest, BrowserAddsLinkBetweenTheLastTwoNodes) {
  // A link placed through CreateObject needs two nodes to join, so an empty project gets -1 and no
  // undo step.
  int i = CreateObject(History, ocPump);
  ASSERT_GE(i, 0);
  TLink* pump = Project.LinkAt(ocPump, i);
  // The last junction ends the link and the one before it starts it.
  EXPECT_EQ(pump->ToNode->ID, "Pozo8");
  EXPECT_EQ(pump->FromNode->ID, "Pozo7");
  TProject empty;
  TEditHistory history(empty);
  EXPECT_EQ(CreateObject(history, ocConduit), -1);
  EXPECT_FALSE(history.CanUndo());
}
