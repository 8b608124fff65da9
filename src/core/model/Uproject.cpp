/*
 * Keeps a project's objects in one TItemList per category, together with each category's current
 * index and auto-ID counter and the default properties that new objects copy. NewObject creates
 * objects and AddNew adds them. Lookups search an ID across the categories of a name space.
 * Removal is either quiet or also drops references to the removed ID. ClearAll empties everything.
 * InitFixedPages adds the fixed option and climatology pages without clearing first, so calling it
 * on filled lists would list those pages twice.
 */
#include "model/Uproject.h"

#include "model/Uglobals.h"
#include "model/Uproptables.h"
#include "model/Utext.h"
#include "model/Uupdate.h"

namespace nimb {

// Each name becomes one item of the options category, in this order.
const std::array<std::string, 6> OptionPageNames = {
    "General", "Fechas", "Intervalos de tiempo", "Onda Dinámica", "Archivos de Interfaz", "Informes"};
const std::array<std::string, 5> ClimatologyPageNames = {
    "Temperatura", "Evaporación", "Velocidad del Viento", "Deshielo", "Reducción de la cubierta"};

// Every category starts with no current item and its ID counter at 1.
TProject::TProject() {
  CurrentIndex.fill(-1);
  NextIdNumber.fill(1);
  SetDefaultProps();
}

TProject::~TProject() { ClearAll(); }

// Links are cleared first, while the nodes their FromNode and ToNode point at still exist. The
// second loop skips the links already cleared.
void TProject::ClearAll() {
  for (int cat = ocConduit; cat <= ocOutlet; ++cat) FreeCategory(cat);
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat)
    if (!IsLink(cat)) FreeCategory(cat);
  CurrentIndex.fill(-1);
  // Counters restart at the current IdIncrement.
  NextIdNumber.fill(IdIncrement);
  TitleLine.clear();
  RuleText.clear();
  ProfileNames.clear();
  ProfileLinks.clear();
  IfaceFiles.clear();
  ReportSelection.Clear();
  UnknownSections.clear();
  KeptLines.clear();
  FileEncoding = TFileEncoding::Windows1252;
  MapDimensions = TMapDimensions{};
  Backdrop = TMapBackDrop{};
  CalibData = {};
}

void TProject::FreeCategory(int cat) { Lists[cat].Clear(); }

// Adds the fixed page names, then sets each category's current index to its first item, or -1 when
// it is empty. Options and climatology are marked as holding items even so.
void TProject::InitFixedPages() {
  for (const std::string& page : OptionPageNames) Lists[ocOptions].Add(page);
  for (const std::string& page : ClimatologyPageNames) Lists[ocClimatology].Add(page);
  Climatology.Reset();
  for (int cat = 0; cat < CATEGORY_COUNT; ++cat) {
    bool has = !Lists[cat].Empty();
    CurrentIndex[cat] = has ? 0 : -1;
    CategoryHasItems[cat] = has;
  }
  CategoryHasItems[ocOptions] = true;
  CategoryHasItems[ocClimatology] = true;
  NextIdNumber.fill(IdIncrement);
  UpdateOffsetTexts(*this);
}

void TProject::SetDefaultProps() {
  // For each category from rain gage to outlet, copies the table's default texts, taking at most
  // MAXDEFPROPS + 1 of them. Slots past the end of the table keep TDefProp's starting values.
  for (int cat = ocRainGage; cat <= ocOutlet; ++cat) {
    DefProps[cat] = TDefProp{};
    std::vector<std::string> values = DefaultPropValues(cat);
    for (std::size_t k = 0; k < values.size() && k <= MAXDEFPROPS; ++k) DefProps[cat].Values[k] = values[k];
  }
  DefProps[ocPollutant] = TDefProp{};
  // Pollutant defaults are taken from a newly built TPollutant, so they follow what its
  // constructor sets.
  TPollutant pollutant;
  for (int k = 0; k <= MAXPOLLUTPROPS; ++k) DefProps[ocPollutant].Values[k] = pollutant.Props[k];
  // Option defaults go both into the defaults table and into the live options.
  for (int k = 0; k <= MAXOPTIONS; ++k) DefProps[ocOptions].Values[k] = OptionDefaults[k];
  Options.Props = OptionDefaults;
  IdIncrement = 1;
  IdPrefix.fill(std::string());
}

