// Edits of a generated network of 100,000 junctions (with as many conduits
// and subcatchments): renaming a node with every reference rewritten
// (goal 20 ms), undoing that rename, and a group delete of every node
// (with its links) undone in one step (goal: well under a second).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "editing/Uvalidate.h"
#include "gen_network.h"
#include "model/Uproject.h"

namespace {

constexpr int kJunctions = 100000;

nimb::TProject& Network() {
  static const std::unique_ptr<nimb::TProject> project = [] {
    nimb::bench::TNetworkShape shape;
    shape.Junctions = kJunctions;
    return nimb::bench::ReadGeneratedNetwork(shape);
  }();
  return *project;
}

// Renames a junction in the middle of the network back and forth through
// the property editor's check, as a user would.
void BM_RenameNode(benchmark::State& state) {
  nimb::TProject& p = Network();
  nimb::TEditHistory history(p);
  const int index = p.Lists[nimb::ocJunction].Count() / 2;
  const std::string original = p.IdAt(nimb::ocJunction, index);
  bool flip = false;
  for (auto _ : state) {
    std::string id = flip ? original : original + "_R";
    std::string message;
    nimb::VerifyEditedValue(history, nimb::ocJunction, index, 0, id, message);
    flip = !flip;
  }
  history.Clear();
  state.counters["subcatchments"] = p.Lists[nimb::ocSubcatch].Count();
}

void BM_UndoRenameNode(benchmark::State& state) {
  nimb::TProject& p = Network();
  nimb::TEditHistory history(p);
  const int index = p.Lists[nimb::ocJunction].Count() / 3;
  std::string id = p.IdAt(nimb::ocJunction, index) + "_U";
  std::string message;
  nimb::VerifyEditedValue(history, nimb::ocJunction, index, 0, id, message);
  bool undone = false;
  for (auto _ : state) {
    if (undone)
      history.Redo();
    else
      history.Undo();
    undone = !undone;
  }
  if (!undone) history.Undo();
  history.Clear();
}

// Deletes every junction (and so every conduit) as one group edit, then
// times undo and redo of that step.
void BM_UndoGroupDelete(benchmark::State& state) {
  nimb::TProject& p = Network();
  nimb::TEditHistory history(p);
  {
    nimb::TEditTransaction tx(history, "Borrar Grupo");
    std::vector<std::pair<int, int>> nodes;
    for (int i = 0; i < p.Lists[nimb::ocJunction].Count(); ++i) nodes.emplace_back(nimb::ocJunction, i);
    nimb::DeleteObjects(tx, nodes);
    tx.Commit();
  }
  for (auto _ : state) {
    history.Undo();
    state.PauseTiming();
    history.Redo();
    state.ResumeTiming();
  }
  history.Undo();
  history.Clear();
  state.counters["objects"] = p.Lists[nimb::ocJunction].Count() + p.Lists[nimb::ocConduit].Count();
}

}  // namespace

BENCHMARK(BM_RenameNode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRenameNode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoGroupDelete)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
