// Typing a value into a row of a property grid the way a user does: the
// row made current, Enter opens its box (or the editable drop-down of an
// ID row), the text typed, Enter commits.
#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "editing/PropEdit.h"

namespace nimb::test {

inline void TypeRow(TPropEdit& grid, int row, const QString& text) {
  grid.Grid()->setCurrentCell(row, 1);
  QTest::keyClick(grid.Grid(), Qt::Key_Return);
  QComboBox* list = grid.ListBox();
  const bool inList = list && list->isVisible() && list->isEditable();
  QLineEdit* box = inList ? list->lineEdit() : grid.EditBox();
  ASSERT_TRUE(box && box->isVisible());
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, text);
  QTest::keyClick(inList ? static_cast<QWidget*>(list) : box, Qt::Key_Return);
}

}  // namespace nimb::test
