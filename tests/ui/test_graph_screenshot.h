// Pictures of the graph windows and the selection dialog for a person to
// look at: saved when NIMB_SCREENSHOTS names a folder.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdlib>

namespace nimb::test {

inline void Screenshot(QWidget& window, const char* name) {
  if (const char* dir = std::getenv("NIMB_SCREENSHOTS")) window.grab().save(QString(dir) + "/" + name);
}

}  // namespace nimb::test
