// Readers of the node, link and hydraulic data sections: the four node
// kinds, the five link kinds, cross sections, transects, losses and the
// node inflows.
#include <algorithm>
#include <initializer_list>

#include "inputfile/Uimport_context.h"

namespace nimb {

namespace {

// A new node of the section's kind under token 0; nullptr, with the error
// logged in err, when a node of that ID was read before.
TNode* NewNode(TReadContext& ctx, int cat, int& err) {
  if (Lookup(ctx.NodeLookup, ctx.Tok(0))) {
    err = LogInputError(ctx, errDuplicate, ctx.Tok(0));
    return nullptr;
  }
  TProject& project = ctx.Project;
  TNode& node = project.AddNode(cat, ctx.Tok(0));
  project.CategoryHasItems[cat] = true;
  node.Props.Set(COMMENT_INDEX, ctx.PendingComment);
  ctx.NodeLookup.Add(&node);
  ctx.SetLineObject(&node, true);
  return &node;
}

// A new link of the section's kind between the nodes of tokens 1 and 2;
// nullptr, with the error logged in err, when a link of that ID was read
// before or either node is unknown.
TLink* NewLink(TReadContext& ctx, int cat, int& err) {
  if (Lookup(ctx.LinkLookup, ctx.Tok(0))) {
    err = LogInputError(ctx, errDuplicate, ctx.Tok(0));
    return nullptr;
  }
  TNode* from = Lookup(ctx.NodeLookup, ctx.Tok(1));
  if (!from) {
    err = LogInputError(ctx, errNode, ctx.Tok(1));
    return nullptr;
  }
  TNode* to = Lookup(ctx.NodeLookup, ctx.Tok(2));
  if (!to) {
    err = LogInputError(ctx, errNode, ctx.Tok(2));
    return nullptr;
  }
  TProject& project = ctx.Project;
  TLink& link = project.AddLink(cat, ctx.Tok(0), from, to);
  project.CategoryHasItems[cat] = true;
  link.Props.Set(COMMENT_INDEX, ctx.PendingComment);
  ctx.LinkLookup.Add(&link);
  ctx.SetLineObject(&link, true);
  return &link;
}

// Cross-section shape keywords.
const std::vector<std::string_view> ShapeKeywords = {
    "CIRCULAR",     "FORCE_MAIN", "FILLED_CIRCULAR", "RECT_CLOSED",     "RECT_OPEN",      "TRAPEZOIDAL",
    "TRIANGULAR",   "HORIZ_ELLIPSE", "VERT_ELLIPSE", "ARCH",            "PARABOLIC",      "POWER",
    "RECT_TRIANGULAR", "RECT_ROUND", "MODBASKETHANDLE", "EGG",          "HORSESHOE",      "GOTHIC",
    "CATENARY",     "SEMIELLIPTICAL", "BASKETHANDLE", "SEMICIRCULAR",   "IRREGULAR",      "CUSTOM",
    "DUMMY",        "STREET"};

// Returns the keyword's index in ShapeKeywords, found with SameText, or -1 when no keyword
// matches; ReadXsectionData keeps the table's spelling, not the token's.
int FindShape(std::string_view word) {
  for (std::size_t k = 0; k < ShapeKeywords.size(); ++k)
    if (SameText(ShapeKeywords[k], word)) return static_cast<int>(k);
  return -1;
}

// Tokens from `first` on that hold the values the writer itself puts in
// those places (numbers compared as numbers) count as read.
void UseWriterConstants(const TReadContext& ctx, int first, std::initializer_list<std::string_view> values) {
  // Marking stops at the first token that differs or at the end of the line, so only an unbroken
  // run from `first` is marked; for example, tokens "0", "0.0", "1" against {"0", "0", "1"} are
  // all marked, because "0.0" parses to the same number as "0".
  int t = first;
  for (std::string_view value : values) {
    if (t >= ctx.Ntoks()) return;
    double a = 0.0, b = 0.0;
    const std::string& token = ctx.Tokens[t];
    // The numeric test is used only when both texts parse; otherwise the two are compared as text.
    bool same = ParseDouble(token, a) && ParseDouble(value, b) ? a == b : SameText(token, value);
    if (!same) return;
    ctx.UseTokens(t++);
  }
}

// An orifice or weir line: the type word in token 3, then tokens 4 to
// lastToken into consecutive properties from firstValueProp.
int ReadRegulatorData(TReadContext& ctx, int cat, int typeProp, int lastToken, int firstValueProp) {
  // Six tokens cover the ID, the two end nodes, the type word and at least two values.
  if (ctx.Ntoks() < 6) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  // NewLink sets err when the line is refused, so its code is passed straight back.
  TLink* link = NewLink(ctx, cat, err);
  if (!link) return err;
  link->Props.Set(typeProp, ctx.Tok(3));
  CopyTokens(ctx, 4, lastToken, link->Props, firstValueProp);
  return 0;
}

}  // namespace

int ReadJunctionData(TReadContext& ctx) {
  // Only the ID is required; tokens 1 to 5 fill five consecutive properties from the invert on.
  if (ctx.Ntoks() < 2) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TNode* created = NewNode(ctx, ocJunction, err);
  if (!created) return err;
  TNode& node = *created;
  CopyTokens(ctx, 1, 5, node.Props, NODE_INVERT_INDEX);
  return 0;
}

int ReadOutfallData(TReadContext& ctx) {
  static const std::vector<std::string_view> types = {"FREE", "NORMAL", "FIXED", "TIDAL", "TIMESERIES"};
  static const int valueProps[] = {OUTFALL_FIXED_STAGE_INDEX, OUTFALL_TIDE_TABLE_INDEX, OUTFALL_TIME_SERIES_INDEX};
  constexpr int FIXED = 2;
  int n = ctx.Ntoks();
  if (n < 3) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TNode* created = NewNode(ctx, ocOutfall, err);
  if (!created) return err;
  TNode& node = *created;
  node.Props.Set(NODE_INVERT_INDEX, ctx.Tok(1));
  // A type word that is not known gives -1 and falls back to FREE (index 0), so every outfall gets
  // a type.
  int type = std::max(FindKeyword(ctx.Tok(2), types, 4), 0);
  node.Props.Set(OUTFALL_TYPE_INDEX, types[type]);
  // FIXED, TIDAL and TIMESERIES (indexes 2 to 4) take a value in token 3, stored by
  // valueProps[type - 2]; for example, "O1 10 TIDAL T1 YES" stores T1 as the tide table and YES as
  // the tide gate.
  if (type >= FIXED && n >= 4) {
    node.Props.Set(valueProps[type - FIXED], ctx.Tok(3));
    if (n == 5) node.Props.Set(OUTFALL_TIDE_GATE_INDEX, ctx.Tok(4));
  } else if (n == 4) {
    node.Props.Set(OUTFALL_TIDE_GATE_INDEX, ctx.Tok(3));
  }
  return 0;
}

int ReadStorageData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  if (n < 6) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TNode* created = NewNode(ctx, ocStorage, err);
  if (!created) return err;
  TNode& node = *created;
  CopyTokens(ctx, 1, 3, node.Props, NODE_INVERT_INDEX);
  // The shapes given by their dimensions are kept in capitals; the older
  // kinds as written.
  std::string_view kind = ctx.Tok(4);
  bool known = SameText(kind, "TABULAR") || SameText(kind, "FUNCTIONAL");
  for (std::string_view shape : {"CYLINDRICAL", "CONICAL", "PARABOLOID", "PYRAMIDAL"}) {
    if (SameText(kind, shape)) {
      kind = shape;
      known = true;
    }
  }
  node.Props.Set(STORAGE_GEOMETRY_INDEX, kind);
  // Shapes the program does not know are written back as read.
  if (!known) ctx.KeepWhole(kind);
  // k is the token of the ponded area: a TABULAR storage gives one curve name in token 5, so k
  // stays 6, while the other kinds give three coefficients in tokens 5 to 7, so k becomes 8.
  int k = 6;
  // The test uses the token as written; SameText matches it in any case, as `kind` was matched
  // above.
  if (SameText(ctx.Tok(4), "TABULAR")) {
    node.Props.Set(STORAGE_ATABLE_INDEX, ctx.Tok(5));
  } else {
    if (n < 7) return LogInputError(ctx, errTooFewItems);
    CopyTokens(ctx, 5, 7, node.Props, STORAGE_COEFF_INDEX);
    k = 8;
  }
  CopyTokens(ctx, k, k + 1, node.Props, STORAGE_PONDED_AREA_INDEX);
  // Seepage needs all three of its values in tokens k + 2 to k + 4; for a tabular storage (k = 6)
  // that means at least 11 tokens, and without them the seepage flag is not set.
  if (k + 4 < n) {
    CopyTokens(ctx, k + 2, k + 4, node.SeepParams, 0);
    node.Props.Set(STORAGE_SEEPAGE_INDEX, "YES");
  }
  return 0;
}

