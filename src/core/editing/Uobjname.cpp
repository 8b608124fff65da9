/*
 * A name is invalid when it is empty, starts with "[", or holds a blank, tab, line break, double
 * quote or semicolon; otherwise the project decides whether it is taken.
 */
#include "editing/Uobjname.h"

#include "model/Uproject.h"

namespace nimb {

TNameCheck CheckObjectName(const TProject& project, int cat, int index, const std::string& name) {
  if (name.empty() || name.front() == '[' || name.find_first_of(" \t\r\n\";") != std::string::npos)
    return TNameCheck::ncInvalid;
  return project.IsIdTakenByOther(name, cat, index) ? TNameCheck::ncTaken : TNameCheck::ncOk;
}

}  // namespace nimb
