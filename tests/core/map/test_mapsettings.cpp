// The map display options kept in the project settings file: every field
// comes back as written.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "map/Umapdims.h"
#include "map/Umapoptions.h"
#include "map/Umapsettings.h"
#include "map/Umaptheme.h"
#include "settings/Uinifile.h"

using namespace nimb;

namespace {

// Every field away from its default and inside its range.
TMapOptions ChangedOptions() {
  TMapOptions o;
  // Each flag is flipped rather than set, so all 21 differ from their default whatever that
  // default is.
  for (bool* b : {&o.ShowGageIDs, &o.ShowSubcatchIDs, &o.ShowSubcatchValues, &o.ShowSubcatchLinks, &o.ShowNodeIDs,
                  &o.ShowNodeValues, &o.ShowNodesBySize, &o.ShowNodeBorder, &o.ShowLinkIDs, &o.ShowLinkValues,
                  &o.ShowLinksBySize, &o.ShowLinkBorder, &o.ShowGages, &o.ShowSubcatchs, &o.ShowNodes, &o.ShowLinks,
                  &o.ShowNodeSymbols, &o.ShowLinkSymbols, &o.ShowLabels, &o.LabelsTranspar, &o.NotationTranspar})
    *b = !*b;
  // Numeric fields get distinct values, so a value read into the wrong field, or one left at its
  // default, breaks the equality check.
  o.SubcatchFillStyle = fsCrossHatch;
  o.SubcatchLineSize = 4;
  o.SubcatchSnapTol = 6;
  o.SubcatchSize = 17;
  o.NodeSize = 8;
  o.LinkSize = 6;
  o.NotationSize = 15;
  o.ArrowStyle = asFancy;
  o.ArrowSize = 19;
  o.ColorIndex = 7;
  o.NotationZoom = 300;
  o.LabelZoom = 900;
  o.SymbolZoom = 2500;
  o.ArrowZoom = 10000;
  return o;
}

}  // namespace

TEST(MapSettings, EveryOptionAndTheBackdropLookRoundTrip) {
  const TMapOptions written = ChangedOptions();
  // If the changed options equalled the defaults, a read that ignored the file would still pass;
  // this stops that.
  ASSERT_FALSE(written == TMapOptions{});
  TMapThemes themes;
  TMapBackDrop backdrop;
  backdrop.Visible = true;
  backdrop.Watermark = true;
  const std::string file = test::ScratchFolder() + "mapa.ini";
  {
    // Scoped so the writer is finished with before ReadMapSettings opens the same file.
    TIniFile ini(file);
    WriteMapSettings(ini, written, themes, backdrop);
    ASSERT_TRUE(ini.Save(file));
  }
  TMapOptions read;
  TMapBackDrop readBackdrop;
  TMapThemes readThemes;
  // Themes go both ways, but only the options and the two backdrop flags are checked.
  ReadMapSettings(TIniFile(file), read, readThemes, readBackdrop);
  EXPECT_TRUE(read == written);
  EXPECT_TRUE(readBackdrop.Visible);
  EXPECT_TRUE(readBackdrop.Watermark);
}