int ReadDividerData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  if (n < 4) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TNode* created = NewNode(ctx, ocDivider, err);
  if (!created) return err;
  TNode& node = *created;
  node.Props.Set(NODE_INVERT_INDEX, ctx.Tok(1));
  node.Props.Set(DIVIDER_LINK_INDEX, ctx.Tok(2));
  node.Props.Set(DIVIDER_TYPE_INDEX, ctx.Tok(3));
  const std::string& type = ctx.Tok(3);
  // k becomes the first token after the type's own values: OVERFLOW has none, CUTOFF and TABULAR
  // have one, WEIR has three; the four tokens from k go to the properties from the maximum depth
  // on.
  int k = 4;
  if (SameText(type, "CUTOFF") || SameText(type, "TABULAR")) {
    if (n < 5) return LogInputError(ctx, errTooFewItems);
    node.Props.Set(SameText(type, "CUTOFF") ? DIVIDER_CUTOFF_INDEX : DIVIDER_TABLE_INDEX, ctx.Tok(4));
    k = 5;
  } else if (SameText(type, "WEIR")) {
    if (n < 7) return LogInputError(ctx, errTooFewItems);
    CopyTokens(ctx, 4, 6, node.Props, DIVIDER_QMIN_INDEX);
    k = 7;
  } else if (!SameText(type, "OVERFLOW")) {
    return LogInputError(ctx, errKeyword, type);
  }
  CopyTokens(ctx, k, k + 3, node.Props, JUNCTION_MAX_DEPTH_INDEX);
  return 0;
}

