// The cross-section dialog with its shape pictures, and the transect
// dialog: what each shape shows, the checks at OK, the entries given back
// and the transect's table, properties and preview.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <set>

#include "Recorder.h"
#include "dialogs/Dtblplot.h"
#include "dialogs/Dtsect.h"
#include "dialogs/Dxsect.h"
#include "dialogs/GridEdit.h"
#include "dialogs/NumEdit.h"
#include "dialogs/Uxsectpicture.h"
#include "editing/PropEdit.h"
#include "editing/Utsectdata.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"

using namespace nimb;

namespace {

struct XsectDialogTest : ::testing::Test {
  // Builds a project with default properties and transect T1, whose MaxDepth of 4.75 the irregular
  // test reads back. It also adds shape curves C1 and C2, so the name box for the custom shape
  // lists two entries.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    TTransect& t = p.AddDataObject<TTransect>(ocTransect, "T1");
    t.MaxDepth = "4.75";
    p.AddDataObject<TCurve>(ocShapeCurve, "C1");
    p.AddDataObject<TCurve>(ocShapeCurve, "C2");
  }
  // Fills the shown boxes and accepts.
  void AcceptWith(TXsectionForm& form, int shape, const std::array<const char*, 4>& boxes) {
    // The shape is set first so that its boxes apply. Every box is then filled, hidden ones too,
    // and accept runs the checks.
    form.SetShape(shape);
    for (int box = 0; box < XSECT_PARAMS; ++box) form.ParamEdit(box)->setText(boxes[box]);
    form.accept();
  }
  // isVisibleTo tells whether the widget would show when the form does, so the form never has to
  // be on screen.
  bool Shown(QWidget* w, const QWidget& form) { return w->isVisibleTo(&form); }

  test::TRecorder recorder;
  TProject p;
};

// Holds the shape keyword, four geometry values, two barrels and no transect or curve name.
const TXsectData Trapezoid = {"TRAPEZOIDAL", "1.5", "2", "1", "1.5", "2", ""};

}  // namespace

// Passing true to LoadData offers all 25 shapes. Accepting unchanged data returns it as it was and
// leaves Modified false.
TEST_F(XsectDialogTest, RoundTripChangesNothing) {
  TXsectionForm form(p);
  form.LoadData(Trapezoid, true);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de Secciones Transversales"));
  EXPECT_EQ(form.ShapeBox()->count(), 25);
  EXPECT_EQ(form.Shape(), XS_TRAPEZOIDAL);
  EXPECT_EQ(form.BarrelsBox()->value(), 2);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  EXPECT_EQ(form.Data(), Trapezoid);
}

TEST_F(XsectDialogTest, WhatEachShapeShows) {
  TXsectionForm form(p);
  form.LoadData(Trapezoid, true);
  struct Case {
    int shape;
    std::array<bool, 4> boxes;
    const char* first;
    bool names;
    bool barrels;
  };
  const Case cases[] = {
      {XS_CIRCULAR, {true, false, false, false}, "Diámetro", false, true},
      {XS_FORCE_MAIN, {true, true, false, false}, "Diámetro", false, true},
      {XS_TRAPEZOIDAL, {true, true, true, true}, "Altura (Prof. Máx.)", false, true},
      {XS_POWER, {true, true, true, false}, "Altura (Prof. Máx.)", false, true},
      {XS_EGG, {true, false, false, false}, "Altura (Prof. Máx.)", false, true},
      {XS_IRREGULAR, {false, false, false, false}, "Altura (Prof. Máx.)", true, false},
      {XS_CUSTOM, {true, false, false, false}, "Altura (Prof. Máx.)", true, true},
      {XS_DUMMY, {false, false, false, false}, "Altura (Prof. Máx.)", false, false},
  };
  // Each shape is checked for which parameter boxes show, the first label, the name and barrels
  // boxes, the footnote (force main only), the note and the picture.
  for (const Case& c : cases) {
    form.SetShape(c.shape);
    const std::string keyword = XsectShapes()[c.shape].Keyword;
    for (int box = 0; box < XSECT_PARAMS; ++box)
      EXPECT_EQ(Shown(form.ParamEdit(box), form), c.boxes[box]) << keyword << " " << box;
    EXPECT_EQ(form.ParamLabel(0)->text().toStdString(), c.first) << keyword;
    EXPECT_EQ(Shown(form.NameBox(), form), c.names) << keyword;
    EXPECT_EQ(Shown(form.BarrelsBox(), form), c.barrels) << keyword;
    EXPECT_EQ(Shown(form.FootnoteLabel(), form), c.shape == XS_FORCE_MAIN) << keyword;
    EXPECT_EQ(form.NoteLabel()->text().toStdString(), XsectShapes()[c.shape].Note);
    EXPECT_EQ(form.Picture()->Shape(), c.shape);
  }
  form.SetShape(XS_IRREGULAR);
  EXPECT_EQ(form.NameLabel()->text(), QStringLiteral("Nombre Sección Transversal"));
  // For the irregular shape the name box lists the project's transects (T1). For the custom shape
  // it lists the shape curves (C1, C2).
  EXPECT_EQ(form.NameBox()->count(), 1);
  form.SetShape(XS_CUSTOM);
  EXPECT_EQ(form.NameLabel()->text(), QStringLiteral("Nombre de Curva de Geometría"));
  EXPECT_EQ(form.NameBox()->count(), 2);
}

