// The map's export files: the text map file read back into a project, the
// DXF drawing read back by an independent reader, and the metafile's
// record structure.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "Recorder.h"
#include "inputfile/Uexport.h"
#include "inputfile/Uimport.h"
#include "mapexport/Udxf.h"
#include "mapexport/Uemf.h"
#include "mapexport/Umapfile.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uutils.h"
#include "results/Uviewvars.h"

using namespace nimb;

namespace {

// Path of the example project, under the folder the build passes in NIMB_EXAMPLES.
std::string Sample() { return std::string(NIMB_EXAMPLES) + "cuenca-urbana.inp"; }

void ReadSample(TProject& project) {
  TReadReport report;
  // An ASSERT inside a void helper only returns from the helper; the calling test keeps running
  // after a failure.
  ASSERT_TRUE(ReadInputFile(project, Sample(), report));
}

// Standard output of a command.
std::string Output(const std::string& command) {
  std::string out;
  // popen runs the command through the shell, and the deleter calls pclose once the pipe is open.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) out.append(buffer, n);
  return out;
}

// Looks for the reader without loading it, which takes seconds.
bool HasPython() {
  // find_spec checks that the module exists without importing it; stderr is discarded, so any
  // failure yields something other than True and a newline.
  return Output("/usr/bin/python3 -c \"import importlib.util; print(importlib.util.find_spec('ezdxf') is not None)\" "
                "2>/dev/null") == "True\n";
}

int PlacedLinks(const TProject& p) {
  int n = 0;
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < p.Lists[cat].Count(); ++i) {
      const TLink* l = p.LinkAt(cat, i);
      // A link counts only when both end nodes exist and have an X; only X is compared with
      // MISSING.
      if (l->FromNode && l->ToNode && l->FromNode->X != MISSING && l->ToNode->X != MISSING) ++n;
    }
  return n;
}

int PlacedNodes(const TProject& p) {
  int n = 0;
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < p.Lists[cat].Count(); ++i)
      if (p.NodeAt(cat, i)->X != MISSING) ++n;
  return n;
}

// Reads four bytes at offset at in host byte order, and memcpy avoids an unaligned read; the
// caller must keep at + 4 within b.
std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

}  // namespace

TEST(MapFile, ReadsBackIntoTheProjectEqual) {
  test::TRecorder recorder;
  ResetGlobals();
  TProject original;
  ReadSample(original);
  const std::string mapFile = test::ScratchFolder() + "red.map";
  // The map file holds only map sections, and the checks below confirm it has coordinates but no
  // junction section.
  ASSERT_TRUE(ExportMapFile(original, mapFile));
  // The project's own sections followed by the map file: the map comes
  // back from the map file alone.
  TLineList lines;
  TExportContext context = MakeExportContext();
  WriteCoreSections(original, lines, context);
  std::ifstream in(mapFile, std::ios::binary);
  std::stringstream mapText;
  mapText << in.rdbuf();
  ASSERT_NE(mapText.str().find("[COORDINATES]"), std::string::npos);
  EXPECT_EQ(mapText.str().find("[JUNCTIONS]"), std::string::npos);
  const std::string inp = test::ScratchFolder() + "sin_mapa.inp";
  {
    std::ofstream out(inp, std::ios::binary);
    out << lines.Text() << mapText.str();
  }
  TProject back;
  TReadReport report;
  ASSERT_TRUE(ReadInputFile(back, inp, report));
  EXPECT_EQ(back.MapDimensions.LowerLeft.X, original.MapDimensions.LowerLeft.X);
  EXPECT_EQ(back.MapDimensions.UpperRight.Y, original.MapDimensions.UpperRight.Y);
  EXPECT_EQ(back.MapDimensions.Units, original.MapDimensions.Units);
  // Objects are compared by category and index, so the read must keep each list in the file's
  // order.
  for (int cat = ocJunction; cat <= ocStorage; ++cat)
    for (int i = 0; i < original.Lists[cat].Count(); ++i) {
      EXPECT_DOUBLE_EQ(back.NodeAt(cat, i)->X, original.NodeAt(cat, i)->X) << original.IdAt(cat, i);
      EXPECT_DOUBLE_EQ(back.NodeAt(cat, i)->Y, original.NodeAt(cat, i)->Y) << original.IdAt(cat, i);
    }
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < original.Lists[cat].Count(); ++i) {
      const TVertexList& a = original.LinkAt(cat, i)->Vertices;
      const TVertexList& b = back.LinkAt(cat, i)->Vertices;
      ASSERT_EQ(a.Count(), b.Count()) << original.IdAt(cat, i);
      for (int k = 0; k < a.Count(); ++k) EXPECT_DOUBLE_EQ(a[k].X, b[k].X);
    }
  ASSERT_GT(original.Lists[ocSubcatch].Count(), 0);
  for (int i = 0; i < original.Lists[ocSubcatch].Count(); ++i) {
    const TVertexList& a = original.SubcatchAt(ocSubcatch, i)->Outline;
    const TVertexList& b = back.SubcatchAt(ocSubcatch, i)->Outline;
    ASSERT_EQ(a.Count(), b.Count());
    for (int k = 0; k < a.Count(); ++k) EXPECT_DOUBLE_EQ(a[k].Y, b[k].Y);
  }
  ASSERT_EQ(back.Lists[ocMapLabel].Count(), original.Lists[ocMapLabel].Count());
  for (int i = 0; i < original.Lists[ocMapLabel].Count(); ++i) {
    EXPECT_EQ(back.IdAt(ocMapLabel, i), original.IdAt(ocMapLabel, i));
    EXPECT_DOUBLE_EQ(back.LabelAt(i)->X, original.LabelAt(i)->X);
  }
}