int ReadConduitData(TReadContext& ctx) {
  // Seven tokens cover the ID, the two nodes and at least the first four values; tokens 3 to 8 go
  // to the properties from the length on.
  if (ctx.Ntoks() < 7) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TLink* link = NewLink(ctx, ocConduit, err);
  if (!link) return err;
  CopyTokens(ctx, 3, 8, link->Props, CONDUIT_LENGTH_INDEX);
  return 0;
}

int ReadPumpData(TReadContext& ctx) {
  if (ctx.Ntoks() < 4) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TLink* link = NewLink(ctx, ocPump, err);
  if (!link) return err;
  // When token 3 matches a pump type word by StartsText, the curve name follows in token 4, and
  // every later field moves one token to the right.
  int d = 3;
  for (const char* type : {"TYPE1", "TYPE2", "TYPE3", "TYPE4"})
    if (StartsText(type, ctx.Tok(3))) d = 4;
  // Skipping the type word can leave no token for the curve.
  if (d >= ctx.Ntoks()) return LogInputError(ctx, errTooFewItems);
  CopyTokens(ctx, d, d + 3, link->Props, PUMP_CURVE_INDEX);
  return 0;
}

int ReadOrificeData(TReadContext& ctx) {
  return ReadRegulatorData(ctx, ocOrifice, ORIFICE_TYPE_INDEX, 7, ORIFICE_BOTTOM_INDEX);
}

int ReadWeirData(TReadContext& ctx) { return ReadRegulatorData(ctx, ocWeir, WEIR_TYPE_INDEX, 8, WEIR_CREST_INDEX); }

int ReadOutletData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  if (n < 6) return LogInputError(ctx, errTooFewItems);
  int err = 0;
  TLink* link = NewLink(ctx, ocOutlet, err);
  if (!link) return err;
  link->Props.Set(OUTLET_CREST_INDEX, ctx.Tok(3));
  std::string kind = ctx.Tok(4);
  // The bare TABULAR and FUNCTIONAL words are stored in their /DEPTH forms.
  if (SameText(kind, "TABULAR"))
    kind = "TABULAR/DEPTH";
  else if (SameText(kind, "FUNCTIONAL"))
    kind = "FUNCTIONAL/DEPTH";
  link->Props.Set(OUTLET_TYPE_INDEX, kind);
  int flap = 6;
  // Any TABULAR kind, in any case, takes one table name in token 5 and its flap gate in token 6;
  // the other kinds take two coefficients in tokens 5 and 6 and their flap gate in token 7.
  if (UpperCase(kind).find("TABULAR") != std::string::npos) {
    link->Props.Set(OUTLET_QTABLE_INDEX, ctx.Tok(5));
  } else {
    if (n < 7) return LogInputError(ctx, errTooFewItems);
    CopyTokens(ctx, 5, 6, link->Props, OUTLET_QCOEFF_INDEX);
    flap = 7;
  }
  CopyTokens(ctx, flap, flap, link->Props, OUTLET_FLAPGATE_INDEX);
  return 0;
}

