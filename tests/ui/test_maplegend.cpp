// The legend editor, the colour-ramp chooser and the legend drawing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <string>
#include <vector>

#include "Recorder.h"
#include "map/Dcolramp.h"
#include "map/Dlegend.h"
#include "map/Ulegenddraw.h"
#include "map/Umaptheme.h"
#include "model/Uglobals.h"
#include "model/Uproject.h"
#include "results/Uviewvars.h"

using namespace nimb;

namespace {

// Three subcatchments of 3.2, 20 and 47.5 area units, themed by area.
struct LegendFormTest : ::testing::Test {
  // Each test starts from a project of three subcatchments named by their areas. The subcatchment
  // theme is set to variable 1, which the editor shows as "Area" in ha.
  void SetUp() override {
    ResetGlobals();
    p.ClearAll();
    p.SetDefaultProps();
    for (const char* area : {"3.2", "20", "47.5"})
      p.AddSubcatch(std::string("S") + area).Props.Set(SUBCATCH_AREA_INDEX, area);
    themes.ViewVar[SUBCATCHMENTS] = 1;
  }
  // Reads every interval field, blank ones included, so the vector always has MAXINTERVALS
  // entries.
  std::vector<std::string> Texts(const TLegendForm& form) {
    std::vector<std::string> texts;
    for (int i = 0; i < MAXINTERVALS; ++i) texts.push_back(form.Edit(i)->text().toStdString());
    return texts;
  }
  // setText alone does not send textEdited, which Qt sends only for user edits. The signal is
  // emitted by hand so that the form sees a typed change.
  void Type(TLegendForm& form, int i, const QString& text) {
    form.Edit(i)->setText(text);
    emit form.Edit(i)->textEdited(text);
  }

  test::TRecorder recorder;
  TProject p;
  TMapThemes themes;
};

}  // namespace

TEST_F(LegendFormTest, ShowsTheCurrentLegend) {
  TLegendForm form(p, themes, SUBCATCHMENTS);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Editor de Leyendas"));
  EXPECT_EQ(form.NameLabel()->text(), QStringLiteral("Area"));
  EXPECT_EQ(form.UnitsLabel()->text(), QStringLiteral("ha"));
  EXPECT_EQ(Texts(form), (std::vector<std::string>{"25.00", "50.00", "75.00", "100.00"}));
  EXPECT_EQ(form.Box(4)->Color(), QColor(Qt::red));
  EXPECT_TRUE(form.FramedCheck()->isChecked());
  // Showing a legend without edits does not mark it as modified.
  EXPECT_FALSE(form.Modified());
}

TEST_F(LegendFormTest, RejectsFieldsThatAreNotNumbers) {
  TLegendForm form(p, themes, SUBCATCHMENTS);
  form.show();
  // Field 1 gets "abc". Accept must then report an error, keep the editor open and put focus on
  // that field.
  Type(form, 1, QStringLiteral("abc"));
  form.accept();
  EXPECT_EQ(recorder.LastText(), "'abc' no es un número válido.");
  EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtError);
  EXPECT_TRUE(form.isVisible()) << "the editor stays open";
  EXPECT_EQ(form.focusWidget(), form.Edit(1));

  // With every field blank, the warning comes instead and focus goes to the first field.
  for (int i = 0; i < MAXINTERVALS; ++i) Type(form, i, QString());
  form.accept();
  EXPECT_EQ(recorder.LastText(), "No se especificó intervalo.");
  EXPECT_EQ(recorder.Messages.back().Kind, TMsgKind::mtWarning);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), form.Edit(0));
}

TEST_F(LegendFormTest, UnchangedLegendClosesAsCancelled) {
  TLegendForm form(p, themes, SUBCATCHMENTS);
  form.show();
  // With nothing edited, accept closes the dialog as rejected and shows no message.
  form.accept();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(recorder.Messages.empty());
}

TEST_F(LegendFormTest, TwoBreaksKeepTheColoursAboveTheirFields) {
  TLegendForm form(p, themes, SUBCATCHMENTS);
  form.show();
  // Fields 1 and 3 are blanked, leaving the breaks 10 and 30.
  Type(form, 0, QStringLiteral("10"));
  Type(form, 1, QString());
  Type(form, 2, QStringLiteral("30"));
  Type(form, 3, QString());
  form.FramedCheck()->setChecked(false);
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  // UnloadData is called only after acceptance; it copies the form into the themes.
  form.UnloadData(themes);
  const TMapLegend& legend = themes.Legend(SUBCATCHMENTS);
  EXPECT_EQ(legend.Nintervals, 2);
  EXPECT_FLOAT_EQ(legend.Intervals[0], 10.0f);
  EXPECT_FLOAT_EQ(legend.Intervals[1], 30.0f);
  // MISSING in the third slot ends the list of two intervals.
  EXPECT_EQ(legend.Intervals[2], static_cast<float>(MISSING));
  const TLegendColors& colors = themes.Colors[SUBCATCHMENTS];
  // The colours are packed to match the breaks. Default colours 0, 2 and 3 end up in slots 0, 1
  // and 2, and colour 1 is dropped.
  EXPECT_EQ(colors[0], DefaultLegendColors[0]);
  EXPECT_EQ(colors[1], DefaultLegendColors[2]);
  EXPECT_EQ(colors[2], DefaultLegendColors[3]);
  EXPECT_FALSE(themes.Framed[SUBCATCHMENTS]);
}

