// A spatial index of the objects drawn on the map (rain gages,
// subcatchments, nodes and links; map labels, few and measured in pixels,
// are not in it): a grid of world cells that lists the objects whose box
// meets each cell. Clicks, hover hints, region selections and partial
// redraws ask it for the few objects near a place instead of walking every
// object. Edits keep it current: moved objects are re-measured and kept
// aside from the grid until it is laid out again; list changes rebuild it.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "map/Uvertex.h"
#include "model/Ucategories.h"

namespace nimb {

class TProject;
struct TObject;

// A box in world coordinates; empty until something is included.
struct TWorldBox {
  double Xmin = 1.0e300;
  double Ymin = 1.0e300;
  double Xmax = -1.0e300;
  double Ymax = -1.0e300;

  bool Empty() const { return Xmin > Xmax || Ymin > Ymax; }
  void Include(double x, double y);
  void Include(const TWorldBox& box);
  bool Meets(const TWorldBox& box) const {
    return Xmin <= box.Xmax && box.Xmin <= Xmax && Ymin <= box.Ymax && box.Ymin <= Ymax;
  }
};

// An object of the map: its category and its position in the category's list.
struct TMapItem {
  int Cat = -1;
  int Index = -1;
  bool Valid() const { return Cat >= 0 && Index >= 0; }
  bool operator==(const TMapItem&) const = default;
};

// The categories the index holds: rain gages through the last link kind.
constexpr int FIRST_INDEXED_CAT = ocRainGage;
constexpr int LAST_INDEXED_CAT = ocOutlet;

class TMapIndex {
 public:
  // Builds the index unless it is current for the project's lists.
  void Ensure(const TProject& project);
  void Build(const TProject& project);
  // The project was replaced or changed outside the edit history.
  void Invalidate() { Built = false; }
  bool IsBuilt() const { return Built; }

  // Re-measures the changed objects and the objects drawn from them (the
  // links of a node, the subcatchments draining to a node or subcatchment);
  // `touched` grows by the boxes they covered before and after. Returns
  // false, and leaves the index to be rebuilt, when the objects are many or
  // one of them is no longer in its list.
  bool Update(const TProject& project, const std::vector<std::pair<int, TObject*>>& objects, TWorldBox& touched);

  // Appends every indexed object whose box meets `box`, once each, in
  // category order and list order within a category.
  void Query(const TWorldBox& box, std::vector<TMapItem>& items);
  // The box of an indexed object: its point, or its outline, path and
  // outlet line; empty when it has no place on the map.
  const TWorldBox& BoxOf(TMapItem item) const { return Boxes[Base[item.Cat - FIRST_INDEXED_CAT] + item.Index]; }

 private:
  // Where an object's entry is found.
  enum : std::uint8_t { inCells, inLarge, inLoose, nowhere };
  TMapItem ItemOf(int entry) const;
  TWorldBox Measure(const TProject& project, int cat, int index) const;
  // Lays the grid out again over the present boxes.
  void Regrid();
  void Take(int entry, const TWorldBox& box);
  void Remeasure(const TProject& project, int cat, int index, TWorldBox& touched);

  bool Built = false;
  // First entry of each indexed category, and the entry count at the end.
  std::array<int, LAST_INDEXED_CAT - FIRST_INDEXED_CAT + 2> Base{};
  std::vector<TWorldBox> Boxes;
  std::vector<std::uint8_t> Where;
  // The grid: cells of CellSize starting at Origin, Nx by Ny, their
  // entries listed one cell after another from CellStart.
  TWorldPoint Origin;
  double CellSize = 1.0;
  int Nx = 1;
  int Ny = 1;
  std::vector<int> CellStart;
  std::vector<int> CellEntries;
  // Entries too large for the cells, and entries moved since the grid was
  // laid out: both are tested on every query.
  std::vector<int> Large;
  std::vector<int> Loose;
  // The entries the present query found: a bit per entry, and their list.
  std::vector<std::uint64_t> Marks;
  std::vector<int> Found;
};

}  // namespace nimb
