/*
 * Builds one text from an object's ID and values so that an owner of kept lines can be checked for
 * edits. KeptOwnerState finds the object's concrete type with dynamic_cast and feeds the fields
 * that type writes into a TState, which appends each piece followed by a separator. Lists go in
 * with their length first, so values moving between fields or lists still change the text. A text
 * taken when reading ended, compared with a fresh one, tells whether the object was changed.
 */
#include "model/Ukeptlines.h"

#include "model/Udataobjects.h"
#include "model/Urecords.h"

namespace nimb {

namespace {

// Appends texts with a separator that no value of a file can hold.
class TState {
 public:
  // The ID goes first, so two objects with equal values but different IDs give different texts.
  explicit TState(std::string_view id) { Add(id); }
  void Add(std::string_view text) {
    Text += text;
    Text += '\x1f';
  }
  // The count is written before the items, so lists cannot blur into one another. With | standing
  // for the separator, {"1","2"} then {} gives "2|1|2|0|", while {"1"} then {"2"} gives
  // "1|1|1|2|".
  template <class Texts>
  void AddAll(const Texts& texts) {
    Add(std::to_string(std::size(texts)));
    for (const auto& t : texts) Add(t);
  }
  // A missing object adds a fixed marker instead of an ID, so a missing reference still takes one
  // field and later fields keep their place.
  void Add(const TMapObject* object) { Add(object ? std::string_view(object->ID) : std::string_view("\x1e")); }
  // std::to_string prints six decimal places, so a move smaller than that leaves the text
  // unchanged.
  void Add(double v) { Add(std::to_string(v)); }
  std::string Text;
};

// Copies views of the property texts into a plain array so that AddAll can count and walk them.
// The views point into props and last only as long as the object does.
template <std::size_t N>
std::array<std::string_view, N> Values(const TPropTexts<N>& props) {
  std::array<std::string_view, N> values;
  for (std::size_t k = 0; k < N; ++k) values[k] = props[k];
  return values;
}

}  // namespace

std::string KeptOwnerState(const TObject& object, std::string_view id) {
  TState s(id);
  // An object of none of the types below gives a text holding only its ID.
  if (const auto* g = dynamic_cast<const TRaingage*>(&object)) {
    s.AddAll(Values(g->Props));
  } else if (const auto* c = dynamic_cast<const TSubcatch*>(&object)) {
    s.AddAll(Values(c->Props));
    s.AddAll(Values(c->InfilParams));
  } else if (const auto* n = dynamic_cast<const TNode*>(&object)) {
    s.AddAll(Values(n->Props));
    s.AddAll(Values(n->SeepParams));
  } else if (const auto* l = dynamic_cast<const TLink*>(&object)) {
    s.Add(l->FromNode);
    s.Add(l->ToNode);
    s.AddAll(Values(l->Props));
  } else if (const auto* label = dynamic_cast<const TMapLabel*>(&object)) {
    s.Add(label->X);
    s.Add(label->Y);
    // A null anchor, or one that is not a TMapObject, makes the dynamic_cast give null, so the
    // marker is added.
    s.Add(dynamic_cast<const TMapObject*>(label->Anchor));
    s.Add(label->FontName);
    // Size and style share one field. For example, size 10 in bold gives "10B", and italic only
    // gives "10I".
    s.Add(std::to_string(label->FontSize) + (label->FontBold ? "B" : "") + (label->FontItalic ? "I" : ""));
  } else if (const auto* p = dynamic_cast<const TPollutant*>(&object)) {
    s.AddAll(p->Props);
  } else if (const auto* u = dynamic_cast<const TLanduse*>(&object)) {
    s.AddAll(u->Props);
  } else if (const auto* a = dynamic_cast<const TAquifer*>(&object)) {
    s.AddAll(a->Props);
  } else if (const auto* sp = dynamic_cast<const TSnowpack*>(&object)) {
    s.AddAll(sp->Props);
  } else if (const auto* h = dynamic_cast<const THydrograph*>(&object)) {
    s.Add(h->RainGage);
    // Each response of each month is added as its own counted list, in month order.
    for (const auto& month : h->UhParams)
      for (const auto& response : month) s.AddAll(response);
    for (const auto& month : h->IaParams)
      for (const auto& response : month) s.AddAll(response);
  } else if (const auto* t = dynamic_cast<const TTimeSeries*>(&object)) {
    s.Add(t->Comment);
    s.Add(t->FileName);
    s.AddAll(t->Dates);
    s.AddAll(t->Times);
    s.AddAll(t->Readings);
  } else if (const auto* pat = dynamic_cast<const TPattern*>(&object)) {
    // Type and count share one field joined by a slash.
    s.Add(std::to_string(pat->PatternType) + "/" + std::to_string(pat->Count));
    s.Add(pat->Comment);
    s.AddAll(pat->Factors);
  } else if (const auto* tr = dynamic_cast<const TTransect*>(&object)) {
    s.Add(tr->Comment);
    s.AddAll(tr->Props);
    s.AddAll(tr->Stations);
    s.AddAll(tr->Elevations);
  }
  return s.Text;
}

}  // namespace nimb
