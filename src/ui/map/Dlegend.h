// The legend editor: the break values and colours of the current legend
// of one object kind, automatic breaks from the values on the map, colour
// ramps, reversing the colours and the legend box's frame.
#pragma once

#include <QDialog>
#include <QFrame>
#include <array>
#include <functional>

#include "map/Ulegend.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nimb {

class TProject;
struct TMapThemes;

// One of the editor's colour boxes; a click asks for a new colour.
class TLegendColorBox : public QFrame {
 public:
  TLegendColorBox(QWidget* parent, std::function<void()> clicked);
  QColor Color() const { return BoxColor; }
  void SetColor(const QColor& color);
  // Shows the dotted marker of the box being changed.
  void SetMarked(bool marked);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::function<void()> Clicked;
  QColor BoxColor;
  bool Marked = false;
};

class TLegendForm : public QDialog {
 public:
  // Edits the legend of the kind's current view variable.
  TLegendForm(const TProject& project, const TMapThemes& themes, int kind, QWidget* parent = nullptr);

  // How a single colour and a colour ramp are chosen; the desktop asks with
  // the colour dialog and the ramp chooser, tests give the answers.
  std::function<bool(QColor&)> ChooseColor;
  std::function<bool(TLegendColors&)> ChooseRamp;

  QLineEdit* Edit(int i) const { return Edits[i]; }  // break fields 0..3
  TLegendColorBox* Box(int i) const { return Boxes[i]; }
  QCheckBox* FramedCheck() const { return Framed; }
  QLabel* NameLabel() const { return Name; }
  QLabel* UnitsLabel() const { return Units; }
  bool Modified() const { return IsModified; }

  void ClickBox(int i);
  // "Escala Automática": breaks from the range of the values on the map.
  void AutoScale();
  void ChangeRamp();
  void ReverseColors();

  // After acceptance: the edited legend, colours and frame flag go into
  // the themes.
  void UnloadData(TMapThemes& themes) const;

  // Checks the fields; closes as accepted only when something changed.
  void accept() override;

 private:
  TLegendFields Fields() const;
  void SetModified() { IsModified = true; }

  const TProject& Project;
  const TMapThemes& Themes;
  int Kind;
  int Decimals = 2;
  bool IsModified = false;
  QLabel* Name = nullptr;
  QLabel* Units = nullptr;
  std::array<QLineEdit*, MAXINTERVALS> Edits{};
  std::array<TLegendColorBox*, MAXLEGENDCOLORS> Boxes{};
  QCheckBox* Framed = nullptr;
};

}  // namespace nimb
