// File dialogs for window tests: they answer with a prepared name and
// keep the last request.
#pragma once

#include "shell/Ufiledlg.h"

namespace nimb::test {

struct TAnsweringDialogs : TFileDialogs {
  QString Next;
  bool ReadOnly = false;
  TFileRequest LastRequest;
  TFileAnswer OpenFile(QWidget*, const TFileRequest& r) override { return Answer(r); }
  TFileAnswer SaveFile(QWidget*, const TFileRequest& r) override { return Answer(r); }
  TFileAnswer Answer(const TFileRequest& r) {
    LastRequest = r;
    TFileAnswer a;
    a.Accepted = !Next.isEmpty();
    a.FileName = Next;
    a.ReadOnly = ReadOnly;
    return a;
  }
};

}  // namespace nimb::test
