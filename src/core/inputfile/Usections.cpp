/*
 * Maps a section number to the bracketed header it is written under, and tells which sections
 * belong to the run file. Both functions take numbers in TInputSection order and give empty text
 * or false for anything out of range, secNone and secUnknown included.
 */
#include "inputfile/Usections.h"

#include <array>

namespace nimb {

namespace {

// Indexed by TInputSection. secTable, at index 45, is written under [CURVES] just as secCurve is,
// so a header does not always name a single section.
constexpr std::array<std::string_view, SECTION_COUNT> Headers = {
    "[TITLE]",       "[OPTIONS]",     "[RAINGAGES]",   "[HYDROGRAPHS]", "[EVAPORATION]", "[SUBCATCHMENTS]",
    "[SUBAREAS]",    "[INFILTRATION]", "[AQUIFERS]",   "[GROUNDWATER]", "[JUNCTIONS]",   "[OUTFALLS]",
    "[STORAGE]",     "[DIVIDERS]",    "[CONDUITS]",    "[PUMPS]",       "[ORIFICES]",    "[WEIRS]",
    "[OUTLETS]",     "[XSECTIONS]",   "[TRANSECTS]",   "[LOSSES]",      "[CONTROLS]",    "[POLLUTANTS]",
    "[LANDUSES]",    "[BUILDUP]",     "[WASHOFF]",     "[COVERAGES]",   "[INFLOWS]",     "[DWF]",
    "[PATTERNS]",    "[RDII]",        "[LOADINGS]",    "[CURVES]",      "[TIMESERIES]",  "[REPORT]",
    "[FILES]",       "[MAP]",         "[COORDINATES]", "[VERTICES]",    "[Polygons]",    "[SYMBOLS]",
    "[LABELS]",      "[BACKDROP]",    "[PROFILES]",    "[CURVES]",      "[TEMPERATURE]", "[SNOWPACKS]",
    "[TREATMENT]",   "[TAGS]",        "[GWF]"};

}  // namespace

std::string_view SectionHeader(int section) {
  return section >= 0 && section < SECTION_COUNT ? Headers[section] : std::string_view();
}

bool IsEngineSection(int section) {
  // Engine sections are those before secMap, secTable, and those after secProfile except secTag.
  // For example, secBackdrop gives false and secTemperature gives true.
  return section >= 0 && section < SECTION_COUNT && (section < secMap || section == secTable || section > secProfile) &&
         section != secTag;
}

}  // namespace nimb
