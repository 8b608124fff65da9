// Lines of the status report: formatted lines and the starred headings of
// its sections; and the parts of the report that the processes of their
// own units write.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

#include "Ereport.h"

namespace nimb::engine {

struct TEngine;

class TWriter {
 public:
  explicit TWriter(std::FILE* f) : F(f) {}
  void Line(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    std::string text(n > 0 ? n : 0, '\0');
    if (n > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    std::fputs(WithoutNegativeZeros(std::move(text)).c_str(), F);
    std::fputc('\n', F);
  }
  void Blank() { std::fputc('\n', F); }
  void Heading(const char* title) {
    std::string stars(std::string(title).size() + 2, '*');
    Blank();
    Line("  %s", stars.c_str());
    Line("  %s", title);
    Line("  %s", stars.c_str());
  }
  std::FILE* F;
};

// Ereportproc: snowmelt, groundwater, RDII, water quality and control rules.
void WriteProcessElements(const TEngine& e, TWriter& w);
void WriteControlActions(const TEngine& e, TWriter& w);
void WriteProcessContinuity(const TEngine& e, TWriter& w);
void WriteProcessSummaries(const TEngine& e, TWriter& w);
// Column headings (line 0: names after the heading's last word, line 1: the
// whole line of units) and values of the pollutant loads of an outfall (-1: all).
std::string OutfallLoadHeader(const TEngine& e, int line);
std::string OutfallLoads(const TEngine& e, int node);

}  // namespace nimb::engine
