// The named data objects that map objects refer to by name: pollutants,
// land uses and their buildup/washoff functions, aquifers, snow packs, unit
// hydrograph groups, time series, time patterns, curves and transects.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/Uitemlist.h"

namespace nimb {

using TStringList = std::vector<std::string>;

constexpr int MAXPOLLUTPROPS = 8;
constexpr int MAXLANDUSEPROPS = 3;
constexpr int MAXNPSPROPS = 9;
constexpr int MAXAQUIFERPROPS = 11;
constexpr int MAXSNOWPROPS = 29;
constexpr int MAXTRANSECTPROPS = 7;
constexpr int MAXPATTERNFACTORS = 23;

struct TPollutant : TObject {
  TPollutant();
  std::array<std::string, MAXPOLLUTPROPS + 1> Props;
};

struct TNonpointSource : TObject {
  std::array<std::string, MAXNPSPROPS + 1> Props;
};

struct TLanduse : TObject {
  TLanduse();
  std::array<std::string, MAXLANDUSEPROPS + 1> Props;
  // Keyed by pollutant name; the attached objects are TNonpointSource.
  TItemList Sources;
};

struct TAquifer : TObject {
  std::array<std::string, MAXAQUIFERPROPS + 1> Props;
};

struct TSnowpack : TObject {
  TSnowpack();
  // Entries 1..29 are used; entry 0 is not.
  std::array<std::string, MAXSNOWPROPS + 1> Props;
};

struct THydrograph : TObject {
  std::string RainGage;
  // [month 0..12][response 0..2][parameter 0..2]; month 0 stands for all months.
  std::array<std::array<std::array<std::string, 3>, 3>, 13> UhParams;
  std::array<std::array<std::array<std::string, 3>, 3>, 13> IaParams;
};

struct TTimeSeries : TObject {
  std::string Comment;
  std::string FileName;
  TStringList Dates;
  TStringList Times;
  TStringList Readings;
};

enum TPatternType : int { ptMonthly = 0, ptDaily = 1, ptHourly = 2, ptWeekend = 3 };

struct TPattern : TObject {
  TPattern();
  int PatternType = ptMonthly;
  std::string Comment;
  int Count = 0;
  std::array<std::string, MAXPATTERNFACTORS + 1> Factors;
};

struct TCurve : TObject {
  std::string Comment;
  std::string CurveType;
  int PumpType = 0;
  TStringList XValues;
  TStringList YValues;
};

struct TTransect : TObject {
  TTransect();
  std::string Comment;
  std::array<std::string, MAXTRANSECTPROPS + 1> Props;
  std::string MaxDepth = "N/A";
  TStringList Stations;
  TStringList Elevations;
};

// Puts station/elevation pairs given in the wrong order right and computes
// the transect's depth text ("N/A" when it cannot be told).
void CheckTransect(TTransect& transect);

extern const std::array<std::string, 4> PatternTypeNames;  // "MONTHLY", "DAILY", ...

}  // namespace nimb
