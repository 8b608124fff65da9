// The cross-section dialog's logic: the shape table (keyword, captions of
// the parameters a shape uses, its note), which boxes a shape shows, the
// check of the parameters and the conduit entries the dialog gives back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace nimb {

class TProject;

enum : int {
  XS_CIRCULAR, XS_FORCE_MAIN, XS_FILLED_CIRCULAR, XS_RECT_CLOSED, XS_RECT_OPEN, XS_TRAPEZOIDAL,
  XS_TRIANGULAR, XS_HORIZ_ELLIPSE, XS_VERT_ELLIPSE, XS_ARCH, XS_PARABOLIC, XS_POWER,
  XS_RECT_TRIANGULAR, XS_RECT_ROUND, XS_MODBASKETHANDLE, XS_EGG, XS_HORSESHOE, XS_GOTHIC,
  XS_CATENARY, XS_SEMIELLIPTICAL, XS_BASKETHANDLE, XS_SEMICIRCULAR, XS_IRREGULAR, XS_CUSTOM,
  XS_DUMMY, XSECT_SHAPES
};
// Shapes offered when the dialog edits the project defaults.
constexpr int XSECT_DEFAULT_SHAPES = XS_SEMICIRCULAR + 1;
constexpr int XSECT_PARAMS = 4;

struct TXsectShape {
  std::string Keyword;
  // Captions of the second to fourth parameters; empty when not used.
  std::array<std::string, 3> Captions;
  std::string Note;
};
const std::array<TXsectShape, XSECT_SHAPES>& XsectShapes();
// The shape of a keyword, letter case ignored; -1 when unknown.
int FindXsectShape(std::string_view keyword);
// The caption of parameter box 0..3: the first is the diameter of the
// round shapes and the full height of the others.
std::string ParamCaption(int shape, int box);
bool ParamBoxShown(int shape, int box);
// Zero means "normalised" or "none" for a few parameters only.
bool ZeroAllowed(int shape, int box);
// The footnote of the force main's roughness: Hazen-Williams C or the
// Darcy-Weisbach roughness in the unit system's length (0 US, 1 SI).
std::string ForceMainFootnote(const std::string& forceMainEquation, int unitSystem);
// The barrel count shown for a text: 1 unless it is a whole number above 0.
int BarrelCount(const std::string& text);

// The conduit entries the dialog edits.
struct TXsectData {
  std::string Shape;
  std::string Geom1, Geom2, Geom3, Geom4;
  std::string Barrels;
  std::string Tsect;  // transect or shape curve name
  bool operator==(const TXsectData&) const = default;
};

// The check at OK: every shown box that is empty becomes "0"; the first
// shown box holding 0 where 0 is not allowed is the fault (-1 for none).
extern const std::string BadParamMessage;
int FirstBadParam(int shape, std::array<std::string, XSECT_PARAMS>& boxes);
// The entries for a chosen shape, its boxes, barrel count and the name in
// the name drop-down. An irregular channel takes its transect's depth
// when the project has that transect ("N/A" otherwise).
TXsectData UnloadXsect(int shape, const std::array<std::string, XSECT_PARAMS>& boxes, int barrels,
                       const std::string& name, const TProject& project);

}  // namespace nimb
