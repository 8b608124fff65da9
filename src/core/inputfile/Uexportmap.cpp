// Writing the program's own sections: object tags, the map extent and
// units, node coordinates, link vertices, subcatchment outlines, rain gage
// positions, map labels, the backdrop picture and the saved profiles.
#include "inputfile/Uexportwriter.h"
#include "map/Umapdims.h"
#include "model/Utext.h"

namespace nimb {

namespace {

// Writes the program's map-related sections: tags, map extent and units, node coordinates, link
// vertices, subcatchment outlines, rain gage positions, labels, the backdrop and saved profiles.
// Each public writer copies the given context into a local one and builds its own TSectionWriter.
// Every section sits between a Begin and an End call with its section code, even when no header or
// lines are written. Coordinates use the map's Digits setting for decimals and an 18-wide field
// that matches the dashes of the column rows.
constexpr std::size_t COORD_WIDTH = 18;

// ID · X · Y with the map's decimals.
void WritePoint(TSectionWriter& w, std::string_view id, double x, double y) {
  int digits = w.Project.MapDimensions.Digits;
  w.Field(id, 16).Number(x, digits, COORD_WIDTH).Number(y, digits, COORD_WIDTH).EndLine();
}

// The four corners' values of a DIMENSIONS line, unpadded.
void WriteExtent(TSectionWriter& w, const TWorldPoint& lowerLeft, const TWorldPoint& upperRight) {
  int digits = w.Project.MapDimensions.Digits;
  w.Field("DIMENSIONS")
      .Number(lowerLeft.X, digits)
      .Number(lowerLeft.Y, digits)
      .Number(upperRight.X, digits)
      .Number(upperRight.Y, digits)
      .EndLine();
}

// A node or gage with either coordinate equal to MISSING is left out of its section.
bool HasPosition(double x, double y) { return x != MISSING && y != MISSING; }

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The ID of a label's anchor, or two double quotes when it has none.
std::string AnchorText(const TObject* anchor) {
  // A null anchor, or one that is not a TMapObject, writes a pair of double quotes in place of an
  // ID.
  const auto* object = dynamic_cast<const TMapObject*>(anchor);
  return object ? object->ID : "\"\"";
}

// The saved profiles, five links to a line.
void WriteProfiles(TSectionWriter& w, const TStringList& names) {
  const TProject& project = w.Project;
  w.Header("[PROFILES]");
  w.Row({";;Nombre          ", "Líneas    "});
  w.Row({";;----------------", "----------"});
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::vector<std::string> links;
    // Profile names and link lists are matched by position. A name with no matching list, or with
    // only empty IDs, gets no line at all, since the loop below then runs zero times.
    if (i < project.ProfileLinks.size())
      for (std::string& id : SplitFields(project.ProfileLinks[i]))
        if (!id.empty()) links.push_back(std::move(id));
    // The quoted name is padded to 18 and repeated on every line of the profile. For example, 7
    // links give two lines, with 5 and 2 links.
    std::string name = PadRight(Quoted(names[i]), 18);
    for (std::size_t k = 0; k < links.size(); k += 5) {
      w.Field(name);
      for (std::size_t j = k; j < links.size() && j < k + 5; ++j) w.Field(links[j]);
      w.EndLine();
    }
  }
}

// Any category that is not a rain gage, subcatchment or node is read as a link.
std::string_view TagOf(const TProject& project, int cat, int i) {
  if (cat == ocRainGage) return project.GageAt(i)->Props[TAG_INDEX];
  if (IsSubcatch(cat)) return project.SubcatchAt(cat, i)->Props[TAG_INDEX];
  if (IsNode(cat)) return project.NodeAt(cat, i)->Props[TAG_INDEX];
  return project.LinkAt(cat, i)->Props[TAG_INDEX];
}

}  // namespace

void WriteTagSection(const TProject& project, TLineList& lines, const TExportContext& context) {
  // The context is const, so a local copy is what the writer gets to change.
  TExportContext local = context;
  TSectionWriter w(project, lines, local);
  w.Begin(secTag);
  w.Header("[TAGS]");
  // The reader knows an object's kind by the first four letters of its word.
  struct TKind {
    std::string_view Word;
    int First, Last;
  };
  // Kinds are written in the order gages, subcatchments, nodes, links, and within each kind by
  // category and list position. Objects with an empty tag are skipped, though the header is
  // written even if none has a tag.
  for (TKind kind : {TKind{"Gage", ocRainGage, ocRainGage}, TKind{"Subcatch", ocSubcatch, ocSubcatch},
                     TKind{"Node", ocJunction, ocStorage}, TKind{"Link", ocConduit, ocOutlet}}) {
    for (int cat = kind.First; cat <= kind.Last; ++cat) {
      const TItemList& list = project.Lists[cat];
      for (int i = 0; i < list.Count(); ++i) {
        std::string_view tag = TagOf(project, cat, i);
        if (!tag.empty()) w.Field(kind.Word, 10).Field(list.Text(i), 16).Field(tag, 16).EndLine();
      }
    }
  }
  w.End();
}

