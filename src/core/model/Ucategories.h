// The 31 object categories of a project. The numbers are fixed: tables,
// the results file order and every (category, index) address depend on them.
#pragma once

#include <string>

namespace nimb {

enum : int {
  ocTitle = 0,
  ocOptions = 1,
  ocRainGage = 2,
  ocSubcatch = 3,
  ocJunction = 4,
  ocOutfall = 5,
  ocDivider = 6,
  ocStorage = 7,
  ocConduit = 8,
  ocPump = 9,
  ocOrifice = 10,
  ocWeir = 11,
  ocOutlet = 12,
  ocMapLabel = 13,
  ocControlCurve = 14,
  ocDiversionCurve = 15,
  ocPumpCurve = 16,
  ocRatingCurve = 17,
  ocShapeCurve = 18,
  ocStorageCurve = 19,
  ocTidalCurve = 20,
  ocTimeSeries = 21,
  ocPattern = 22,
  ocTransect = 23,
  ocUnitHydrograph = 24,
  ocPollutant = 25,
  ocLanduse = 26,
  ocAquifer = 27,
  ocControlRule = 28,
  ocClimatology = 29,
  ocSnowpack = 30,
  MAXCLASS = 30,
  CATEGORY_COUNT = 31
};

constexpr bool IsSubcatch(int cat) { return cat == ocSubcatch; }
constexpr bool IsNode(int cat) { return cat >= ocJunction && cat <= ocStorage; }
constexpr bool IsLink(int cat) { return cat >= ocConduit && cat <= ocOutlet; }
constexpr bool IsCurve(int cat) { return cat >= ocControlCurve && cat <= ocTidalCurve; }
constexpr bool IsVisual(int cat) { return cat >= ocRainGage && cat <= ocMapLabel; }
constexpr bool CanAddItems(int cat) { return cat >= ocRainGage && cat <= ocAquifer; }

// Singular Spanish name of the category's objects, used in captions and messages.
const std::string& ObjectName(int cat);

}  // namespace nimb
