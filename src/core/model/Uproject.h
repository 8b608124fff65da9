// The project: 31 ordered category lists owning every object, their
// defaults, current items and automatic IDs, and the project-wide data
// (options, climatology, control rules, profiles, report selection).
#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "map/Umapdims.h"
#include "model/Ucodepage.h"
#include "model/Ucategories.h"
#include "model/Udataobjects.h"
#include "model/Uitemlist.h"
#include "model/Ukeptlines.h"
#include "model/Uoptions.h"
#include "model/Urecords.h"
#include "model/Ureportsel.h"

namespace nimb {

// Default values of a category: up to 34 for map objects, and every
// analysis option's.
constexpr int MAXDEFPROPS = std::max(33, MAXOPTIONS);

struct TDefProp {
  std::array<std::string, MAXDEFPROPS + 1> Values;
};

struct TFontSpec {
  std::string Name = "Arial";
  int Size = 10;
  bool Bold = false;
  bool Italic = false;
};

// The property clipboard of copy and paste between objects.
struct TProjectClipboard {
  int ObjType = -1;
  TStringList Data1;
  TStringList Data2;
  TStringList Data3;
  TFontSpec Font;
};

// A section of an input file that this program does not know, kept
// verbatim so that saving the project puts it back.
struct TUnknownSection {
  std::string Header;
  TStringList Lines;
};

// A file of measured data registered for one kind of measurement, and the
// locations (object IDs) it holds.
constexpr int MAXCALIBFILES = 12;
struct TCalibFile {
  std::string FileName;
  std::vector<std::string> Locations;
};

class TProject {
 public:
  TProject();
  ~TProject();
  TProject(const TProject&) = delete;
  TProject& operator=(const TProject&) = delete;

  std::string TitleLine;
  std::array<TItemList, CATEGORY_COUNT> Lists;
  std::array<TDefProp, CATEGORY_COUNT> DefProps;
  std::array<bool, CATEGORY_COUNT> CategoryHasItems{};
  std::array<int, CATEGORY_COUNT> CurrentIndex{};
  std::array<int, CATEGORY_COUNT> NextIdNumber{};
  std::array<std::string, CATEGORY_COUNT> IdPrefix;
  int IdIncrement = 1;
  TStringList GridValues;
  TStringList ProfileNames;
  TStringList ProfileLinks;
  TStringList QualNames;
  TStringList QualUnits;
  TStringList RuleText;
  TStringList IfaceFiles;
  TOptions Options;
  TClimatology Climatology;
  TProjectClipboard Clipboard;
  TReportSelection ReportSelection;
  std::vector<TUnknownSection> UnknownSections;
  // Lines of known sections that the model could not take whole, in
  // reading order.
  std::vector<TKeptLine> KeptLines;
  // How the project's file was stored; saves keep it (a new project's is
  // Windows-1252).
  TFileEncoding FileEncoding = TFileEncoding::Windows1252;
  // The map's extent and units, and its backdrop picture.
  TMapDimensions MapDimensions;
  TMapBackDrop Backdrop;
  // Calibration files by kind of measurement; a setting of the project
  // kept in its settings file.
  std::array<TCalibFile, MAXCALIBFILES> CalibData;

  void ClearAll();
  void FreeCategory(int cat);
  void InitFixedPages();
  // Fills DefProps from the row tables and the option defaults, copies the
  // options from them, and resets ID prefixes and the increment.
  void SetDefaultProps();

  void RemoveItem(int cat, int i);
  void RemoveItemQuiet(int cat, int i);

  const std::string& IdAt(int cat, int i) const { return Lists[cat].Text(i); }
  TRaingage* GageAt(int i) const { return Lists[ocRainGage].ObjectAs<TRaingage>(i); }
  TMapLabel* LabelAt(int i) const { return Lists[ocMapLabel].ObjectAs<TMapLabel>(i); }
  TSubcatch* SubcatchAt(int cat, int i) const { return Lists[cat].ObjectAs<TSubcatch>(i); }
  TNode* NodeAt(int cat, int i) const { return Lists[cat].ObjectAs<TNode>(i); }
  TLink* LinkAt(int cat, int i) const { return Lists[cat].ObjectAs<TLink>(i); }
  template <class T>
  T* ObjectAt(int cat, int i) const { return Lists[cat].ObjectAs<T>(i); }

  bool FindSubcatchId(const std::string& id, int& cat, int& i) const;
  bool FindNodeId(const std::string& id, int& cat, int& i) const;
  bool FindLinkId(const std::string& id, int& cat, int& i) const;
  bool FindCurveId(const std::string& id, int& cat, int& i) const;
  TNode* FindNode(const std::string& id) const;
  TSubcatch* FindSubcatch(const std::string& id) const;
  bool IsIdTaken(int cat, const std::string& id) const;
  bool IsIdTakenByOther(const std::string& newId, int cat, int i) const;
  std::string NextAutoId(int cat);
  bool HasResult(int cat, int i) const;
  int CountNodes() const;
  int CountLinks() const;
  int CountCurves() const;
  bool FindTwoNodes(TNode*& a, TNode*& b) const;

  void DetachLabelAnchor(const TObject* object);
  void DetachOutletNode(const TNode* node);
  void DetachOutletSubcatch(const TSubcatch* subcatch);
  void DropPollutantSources(const std::string& pollutantId);
  void RebuildRuleNames();

  // Gives item i of the category a new ID text, keeping the object's own
  // copy of its ID in step.
  void SetItemId(int cat, int i, const std::string& id);

  // A new object of a visual category with the defaults of its category,
  // not yet in any list; null for other categories.
  std::unique_ptr<TObject> NewObject(int cat, const std::string& id) const;
  // New objects with the defaults of their category, appended to the list.
  TRaingage& AddRaingage(const std::string& id);
  TSubcatch& AddSubcatch(const std::string& id);
  TNode& AddNode(int cat, const std::string& id);
  TLink& AddLink(int cat, const std::string& id, TNode* from, TNode* to);
  TMapLabel& AddLabel(const std::string& text);
  template <class T>
  T& AddNew(int cat, const std::string& id) {
    std::unique_ptr<TObject> object = NewObject(cat, id);
    T& ref = static_cast<T&>(*object);
    Lists[cat].Add(id, std::move(object));
    return ref;
  }
  template <class T>
  T& AddDataObject(int cat, const std::string& id) {
    auto object = std::make_unique<T>();
    T& ref = *object;
    Lists[cat].Add(id, std::move(object));
    return ref;
  }
};

// The fixed page names of the options and climatology categories.
extern const std::array<std::string, 6> OptionPageNames;
extern const std::array<std::string, 5> ClimatologyPageNames;

}  // namespace nimb