// Deletes the item without touching references to it. The current index stays at the same
// position, or moves to the new last item: deleting item 4 of 5 leaves current at 3, and emptying
// the list gives -1. An out-of-range i deletes nothing, but an empty list is still marked as
// having no items.
void TProject::RemoveItemQuiet(int cat, int i) {
  TItemList& list = Lists[cat];
  if (i >= 0 && i < list.Count()) {
    list.Delete(i);
    CurrentIndex[cat] = i < list.Count() ? i : list.Count() - 1;
  }
  if (list.Empty()) CategoryHasItems[cat] = false;
}

void TProject::RemoveItem(int cat, int i) {
  TItemList& list = Lists[cat];
  if (i >= 0 && i < list.Count()) {
    // Copied before Delete, because deleting the item takes its text away.
    std::string id = list.Text(i);
    // The pollutant leaves the land-use source lists before its own item goes.
    if (cat == ocPollutant) DropPollutantSources(id);
    list.Delete(i);
    // References are dropped after the deletion, using the copied ID.
    RemoveReferences(*this, cat, id);
    CurrentIndex[cat] = i < list.Count() ? i : list.Count() - 1;
  }
  if (list.Empty()) CategoryHasItems[cat] = false;
}

// Searches only the subcatchment category. cat is set even when nothing is found.
bool TProject::FindSubcatchId(const std::string& id, int& cat, int& i) const {
  cat = ocSubcatch;
  i = Lists[ocSubcatch].IndexOf(id);
  return i >= 0;
}

namespace {
// Searches the categories from first to last and stops at the first hit. On a miss, i becomes -1
// and cat is left unchanged.
bool FindInRange(const std::array<TItemList, CATEGORY_COUNT>& lists, int first, int last, const std::string& id,
                 int& cat, int& i) {
  for (int c = first; c <= last; ++c) {
    int pos = lists[c].IndexOf(id);
    if (pos >= 0) {
      cat = c;
      i = pos;
      return true;
    }
  }
  i = -1;
  return false;
}
}  // namespace

bool TProject::FindNodeId(const std::string& id, int& cat, int& i) const {
  return FindInRange(Lists, ocJunction, ocStorage, id, cat, i);
}

bool TProject::FindLinkId(const std::string& id, int& cat, int& i) const {
  return FindInRange(Lists, ocConduit, ocOutlet, id, cat, i);
}

bool TProject::FindCurveId(const std::string& id, int& cat, int& i) const {
  return FindInRange(Lists, ocControlCurve, ocTidalCurve, id, cat, i);
}

TNode* TProject::FindNode(const std::string& id) const {
  // cat and i get starting values only so they are set before the call; NodeAt is reached only on
  // a hit.
  int cat = 0, i = -1;
  return FindNodeId(id, cat, i) ? NodeAt(cat, i) : nullptr;
}

TSubcatch* TProject::FindSubcatch(const std::string& id) const {
  int i = Lists[ocSubcatch].IndexOf(id);
  return i >= 0 ? SubcatchAt(ocSubcatch, i) : nullptr;
}

namespace {
// Categories of the name space an ID of `cat` belongs to, in search order.
std::vector<int> NameSpaceOf(int cat) {
  // Subcatchments and nodes share one name space, each searching its own kind first, so a
  // subcatchment cannot take a node's ID. Links and curves each form their own name space. Any
  // other category is a name space alone.
  if (IsSubcatch(cat)) return {ocSubcatch, ocJunction, ocOutfall, ocDivider, ocStorage};
  if (IsNode(cat)) return {ocJunction, ocOutfall, ocDivider, ocStorage, ocSubcatch};
  if (IsLink(cat)) return {ocConduit, ocPump, ocOrifice, ocWeir, ocOutlet};
  if (IsCurve(cat))
    return {ocControlCurve, ocDiversionCurve, ocPumpCurve, ocRatingCurve, ocShapeCurve, ocStorageCurve, ocTidalCurve};
  return {cat};
}
}  // namespace