TEST_F(LegendFormTest, AutomaticBreaksFromTheValuesOnTheMap) {
  TLegendForm form(p, themes, SUBCATCHMENTS);
  // From the areas 3.2, 20 and 47.5 the automatic breaks are 10, 20, 30 and 40, and the form
  // counts as modified.
  form.AutoScale();
  EXPECT_EQ(Texts(form), (std::vector<std::string>{"10.00", "20.00", "30.00", "40.00"}));
  EXPECT_TRUE(form.Modified());

  // With every area set to "*" no value is left to scale from. The range message appears and the
  // fields keep their defaults.
  for (int i = 0; i < 3; ++i) p.SubcatchAt(ocSubcatch, i)->Props.Set(SUBCATCH_AREA_INDEX, "*");
  TLegendForm empty(p, themes, SUBCATCHMENTS);
  empty.AutoScale();
  EXPECT_EQ(recorder.LastText(), "Rango demasiado pequeño.");
  EXPECT_EQ(Texts(empty)[0], "25.00") << "fields unchanged";
  EXPECT_FALSE(empty.Modified());
}

TEST_F(LegendFormTest, ColoursChangedOneByOneByRampOrReversed) {
  TLegendForm form(p, themes, SUBCATCHMENTS);
  // ChooseColor stands in for the colour dialog. Returning true with a colour applies that colour
  // to the clicked box.
  form.ChooseColor = [](QColor& c) {
    c = QColor(0x12, 0x34, 0x56);
    return true;
  };
  form.ClickBox(2);
  EXPECT_EQ(form.Box(2)->Color(), QColor(0x12, 0x34, 0x56));
  EXPECT_TRUE(form.Modified());

  // ChooseRamp likewise stands in for the ramp chooser, here giving ramp 8. ReverseColors then
  // swaps the ends, so box 0 turns black and box 4 takes the ramp's first colour.
  form.ChooseRamp = [](TLegendColors& colors) {
    colors = ColorRamps[8].Colors;
    return true;
  };
  form.ChangeRamp();
  EXPECT_EQ(form.Box(0)->Color(), QColor(0xF8, 0xF8, 0xF8));
  form.ReverseColors();
  EXPECT_EQ(form.Box(0)->Color(), QColor(Qt::black));
  EXPECT_EQ(form.Box(4)->Color(), QColor(0xF8, 0xF8, 0xF8));

  TLegendForm cancelled(p, themes, SUBCATCHMENTS);
  // A chooser returning false leaves box 0 blue and the form unmodified.
  cancelled.ChooseColor = [](QColor&) { return false; };
  cancelled.ClickBox(0);
  EXPECT_EQ(cancelled.Box(0)->Color(), QColor(Qt::blue));
  EXPECT_FALSE(cancelled.Modified());
}

TEST_F(LegendFormTest, PollutantsShareOneLegend) {
  p.AddDataObject<TPollutant>(ocPollutant, "SST");
  p.AddDataObject<TPollutant>(ocPollutant, "DBO");
  // SUBCATCHQUAL + 1 themes the map by the second pollutant. The break typed for it is read back
  // from the legend stored under SUBCATCHQUAL.
  themes.ViewVar[SUBCATCHMENTS] = SUBCATCHQUAL + 1;
  TLegendForm form(p, themes, SUBCATCHMENTS);
  Type(form, 3, QStringLiteral("9"));
  form.show();
  form.accept();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  form.UnloadData(themes);
  EXPECT_FLOAT_EQ(themes.Legends.For(SUBCATCHMENTS, SUBCATCHQUAL).Intervals[3], 9.0f);
}

TEST(ColorRampForm, OffersTheRampsRainbowFirst) {
  TColorRampForm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Color"));
  ASSERT_EQ(form.RampList()->count(), COLOR_RAMP_COUNT);
  EXPECT_EQ(form.RampList()->currentIndex(), 0);
  // The first ramp listed gives the default legend colours.
  EXPECT_EQ(form.Colors(), DefaultLegendColors);
  form.RampList()->setCurrentIndex(form.RampList()->findText(QStringLiteral("Azul")));
  // Choosing the ramp shown as "Azul" changes the colours read back; its fifth colour is 0x000080.
  EXPECT_EQ(form.Colors()[4], 0x000080u);
}