TEST_F(XsectDialogTest, ZeroDimensions) {
  struct Case {
    int shape;
    std::array<const char*, 4> boxes;
    bool accepted;
  };
  // A zero second box is accepted for a trapezoid or a horizontal ellipse, but refused for a
  // closed rectangle, as is an empty box there. A zero diameter is refused. The dummy shape takes
  // no boxes.
  const Case cases[] = {
      {XS_TRAPEZOIDAL, {"1", "0", "1", "1"}, true},
      {XS_RECT_CLOSED, {"1", "0", "", ""}, false},
      {XS_RECT_CLOSED, {"1", "", "", ""}, false},
      {XS_HORIZ_ELLIPSE, {"1", "0", "", ""}, true},
      {XS_MODBASKETHANDLE, {"1", "1", "0", ""}, true},
      {XS_CIRCULAR, {"0", "", "", ""}, false},
      {XS_DUMMY, {"", "", "", ""}, true},
  };
  for (const Case& c : cases) {
    TXsectionForm form(p);
    form.LoadData(Trapezoid, true);
    recorder.Messages.clear();
    AcceptWith(form, c.shape, c.boxes);
    const std::string keyword = XsectShapes()[c.shape].Keyword;
    EXPECT_EQ(form.result() == QDialog::Accepted, c.accepted) << keyword;
    // A case is accepted exactly when no message is shown.
    EXPECT_EQ(recorder.Messages.empty(), c.accepted) << keyword;
    if (!c.accepted) {
      EXPECT_EQ(recorder.LastText(), "Valor no válido. Vuelva a introducir el valor.");
    }
  }
  // An empty box reads as 0.
  TXsectionForm form(p);
  form.LoadData(Trapezoid, true);
  AcceptWith(form, XS_TRAPEZOIDAL, {"1", "", "1", "1"});
  // The empty box is written back as "0".
  EXPECT_EQ(form.ParamEdit(1)->text(), QStringLiteral("0"));
}