bool TProject::IsIdTaken(int cat, const std::string& id) const {
  for (int c : NameSpaceOf(cat))
    if (Lists[c].IndexOf(id) >= 0) return true;
  return false;
}

// The object's own index i is passed only for its own category; every other category gets -1.
bool TProject::IsIdTakenByOther(const std::string& newId, int cat, int i) const {
  for (int c : NameSpaceOf(cat))
    if (Lists[c].IndexOfOther(newId, c == cat ? i : -1) >= 0) return true;
  return false;
}

// Builds a candidate from IdPrefix and the counter. A numeric prefix is added to the counter, and
// any other prefix is joined in front of it: with counter 3, prefix "J" gives "J3" and prefix
// "100" gives "103". While the candidate is taken, the counter steps by IdIncrement.
std::string TProject::NextAutoId(int cat) {
  const std::string& prefix = IdPrefix[cat];
  long long numericPrefix = 0;
  bool isNumber = ParseIntLoose(prefix, numericPrefix);
  long long n = NextIdNumber[cat];
  auto candidate = [&]() { return isNumber ? IntToStr(numericPrefix + n) : prefix + IntToStr(n); };
  std::string id = candidate();
  while (IsIdTaken(cat, id)) {
    n += IdIncrement;
    id = candidate();
  }
  // Stores the number of the ID returned, not the next one. Once that ID is used, the next call
  // finds it taken and steps past it. The long long is narrowed to int here.
  NextIdNumber[cat] = static_cast<int>(n);
  return id;
}

bool TProject::HasResult(int cat, int i) const {
  // i must be a valid index in cat. An object counts as having results when it holds an
  // output-file position.
  if (IsSubcatch(cat)) return SubcatchAt(cat, i)->OutFileIndex >= 0;
  if (IsNode(cat)) return NodeAt(cat, i)->OutFileIndex >= 0;
  if (IsLink(cat)) return LinkAt(cat, i)->OutFileIndex >= 0;
  return false;
}

int TProject::CountNodes() const {
  int n = 0;
  for (int c = ocJunction; c <= ocStorage; ++c) n += Lists[c].Count();
  return n;
}

int TProject::CountLinks() const {
  int n = 0;
  for (int c = ocConduit; c <= ocOutlet; ++c) n += Lists[c].Count();
  return n;
}

int TProject::CountCurves() const {
  int n = 0;
  for (int c = ocControlCurve; c <= ocTidalCurve; ++c) n += Lists[c].Count();
  return n;
}

// Walks each node category from its end, junctions first. The last junction becomes a and the one
// before it becomes b; with a single junction, b comes from the next category. With only one node,
// the result is false, a is set and b stays null.
bool TProject::FindTwoNodes(TNode*& a, TNode*& b) const {
  a = b = nullptr;
  for (int c = ocJunction; c <= ocStorage; ++c) {
    for (int i = Lists[c].Count() - 1; i >= 0; --i) {
      if (!a) {
        a = NodeAt(c, i);
      } else {
        b = NodeAt(c, i);
        return true;
      }
    }
  }
  return false;
}

// Clears every label's anchor that points at the object; the labels themselves stay.
void TProject::DetachLabelAnchor(const TObject* object) {
  for (int i = 0; i < Lists[ocMapLabel].Count(); ++i)
    if (LabelAt(i)->Anchor == object) LabelAt(i)->Anchor = nullptr;
}

void TProject::DetachOutletNode(const TNode* node) {
  for (int i = 0; i < Lists[ocSubcatch].Count(); ++i)
    if (SubcatchAt(ocSubcatch, i)->OutletNode == node) SubcatchAt(ocSubcatch, i)->OutletNode = nullptr;
}

void TProject::DetachOutletSubcatch(const TSubcatch* subcatch) {
  for (int i = 0; i < Lists[ocSubcatch].Count(); ++i)
    if (SubcatchAt(ocSubcatch, i)->OutletSubcatch == subcatch) SubcatchAt(ocSubcatch, i)->OutletSubcatch = nullptr;
}

