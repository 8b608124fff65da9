// The logic of the pollutant, land use, initial buildup and land use share
// dialogs.
#include <gtest/gtest.h>

#include "editing/Uqualdata.h"
#include "model/Uproject.h"

using namespace nimb;

// The first value is the name and the next nine are Props in order, so values[9] is Props[8].
// Storing them gives back the same Props.
TEST(PollutantRows, LoadAndStoreRoundTrip) {
  ASSERT_EQ(PollutantRows().size(), 10u);
  TPollutant pollutant;
  pollutant.Props = {"UG/L", "1.5", "0.2", "0", "3", "0.1", "YES", "TSS", "0.25"};
  std::vector<std::string> values = PollutantValues("Plomo", pollutant);
  ASSERT_EQ(values.size(), 10u);
  EXPECT_EQ(values[0], "Plomo");
  EXPECT_EQ(values[9], "0.25");
  TPollutant copy;
  StorePollutantValues(values, copy);
  EXPECT_EQ(copy.Props, pollutant.Props);
}

TEST(PollutantRows, ConcentrationsAndDecayMayNotBeBlank) {
  const std::string blank = "Este campo de datos no puede dejarse en blanco.";
  for (int row = 0; row < 10; ++row) {
    // Only rows 2 to 6 may not be blank, and whitespace alone counts as blank. "0" passes in every
    // row.
    const bool required = row >= 2 && row <= 6;
    EXPECT_EQ(CheckPollutantValue(row, "  "), required ? blank : "") << row;
    EXPECT_EQ(CheckPollutantValue(row, "0"), "") << row;
  }
}

TEST(LanduseData, NewLanduseHasTheDialogsNewValuesForEveryPollutant) {
  TProject project;
  project.AddDataObject<TPollutant>(ocPollutant, "TSS");
  project.AddDataObject<TPollutant>(ocPollutant, "Plomo");
  TLanduseData data = LoadLanduseData(project, -1);
  // A new land use has its first three rows blank and its last three "0". There is one source per
  // project pollutant, in project order.
  EXPECT_EQ(data.General, (std::vector<std::string>{"", "", "", "0", "0", "0"}));
  ASSERT_EQ(data.Pollutants, (std::vector<std::string>{"TSS", "Plomo"}));
  data.General[LANDUSE_NAME_ROW] = " Residencial ";
  EXPECT_EQ(LanduseName(data), "Residencial");
  TLanduse landuse;
  BuildLanduse(data, landuse);
  ASSERT_EQ(landuse.Sources.Count(), 2);
  const auto* tss = landuse.Sources.ObjectAs<TNonpointSource>(0);
  EXPECT_EQ(landuse.Sources.Text(0), "TSS");
  // An untouched buildup function is stored as the row's new value.
  EXPECT_EQ(tss->Props[0], "NINGUNO");
  EXPECT_EQ(tss->Props[4], "AREA");
  EXPECT_EQ(tss->Props[5], "EMC");
}

TEST(LanduseData, ExistingLanduseRoundTripAndPollutantsWithoutSources) {
  TProject project;
  project.AddDataObject<TPollutant>(ocPollutant, "TSS");
  project.AddDataObject<TPollutant>(ocPollutant, "Plomo");
  TLanduse& landuse = project.AddDataObject<TLanduse>(ocLanduse, "Comercial");
  landuse.Props = {"7", "0.5", "2", "Zona comercial"};
  auto source = std::make_unique<TNonpointSource>();
  source->Props = {"POW", "50", "5", "0.5", "CURB", "EXP", "0.2", "1.8", "30", "10"};
  landuse.Sources.Add("Plomo", std::move(source));

  TLanduseData data = LoadLanduseData(project, 0);
  // General holds the name, Props[3], a blank row, and then Props[0] to Props[2]. Buildup takes a
  // source's first five props and Washoff its last five.
  EXPECT_EQ(data.General, (std::vector<std::string>{"Comercial", "Zona comercial", "", "7", "0.5", "2"}));
  EXPECT_EQ(data.Buildup[0][0], "NINGUNO");  // TSS had no set of its own
  EXPECT_EQ(data.Buildup[1], (std::vector<std::string>{"POW", "50", "5", "0.5", "CURB"}));
  EXPECT_EQ(data.Washoff[1], (std::vector<std::string>{"EXP", "0.2", "1.8", "30", "10"}));

  TLanduse rebuilt;
  // The rebuilt land use has a source for every pollutant, in project order, so "Plomo" moves to
  // index 1.
  BuildLanduse(data, rebuilt);
  EXPECT_EQ(rebuilt.Props, landuse.Props);
  ASSERT_EQ(rebuilt.Sources.Count(), 2);
  EXPECT_EQ(rebuilt.Sources.Text(1), "Plomo");
  EXPECT_EQ(rebuilt.Sources.ObjectAs<TNonpointSource>(1)->Props, landuse.Sources.ObjectAs<TNonpointSource>(0)->Props);
}

TEST(LanduseData, WithoutPollutantsTheLanduseHasNoSources) {
  TProject project;
  TLanduseData data = LoadLanduseData(project, -1);
  data.General[LANDUSE_NAME_ROW] = "Parque";
  TLanduse landuse;
  BuildLanduse(data, landuse);
  EXPECT_EQ(landuse.Sources.Count(), 0);
}

TEST(Entries, ValuesByNameAndOnlyPositiveNumbersStored) {
  const std::vector<std::string> names = {"TSS", "Plomo", "DBO", "Zinc"};
  // Names are matched in any letter case, and values come back in the order of names, with blanks
  // for names that have no entry.
  EXPECT_EQ(EntryValues(names, {"plomo=2.5", "TSS=10"}), (std::vector<std::string>{"10", "2.5", "", ""}));
  TStringList entries = {"old=1"};
  // The old entries are replaced. Values are trimmed, and zero or unreadable ones are skipped, so
  // 2 of the 4 are stored. When every value is blank, the list is left empty.
  EXPECT_EQ(StorePositiveEntries(names, {" 10 ", "0", "abc", "0.5"}, entries), 2);
  EXPECT_EQ(entries, (TStringList{"TSS=10", "Zinc=0.5"}));
  EXPECT_EQ(StorePositiveEntries(names, {"", "", "", ""}, entries), 0);
  EXPECT_TRUE(entries.empty());
}

TEST(Entries, LandUseSharesMayNotExceedHundredAndOnePercent) {
  const std::string refused = "El porcentaje total excede del 100%.";
  const struct {
    std::vector<std::string> Shares;
    bool Accepted;
  } cases[] = {
      {{"60", "41"}, true}, {{"60", "42"}, false}, {{"100", "", "x"}, true}, {{"50.5", "50.6"}, false}, {{}, true},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckCoverages(c.Shares), c.Accepted ? "" : refused);
}

TEST(Entries, NamedValueRowsAreNonNegativeEdits) {
  std::vector<TPropRecord> rows = NamedValueRecords({"TSS", "Plomo"});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].Caption, "Plomo");
  EXPECT_EQ(rows[1].EditStyle, psEdit);
  EXPECT_EQ(rows[1].EditMask, pmNonNegative);
}
