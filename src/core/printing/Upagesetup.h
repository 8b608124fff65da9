// The page setup of a project's printouts: margins, header and footer,
// page numbers and orientation. Every project starts from the defaults;
// the project settings file keeps it in its "Page" section.
#pragma once

#include <string>

namespace nimb {

class TIniFile;

enum : int { paLeft = 0, paRight = 1, paCenter = 2 };

struct TPageSetup {
  // Margins in inches.
  double LeftMargin = 1.0;
  double RightMargin = 1.0;
  double TopMargin = 1.5;
  double BottomMargin = 1.0;
  std::string HeaderText;
  int HeaderAlignment = paCenter;
  bool HeaderEnabled = true;
  std::string FooterText = "NIMB 5 vE";
  int FooterAlignment = paLeft;
  bool FooterEnabled = true;
  // 0 none, 1-3 upper left/centre/right, 4-6 lower left/centre/right.
  int PageNumbers = 6;
  bool TitleAsHeader = true;
  int Orientation = 0;  // 0 portrait, 1 landscape
};

inline TPageSetup PageSetup;

void ResetPageSetup();

// Missing keys keep the values held; a number out of its range (a negative
// margin, an unknown alignment, position or orientation) takes the default.
void WritePageSetup(TIniFile& ini);
void ReadPageSetup(const TIniFile& ini);

}  // namespace nimb