// Removes the pollutant's entry from each land use's source list, at most one entry per land use.
void TProject::DropPollutantSources(const std::string& pollutantId) {
  for (int i = 0; i < Lists[ocLanduse].Count(); ++i) {
    TItemList& sources = ObjectAt<TLanduse>(ocLanduse, i)->Sources;
    int k = sources.IndexOf(pollutantId);
    if (k >= 0) sources.Delete(k);
  }
}

// Rebuilds the rule names from RuleText. Each line that, once trimmed, starts with RULE in any
// letter case gives the trimmed rest as a name, so "  Rule R1 " gives "R1".
void TProject::RebuildRuleNames() {
  int remembered = CurrentIndex[ocControlRule];
  TItemList& names = Lists[ocControlRule];
  names.Clear();
  for (const std::string& line : RuleText) {
    std::string s = Trim(line);
    if (UpperCase(s).rfind("RULE", 0) == 0) names.Add(Trim(s.substr(4)));
  }
  if (names.Empty())
    CurrentIndex[ocControlRule] = -1;
  else
    CurrentIndex[ocControlRule] = std::min(remembered, names.Count() - 1);
  CategoryHasItems[ocControlRule] = !names.Empty();
}

// Sets the list text and copies it into the object's ID, or into a label's Text. Other categories,
// and items without an object, change only the list.
void TProject::SetItemId(int cat, int i, const std::string& id) {
  Lists[cat].SetText(i, id);
  TObject* object = Lists[cat].Object(i);
  if (!object) return;
  // The static_casts rely on the category telling the object's type, as NewObject sets it up.
  if (cat == ocRainGage)
    static_cast<TRaingage*>(object)->ID = id;
  else if (IsSubcatch(cat) || IsNode(cat) || IsLink(cat))
    static_cast<TMapObject*>(object)->ID = id;
  else if (cat == ocMapLabel)
    static_cast<TMapLabel*>(object)->Text = id;
}

namespace {
template <std::size_t N>
void CopyDefaults(const TDefProp& def, TPropTexts<N>& props) {
  props.Assign(def.Values);
}
}  // namespace

// Creates the type the category calls for, with its ID and a copy of the category's defaults.
// Subcatchments also take InfilDefaults, and nodes and links keep their category in Kind. A label
// gets the text as its Text and no defaults. Every other category gives nullptr.
std::unique_ptr<TObject> TProject::NewObject(int cat, const std::string& id) const {
  if (cat == ocRainGage) {
    auto gage = std::make_unique<TRaingage>();
    gage->ID = id;
    CopyDefaults(DefProps[cat], gage->Props);
    return gage;
  }
  if (IsSubcatch(cat)) {
    auto subcatch = std::make_unique<TSubcatch>();
    subcatch->ID = id;
    CopyDefaults(DefProps[cat], subcatch->Props);
    subcatch->InfilParams = InfilDefaults;
    return subcatch;
  }
  if (IsNode(cat)) {
    auto node = std::make_unique<TNode>();
    node->ID = id;
    node->Kind = cat;
    CopyDefaults(DefProps[cat], node->Props);
    return node;
  }
  if (IsLink(cat)) {
    auto link = std::make_unique<TLink>();
    link->ID = id;
    link->Kind = cat;
    CopyDefaults(DefProps[cat], link->Props);
    return link;
  }
  if (cat == ocMapLabel) {
    auto label = std::make_unique<TMapLabel>();
    label->Text = id;
    return label;
  }
  return nullptr;
}

// Each Add function goes through AddNew with its matching category.
TRaingage& TProject::AddRaingage(const std::string& id) { return AddNew<TRaingage>(ocRainGage, id); }

TSubcatch& TProject::AddSubcatch(const std::string& id) { return AddNew<TSubcatch>(ocSubcatch, id); }

TNode& TProject::AddNode(int cat, const std::string& id) { return AddNew<TNode>(cat, id); }

TLink& TProject::AddLink(int cat, const std::string& id, TNode* from, TNode* to) {
  // The end nodes are set after the link is already in its list; either may be null.
  TLink& link = AddNew<TLink>(cat, id);
  link.FromNode = from;
  link.ToNode = to;
  return link;
}

TMapLabel& TProject::AddLabel(const std::string& text) { return AddNew<TMapLabel>(ocMapLabel, text); }

}  // namespace nimb
