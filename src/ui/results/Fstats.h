// The event statistics report window: a summary, the ranked events with
// their exceedance frequencies and return periods, a histogram and an
// exceedance-frequency plot of one variable's events, computed for the
// request it was opened with and again after every run.
#pragma once

#include <QWidget>

#include "results/Ugraph.h"
#include "results/Ustats.h"
#include "results/Ustatsreport.h"

class QChart;
class QChartView;
class QPainter;
class QPlainTextEdit;
class QTableWidget;
class QTabWidget;

namespace nimb {

class TProject;

class TStatsReportForm : public QWidget {
  Q_OBJECT
 public:
  enum TPage : int { pgSummary = 0, pgEvents = 1, pgHistogram = 2, pgFrequency = 3 };

  explicit TStatsReportForm(TProject& project, QWidget* parent = nullptr);
  QSize sizeHint() const override { return {680, 480}; }

  // Computes the report of a request and shows it on its frequency plot;
  // false when there are no results for it.
  bool CreateReport(const TStatsSelection& selection);
  // Computes again (after a run); without results every page is emptied.
  void RefreshReport();

  // Copies the page shown to the clipboard (empty file name) or into a
  // file: the summary's text, the selected part of the event table (all
  // of it when nothing is selected), or a chart as picture or data.
  bool CopyTo(TCopyFormat format, const QString& fileName = {});
  // Selects the whole event table (when it is shown).
  void SelectAll();
  // Draws the page shown into a page's printable area.
  void Print(QPainter& painter, const QRectF& area);

  const TStatsSelection& Selection() const { return Request; }
  const TStatsResults& Results() const { return Stats; }
  QTabWidget* Pages() const { return Tabs; }
  QPlainTextEdit* SummaryView() const { return Summary; }
  QTableWidget* EventTable() const { return Table; }
  QChartView* HistogramView() const { return HistogramChart; }
  QChartView* FrequencyView() const { return FrequencyChart; }

 private:
  QChartView* CreateChart();
  void ShowResults();
  void FillTable();
  void DrawHistogram();
  void DrawFrequency();
  // The selected columns and rows of the event table (all when none is selected).
  void SelectedCells(std::vector<int>& columns, std::vector<TStatsRow>& rows) const;
  void PrintTable(QPainter& painter, const QRectF& area);

  TProject& Project;
  TStatsSelection Request;
  TStatsResults Stats;
  TStatsHeadings Headings;
  QTabWidget* Tabs = nullptr;
  QPlainTextEdit* Summary = nullptr;
  QTableWidget* Table = nullptr;
  QChartView* HistogramChart = nullptr;
  QChartView* FrequencyChart = nullptr;
};

// Opens a report window for a request as a child of the main window;
// null when it cannot be computed.
TStatsReportForm* OpenStatsReport(const TStatsSelection& selection);
// Computes every open report window again after a run.
void RefreshStatsReportsAfterRun();

}  // namespace nimb
