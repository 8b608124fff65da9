// RDII: reading the unit hydrograph groups and the nodes' sewersheds, and
// the convolution of each group's rain with its hydrographs.
#include "Erdii.h"

#include <algorithm>
#include <cmath>

#include "Einput.h"
#include "model/Uproject.h"

namespace nimb::engine {

namespace {

// Longest hydrograph, in rain intervals, that a group may have.
constexpr double MAX_INTERVALS = 100000.0;

// Share of a triangular hydrograph's volume that has passed by time tau
// (peak at tp, base at tb).
double TriangleVolume(double tau, double tp, double tb) {
  // Before the start nothing has passed and after the base all of it has, so the weights built
  // from differences of this function add up to exactly one.
  if (tau <= 0.0) return 0.0;
  if (tau >= tb) return 1.0;
  // The triangle has unit area, so its peak height is 2/tb.
  double hp = 2.0 / tb;
  // On the rising limb the share passed is the small triangle of base tau and height hp·tau/tp.
  // For example, tp=1 and tb=3 give hp=2/3, and tau=1 gives 1/3, which is the rising limb's share
  // tp/tb.
  if (tau <= tp) return hp * tau * tau / (2.0 * tp);
  // On the falling limb the share still to come is a triangle of base tb−tau. At tau=tp with the
  // same numbers it gives 1 − (2/3)·2/2 = 1/3, so the two branches meet.
  return 1.0 - hp * (tb - tau) * (tb - tau) / (2.0 * (tb - tp));
}

// True if any of a month's nine parameter texts is non-blank. ReadRdii uses it to choose between
// the month's own row and row 0.
bool AnyText(const std::array<std::array<std::string, 3>, 3>& params) {
  for (const auto& response : params)
    for (const std::string& v : response)
      if (!Trim(v).empty()) return true;
  return false;
}

// Rain depth (m) of a gage between two dates, from its intervals.
double GageDepth(const TGage& g, std::size_t& cursor, double from, double to) {
  std::size_t n = g.Start.size();
  double width = g.Interval / 86400.0;
  if (cursor >= n) cursor = 0;
  while (cursor > 0 && g.Start[cursor] > from) --cursor;
  double depth = 0.0;
  for (std::size_t k = cursor; k < n && g.Start[k] < to; ++k) {
    // Overlap of the record interval with the window. Only that part of its rain counts, so a
    // window half covering an interval takes half its depth.
    double a = std::max(from, g.Start[k]), b = std::min(to, g.Start[k] + width);
    if (b > a) depth += g.Intensity[k] * (b - a) * 86400.0;
    // An interval that ends at or before `from` cannot feed this window or any later,
    // forward-moving window, so the next call may start from it.
    if (g.Start[k] + width <= from) cursor = k;
  }
  return depth;
}

}  // namespace

// Builds one group per unit hydrograph item, then attaches each node's sewershed to a group by
// name. Problems go to the TReader, and the function itself always returns true.
bool ReadRdii(TEngine& e, const TProject& p, const TLookup& lk) {
  TRdiiData& rd = e.Rdii;
  const TUnits& u = e.Units;
  const TItemList& list = p.Lists[ocUnitHydrograph];
  std::unordered_map<std::string, int> index;
  for (int i = 0; i < list.Count(); ++i) {
    const THydrograph* h = list.ObjectAs<THydrograph>(i);
    TRdiiGroup grp;
    grp.Id = list.Text(i);
    TReader r(e, "el grupo de hidrogramas unitarios " + grp.Id);
    grp.Gage = lk.Find(lk.Gages, h->RainGage);
    // With an unknown gage the group keeps its default interval. AdvanceGroup then gives it no
    // rain.
    if (grp.Gage < 0) r.Undefined("el pluviómetro", h->RainGage);
    else grp.Interval = e.Gages[grp.Gage].Interval;
    for (int month = 1; month <= 12; ++month) {
      // Row 0 holds the parameters for all months. A month with no text of its own reads row 0,
      // but the result still goes into its own slot, month−1.
      int m = AnyText(h->UhParams[month]) ? month : 0;
      for (int resp = 0; resp < 3; ++resp) {
        TUnitHydrograph& uh = grp.Uh[month - 1][resp];
        const auto& par = h->UhParams[m][resp];
        const auto& ia = h->IaParams[m][resp];
        uh.R = r.NonNegative(par[0], 0.0, "R");
        // T is read in hours and stored in seconds.
        double t = r.NonNegative(par[1], 0.0, "T") * 3600.0;
        double k = r.NonNegative(par[2], 0.0, "K");
        // Depths are scaled by the depth unit. The recovery rate, given per day, becomes a rate
        // per second at the next line.
        uh.IaMax = r.NonNegative(ia[0], 0.0, "pérdida inicial máxima") * u.Depth;
        uh.IaRecovery = r.NonNegative(ia[1], 0.0, "recuperación de la pérdida inicial") * u.Depth / 86400.0;
        uh.IaInit = r.NonNegative(ia[2], 0.0, "pérdida inicial") * u.Depth;
        if (uh.R > 0.0 && !(t > 0.0)) r.Fail("el tiempo al pico T debe ser mayor que cero");
        // A response with no R, no T or no interval keeps an empty weight list. AdvanceGroup adds
        // no pulses for it.
        if (uh.R <= 0.0 || !(t > 0.0) || !(grp.Interval > 0.0)) continue;
        // The falling limb lasts K times T, so the base is T(1+K).
        double tb = t * (1.0 + k);
        // The negated comparison also rejects a NaN or infinite ratio.
        if (!(tb / grp.Interval <= MAX_INTERVALS)) {
          r.Fail("la base del hidrograma es demasiado larga para el intervalo de lluvia");
          continue;
        }
        // Example: tb=5400 s with a 3600 s interval gives ceil(1.5)+1 = 3 weights. Their sum
        // telescopes to TriangleVolume(3·3600) − TriangleVolume(0) = 1.
        int count = static_cast<int>(std::ceil(tb / grp.Interval)) + 1;
        for (int j = 0; j < count; ++j)
          uh.Weights.push_back(TriangleVolume((j + 1) * grp.Interval, t, tb) - TriangleVolume(j * grp.Interval, t, tb));
      }
    }
    // Keys are upper-cased, so node references match regardless of case. A repeated id points the
    // index at the later group.
    index[UpperCase(grp.Id)] = static_cast<int>(rd.Groups.size());
    rd.Groups.push_back(std::move(grp));
  }
  // Nodes of the model are the junctions, outfalls, dividers and storage units in turn.
  int n = 0;
  for (int cat : {ocJunction, ocOutfall, ocDivider, ocStorage}) {
    // n advances for every node, with or without RDII, so it stays a valid index into e.Nodes.
    for (int i = 0; i < p.Lists[cat].Count(); ++i, ++n) {
      const TNode* pn = p.NodeAt(cat, i);
      // A node needs both a group name and an area field to get an RDII inflow.
      if (pn->RdiiInflow.size() < 2 || IsNone(pn->RdiiInflow[0])) continue;
      TReader r(e, "los aportes RDII del nudo " + e.Nodes[n].Id);
      TRdiiInflow in;
      in.Node = n;
      auto it = index.find(UpperCase(Trim(pn->RdiiInflow[0])));
      if (it == index.end()) {
        r.Undefined("el grupo de hidrogramas unitarios", pn->RdiiInflow[0]);
        continue;
      }
      in.Group = it->second;
      in.Area = r.NonNegative(pn->RdiiInflow[1], 0.0, "el área") * u.Area;
      // Marking the gage as used makes WriteElements list it in the rainfall file summary.
      if (rd.Groups[in.Group].Gage >= 0) e.Gages[rd.Groups[in.Group].Gage].Used = true;
      rd.Inflows.push_back(in);
    }
  }
  rd.On = !rd.Inflows.empty();
  return true;
}

// Resets all RDII state before a run. The initial abstraction starts from the parameters of the
// start date's month; MonthOf's result indexes Uh directly, as in AdvanceGroup.
void InitRdii(TEngine& e) {
  TRdiiData& rd = e.Rdii;
  rd.LatFlow = rd.LastTime = 0.0;
  int month = MonthOf(e.Opt.Start);
  for (TRdiiGroup& g : rd.Groups) {
    for (int r = 0; r < 3; ++r) {
      g.IaUsed[r] = g.Uh[month][r].IaInit;
      g.Pulses[r].clear();
    }
    // Done = −1 makes the first AdvanceGroup start at interval 0.
    g.Done = -1;
    g.GageCursor = 0;
    g.Rates.clear();
    g.Rate = 0.0;
  }
  for (TRdiiInflow& in : rd.Inflows) in.Flow = 0.0;
}

namespace {

// Processes the rain intervals of a group up to interval `last` and keeps
// the response of each.
void AdvanceGroup(TEngine& e, TRdiiGroup& g, long long last) {
  const TGage* gage = g.Gage >= 0 ? &e.Gages[g.Gage] : nullptr;
  for (long long j = g.Done + 1; j <= last; ++j) {
    // Interval j starts j·Interval seconds after the start date, expressed in days.
    double start = e.Opt.Start + j * g.Interval / 86400.0;
    int month = MonthOf(start);
    double rain = gage ? GageDepth(*gage, g.GageCursor, start, start + g.Interval / 86400.0) : 0.0;
    double rate = 0.0;
    for (int r = 0; r < 3; ++r) {
      const TUnitHydrograph& uh = g.Uh[month][r];
      // The initial abstraction takes the first rain and recovers in dry weather.
      double room = std::max(0.0, uh.IaMax - g.IaUsed[r]);
      double taken = std::min(rain, room);
      if (rain > 0.0) g.IaUsed[r] += taken;
      else g.IaUsed[r] = std::max(0.0, g.IaUsed[r] - uh.IaRecovery * g.Interval);
      double excess = rain - taken;
      auto& pulses = g.Pulses[r];
      // Each pulse keeps the month of its rain, so it follows that month's weights even after the
      // month changes.
      if (excess > 0.0 && !uh.Weights.empty()) pulses.push_back({j, month, excess * uh.R});
      // Pulses are kept in interval order, so only the front is trimmed. A later pulse with a
      // shorter weight list stays until it reaches the front, and the age test below gives it no
      // more flow.
      while (!pulses.empty() &&
             j - pulses.front().Interval >= static_cast<long long>(g.Uh[pulses.front().Month][r].Weights.size()))
        pulses.pop_front();
      for (const TRdiiPulse& pulse : pulses) {
        const std::vector<double>& w = g.Uh[pulse.Month][r].Weights;
        std::size_t age = static_cast<std::size_t>(j - pulse.Interval);
        // Depth times weight is the depth passed in this interval, and dividing by the interval
        // turns it into a rate in m/s per unit area.
        if (age < w.size()) rate += pulse.Depth * w[age] / g.Interval;
      }
    }
    // The rate is stored per interval, so MeanRate can average over routing steps that cut across
    // intervals.
    g.Rates.emplace_back(j, rate);
  }
  g.Done = std::max(g.Done, last);
}

// Mean response of a group between two times (s from the start).
double MeanRate(const TRdiiGroup& g, double from, double to) {
  // A zero-length window returns the latest interval's rate.
  if (to <= from) return g.Rates.empty() ? 0.0 : g.Rates.back().second;
  double sum = 0.0;
  for (const auto& [j, rate] : g.Rates) {
    // Interval j spans [j·I, (j+1)·I) seconds. Example: from 1800 to 5400 with I=3600 weights
    // intervals 0 and 1 by half each.
    double a = std::max(from, j * g.Interval), b = std::min(to, (j + 1) * g.Interval);
    if (b > a) sum += rate * (b - a);
  }
  return sum / (to - from);
}

}  // namespace

// Each call averages over the window from the previous call's time to `elapsed`. The window
// therefore depends on calls coming with non-decreasing times after InitRdii.
void AddRdiiInflows(TEngine& e, double elapsed) {
  TRdiiData& rd = e.Rdii;
  rd.LatFlow = 0.0;
  for (TRdiiGroup& g : rd.Groups) {
    if (!(g.Interval > 0.0)) continue;
    // The small offset keeps an interval that starts exactly at `elapsed` out. Example: elapsed
    // 3600 with I=3600 gives last = 0.
    long long last = static_cast<long long>(std::floor(std::max(0.0, elapsed - 1.0e-6) / g.Interval));
    AdvanceGroup(e, g, last);
    // Intervals that ended before the last evaluation are no longer needed.
    while (g.Rates.size() > 1 && (g.Rates.front().first + 1) * g.Interval <= rd.LastTime) g.Rates.pop_front();
    g.Rate = MeanRate(g, rd.LastTime, elapsed);
  }
  for (TRdiiInflow& in : rd.Inflows) {
    // The rate in m/s times the area in m² gives m³/s. It is added to the node's lateral inflow,
    // not assigned.
    in.Flow = rd.Groups[in.Group].Rate * in.Area;
    e.Nodes[in.Node].LatFlow += in.Flow;
    rd.LatFlow += in.Flow;
  }
  rd.LastTime = elapsed;
}

}  // namespace nimb::engine
