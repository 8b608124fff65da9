/*
 * Keeps, for every rain gage, subcatchment, node and link, a world box in one flat entry array
 * laid out category by category, with Base giving each category's first entry. Regrid buckets the
 * boxes into a uniform grid stored as one array of entries per cell. Boxes covering many cells go
 * to a separate Large list, and re-measured boxes go to Loose, so no grid rebuild is needed. Query
 * gathers candidates from the cells, Large and Loose, and then filters and de-duplicates them
 * through a bit per entry. Update re-measures edited objects and the objects drawn from them, or
 * gives up and leaves a later Ensure to rebuild.
 */
#include "map/Umapindex.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "map/Ucoords.h"
#include "model/Uproject.h"

namespace nimb {

namespace {

// An object covering more cells than this is kept out of the grid.
constexpr int LARGE_CELLS = 16;
// Moved objects kept aside before the grid is laid out again.
constexpr std::size_t LOOSE_LIMIT = 4096;
// More changed objects than this rebuild the index.
constexpr std::size_t UPDATE_LIMIT = 256;
// Caps the grid at 4096 cells along each axis, which also bounds CellSize from below.
constexpr int MAX_CELLS_PER_AXIS = 4096;

bool Placed(double x, double y) { return x != MISSING && y != MISSING; }

void IncludePoint(TWorldBox& box, double x, double y) {
  if (Placed(x, y)) box.Include(x, y);
}

}  // namespace

void TWorldBox::Include(double x, double y) {
  Xmin = std::min(Xmin, x);
  Ymin = std::min(Ymin, y);
  Xmax = std::max(Xmax, x);
  Ymax = std::max(Ymax, y);
}

// An empty box is skipped because including its sentinel corners would stretch this box out to
// ±1e300.
void TWorldBox::Include(const TWorldBox& box) {
  if (box.Empty()) return;
  Include(box.Xmin, box.Ymin);
  Include(box.Xmax, box.Ymax);
}

// The category is found by a linear walk of Base. With Base {0, 3, 10, ...}, entry 5 falls at k =
// 1, which gives index 5 - 3 = 2 in the second indexed category.
TMapItem TMapIndex::ItemOf(int entry) const {
  int k = 0;
  while (entry >= Base[k + 1]) ++k;
  return {FIRST_INDEXED_CAT + k, entry - Base[k]};
}

TWorldBox TMapIndex::Measure(const TProject& project, int cat, int index) const {
  TWorldBox box;
  if (cat == ocRainGage) {
    const TRaingage& gage = *project.GageAt(index);
    IncludePoint(box, gage.X, gage.Y);
  } else if (IsSubcatch(cat)) {
    const TSubcatch& subcatch = *project.SubcatchAt(cat, index);
    // An unplaced subcatchment gets an empty box even when it has outline vertices or an outlet.
    if (!Placed(subcatch.X, subcatch.Y)) return box;
    box.Include(subcatch.X, subcatch.Y);
    for (const TVertex& v : subcatch.Outline) box.Include(v.X, v.Y);
    // The line to the outlet is drawn with the subcatchment.
    if (subcatch.OutletNode) IncludePoint(box, subcatch.OutletNode->X, subcatch.OutletNode->Y);
    else if (subcatch.OutletSubcatch) IncludePoint(box, subcatch.OutletSubcatch->X, subcatch.OutletSubcatch->Y);
  } else if (IsNode(cat)) {
    const TNode& node = *project.NodeAt(cat, index);
    IncludePoint(box, node.X, node.Y);
  } else if (IsLink(cat)) {
    const TLink& link = *project.LinkAt(cat, index);
    // A link gets a box only when both ends are placed; its box spans the two ends and every
    // vertex.
    if (!LinkIsPlaced(link)) return box;
    box.Include(link.FromNode->X, link.FromNode->Y);
    for (const TVertex& v : link.Vertices) box.Include(v.X, v.Y);
    box.Include(link.ToNode->X, link.ToNode->Y);
  }
  return box;
}

void TMapIndex::Ensure(const TProject& project) {
  if (Built) {
    bool current = true;
    // The index counts as current when each category's entry span equals its list's present count;
    // the loop stops at the first mismatch.
    for (int cat = FIRST_INDEXED_CAT; cat <= LAST_INDEXED_CAT && current; ++cat) {
      const int k = cat - FIRST_INDEXED_CAT;
      current = Base[k + 1] - Base[k] == project.Lists[cat].Count();
    }
    if (current) return;
  }
  Build(project);
}

void TMapIndex::Build(const TProject& project) {
  int total = 0;
  for (int cat = FIRST_INDEXED_CAT; cat <= LAST_INDEXED_CAT; ++cat) {
    // Base is filled as a running total. With list counts 2, 5 and 0, Base becomes {0, 2, 7, 7},
    // and the last slot holds the total.
    Base[cat - FIRST_INDEXED_CAT] = total;
    total += project.Lists[cat].Count();
  }
  Base.back() = total;
  Boxes.assign(static_cast<std::size_t>(total), TWorldBox{});
  for (int cat = FIRST_INDEXED_CAT; cat <= LAST_INDEXED_CAT; ++cat) {
    const int base = Base[cat - FIRST_INDEXED_CAT];
    for (int i = 0; i < project.Lists[cat].Count(); ++i) Boxes[base + i] = Measure(project, cat, i);
  }
  // Marks gets one bit per entry in 64-bit words, rounded up: 130 entries need 3 words.
  Marks.assign((Boxes.size() + 63) / 64, 0);
  Regrid();
  Built = true;
}

void TMapIndex::Regrid() {
  const int total = static_cast<int>(Boxes.size());
  TWorldBox bounds;
  int placed = 0;
  for (const TWorldBox& box : Boxes)
    if (!box.Empty()) {
      bounds.Include(box);
      ++placed;
    }
  // Regrid resets every entry to nowhere and empties Large and Loose, so moved entries return to
  // the cells here.
  Where.assign(Boxes.size(), nowhere);
  Large.clear();
  Loose.clear();
  Nx = Ny = 1;
  Origin = bounds.Empty() ? TWorldPoint{} : TWorldPoint{bounds.Xmin, bounds.Ymin};
  const double width = bounds.Empty() ? 0.0 : bounds.Xmax - bounds.Xmin;
  const double height = bounds.Empty() ? 0.0 : bounds.Ymax - bounds.Ymin;
  // About two objects per cell.
  const double cells = std::max(1.0, placed / 2.0);
  const double side = std::max(width, height);
  // CellSize is the square root of the bounds' area divided by the cell count. Each extent is
  // floored at a thousandth of the longer side, so that a row of objects does not give zero area.
  // The size is at least side/4096 to respect the axis cap. For example, 1000 by 500 with 100
  // placed objects gives 50 cells, sqrt(500000/50) = 100, Nx = 10 and Ny = 5.
  CellSize = side > 0.0 ? std::max(std::sqrt(std::max(width, side * 1.0e-3) * std::max(height, side * 1.0e-3) / cells),
                                   side / MAX_CELLS_PER_AXIS)
                        : 1.0;
  if (side > 0.0) {
    Nx = std::clamp(static_cast<int>(std::ceil(width / CellSize)), 1, MAX_CELLS_PER_AXIS);
    Ny = std::clamp(static_cast<int>(std::ceil(height / CellSize)), 1, MAX_CELLS_PER_AXIS);
  }
  // Coordinates beyond the bounds clamp into the border cells, so any box maps to a valid cell
  // range.
  auto cellX = [&](double x) { return std::clamp(static_cast<int>((x - Origin.X) / CellSize), 0, Nx - 1); };
  auto cellY = [&](double y) { return std::clamp(static_cast<int>((y - Origin.Y) / CellSize), 0, Ny - 1); };

  // CellStart gets Nx*Ny + 1 slots. Each cell's count is accumulated in the slot after it and
  // turned into start offsets by the prefix sum below.
  CellStart.assign(static_cast<std::size_t>(Nx) * Ny + 1, 0);
  auto forCells = [&](const TWorldBox& box, auto f) {
    const int x0 = cellX(box.Xmin), x1 = cellX(box.Xmax), y0 = cellY(box.Ymin), y1 = cellY(box.Ymax);
    for (int cy = y0; cy <= y1; ++cy)
      for (int cx = x0; cx <= x1; ++cx) f(cy * Nx + cx);
  };
  for (int e = 0; e < total; ++e) {
    const TWorldBox& box = Boxes[e];
    if (box.Empty()) continue;
    // The count is taken in long long so that the product of the two cell spans cannot overflow
    // int.
    const long long covered =
        static_cast<long long>(cellX(box.Xmax) - cellX(box.Xmin) + 1) * (cellY(box.Ymax) - cellY(box.Ymin) + 1);
    // A box covering more than 16 cells is listed once in Large instead of in every cell it
    // covers.
    if (covered > LARGE_CELLS) {
      Where[e] = inLarge;
      Large.push_back(e);
      continue;
    }
    Where[e] = inCells;
    forCells(box, [&](int cell) { ++CellStart[cell + 1]; });
  }
  for (std::size_t c = 1; c < CellStart.size(); ++c) CellStart[c] += CellStart[c - 1];
  CellEntries.assign(static_cast<std::size_t>(CellStart.back()), 0);
  // These are per-cell write cursors that start at each cell's offset. The second pass repeats the
  // same cell walk, so each cell fills exactly its counted slots.
  std::vector<int> fill(CellStart.begin(), CellStart.end() - 1);
  for (int e = 0; e < total; ++e)
    if (Where[e] == inCells) forCells(Boxes[e], [&](int cell) { CellEntries[fill[cell]++] = e; });
}

// The bit makes an entry found once per query even when it sits in several cells, in Large or
// Loose, or in both a stale cell and Loose.
void TMapIndex::Take(int entry, const TWorldBox& box) {
  std::uint64_t& word = Marks[static_cast<std::size_t>(entry) >> 6];
  const std::uint64_t bit = std::uint64_t{1} << (entry & 63);
  // An entry already marked or whose box misses the query box is neither marked nor added to
  // Found.
  if ((word & bit) || !Boxes[entry].Meets(box)) return;
  word |= bit;
  Found.push_back(entry);
}

void TMapIndex::Query(const TWorldBox& box, std::vector<TMapItem>& items) {
  if (!Built || box.Empty()) return;
  Found.clear();
  // The cell bounds stay in double until clamped, so a far-off query box cannot overflow the int
  // conversion.
  const double x0 = std::floor((box.Xmin - Origin.X) / CellSize);
  const double x1 = std::floor((box.Xmax - Origin.X) / CellSize);
  const double y0 = std::floor((box.Ymin - Origin.Y) / CellSize);
  const double y1 = std::floor((box.Ymax - Origin.Y) / CellSize);
  // Objects moved outside the grid's area sit in its border cells, so the
  // range is clamped to the grid rather than dropped when it lies outside.
  const int cx0 = static_cast<int>(std::clamp(x0, 0.0, Nx - 1.0));
  const int cx1 = static_cast<int>(std::clamp(x1, 0.0, Nx - 1.0));
  const int cy0 = static_cast<int>(std::clamp(y0, 0.0, Ny - 1.0));
  const int cy1 = static_cast<int>(std::clamp(y1, 0.0, Ny - 1.0));
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) {
      const int cell = cy * Nx + cx;
      for (int k = CellStart[cell]; k < CellStart[cell + 1]; ++k) {
        const int e = CellEntries[k];
        // Entries moved to Loose are still listed in their old cells; they are skipped here and
        // tested from Loose instead.
        if (Where[e] == inCells) Take(e, box);
      }
    }
  for (int e : Large) Take(e, box);
  for (int e : Loose) Take(e, box);
  // In entry order, which is category and list order: a few entries are
  // sorted, many are read back from the marks.
  items.reserve(items.size() + Found.size());
  // When the found entries are fewer than one per 16 mark words, sorting them is cheaper than
  // scanning every word. Clearing a whole word is enough because every bit set in it belongs to an
  // entry in Found.
  if (Found.size() * 16 < Marks.size()) {
    std::sort(Found.begin(), Found.end());
    for (int e : Found) {
      Marks[static_cast<std::size_t>(e) >> 6] = 0;
      items.push_back(ItemOf(e));
    }
    return;
  }
  int k = 0;
  for (std::size_t w = 0; w < Marks.size(); ++w) {
    // `word &= word - 1` clears the lowest set bit, so each set bit is visited once, lowest entry
    // first.
    for (std::uint64_t word = Marks[w]; word != 0; word &= word - 1) {
      const int e = static_cast<int>(w * 64) + std::countr_zero(word);
      while (e >= Base[k + 1]) ++k;
      items.push_back({FIRST_INDEXED_CAT + k, e - Base[k]});
    }
    // Marks ends the query all zero, ready for the next Take calls.
    Marks[w] = 0;
  }
}