void WriteMapSections(const TProject& project, TLineList& lines, const TExportContext& context) {
  TExportContext local = context;
  TSectionWriter w(project, lines, local);
  const TMapDimensions& dims = project.MapDimensions;

  w.Begin(secMap);
  w.Header("[MAP]");
  WriteExtent(w, dims.LowerLeft, dims.UpperRight);
  // An out-of-range units code falls back to muNone before it is used as an index into
  // MapUnitWords.
  int units = dims.Units >= muFeet && dims.Units <= muNone ? dims.Units : muNone;
  w.Field("Units     ").Field(MapUnitWords[units]).EndLine();
  w.End();

  w.Begin(secCoordinate);
  w.Header("[COORDINATES]");
  w.Row({";;Nudo          ", "Coordenada X      ", "Coordenada Y      "});
  w.Row({";;--------------", "------------------", "------------------"});
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i) {
      const TNode* node = project.NodeAt(cat, i);
      if (HasPosition(node->X, node->Y)) WritePoint(w, project.IdAt(cat, i), node->X, node->Y);
    }
  w.End();

  w.Begin(secVertex);
  w.Header("[VERTICES]");
  w.Row({";;Línea         ", "Coordenada X      ", "Coordenada Y      "});
  w.Row({";;--------------", "------------------", "------------------"});
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < project.Lists[cat].Count(); ++i)
      for (const TVertex& v : project.LinkAt(cat, i)->Vertices) WritePoint(w, project.IdAt(cat, i), v.X, v.Y);
  w.End();

  const TItemList& subcatchments = project.Lists[ocSubcatch];
  w.Begin(secPolygon);
  if (!subcatchments.Empty()) {
    // Unlike the coordinates and vertices sections, the outline, symbol, label and backdrop
    // headers appear only when their lists are non-empty.
    w.Header("[Polygons]");
    w.Row({"; Subcuenca     ", "Coordenada X      ", "Coordenada Y      "});
    w.Row({";---------------", "------------------", "------------------"});
    for (int i = 0; i < subcatchments.Count(); ++i)
      for (const TVertex& v : project.SubcatchAt(ocSubcatch, i)->Outline)
        WritePoint(w, subcatchments.Text(i), v.X, v.Y);
  }
  w.End();

  const TItemList& gages = project.Lists[ocRainGage];
  w.Begin(secSymbol);
  if (!gages.Empty()) {
    w.Header("[SYMBOLS]");
    w.Row({"; Pluviómetro   ", "Coordenada X      ", "Coordenada Y      "});
    w.Row({";---------------", "------------------", "------------------"});
    for (int i = 0; i < gages.Count(); ++i) {
      const TRaingage* gage = project.GageAt(i);
      if (HasPosition(gage->X, gage->Y)) WritePoint(w, gages.Text(i), gage->X, gage->Y);
    }
  }
  w.End();

  const TItemList& labels = project.Lists[ocMapLabel];
  w.Begin(secLabel);
  if (!labels.Empty()) {
    w.Header("[LABELS]");
    w.Row({"; Coordenada X    ", "Coordenada Y      ", "Etiqueta        "});
    for (int i = 0; i < labels.Count(); ++i) {
      const TMapLabel* label = project.LabelAt(i);
      if (w.WriteKept(*label, labels.Text(i))) continue;
      // Labels are written unpadded after the two coordinates: quoted text, anchor, quoted font
      // name, size, then bold and italic flags as 1 or 0.
      w.Number(label->X, dims.Digits, COORD_WIDTH)
          .Number(label->Y, dims.Digits, COORD_WIDTH)
          .Field(Quoted(labels.Text(i)))
          .Field(AnchorText(label->Anchor))
          .Field(Quoted(label->FontName))
          .Field(IntToStr(label->FontSize))
          .Field(label->FontBold ? "1" : "0")
          .Field(label->FontItalic ? "1" : "0")
          .EndLine();
    }
  }
  w.End();

  const TMapBackDrop& backdrop = project.Backdrop;
  w.Begin(secBackdrop);
  if (!backdrop.FileName.empty()) {
    w.Header("[BACKDROP]");
    w.Field("FILE      ").Field(Quoted(backdrop.FileName)).EndLine();
    // The backdrop extent uses the same unpadded DIMENSIONS line as the map extent.
    WriteExtent(w, backdrop.LowerLeft, backdrop.UpperRight);
  }
  w.End();
}

void WriteProfileSection(const TProject& project, TLineList& lines, const TExportContext& context) {
  const TStringList& names = project.ProfileNames;
  TExportContext local = context;
  TSectionWriter w(project, lines, local);
  w.Begin(secProfile);
  // Begin and End run even with no saved profiles; the header is written only inside
  // WriteProfiles.
  if (!names.empty()) WriteProfiles(w, names);
  w.End();
}

}  // namespace nimb
