// The browser's object list as a model over one category of the project:
// every row is read from the project when the view asks for it, so that a
// category of 100,000 objects is shown at once. Nodes without a place on
// the map are gray; gages, subcatchments, nodes and labels can be dragged
// onto the map.
#pragma once

#include <QAbstractListModel>

namespace nimb {

class TProject;

// The MIME type of a dragged object; its data is "<category> <index>".
inline constexpr char OBJECT_MIME_TYPE[] = "application/x-nimb-object";

class TObjectListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // The ID of a row (a label's text), for callers that need it as data.
  static constexpr int IdRole = Qt::UserRole;

  explicit TObjectListModel(const TProject& project, QObject* parent = nullptr);

  int Category() const { return Cat; }
  // Shows another category (-1: none).
  void SetCategory(int cat);
  // The category's list changed (items added, removed, renamed or moved).
  void Reload();
  // Values of the shown objects changed (a node was placed on the map).
  void RefreshRows();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

 private:
  // The objects of the category have a place on the map to be dropped on.
  bool Draggable() const;
  bool Unplaced(int row) const;

  const TProject& Project;
  int Cat = -1;
};

}  // namespace nimb
