// The curve dialog's logic: the seven curve kinds with their captions,
// column headings, stored types and cell filters; the order check of the
// X values; the curve rebuilt from the table; the curve data file; and
// the outlines drawn by the preview plot.
#pragma once

#include <string>
#include <vector>

#include "editing/Ueditfilter.h"
#include "editing/Utablecells.h"
#include "model/Udataobjects.h"
#include "results/Ugraphdata.h"

namespace nimb {

// The word that names a curve category in captions ("bomba", "marea"...).
const std::string& CurveKindWord(int cat);
// "Control", "Diversion", "Pump" followed by the pump type, "Rating"...
std::string CurveStoredType(int cat, int pumpType);
// The column headings: a word, a carriage return and the unit, in the
// project's flow units and unit system (0 US, 1 SI). The X heading of a
// pump curve depends on its type (1 to 4).
std::string CurveXHeading(int cat, int pumpType, const std::string& flowUnits, int unitSystem);
std::string CurveYHeading(int cat, const std::string& flowUnits, int unitSystem);
// Tidal levels may be negative; every other curve holds positive numbers.
TNumEditStyle CurveCellStyle(int cat);

// The first row whose X, a number, is smaller than the largest X before
// it (starting from 0); rows whose X is not a number are passed over.
// -1 when the X values never decrease.
int FirstUnorderedRow(const std::vector<TPointRow>& rows);
// The question asked for X values out of order.
std::string UnorderedQuestion(const std::string& xHeading);

// Gives the curve its stored type, pump type (pump curves only; 0 for
// the others) and the points of the rows with both X and Y.
void StoreCurveRows(const std::vector<TPointRow>& rows, int cat, int pumpType, TCurve& curve);

// The curve data file: a first line that is ignored, the description,
// then one "X  Y" line per point. Reading fills at most `maxRows` rows
// from the lines that hold a blank, split at the first one; false with
// nothing changed when the file cannot be read. Writing leaves out rows
// missing X or Y; a failure is told to the user.
extern const std::string CurveFileHeader;
bool ReadCurveFile(const std::string& fileName, std::size_t maxRows, std::string& description,
                   std::vector<TPointRow>& rows);
bool WriteCurveFile(const std::string& fileName, const std::string& description, const std::vector<TPointRow>& rows);

// Preview outlines from the rows whose numbers read.
// A curve: (X, Y); pump type 3 plots flow against head, and pump types 1
// and 2 hold each flow from the previous point's X to its own.
TPointList CurvePlotPoints(const std::vector<TPointRow>& rows, int pumpType);
// A storage curve as an upright round tank: depth against the radius of
// a circle of the area, on both sides of the axis.
TPointList StorageOutline(const std::vector<TPointRow>& rows);
// A shape curve: depth ratio against half the width ratio on both sides,
// closed at the top.
TPointList ShapeOutline(const std::vector<TPointRow>& rows);
// Axis ranges that keep a shape outline in proportion in a chart of the
// given size: the horizontal range is the outline's own when it is wider
// than the chart allows.
struct TShapeAxes {
  double XMin = 0.0, XMax = 0.0, YMin = 0.0, YMax = 0.0;
};
TShapeAxes ShapeAxisRanges(const TPointList& outline, double chartWidth, double chartHeight);

}  // namespace nimb