TEST(MapFile, OfAnEmptyProjectHasTheMapSectionsOnly) {
  test::TRecorder recorder;
  ResetGlobals();
  TProject empty;
  TLineList lines;
  MapFileLines(empty, lines);
  const std::string text(lines.Text());
  EXPECT_NE(text.find("[MAP]"), std::string::npos);
  EXPECT_NE(text.find("[COORDINATES]"), std::string::npos);
  EXPECT_NE(text.find("[VERTICES]"), std::string::npos);
  for (const char* absent : {"[Polygons]", "[SYMBOLS]", "[LABELS]", "[BACKDROP]", "[TITLE]", "[OPTIONS]"})
    EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

TEST(Dxf, RealsAndColourNumbers) {
  // Each real is 23 characters: a space or minus sign, a mantissa with 14 decimals, E, the
  // exponent's sign and four exponent digits.
  EXPECT_EQ(DxfReal(1234.5), " 1.23450000000000E+0003");
  EXPECT_EQ(DxfReal(-0.00125), "-1.25000000000000E-0003");
  EXPECT_EQ(DxfReal(0.0), " 0.00000000000000E+0000");
  EXPECT_EQ(DxfReal(1234.5).size(), 23u);
  struct TCase {
    TColor Color;
    int Number;
  };
  // Colours that match none of the pure ones exactly, such as 0x100000 or 0x0000C0, are expected
  // to take the number given here.
  for (const TCase& c : {TCase{0xFF0000, 1}, TCase{0xFFFF00, 2}, TCase{0x00FF00, 3}, TCase{0x00FFFF, 4},
                         TCase{0x0000FF, 5}, TCase{0xFF00FF, 6}, TCase{0x000000, 7}, TCase{0x100000, 7},
                         TCase{0xFFFFFF, 4}, TCase{0x0000C0, 5}})
    EXPECT_EQ(DxfColorNumber(c.Color), c.Number) << std::hex << c.Color;
}

TEST(Dxf, ThemedObjectsTakeTheirLegendColourAndNodesFollowShowNodes) {
  test::TRecorder recorder;
  ResetGlobals();
  TProject p;
  ReadSample(p);
  TDxfStyle style;
  // The legend arrays hold a colour per legend index; with Themed set, each object takes the
  // colour at its LegendIndex.
  style.Colors[LINKS] = {0x0000FF, 0xFFFF00, 0x00FFFF, 0x00FF00, 0xFF0000};
  style.Colors[NODES] = {0xFF00FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF};
  style.Themed[LINKS] = true;
  style.Themed[NODES] = true;
  TLink* link = p.LinkAt(ocConduit, 0);
  link->LegendIndex = 1;  // yellow
  p.LinkAt(ocConduit, 1)->LegendIndex = 2;  // cyan
  p.NodeAt(ocJunction, 0)->LegendIndex = 0;  // magenta
  const std::string text = DxfText(p, style);
  auto count = [&](const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  // Entities are counted by their header lines with CRLF endings, so each placed link must give
  // one POLYLINE on layer Links and each placed node one CIRCLE on layer Nodes.
  EXPECT_EQ(count("\r\nPOLYLINE\r\n8\r\nLinks\r\n"), PlacedLinks(p));
  EXPECT_EQ(count("\r\nCIRCLE\r\n8\r\nNodes\r\n"), PlacedNodes(p));
  // Group code 62 carries a DXF colour number, so 62 then 2 comes from link 0's yellow and 62 then
  // 4 from link 1's cyan; the node colours map to 6 and 5 only.
  EXPECT_NE(text.find("62\r\n2\r\n"), std::string::npos);
  EXPECT_NE(text.find("62\r\n4\r\n"), std::string::npos);
  // The expected X goes through float first, so the writer is expected to write coordinates at
  // single precision.
  EXPECT_NE(text.find("CIRCLE\r\n8\r\nNodes\r\n10\r\n" + DxfReal(static_cast<float>(p.NodeAt(ocJunction, 0)->X))),
            std::string::npos);
  EXPECT_EQ(text.rfind("0\r\nEOF\r\n"), text.size() - 8);
  style.Options.ShowNodes = false;
  const std::string noNodes = DxfText(p, style);
  EXPECT_EQ(noNodes.find("Nodes\r\n10"), std::string::npos);
  // With ShowNodes off, no node circles or SOLID entities appear.
  EXPECT_EQ(noNodes.find("SOLID\r\n8"), std::string::npos);
  style.Themed[LINKS] = false;
  const std::string plain = DxfText(p, style);
  // Without link theming, colour number 2 no longer appears: only link 0's legend colour gave it,
  // since the node colours map to 6 and 5.
  EXPECT_EQ(plain.find("62\r\n2\r\n"), std::string::npos);
}

TEST(Dxf, ReadsBackInAnIndependentReader) {
  // The test is skipped rather than failed when python3 or the ezdxf module is missing.
  if (!HasPython()) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/install-deps installs it)";
  test::TRecorder recorder;
  ResetGlobals();
  TProject p;
  ReadSample(p);
  // One reader run for the three junction styles: the reader is slow to start.
  std::string files;
  for (int style : {djOpenCircles, djFilledCircles, djFilledSquares}) {
    TDxfStyle dxf;
    dxf.Junctions = style;
    dxf.WorldPerPixel = 2.0;
    const std::string file = test::ScratchFolder() + "red" + std::to_string(style) + ".dxf";
    ASSERT_TRUE(ExportDxf(p, dxf, file));
    files += " " + file;
  }
  // Layers "0" and "Defpoints" are the reader's own.
  const std::string script =
      "import ezdxf,sys\n"
      "for f in sys.argv[1:]:\n"
      "  d=ezdxf.readfile(f)\n"
      "  m=d.modelspace()\n"
      "  links=[e for e in m.query('POLYLINE') if e.dxf.layer=='Links']\n"
      "  nodes=[e for e in m if e.dxf.layer=='Nodes']\n"
      "  texts=[e.dxf.text for e in m.query('TEXT')]\n"
      "  print(len(links),sum(len(list(e.vertices)) for e in links),len(nodes),len(texts),"
      "sorted(l.dxf.name for l in d.layers if l.dxf.name not in ('0','Defpoints')))\n"
      "  print('|'.join(texts))\n";
  const std::string scriptFile = test::ScratchFolder() + "leer_dxf.py";
  std::ofstream(scriptFile) << script;
  const std::string out = Output("/usr/bin/python3 " + scriptFile + files + " 2>&1");
  int vertices = 0;
  for (int cat = ocConduit; cat <= ocOutlet; ++cat)
    for (int i = 0; i < p.Lists[cat].Count(); ++i) vertices += 2 + p.LinkAt(cat, i)->Vertices.Count();
  std::string labels;
  for (int i = 0; i < p.Lists[ocMapLabel].Count(); ++i) labels += (i ? "|" : "") + p.IdAt(ocMapLabel, i);
  const std::string one = std::to_string(PlacedLinks(p)) + " " + std::to_string(vertices) + " " +
                          std::to_string(PlacedNodes(p)) + " " + std::to_string(p.Lists[ocMapLabel].Count()) +
                          " ['Arrows', 'Labels', 'Links', 'Nodes']\n" + labels + "\n";
  // The same two lines appear for each of the three files: the junction style must not change the
  // link, vertex, node, text or layer counts.
  EXPECT_EQ(out, one + one + one);
}

TEST(Dxf, AFileThatCannotBeCreatedIsNotWritten) {
  TProject p;
  // Export fails and returns false when the target folder does not exist.
  EXPECT_FALSE(ExportDxf(p, TDxfStyle{}, "/no/such/folder/red.dxf"));
}

TEST(Emf, RecordsAreWellFormedAndTheHeaderCountsThem) {
  TEmfWriter w(200, 100, 5292, 2646, 1920, 1080, 508, 286);
  const std::uint32_t pen = w.CreatePen(EMF_PS_SOLID, 2, 0x0000FF);
  const std::uint32_t brush = w.CreateBrush(EMF_BS_HATCHED, 0x00FF00, 2);
  const std::uint32_t font = w.CreateFont(u"Arial", -12, true, false);
  w.Select(pen);
  w.Select(brush);
  w.Polyline({{0, 0}, {10, 20}, {30, 5}});
  w.Polygon({{1, 1}, {5, 1}, {3, 9}});
  w.PolyPolygon({{{0, 0}, {4, 0}, {4, 4}}, {{10, 10}, {14, 10}, {14, 14}, {10, 14}}});
  w.Ellipse({5, 5, 15, 15});
  w.Select(font);
  // One advance per character: seven values for the seven characters of the text.
  w.TextOut({20, 30}, u"Nudo J1", {7, 7, 7, 7, 3, 5, 5});
  const std::uint32_t pixels[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF000000, 0xFF808080};
  w.StretchPicture({0, 0, 30, 20}, 3, 2, pixels);
  // Deleting the pen does not lower the handle count checked below.
  w.Delete(pen);
  const std::string b = w.Finish();
  ASSERT_GE(b.size(), 108u);
  EXPECT_EQ(U32(b, 0), EMR_HEADER);
  EXPECT_EQ(U32(b, 40), 0x464D4520u);
  EXPECT_EQ(U32(b, 8), 0u);
  // The header's bounds end at 199 and 99, one less than the 200 x 100 passed in, and the frame's
  // right edge likewise ends at 5291.
  EXPECT_EQ(U32(b, 16), 199u);
  EXPECT_EQ(U32(b, 20), 99u);
  EXPECT_EQ(U32(b, 32), 5291u);
  EXPECT_EQ(U32(b, 48), b.size());
  EXPECT_EQ(U32(b, 56) & 0xFFFF, 4u);  // three objects and the reserved 0
  std::size_t at = 0;
  std::uint32_t records = 0;
  std::uint32_t last = 0;
  // Walks record by record using each record's size field at offset 4: sizes must be multiples of
  // 4, at least 8 bytes for type and size, and must not run past the end.
  while (at < b.size()) {
    const std::uint32_t size = U32(b, at + 4);
    ASSERT_EQ(size % 4, 0u) << "record " << records;
    ASSERT_GE(size, 8u);
    ASSERT_LE(at + size, b.size());
    last = U32(b, at);
    at += size;
    ++records;
  }
  // The header's record count must match the records walked, and the last record must be EMR_EOF.
  EXPECT_EQ(records, U32(b, 52));
  EXPECT_EQ(last, EMR_EOF);
  // An EOF record's final field repeats its size, 20 bytes.
  EXPECT_EQ(U32(b, b.size() - 4), 20u);
}