int ReadXsectionData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  int err = 0;
  TLink* link = FindLineObject(ctx, ctx.LinkLookup, 3, errLink, err);
  if (!link) return err;
  int k = FindShape(ctx.Tok(1));
  if (k < 0) return LogInputError(ctx, errKeyword, ctx.Tok(1));
  // The shape comes from the keyword table in capitals, so the exact == tests below hold whatever
  // case the file used.
  std::string shape(ShapeKeywords[k]);
  auto& props = link->Props;
  switch (link->Kind) {
    case ocConduit:
      props.Set(CONDUIT_SHAPE_INDEX, shape);
      // A transect or street section is named where other shapes have a depth.
      if (shape == "IRREGULAR" || shape == "STREET") {
        props.Set(CONDUIT_TSECT_INDEX, ctx.Tok(2));
        // The first geometry field of a transect or street shape has no depth and is shown as N/A.
        props.Set(CONDUIT_GEOM1_INDEX, "N/A");
        CopyTokens(ctx, 3, 6, props, CONDUIT_GEOM2_INDEX);
        CopyTokens(ctx, 7, 7, props, CONDUIT_CULVERT_CODE_INDEX);
        return 0;
      }
      if (n < 6) return LogInputError(ctx, errTooFewItems);
      props.Set(CONDUIT_GEOM1_INDEX, ctx.Tok(2));
      CopyTokens(ctx, 3, 6, props, CONDUIT_GEOM2_INDEX);
      CopyTokens(ctx, 7, 7, props, CONDUIT_CULVERT_CODE_INDEX);
      // A CUSTOM shape keeps token 3 both as its second geometry value and in the transect slot.
      if (shape == "CUSTOM") props.Set(CONDUIT_TSECT_INDEX, ctx.Tok(3));
      return 0;
    case ocOrifice:
      if (n < 4) return LogInputError(ctx, errTooFewItems);
      props.Set(ORIFICE_SHAPE_INDEX, shape);
      CopyTokens(ctx, 2, 3, props, ORIFICE_HEIGHT_INDEX);
      // Tokens 4 to 6, when they hold the constants the writer puts there, are marked as used, so
      // they are not kept as unread text.
      UseWriterConstants(ctx, 4, {"0", "0", "1"});
      return 0;
    case ocWeir:
      if (n < 5) return LogInputError(ctx, errTooFewItems);
      props.Set(WEIR_SHAPE_INDEX, shape);
      CopyTokens(ctx, 2, 4, props, WEIR_HEIGHT_INDEX);
      // The side slope is written for both sides.
      UseWriterConstants(ctx, 5, {ctx.Tok(4), "1"});
      return 0;
    default:
      // Pumps and outlets have no cross section: the line is kept apart from them.
      ctx.KeepWhole(ctx.Tok(0));
      ctx.SetLineObject(nullptr);
      return 0;
  }
}

int ReadTransectData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  TProject& project = ctx.Project;
  const std::string& keyword = ctx.Tok(0);
  if (SameText(keyword, "NC")) {
    // The comment is saved before the length check, so a short NC line still passes its comment to
    // the next X1 line.
    ctx.TransectComment = ctx.PendingComment;
    if (n < 4) return LogInputError(ctx, errTooFewItems);
    // The three roughness values stay in the context and are copied into each X1 transect that
    // follows, until another NC line replaces them.
    CopyTokens(ctx, 1, 3, ctx.TransectRoughness, 0);
    return 0;
  }
  if (SameText(keyword, "X1")) {
    if (n < 2) {
      ctx.KeepWhole(keyword);
      return 0;
    }
    // The station lines that follow a refused transect are refused with it.
    ctx.TransectRefused = project.Lists[ocTransect].IndexOf(ctx.Tok(1)) >= 0;
    if (ctx.TransectRefused) return LogInputError(ctx, errDuplicate, ctx.Tok(1));
    TTransect& t = project.AddDataObject<TTransect>(ocTransect, ctx.Tok(1));
    project.CategoryHasItems[ocTransect] = true;
    ctx.SetLineObject(&t, true);
    // A transect with no comment of its own takes the one saved from the NC line.
    if (!ctx.PendingComment.empty()) ctx.TransectComment = ctx.PendingComment;
    t.Comment = ctx.TransectComment;
    // The roughness is copied before the length check, so a short X1 line still leaves a transect
    // with its roughness while the error is logged.
    std::copy(ctx.TransectRoughness.begin(), ctx.TransectRoughness.end(), t.Props.begin());
    if (n < 10) return LogInputError(ctx, errTooFewItems);
    // The fields are not stored in token order: tokens 3, 4 and 7 go to properties 3, 4 and 7,
    // while tokens 8 and 9 go to properties 5 and 6.
    t.Props[3] = ctx.Tok(3);
    t.Props[4] = ctx.Tok(4);
    t.Props[7] = ctx.Tok(7);
    t.Props[5] = ctx.Tok(8);
    t.Props[6] = ctx.Tok(9);
    // The station count and the two unused fields are written anew.
    ctx.UseTokens(9);
    return 0;
  }
  if (SameText(keyword, "GR")) {
    TItemList& transects = project.Lists[ocTransect];
    if (transects.Empty() || ctx.TransectRefused) return LogInputError(ctx, errNoTransect);
    // GR lines give their stations to the transect added last.
    TTransect* t = transects.ObjectAs<TTransect>(transects.Count() - 1);
    ctx.SetLineObject(t);
    // Tokens are taken in pairs, (1, 2), (3, 4) and so on; with six tokens, token 5 has no partner
    // and is not read.
    for (int i = 1; i + 1 < n; i += 2) {
      t->Elevations.push_back(ctx.Tok(i));
      t->Stations.push_back(ctx.Tok(i + 1));
    }
    // An elevation without its station means nothing.
    ctx.UseTokens(n - 1);
    return 0;
  }
  ctx.KeepWhole(keyword);
  return 0;
}

