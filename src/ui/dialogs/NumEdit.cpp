/*
 * Checks a line edit's whole proposed text against a replaceable rule, and always lets a pure
 * deletion through. The numeric box installs one such validator and rebuilds its rule from the
 * style whenever the style changes.
 */
#include "dialogs/NumEdit.h"

namespace nimb {

namespace {
// True when `after` is `before` with one run of characters taken out.
bool IsDeletion(const QString& before, const QString& after) {
  if (after.size() >= before.size()) return false;
  qsizetype k = 0;
  while (k < after.size() && after[k] == before[k]) ++k;
  return before.endsWith(after.mid(k));
}
}  // namespace

QValidator::State TTextFilter::validate(QString& input, int&) const {
  // Compares against the box's current text, so deleting characters from an already rejected text
  // still succeeds.
  if (IsDeletion(Box->text(), input)) return Acceptable;
  return !Rule || Rule(input.toStdString()) ? Acceptable : Invalid;
}

TNumEdit::TNumEdit(QWidget* parent, TNumEditStyle style)
    : QLineEdit(parent), Filter(new TTextFilter(this, {})), EditStyle(style) {
  SetStyle(style);
  setValidator(Filter);
}

void TNumEdit::SetStyle(TNumEditStyle style) {
  EditStyle = style;
  Filter->SetRule([style](std::string_view text) { return NumEditAccepts(style, text); });
}

bool NameKeysAccepted(std::string_view text) { return MaskAccepts(pmNoSpace, text); }

TTextFilter::TRule MaskRule(TEditMask mask) {
  return [mask](std::string_view text) { return MaskAccepts(mask, text); };
}

}  // namespace nimb
