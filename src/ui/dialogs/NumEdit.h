// The filtered edit box of the data dialogs, and the validator behind it
// that any line edit can use: a text is allowed when the filter accepts
// it whole, and deleting characters is always allowed. Judging the whole
// text filters typing, pasting and dropping alike.
#pragma once

#include <QLineEdit>
#include <QValidator>
#include <functional>
#include <string_view>

#include "editing/Ueditfilter.h"

namespace nimb {

class TTextFilter : public QValidator {
 public:
  using TRule = std::function<bool(std::string_view)>;
  TTextFilter(QLineEdit* box, TRule rule) : QValidator(box), Box(box), Rule(std::move(rule)) {}
  void SetRule(TRule rule) { Rule = std::move(rule); }
  State validate(QString& input, int& pos) const override;

 private:
  QLineEdit* Box;
  TRule Rule;
};

class TNumEdit : public QLineEdit {
 public:
  explicit TNumEdit(QWidget* parent = nullptr, TNumEditStyle style = esNone);
  TNumEditStyle Style() const { return EditStyle; }
  void SetStyle(TNumEditStyle style);

 private:
  TTextFilter* Filter;
  TNumEditStyle EditStyle;
};

// The rule of the name boxes: no blank, double quote or semicolon, which
// would split the name in the input file.
bool NameKeysAccepted(std::string_view text);

// The rule of a property grid mask, for boxes that take property values.
TTextFilter::TRule MaskRule(TEditMask mask);

}  // namespace nimb
