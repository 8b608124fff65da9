// Field-by-field comparison of two projects for the round-trip tests of the
// writer: every category, property, description, list entry, map datum and
// kept line.
#pragma once

#include <string>
#include <vector>

namespace nimb {
class TProject;
}

namespace nimb::test {

// One text per difference ("J1: Props[7] '100' != '101'"); empty when the
// projects hold the same data.
std::vector<std::string> ProjectDifferences(const TProject& a, const TProject& b);

}  // namespace nimb::test
