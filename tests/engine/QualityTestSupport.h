// Helpers of the water quality tests: pollutants and land uses built in
// code.
#pragma once

#include <memory>
#include <string>

#include "EngineTestSupport.h"

namespace nimb::test {

inline TPollutant& AddPollutant(TProject& p, const std::string& id, double decayPerDay = 0.0) {
  TPollutant& pol = p.AddDataObject<TPollutant>(ocPollutant, id);
  pol.Props[5] = std::to_string(decayPerDay);
  return pol;
}

// A land use with an empty nonpoint source for every pollutant of the project.
inline TLanduse& AddLanduse(TProject& p, const std::string& id) {
  TLanduse& lu = p.AddDataObject<TLanduse>(ocLanduse, id);
  for (int k = 0; k < p.Lists[ocPollutant].Count(); ++k)
    lu.Sources.Add(p.Lists[ocPollutant].Text(k), std::make_unique<TNonpointSource>());
  return lu;
}

inline void SetBuildup(TLanduse& lu, const std::string& pollutant, const std::string& func, const std::string& c1,
                       const std::string& c2, const std::string& c3, const std::string& norm = "AREA") {
  auto& P = lu.Sources.ObjectAs<TNonpointSource>(lu.Sources.IndexOf(pollutant))->Props;
  P[0] = func;
  P[1] = c1;
  P[2] = c2;
  P[3] = c3;
  P[4] = norm;
}

inline void SetWashoff(TLanduse& lu, const std::string& pollutant, const std::string& func, const std::string& c1,
                       const std::string& c2, const std::string& sweep = "0", const std::string& bmp = "0") {
  auto& P = lu.Sources.ObjectAs<TNonpointSource>(lu.Sources.IndexOf(pollutant))->Props;
  P[5] = func;
  P[6] = c1;
  P[7] = c2;
  P[8] = sweep;
  P[9] = bmp;
}

// A pollutant's direct inflow at a node: concentration (or mass) from a series.
inline void AddPollutantInflow(TNode& n, const std::string& pollutant, const std::string& series,
                               const std::string& type = "CONCEN", const std::string& baseline = "") {
  n.DirectInflows.push_back(pollutant + "=" + series + "\r" + type + "\r1.0\r1.0\r" + baseline + "\r");
}

}  // namespace nimb::test