TEST_F(XsectDialogTest, EntriesOfTheSpecialShapes) {
  TXsectionForm form(p);
  form.LoadData(Trapezoid, true);
  form.SetShape(XS_DUMMY);
  form.accept();
  // The dummy shape returns zeros and one barrel, whatever was loaded.
  EXPECT_EQ(form.Data(), (TXsectData{"DUMMY", "0", "0", "0", "0", "1", ""}));

  TXsectionForm irregular(p);
  irregular.LoadData({"IRREGULAR", "4.75", "0", "0", "0", "1", "T1"}, true);
  EXPECT_FALSE(Shown(irregular.ParamEdit(0), irregular));
  irregular.accept();
  // The irregular shape's first value comes from T1's MaxDepth. With an unknown name such as T9 it
  // becomes "N/A".
  EXPECT_EQ(irregular.Data().Geom1, "4.75");
  irregular.NameBox()->setEditText("T9");
  EXPECT_EQ(irregular.Data().Geom1, "N/A");
  EXPECT_EQ(irregular.Data().Tsect, "T9");

  TXsectionForm custom(p);
  custom.LoadData(Trapezoid, true);
  custom.SetShape(XS_CUSTOM);
  custom.NameBox()->setEditText("C1");
  custom.ParamEdit(0)->setText("2.5");
  custom.accept();
  // The custom shape puts the curve name both in the second value and in the name field, and keeps
  // the two barrels loaded from Trapezoid.
  EXPECT_EQ(custom.Data(), (TXsectData{"CUSTOM", "2.5", "C1", "0", "0", "2", "C1"}));
}

TEST_F(XsectDialogTest, ProjectDefaultsOfferOnlyPlainShapes) {
  TXsectionForm form(p);
  // With false, only 22 shapes are offered. The lowercase keyword still selects the circular
  // shape.
  form.LoadData({"circular", "1", "0", "0", "0", "", ""}, false);
  EXPECT_EQ(form.ShapeBox()->count(), 22);
  EXPECT_EQ(form.Shape(), XS_CIRCULAR);
  EXPECT_FALSE(form.BarrelsBox()->isEnabled());
  EXPECT_FALSE(Shown(form.UnitLabel(), form));
  TXsectionForm unknown(p);
  unknown.LoadData({"IRREGULAR", "1", "0", "0", "0", "", ""}, false);
  // A shape that is not offered loads as -1.
  EXPECT_EQ(unknown.Shape(), -1);
}

TEST_F(XsectDialogTest, ChangeFlagAndFootnote) {
  // Choosing the "h-w" force main equation gives the Hazen-Williams footnote.
  p.Options.Props[FORCE_MAIN_EQN_INDEX] = "h-w";
  TXsectionForm form(p);
  form.LoadData(Trapezoid, true);
  EXPECT_EQ(form.FootnoteLabel()->text(), QStringLiteral("*Coef. C de Hazen-Williams"));
  EXPECT_EQ(form.UnitLabel()->text(), QStringLiteral("Metros"));
  QTest::keyClicks(form.ParamEdit(1), "5");
  EXPECT_TRUE(form.Modified());
  TXsectionForm shape(p);
  shape.LoadData(Trapezoid, true);
  // Activating the shape already shown does not mark the form modified. Activating a different one
  // does.
  emit shape.ShapeBox()->activated(XS_TRAPEZOIDAL);
  EXPECT_FALSE(shape.Modified());
  shape.ShapeBox()->setCurrentIndex(XS_RECT_OPEN);
  emit shape.ShapeBox()->activated(XS_RECT_OPEN);
  EXPECT_TRUE(shape.Modified());
  // The parameter boxes take positive numbers only.
  QTest::keyClicks(form.ParamEdit(0), "-");
  EXPECT_EQ(form.ParamEdit(0)->text(), QStringLiteral("1.5"));
}

TEST_F(XsectDialogTest, EditButtonAsksTheOwner) {
  // Without an OnEditObject callback the edit button stays disabled.
  TXsectionForm without(p);
  without.LoadData({"CUSTOM", "2", "C1", "0", "0", "1", "C1"}, true);
  EXPECT_FALSE(without.EditButton()->isEnabled());

  TXsectionForm form(p);
  std::vector<std::pair<int, std::string>> asked;
  // The callback gets the category and current name, may rename the object, and returns true.
  // Adding C3 makes three curves in the name box.
  form.OnEditObject = [&](int cat, std::string& name) {
    asked.emplace_back(cat, name);
    name = "C3";
    p.AddDataObject<TCurve>(ocShapeCurve, "C3");
    return true;
  };
  form.LoadData({"CUSTOM", "2", "C1", "0", "0", "1", "C1"}, true);
  EXPECT_TRUE(form.EditButton()->isEnabled());
  form.EditButton()->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], (std::pair<int, std::string>{ocShapeCurve, "C1"}));
  EXPECT_EQ(form.NameBox()->currentText(), QStringLiteral("C3"));
  EXPECT_EQ(form.NameBox()->count(), 3);
  EXPECT_TRUE(form.Modified());
  form.SetShape(XS_IRREGULAR);
  // With the irregular shape, editing asks about a transect.
  form.EditNamedObject();
  EXPECT_EQ(asked.back().first, ocTransect);
}

