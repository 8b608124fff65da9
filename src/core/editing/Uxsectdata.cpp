/*
 * Holds the cross-section shape table and the rules the dialog applies to it: which of the four
 * parameter boxes a shape shows, their captions, where zero is accepted, and how a chosen shape
 * and its box texts become conduit entries. Box 0 is the first parameter (diameter or height) and
 * is handled in code, while boxes 1 to 3 read the shape's Captions, so an empty caption hides a
 * box. FirstBadParam and UnloadXsect both go through ParamBoxShown, so a box hidden for a shape is
 * never checked and is stored as "0".
 */
#include "editing/Uxsectdata.h"

#include "model/Uproject.h"
#include "model/Utext.h"

namespace nimb {

// Built once, on the first call. The entries must stay in the order of the XS_ enum, because every
// function here indexes the table by those values.
const std::array<TXsectShape, XSECT_SHAPES>& XsectShapes() {
  static const std::array<TXsectShape, XSECT_SHAPES> shapes = {{
      {"CIRCULAR", {"", "", ""}, "Tubería circular normal."},
      {"FORCE_MAIN", {"Rugosidad*", "", ""}, "Tubería circular forzada con cálculo alternativo de pérdidas."},
      {"FILLED_CIRCULAR", {"Espesor del relleno", "", ""}, "Tubería circular con relleno parcial de sedimentos."},
      {"RECT_CLOSED", {"Ancho Base", "", ""}, "Conducto rectangular cerrado."},
      {"RECT_OPEN", {"Ancho Base", "", ""}, "Canal rectangular abierto."},
      {"TRAPEZOIDAL", {"Ancho Base", "Pendiente Izq.", "Pendiente Der."},
       "Canal trapezoidal abierto. Las pendientes son: horizontal / vertical."},
      {"TRIANGULAR", {"Ancho Superior", "", ""}, "Canal triangular abierto."},
      {"HORIZ_ELLIPSE", {"Anchura Máx.", "", ""},
       "Conducto elíptico horizontal cerrado. Para forma normalizada, introduzca 0 para el ancho."},
      {"VERT_ELLIPSE", {"Anchura Máx.", "", ""},
       "Conducto elíptico vertical cerrado. Para forma normalizada, introduzca 0 para el ancho."},
      {"ARCH", {"Anchura Máx.", "", ""},
       "Tubería cerrada con forma de arco. Para forma normalizada, introduzca el código para la profundidad y 0 "
       "para el ancho."},
      {"PARABOLIC", {"Ancho Superior", "", ""}, "Canal parabólico abierto cuya pared sigue la ecuación:\ny = C x^2."},
      {"POWER", {"Ancho Superior", "Exponente", ""}, "Canal abierto cuya pared sigue la ecuación:\ny = C x^n."},
      {"RECT_TRIANGULAR", {"Ancho Superior", "Altura Triángulo", ""},
       "Conducto rectangular cerrado con fondo triangular."},
      {"RECT_ROUND", {"Ancho Superior", "Radio Base", ""}, "Conducto rectangular cerrado con fondo circular."},
      {"MODBASKETHANDLE", {"Ancho Base", "Radio Superior", ""},
       "Conducto rectangular cerrado con parte superior circular."},
      {"EGG", {"", "", ""}, "Conducto ovoide normalizado (h = 1,5·D)."},
      {"HORSESHOE", {"", "", ""}, "Sección con forma de herradura \"Boston Clásico\"."},
      {"GOTHIC", {"", "", ""}, "Sección con forma \"Gótica Clásica\"."},
      {"CATENARY", {"", "", ""}, "Sección con forma de catenaria clásica (ovoide inverso)."},
      {"SEMIELLIPTICAL", {"", "", ""}, "Sección con forma semielíptica \"Louisville Clásico\"."},
      {"BASKETHANDLE", {"", "", ""}, "Sección con forma de cesta con asa (Baskethandle)."},
      {"SEMICIRCULAR", {"", "", ""}, "Sección con forma semicircular clásica."},
      {"IRREGULAR", {"", "", ""}, "Cauce natural irregular abierto descrito mediante coordenadas."},
      {"CUSTOM", {"", "", ""}, "Conducto cerrado descrito mediante una curva de geometría introducida por el usuario."},
      {"DUMMY", {"", "", ""}, "Sección ficticia sin parámetros asociados."},
  }};
  return shapes;
}

// This is a linear search that trims the keyword at each comparison. For example, " trapezoidal "
// gives XS_TRAPEZOIDAL, which is 5.
int FindXsectShape(std::string_view keyword) {
  const auto& shapes = XsectShapes();
  for (int s = 0; s < XSECT_SHAPES; ++s)
    if (SameText(shapes[s].Keyword, Trim(keyword))) return s;
  return -1;
}

std::string ParamCaption(int shape, int box) {
  // Box must lie in 0..3, because boxes 1..3 read Captions[0..2].
  if (shape < 0 || shape >= XSECT_SHAPES) return {};
  // Box 0 has no entry in Captions. The first three shapes (circular, force main and filled
  // circular) take a diameter, and every later shape takes a height.
  if (box == 0) return shape <= XS_FILLED_CIRCULAR ? "Diámetro" : "Altura (Prof. Máx.)";
  return XsectShapes()[shape].Captions[box - 1];
}

bool ParamBoxShown(int shape, int box) {
  if (shape < 0 || shape >= XSECT_SHAPES) return false;
  // Every shape except IRREGULAR and DUMMY shows the first box, including shapes with no other
  // caption such as EGG.
  if (box == 0) return shape != XS_IRREGULAR && shape != XS_DUMMY;
  return !XsectShapes()[shape].Captions[box - 1].empty();
}

bool ZeroAllowed(int shape, int box) {
  // Zero is accepted only in box 1 for TRAPEZOIDAL, both ellipses and ARCH, and in box 2 for
  // MODBASKETHANDLE. Box 0 never accepts zero.
  if (box == 1)
    return shape == XS_TRAPEZOIDAL || shape == XS_HORIZ_ELLIPSE || shape == XS_VERT_ELLIPSE || shape == XS_ARCH;
  return box == 2 && shape == XS_MODBASKETHANDLE;
}

std::string ForceMainFootnote(const std::string& forceMainEquation, int unitSystem) {
  // Any equation text other than "H-W" (letter case and outer blanks ignored) gets the
  // Darcy-Weisbach note. Unit system 1 gives millimetres and any other value gives inches.
  if (SameText(Trim(forceMainEquation), "H-W")) return "*Coef. C de Hazen-Williams";
  return unitSystem == 1 ? "*Rugosidad para Ec. Darcy-Weisbach (mm)" : "*Rugosidad para Ec. Darcy-Weisbach (in)";
}

int BarrelCount(const std::string& text) {
  int n = 0;
  // A failed parse or a value below 1 gives 1. For example, "3" gives 3, while "0", "-2" and "x"
  // all give 1.
  return ParseInt(text, n) && n >= 1 ? n : 1;
}

const std::string BadParamMessage = "Valor no válido. Vuelva a introducir el valor.";

// Boxes is written to: each shown empty box becomes "0" before it is parsed. For TRAPEZOIDAL, an
// empty box 1 therefore passes because zero is allowed there, while an empty box 0 makes the
// result 0. Hidden boxes are skipped whatever they hold.
int FirstBadParam(int shape, std::array<std::string, XSECT_PARAMS>& boxes) {
  for (int box = 0; box < XSECT_PARAMS; ++box) {
    if (!ParamBoxShown(shape, box)) continue;
    if (Trim(boxes[box]).empty()) boxes[box] = "0";
    double value = 0.0;
    if (!ParseDouble(boxes[box], value)) return box;
    if (value == 0.0 && !ZeroAllowed(shape, box)) return box;
  }
  return -1;
}

// Shape must be a valid table index, since it is not checked here. Geom2..Geom4 come from boxes
// 1..3, with hidden boxes as "0", and a barrel count below 1 becomes 1 before the shape cases
// below override what they need.
TXsectData UnloadXsect(int shape, const std::array<std::string, XSECT_PARAMS>& boxes, int barrels,
                       const std::string& name, const TProject& project) {
  TXsectData data;
  data.Shape = XsectShapes()[shape].Keyword;
  auto box = [&](int k) { return ParamBoxShown(shape, k) ? Trim(boxes[k]) : std::string("0"); };
  data.Geom2 = box(1);
  data.Geom3 = box(2);
  data.Geom4 = box(3);
  data.Barrels = IntToStr(std::max(barrels, 1));
  switch (shape) {
    // The name is a transect. Geom1 stays "N/A" unless the project's transect list has that name,
    // in which case Geom1 takes its MaxDepth. The barrel count is forced to 1.
    case XS_IRREGULAR: {
      data.Geom1 = "N/A";
      data.Barrels = "1";
      data.Tsect = Trim(name);
      const int i = project.Lists[ocTransect].IndexOf(data.Tsect);
      if (i >= 0) data.Geom1 = project.ObjectAt<TTransect>(ocTransect, i)->MaxDepth;
      break;
    }
    // The name is a shape curve and is stored in both Geom2 and Tsect, replacing whatever box 1
    // gave Geom2.
    case XS_CUSTOM:
      data.Geom1 = box(0);
      data.Geom2 = Trim(name);
      data.Tsect = Trim(name);
      break;
    // DUMMY shows no box, so Geom2..Geom4 are already "0". Only Geom1 and the barrel count need to
    // be set.
    case XS_DUMMY:
      data.Geom1 = "0";
      data.Barrels = "1";
      break;
    default:
      data.Geom1 = box(0);
      break;
  }
  return data;
}

}  // namespace nimb
