/*
 * Gives each category number its Spanish object name from a fixed table. The table's order follows
 * the category enum, so the array index is the category number.
 */
#include "model/Ucategories.h"

#include <array>

namespace nimb {

const std::string& ObjectName(int cat) {
  static const std::array<std::string, CATEGORY_COUNT> names = {
      "Titulo/ Notas",       "Opciones",          "Pluviómetro",        "Cuenca",
      "Nudo",                "Vertido",           "Divisor",            "Depósito",
      "Conducto",            "Bomba",             "Orificio",           "Vertedero",
      "Descarga",            "Etiqueta",          "Curva de regulación", "Curva de divisor",
      "Curva de bomba",      "Curva de descarga", "Curva de forma",     "Curva de depósito",
      "Curva de marea",      "Serie temporal",    "Patrón de tiempo",   "Sección transversal",
      "Hidrograma unitario", "Contaminante",      "Uso del suelo",      "Acuífero",
      "Regla de control",    "Climatología",      "Capa de nieve"};
  static const std::string none;
  // Out-of-range numbers, negative ones included, get a reference to a static string with no
  // characters, so the returned reference never dangles.
  return cat >= 0 && cat < CATEGORY_COUNT ? names[cat] : none;
}

}  // namespace nimb