// `touched` grows by both the old and the new box, so a redraw covers where the object was and
// where it is.
void TMapIndex::Remeasure(const TProject& project, int cat, int index, TWorldBox& touched) {
  const int e = Base[cat - FIRST_INDEXED_CAT] + index;
  const TWorldBox box = Measure(project, cat, index);
  touched.Include(Boxes[e]);
  touched.Include(box);
  Boxes[e] = box;
  // A gridded or previously empty entry moves to Loose; one already in Large or Loose stays where
  // it is and is not listed twice.
  if (Where[e] == inCells || Where[e] == nowhere) {
    Where[e] = inLoose;
    Loose.push_back(e);
  }
}

bool TMapIndex::Update(const TProject& project, const std::vector<std::pair<int, TObject*>>& objects,
                       TWorldBox& touched) {
  if (!Built) return false;
  // Too many changes mark the index unbuilt, so the next Ensure rebuilds it from scratch.
  if (objects.size() > UPDATE_LIMIT) {
    Built = false;
    return false;
  }
  // The entries of the changed objects, found by one pass over each list
  // that holds some of them.
  std::array<std::vector<const TObject*>, LAST_INDEXED_CAT + 1> changed;
  for (const auto& [cat, object] : objects)
    if (cat >= FIRST_INDEXED_CAT && cat <= LAST_INDEXED_CAT) changed[cat].push_back(object);
  std::vector<TMapItem> items;
  for (int cat = FIRST_INDEXED_CAT; cat <= LAST_INDEXED_CAT; ++cat) {
    std::vector<const TObject*>& wanted = changed[cat];
    if (wanted.empty()) continue;
    // The pointers are sorted for binary_search and de-duplicated, so the count check below
    // compares distinct objects.
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const TItemList& list = project.Lists[cat];
    const std::size_t before = items.size();
    // The scan stops as soon as every wanted object has been found in the list.
    for (int i = 0; i < list.Count() && items.size() - before < wanted.size(); ++i)
      if (std::binary_search(wanted.begin(), wanted.end(), list.Object(i))) items.push_back({cat, i});
    // A wanted object missing from its list makes the index unbuilt.
    if (items.size() - before != wanted.size()) {
      Built = false;
      return false;
    }
  }
  // The objects drawn from a moved node or subcatchment (its links, the
  // subcatchments draining to it) reach its old place: the index finds them there.
  std::vector<TMapItem> near;
  for (const TMapItem& item : items) {
    if (!IsNode(item.Cat) && !IsSubcatch(item.Cat)) continue;
    const TObject* moved = project.Lists[item.Cat].Object(item.Index);
    near.clear();
    // BoxOf still returns the moved object's old box here, and the boxes of objects drawn from it
    // still reach that old place. That is why these are re-measured before the moved objects
    // themselves are.
    Query(BoxOf(item), near);
    for (const TMapItem& other : near) {
      bool drawnFrom = false;
      if (IsLink(other.Cat)) {
        const TLink& link = *project.LinkAt(other.Cat, other.Index);
        drawnFrom = link.FromNode == moved || link.ToNode == moved;
      } else if (IsSubcatch(other.Cat)) {
        const TSubcatch& s = *project.SubcatchAt(other.Cat, other.Index);
        drawnFrom = s.OutletNode == moved || s.OutletSubcatch == moved;
      }
      if (drawnFrom) Remeasure(project, other.Cat, other.Index, touched);
    }
  }
  for (const TMapItem& item : items) Remeasure(project, item.Cat, item.Index, touched);
  // Once more than 4096 entries are loose, the grid is laid out again to keep queries short.
  if (Loose.size() > LOOSE_LIMIT) Regrid();
  return true;
}

}  // namespace nimb
