/*
 * Checks a value typed into a property row of a map object and, if it passes, applies it as one
 * undoable edit. VerifyEditedValue trims the text and opens a transaction. It then routes by
 * category and row: label rows, the ID row, link ends, coordinates and the subcatchment outlet,
 * then the zero, blank and numeric checks before StoreProperty writes the value. A refused value
 * sets errmsg and returns false without Commit, so the transaction's destructor undoes anything
 * already started.
 */
#include "editing/Uvalidate.h"

#include <algorithm>
#include <vector>

#include "editing/Uedit.h"
#include "editing/Uundo.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "model/Uproptables.h"
#include "model/Utext.h"
#include "model/Uupdate.h"
#include "model/Uutils.h"

namespace nimb {

namespace {

const char* const IdInUse = "Etiqueta ID actualmente en uso.";
const char* const BlankField = "Este campo de datos no puede dejarse en blanco.";
const char* const ZeroValue = "Esta propiedad no puede ser 0.";
const char* const NoSuchNode = "No hay ningún nudo llamado ";
const char* const NoSuchOutlet = "No hay nudos ni cuencas llamados ";
const char* const SelfConnected = "Los nudos y las cuencas no pueden conectarse a si mismos.";
const char* const NotANumber = "El valor introducido no es un número válido.";
const char* const Negative = "El valor introducido no puede ser negativo.";
const char* const OverHundred = "Un porcentaje no puede ser mayor que 100.";
const char* const BadIdCharacters = "Un ID no puede contener espacios, comillas ni punto y coma.";

struct TRange {
  int First;
  int Last;
};

// Rows that may not be left blank, per category.
std::vector<TRange> NonBlankRows(int cat) {
  // Ranges are inclusive; any category not listed has no required rows.
  switch (cat) {
    case ocRainGage: return {{6, 6}};
    case ocSubcatch: return {{7, 23}};
    case ocJunction: return {{7, 11}};
    case ocOutfall: return {{7, 7}, {11, 11}};
    case ocDivider: return {{7, 7}, {12, 12}, {15, 15}, {19, 21}};
    case ocStorage: return {{7, 9}, {15, 16}};
    case ocConduit: return {{7, 15}};
    case ocOrifice: return {{7, 10}};
    case ocWeir: return {{6, 12}};
    case ocOutlet: return {{5, 5}, {9, 10}};
    default: return {};
  }
}

bool MayNotBeBlank(int cat, int row) {
  for (TRange r : NonBlankRows(cat))
    if (row >= r.First && row <= r.Last) return true;
  return false;
}

bool IsPercentRow(int cat, int row) {
  return cat == ocSubcatch && (row == SUBCATCH_IMPERV_INDEX || row == 15 || row == 17);
}

// The link offset rows: in the elevation convention they take "*" (the
// node's invert) and any elevation.
bool IsOffsetRow(int cat, int row) {
  return (cat == ocConduit && (row == CONDUIT_INLET_HT_INDEX || row == CONDUIT_OUTLET_HT_INDEX)) ||
         (cat == ocOrifice && row == ORIFICE_BOTTOM_INDEX) || (cat == ocWeir && row == WEIR_CREST_INDEX) ||
         (cat == ocOutlet && row == OUTLET_CREST_INDEX);
}

// The numeric checks a row's keystroke filter promises: a pasted or chosen
// text could still break them.
std::string CheckNumber(const TProject& p, int cat, int row, const std::string& s) {
  const std::vector<TPropRow>& rows = PropRows(cat);
  // Rows past the table pass here, and so does empty text, since blanks are the caller's separate
  // check.
  if (row >= static_cast<int>(rows.size()) || s.empty()) return {};
  TEditMask mask = rows[row].Record.EditMask;
  bool offset = IsOffsetRow(cat, row);
  // Only offset rows and rows masked as numbers or non-negative numbers are checked; any other
  // text passes as it is.
  if (!offset && mask != pmNumber && mask != pmNonNegative) return {};
  // When offsets are elevations, an offset row accepts "*" and negative values; otherwise it is
  // held to its own mask.
  bool elevations = offset && OffsetsAreElevations(p);
  if (elevations && s == "*") return {};
  float value = 0.0f;
  if (!TextToSingle(s, value)) return NotANumber;
  // Example: -1 in a non-negative row is refused, and so is 150 in a subcatchment percentage row.
  if (mask == pmNonNegative && !elevations && value < 0.0f) return Negative;
  if (IsPercentRow(cat, row) && value > 100.0f) return OverHundred;
  return {};
}

bool IsZero(const std::string& s) {
  // v starts at 1, so text that fails to parse never counts as zero.
  float v = 1.0f;
  return TextToSingle(s, v) && v == 0.0f;
}

std::string WeirShapeOf(const std::string& type) {
  if (SameText(type, "V-NOTCH")) return "TRIANGULAR";
  if (SameText(type, "TRAPEZOIDAL")) return "TRAPEZOIDAL";
  // Any weir type not matched above, including unknown text, gets the rectangular open shape.
  return "RECT_OPEN";
}

// Rows whose change a run does not read.
bool AffectsRun(int cat, int row) {
  if (cat == ocMapLabel) return false;
  if (row == COMMENT_INDEX || row == TAG_INDEX) return false;
  // For anything but a link, rows 1 and 2 are coordinates; they matter to a run only when
  // automatic lengths are on and the object is a node.
  if ((row == 1 || row == 2) && !IsLink(cat)) return AutoLengthOn && IsNode(cat);
  return true;
}

double CurrentX(const TProject& p, int cat, int index) {
  if (cat == ocRainGage) return p.GageAt(index)->X;
  if (IsSubcatch(cat)) return p.SubcatchAt(cat, index)->X;
  if (IsNode(cat)) return p.NodeAt(cat, index)->X;
  // Any category not matched above is read as a map label.
  return p.LabelAt(index)->X;
}

double CurrentY(const TProject& p, int cat, int index) {
  if (cat == ocRainGage) return p.GageAt(index)->Y;
  if (IsSubcatch(cat)) return p.SubcatchAt(cat, index)->Y;
  if (IsNode(cat)) return p.NodeAt(cat, index)->Y;
  return p.LabelAt(index)->Y;
}

// Sets property `row` of the object to `s` (with what follows from it).
void StoreProperty(TEditTransaction& tx, int cat, int index, int row, const std::string& s) {
  TProject& p = tx.Project();
  TObject* object = p.Lists[cat].Object(index);
  // The object is recorded before writing, so undo restores its old properties.
  tx.KeepObject(cat, object);
  if (cat == ocRainGage) {
    p.GageAt(index)->Props.Set(row, s);
  } else if (IsSubcatch(cat)) {
    p.SubcatchAt(cat, index)->Props.Set(row, s);
  } else if (IsNode(cat)) {
    p.NodeAt(cat, index)->Props.Set(row, s);
  } else if (IsLink(cat)) {
    TLink& link = *p.LinkAt(cat, index);
    link.Props.Set(row, s);
    // A new weir type also rewrites the shape row, under the same record.
    if (cat == ocWeir && row == WEIR_TYPE_INDEX) link.Props.Set(WEIR_SHAPE_INDEX, WeirShapeOf(s));
  }
}

bool VerifyLabel(TEditTransaction& tx, int index, int row, const std::string& s, std::string& errmsg) {
  TProject& p = tx.Project();
  TMapLabel& label = *p.LabelAt(index);
  double v = 0.0;
  switch (row) {
    case 0:
      tx.SetItemText(ocMapLabel, index, s);
      tx.MarkGeometry();
      return true;
    case 1:
    case 2:
      // Rows 1 and 2 are the coordinates; text that is not a number moves nothing but is still
      // accepted.
      if (TextToExtended(s, v)) MoveObject(tx, ocMapLabel, index, row == 1 ? v : label.X, row == 2 ? v : label.Y);
      return true;
    case 3: {
      TObject* anchor = nullptr;
      // An empty name clears the anchor; a name that matches no node is refused.
      if (!s.empty()) {
        anchor = p.FindNode(s);
        if (!anchor) {
          errmsg = NoSuchNode + s;
          return false;
        }
      }
      tx.KeepObject(ocMapLabel, &label);
      label.Anchor = anchor;
      return true;
    }
    default:
      return true;
  }
}

bool VerifyLinkEnd(TEditTransaction& tx, int cat, int index, int row, const std::string& s, std::string& errmsg) {
  TProject& p = tx.Project();
  TLink& link = *p.LinkAt(cat, index);
  TNode* node = p.FindNode(s);
  if (!node) {
    errmsg = NoSuchNode + s;
    return false;
  }
  bool start = row == 1;
  // The new end is compared with the link's other end, so a link cannot start and end at the same
  // node.
  if (node == (start ? link.ToNode : link.FromNode)) {
    errmsg = SelfConnected;
    return false;
  }
  ReconnectLink(tx, cat, link, start, *node);
  return true;
}

bool VerifyOutlet(TEditTransaction& tx, int index, const std::string& s, std::string& errmsg) {
  TProject& p = tx.Project();
  TSubcatch& s0 = *p.SubcatchAt(ocSubcatch, index);
  TNode* node = s.empty() ? nullptr : p.FindNode(s);
  // A node name wins over a subcatchment of the same name; an empty name finds neither and is
  // refused.
  TSubcatch* subcatch = node || s.empty() ? nullptr : p.FindSubcatch(s);
  if (!node && !subcatch) {
    errmsg = NoSuchOutlet + s;
    return false;
  }
  if (subcatch == &s0) {
    errmsg = SelfConnected;
    return false;
  }
  tx.KeepObject(ocSubcatch, &s0);
  s0.OutletNode = node;
  s0.OutletSubcatch = subcatch;
  // The outlet pointers and the outlet text are set together, so they stay in step.
  s0.Props.Set(SUBCATCH_OUTLET_INDEX, s);
  tx.MarkGeometry();
  return true;
}

}  // namespace

std::string CheckNewId(const TProject& project, int cat, int index, const std::string& id) {
  if (id.empty()) return IdInUse;
  // Spaces, control characters, quotes and semicolons are refused; the unsigned cast lets bytes
  // above 127 pass.
  if (std::any_of(id.begin(), id.end(), [](char c) {
        return c == '"' || c == ';' || static_cast<unsigned char>(c) <= ' ';
      }))
    return BadIdCharacters;
  // An object may keep its own ID; only use by another object counts.
  if (project.IsIdTakenByOther(id, cat, index)) return IdInUse;
  return {};
}

bool VerifyEditedValue(TEditHistory& history, int cat, int index, int row, std::string& s, std::string& errmsg) {
  TProject& p = history.Project();
  errmsg.clear();
  // Non-map categories and bad indexes are refused before any transaction exists, with errmsg left
  // empty.
  if (!IsVisual(cat) || index < 0 || index >= p.Lists[cat].Count()) return false;
  // s is trimmed in place, so the caller sees the text as it is stored.
  s = Trim(s);
  TEditTransaction tx(history, EditText("Editar", cat, p.IdAt(cat, index)));
  tx.SetAffectsResults(AffectsRun(cat, row));

  bool ok = true;
  if (cat == ocMapLabel) {
    ok = VerifyLabel(tx, index, row, s, errmsg);
  } else if (row == 0) {
    errmsg = CheckNewId(p, cat, index, s);
    ok = errmsg.empty();
    if (ok) {
      tx.SetText(EditText("Renombrar", cat, p.IdAt(cat, index)));
      RenameObject(tx, cat, index, s);
    }
  } else if ((row == 1 || row == 2) && IsLink(cat)) {
    ok = VerifyLinkEnd(tx, cat, index, row, s, errmsg);
  } else if (row == 1 || row == 2) {
    double v = 0.0;
    if (TextToExtended(s, v)) {
      tx.SetText(EditText("Mover", cat, p.IdAt(cat, index)));
      // Only the edited coordinate changes and the other is read from the object; text that is not
      // a number moves nothing, and the empty edit is dropped on Commit.
      MoveObject(tx, cat, index, row == 1 ? v : CurrentX(p, cat, index), row == 2 ? v : CurrentY(p, cat, index));
    }
  } else if (IsSubcatch(cat) && row == SUBCATCH_OUTLET_INDEX) {
    ok = VerifyOutlet(tx, index, s, errmsg);
  } else if (cat == ocConduit && row >= CONDUIT_GEOM1_INDEX && row <= CONDUIT_ROUGHNESS_INDEX && IsZero(s)) {
    errmsg = ZeroValue;
    ok = false;
  } else if (s.empty() && MayNotBeBlank(cat, row)) {
    errmsg = BlankField;
    ok = false;
  } else {
    errmsg = CheckNumber(p, cat, row, s);
    ok = errmsg.empty();
    if (ok) StoreProperty(tx, cat, index, row, s);
  }
  if (!ok) return false;  // the transaction puts back whatever was started
  tx.Commit();
  return true;
}

}  // namespace nimb