int ReadLossData(TReadContext& ctx) {
  int err = 0;
  TLink* link = FindLineObject(ctx, ctx.LinkLookup, 4, errLink, err);
  if (!link) return err;
  if (link->Kind == ocConduit) {
    // Tokens 1 to 4 fill four consecutive loss properties from the entry loss on.
    CopyTokens(ctx, 1, 4, link->Props, CONDUIT_ENTRY_LOSS_INDEX);
  } else {
    // Only conduits have losses: the line is kept apart from the link.
    ctx.KeepWhole(ctx.Tok(0));
    ctx.SetLineObject(nullptr);
  }
  return 0;
}

int ReadInflowData(TReadContext& ctx) {
  int n = ctx.Ntoks();
  int err = 0;
  TNode* node = FindLineObject(ctx, ctx.NodeLookup, 3, errNode, err);
  if (!node) return err;
  // Missing trailing tokens take these defaults, so the stored value always has six fields.
  auto tokenOr = [&](int i, const char* fallback) { return i < n ? ctx.Tok(i) : std::string(fallback); };
  const std::string& constituent = ctx.Tok(1);
  bool flow = SameText(constituent, "FLOW");
  // A FLOW line forces the second field to FLOW and the third to 1.0 whatever tokens 3 and 4 hold;
  // for example, "N1 FLOW TS1" gives "TS1\rFLOW\r1.0\r1.0\r\r".
  std::string value = ctx.Tok(2) + '\r' + (flow ? "FLOW" : tokenOr(3, "CONCEN")) + '\r' +
                      (flow ? "1.0" : tokenOr(4, "1.0")) + '\r' + tokenOr(5, "1.0") + '\r' + tokenOr(6, "") +
                      '\r' + tokenOr(7, "");
  // The entry is keyed by the constituent name in token 1.
  SetEntry(node->DirectInflows, constituent, value);
  node->Props.Set(NODE_INFLOWS_INDEX, "YES");
  return 0;
}

int ReadDwfData(TReadContext& ctx) {
  int err = 0;
  TNode* node = FindLineObject(ctx, ctx.NodeLookup, 3, errNode, err);
  if (!node) return err;
  std::string value = ctx.Tok(2);
  // Every token from 2 on is joined with '\r' and stored under the constituent named in token 1.
  for (int i = 3; i < ctx.Ntoks(); ++i) value += '\r' + ctx.Tok(i);
  SetEntry(node->DryWeatherInflows, ctx.Tok(1), value);
  node->Props.Set(NODE_INFLOWS_INDEX, "YES");
  return 0;
}

int ReadRdiiData(TReadContext& ctx) {
  int err = 0;
  TNode* node = FindLineObject(ctx, ctx.NodeLookup, 3, errNode, err);
  if (!node) return err;
  // Only tokens 1 and 2 are kept; the pair replaces any RDII read before for the same node.
  node->RdiiInflow = {ctx.Tok(1), ctx.Tok(2)};
  node->Props.Set(NODE_INFLOWS_INDEX, "YES");
  return 0;
}

}  // namespace nimb