TEST(LegendDrawing, BoxesLabelsAndInkFollowTheBackground) {
  TLegendLook look;
  look.KindWord = QStringLiteral("Nudo");
  look.VarName = QStringLiteral("Cota");
  look.Units = QStringLiteral("m");
  look.Legend = DefaultLegend(NODES, 1);
  // Only two intervals are kept, so three colour boxes are drawn.
  look.Legend.Nintervals = 2;
  auto draw = [&](const QColor& back) {
    look.Back = back;
    QImage image(100, 150, QImage::Format_RGB32);
    // Filling with magenta first exposes any pixel the drawing leaves untouched.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    DrawLegend(painter, image.rect(), look);
    return image;
  };
  const QImage white = draw(Qt::white);
  EXPECT_EQ(white.pixel(0, 0), QColor(Qt::black).rgb()) << "frame";
  // Three colour boxes: blue, cyan, green, and no yellow one. They run
  // down the column h .. 2h, h being half the text height.
  const int h = QFontMetrics(LegendFont(false), &white).height() / 2;
  // Column x = h + h/2 lies midway across the colour boxes.
  const int x = h + h / 2;
  std::vector<QRgb> boxes;
  for (int y = 1; y < white.height(); ++y) {
    const QRgb c = white.pixel(x, y);
    // A colour is recorded each time it changes going down the column. Black outlines and the
    // white background are skipped, so each box adds one entry.
    if (c != QColor(Qt::black).rgb() && c != QColor(Qt::white).rgb() && c != white.pixel(x, y - 1)) boxes.push_back(c);
  }
  // These are the ARGB values of blue, cyan and green, in that order.
  EXPECT_EQ(boxes, (std::vector<QRgb>{0xFF0000FF, 0xFF00FFFF, 0xFF00FF00}));

  const QImage black = draw(Qt::black);
  EXPECT_EQ(black.pixel(0, 0), QColor(Qt::white).rgb()) << "white frame on black";
  look.Framed = false;
  // Without a frame, the corner pixel is the black background.
  EXPECT_EQ(draw(Qt::black).pixel(0, 0), QColor(Qt::black).rgb()) << "no frame";
}

TEST(LegendDrawing, BoxHoldsFourBreaksAndTheUnitLineInItsFont) {
  TLegendLook look;
  look.KindWord = QStringLiteral("Línea");
  look.VarName = QStringLiteral("Caudal");
  look.Legend = DefaultLegend(LINKS, 4);
  ASSERT_EQ(look.Legend.Nintervals, 4);
  for (bool bold : {false, true}) {
    look.Bold = bold;
    const int height = LegendBoxHeight(bold);
    // Drawn into a taller picture, so that anything written past the box's
    // bottom edge would show below it.
    auto draw = [&](const QString& units) {
      look.Units = units;
      QImage image(LEGEND_BOX_WIDTH, height + 60, QImage::Format_RGB32);
      image.fill(Qt::magenta);
      QPainter painter(&image);
      DrawLegend(painter, QRect(0, 0, LEGEND_BOX_WIDTH, height), look);
      return image;
    };
    const QImage withUnits = draw(QStringLiteral("LPS"));
    const QImage without = draw(QString());
    int lastInk = -1;
    for (int y = 0; y < withUnits.height(); ++y)
      for (int x = 0; x < withUnits.width(); ++x) {
        // Rows below the box's height must stay magenta in the picture drawn with units.
        if (y >= height) {
          EXPECT_EQ(withUnits.pixel(x, y), QColor(Qt::magenta).rgb()) << bold << " " << x << "," << y;
        }
        // lastInk ends as the lowest row where the units change any pixel, that is, the bottom of
        // the unit line.
        if (withUnits.pixel(x, y) != without.pixel(x, y)) lastInk = std::max(lastInk, y);
      }
    EXPECT_GT(lastInk, 0) << "the unit line is written (bold " << bold << ")";
    // Staying below height - 1 keeps the unit line above the frame's bottom line.
    EXPECT_LT(lastInk, height - 1) << "inside the frame (bold " << bold << ")";
    // The red box of the last interval ends above the frame's bottom line.
    const int h = QFontMetrics(LegendFont(bold), &withUnits).height() / 2;
    int lastRed = -1;
    for (int y = 0; y < height; ++y)
      if (withUnits.pixel(h + h / 2, y) == QColor(Qt::red).rgb()) lastRed = y;
    EXPECT_GT(lastRed, 0);
    EXPECT_LT(lastRed + 1, height - 1) << "bold " << bold;
    EXPECT_EQ(withUnits.pixel(h + h / 2, lastRed + 1), QColor(Qt::black).rgb()) << "the box's own outline";
  }
}
