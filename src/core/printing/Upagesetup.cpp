#include "printing/Upagesetup.h"

#include <cmath>

#include "settings/Uinifile.h"

namespace nimb {

namespace {

const std::string PAGE = "Page";

// Wider than any sheet a printer takes.
constexpr double MAX_MARGIN = 100.0;

double ReadMargin(const TIniFile& ini, const char* key, double held, double def) {
  const double value = ini.ReadFloat(PAGE, key, held);
  return std::isfinite(value) && value >= 0.0 && value <= MAX_MARGIN ? value : def;
}

int ReadChoice(const TIniFile& ini, const char* key, int held, int last, int def) {
  const int value = ini.ReadInteger(PAGE, key, held);
  return value >= 0 && value <= last ? value : def;
}

}  // namespace

void ResetPageSetup() { PageSetup = TPageSetup{}; }

void WritePageSetup(TIniFile& ini) {
  const TPageSetup& p = PageSetup;
  ini.WriteFloat(PAGE, "LeftMargin", p.LeftMargin);
  ini.WriteFloat(PAGE, "RightMargin", p.RightMargin);
  ini.WriteFloat(PAGE, "TopMargin", p.TopMargin);
  ini.WriteFloat(PAGE, "BottomMargin", p.BottomMargin);
  ini.WriteString(PAGE, "HeaderText", p.HeaderText);
  ini.WriteInteger(PAGE, "HeaderAlignment", p.HeaderAlignment);
  ini.WriteBool(PAGE, "HeaderEnabled", p.HeaderEnabled);
  ini.WriteString(PAGE, "FooterText", p.FooterText);
  ini.WriteInteger(PAGE, "FooterAlignment", p.FooterAlignment);
  ini.WriteBool(PAGE, "FooterEnabled", p.FooterEnabled);
  ini.WriteInteger(PAGE, "PageNumbers", p.PageNumbers);
  ini.WriteBool(PAGE, "TitleAsHeader", p.TitleAsHeader);
  ini.WriteInteger(PAGE, "Orientation", p.Orientation);
}

void ReadPageSetup(const TIniFile& ini) {
  const TPageSetup def;
  TPageSetup& p = PageSetup;
  p.LeftMargin = ReadMargin(ini, "LeftMargin", p.LeftMargin, def.LeftMargin);
  p.RightMargin = ReadMargin(ini, "RightMargin", p.RightMargin, def.RightMargin);
  p.TopMargin = ReadMargin(ini, "TopMargin", p.TopMargin, def.TopMargin);
  p.BottomMargin = ReadMargin(ini, "BottomMargin", p.BottomMargin, def.BottomMargin);
  p.HeaderText = ini.ReadString(PAGE, "HeaderText", p.HeaderText);
  p.HeaderAlignment = ReadChoice(ini, "HeaderAlignment", p.HeaderAlignment, paCenter, def.HeaderAlignment);
  p.HeaderEnabled = ini.ReadBool(PAGE, "HeaderEnabled", p.HeaderEnabled);
  p.FooterText = ini.ReadString(PAGE, "FooterText", p.FooterText);
  p.FooterAlignment = ReadChoice(ini, "FooterAlignment", p.FooterAlignment, paCenter, def.FooterAlignment);
  p.FooterEnabled = ini.ReadBool(PAGE, "FooterEnabled", p.FooterEnabled);
  p.PageNumbers = ReadChoice(ini, "PageNumbers", p.PageNumbers, 6, def.PageNumbers);
  p.TitleAsHeader = ini.ReadBool(PAGE, "TitleAsHeader", p.TitleAsHeader);
  p.Orientation = ReadChoice(ini, "Orientation", p.Orientation, 1, def.Orientation);
}

}  // namespace nimb