TEST(XsectPictures, EveryShapeHasItsOwnPicture) {
  std::set<QByteArray> pictures;
  // Each shape below XS_DUMMY is drawn into a white 120 by 90 image. The drawing must have more
  // than 50 dark pixels (lightness below 100).
  for (int shape = 0; shape < XS_DUMMY; ++shape) {
    QImage image(120, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawXsectShape(painter, QRectF(image.rect()), shape);
    painter.end();
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 50) << XsectShapes()[shape].Keyword;
    // The raw pixel bytes serve as the set key, so identical pictures collapse into one entry.
    pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
  }
  // One entry per shape means that no two shapes draw the same picture.
  EXPECT_EQ(pictures.size(), static_cast<std::size_t>(XS_DUMMY));
}

namespace {

struct TransectDialogTest : ::testing::Test {
  // CheckTransect sets t's MaxDepth from its points: 104 - 99.25 = 4.75. "Otra" is there for the
  // duplicate-name check.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    t.Comment = "Arroyo";
    t.Props = {"0.08", "0.08", "0.035", "10", "40", "0.0", "0.0", "0.0"};
    t.Stations = {"0", "10", "25", "40", "50"};
    t.Elevations = {"104", "100.5", "99.25", "101", "104"};
    CheckTransect(t);
    p.AddDataObject<TTransect>(ocTransect, "Vega") = t;
    p.AddDataObject<TTransect>(ocTransect, "Otra");
  }
  test::TRecorder recorder;
  TProject p;
  TTransect t;
};

// Compares every field the dialog writes back except the name.
bool SameTransect(const TTransect& a, const TTransect& b) {
  return a.Comment == b.Comment && a.Props == b.Props && a.MaxDepth == b.MaxDepth && a.Stations == b.Stations &&
         a.Elevations == b.Elevations;
}

}  // namespace

TEST_F(TransectDialogTest, RoundTripChangesNothing) {
  TTransectForm form(p);
  form.LoadData(0, "Vega", t);
  // The table shows 100 rows, although the transect has only five points.
  EXPECT_EQ(form.Table()->RowCount(), 100);
  EXPECT_EQ(form.Table()->Grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Posición\n(m)"));
  EXPECT_EQ(form.Properties()->GetProp(TRANSECT_CHANNEL_ROW), "0.035");
  EXPECT_EQ(form.Properties()->ColHeading1(), QStringLiteral("Propiedad"));
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.Modified());
  TTransect copy = t;
  form.UnloadData(copy);
  EXPECT_TRUE(SameTransect(copy, t));
  // UnloadData works out MaxDepth again and gets the same 4.75.
  EXPECT_EQ(copy.MaxDepth, "4.75");
}

TEST_F(TransectDialogTest, EditsComeOutInTheCopy) {
  TTransectForm form(p);
  form.LoadData(0, "Vega", t);
  form.Table()->SetText(2, 1, "98");
  form.Table()->SetModified(true);
  form.Properties()->SetProp(1, "");
  form.NameEdit()->setText("Vega2");
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Modified());
  EXPECT_EQ(form.Name(), "Vega2");
  TTransect copy = t;
  form.UnloadData(copy);
  EXPECT_EQ(copy.Elevations[2], "98");
  EXPECT_EQ(copy.Props[0], "0.0");
  // With the elevation at row 2 set to 98, the depth is 104 - 98 = 6.00. The empty property at row
  // 1 comes back as "0.0" in Props[0].
  EXPECT_EQ(copy.MaxDepth, "6.00");
  // The dialog edits a copy, so the project's transect keeps its old value.
  EXPECT_EQ(p.ObjectAt<TTransect>(ocTransect, 0)->Elevations[2], "99.25");
}

