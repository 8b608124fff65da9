/*
 * Serves the browser's list view straight from the project. The row count and each row's text come
 * from the current category's list on every request and nothing is cached, so callers must run
 * Reload after the list changes and RefreshRows after values change. A drag carries the category
 * and the first dragged row as Latin-1 text under OBJECT_MIME_TYPE.
 */
#include "map/Ubrowserlist.h"

#include <QBrush>
#include <QColor>
#include <QMimeData>

#include "model/Uproject.h"

namespace nimb {

namespace {
const QColor UNPLACED_COLOR(0x80, 0x80, 0x80);
}

TObjectListModel::TObjectListModel(const TProject& project, QObject* parent)
    : QAbstractListModel(parent), Project(project) {}

void TObjectListModel::SetCategory(int cat) {
  beginResetModel();
  // An out-of-range category is stored as -1, which gives zero rows.
  Cat = cat >= 0 && cat < CATEGORY_COUNT ? cat : -1;
  endResetModel();
}

void TObjectListModel::Reload() {
  beginResetModel();
  endResetModel();
}

void TObjectListModel::RefreshRows() {
  const int rows = rowCount();
  // Signals a change to text and colour over every row; with no rows nothing is sent.
  if (rows > 0) emit dataChanged(index(0), index(rows - 1), {Qt::DisplayRole, Qt::ForegroundRole});
}

int TObjectListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() || Cat < 0) return 0;
  return Project.Lists[Cat].Count();
}

bool TObjectListModel::Unplaced(int row) const {
  if (!IsNode(Cat)) return false;
  const TNode* node = Project.NodeAt(Cat, row);
  // A node counts as unplaced if either of its coordinates is MISSING.
  return node && (node->X == MISSING || node->Y == MISSING);
}

QVariant TObjectListModel::data(const QModelIndex& index, int role) const {
  // A row past the current count returns nothing, so a stale index from the view is never read
  // from the list.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
    case IdRole: return QString::fromStdString(Project.Lists[Cat].Text(index.row()));
    case Qt::ForegroundRole:
      if (Unplaced(index.row())) return QBrush(UNPLACED_COLOR);
      return {};
    default: return {};
  }
}

bool TObjectListModel::Draggable() const {
  return Cat == ocRainGage || IsSubcatch(Cat) || IsNode(Cat) || Cat == ocMapLabel;
}

Qt::ItemFlags TObjectListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractListModel::flags(index);
  if (index.isValid() && Draggable()) f |= Qt::ItemIsDragEnabled;
  return f;
}

QStringList TObjectListModel::mimeTypes() const { return {QString::fromLatin1(OBJECT_MIME_TYPE)}; }

QMimeData* TObjectListModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty() || !Draggable()) return nullptr;
  auto* mime = new QMimeData;
  // Only the first of several selected rows is carried by the drag.
  const QString text = QStringLiteral("%1 %2").arg(Cat).arg(indexes.front().row());
  mime->setData(QString::fromLatin1(OBJECT_MIME_TYPE), text.toLatin1());
  return mime;
}

}  // namespace nimb