TEST_F(TransectDialogTest, Checks) {
  struct Case {
    std::function<void(TTransectForm&)> edit;
    const char* message;
  };
  // Station 5 at row 2 falls below the station of 10 before it. Row 5 is the first empty row: a
  // station without an elevation gives the height message, and an elevation without a station
  // gives the position message.
  const Case cases[] = {
      {[](TTransectForm& f) { f.NameEdit()->clear(); }, "Nombre de Sección Transversal no válido."},
      {[](TTransectForm& f) { f.NameEdit()->setText("OTRA"); }, "Nombre de Sección Transversal duplicado."},
      {[](TTransectForm& f) { f.Properties()->SetProp(TRANSECT_CHANNEL_ROW, " "); },
       "No se han aportado valores para el coeficiente de Manning del canal principal"},
      {[](TTransectForm& f) { f.Table()->SetText(2, 0, "5"); }, "Las posiciones introducidas están desordenadas."},
      {[](TTransectForm& f) { f.Table()->SetText(5, 0, "60"); }, "Valor no válido de la altura."},
      {[](TTransectForm& f) { f.Table()->SetText(5, 1, "3"); }, "Valor no válido de la posición."},
  };
  for (const Case& c : cases) {
    TTransectForm form(p);
    form.LoadData(0, "Vega", t);
    c.edit(form);
    recorder.Messages.clear();
    form.accept();
    EXPECT_NE(form.result(), QDialog::Accepted) << c.message;
    ASSERT_EQ(recorder.Messages.size(), 1u) << c.message;
    EXPECT_EQ(recorder.Messages[0].Text, c.message);
  }
  TTransectForm form(p);
  form.LoadData(0, "Vega", t);
  form.Table()->SetText(2, 0, "5");
  form.accept();
  // After the order check fails, the current cell is the out-of-order station.
  EXPECT_EQ(form.Table()->Grid()->currentRow(), 2);
  EXPECT_EQ(form.Table()->Grid()->currentColumn(), 0);
}

TEST_F(TransectDialogTest, LongTransectsAreCut) {
  TTransect big;
  for (int k = 0; k < 1600; ++k) {
    big.Stations.push_back(std::to_string(k));
    big.Elevations.push_back("1");
  }
  TTransectForm form(p);
  // 1600 points are cut to MAXTRANSECTPOINTS rows.
  form.LoadData(-1, "Grande", big);
  EXPECT_EQ(form.Table()->RowCount(), static_cast<int>(MAXTRANSECTPOINTS));
}

TEST_F(TransectDialogTest, PreviewDrawsTheChannelBetweenTheBanks) {
  t.Props[3] = "10.0";  // written otherwise than in the table: the first point
  TTransectForm form(p);
  form.LoadData(0, "Vega", t);
  TTablePlotForm* preview = form.ShowPreview();
  EXPECT_EQ(preview->windowTitle(), QStringLiteral("Visor de secciones transversales"));
  EXPECT_EQ(preview->Chart()->title(), QStringLiteral("Sección Transversal Vega"));
  ASSERT_EQ(preview->Chart()->series().size(), 3);
  // The first series is an area series. The bank series has all five table points, and the channel
  // series has four points, from x 0 to x 40.
  EXPECT_NE(qobject_cast<QAreaSeries*>(preview->Chart()->series()[0]), nullptr);
  auto* bank = qobject_cast<QLineSeries*>(preview->Chart()->series()[1]);
  auto* channel = qobject_cast<QLineSeries*>(preview->Chart()->series()[2]);
  EXPECT_EQ(bank->name(), QStringLiteral("Margen del cauce"));
  EXPECT_EQ(bank->count(), 5);
  EXPECT_EQ(channel->name(), QStringLiteral("Canal"));
  ASSERT_EQ(channel->count(), 4);
  EXPECT_DOUBLE_EQ(channel->at(0).x(), 0.0);
  EXPECT_DOUBLE_EQ(channel->at(3).x(), 40.0);
  preview->close();
}
