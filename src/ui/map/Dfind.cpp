/*
 * Runs the find window. Find looks up the typed ID among objects of the chosen kind and fills the
 * list with that object's neighbour IDs. It then hands the object to ShowObject, which scrolls the
 * map when needed and emits SelectRequested. A click on a neighbour goes through PickNeighbour
 * with Picking raised, while FollowSelection copies an object selected elsewhere back into the
 * kind box and ID field. Typing an ID by hand or choosing a kind clears the list, so an old list
 * is not left beside a new ID.
 */
#include "map/Dfind.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "map/Fmap.h"
#include "map/Umapfind.h"
#include "map/Umaptool.h"
#include "model/Umessages.h"
#include "model/Uproject.h"

namespace nimb {

TFindForm::TFindForm(TProject& project, TMapForm& map, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), Project(project), Map(map) {
  setWindowTitle(QStringLiteral("Buscador del plano"));
  Kind = new QComboBox(this);
  for (const char* name : {"Cuenca", "Nudo", "Línea"}) Kind->addItem(QString::fromUtf8(name));
  Kind->setCurrentIndex(fkNode);
  Id = new QLineEdit(this);
  Id->setObjectName(QStringLiteral("IdField"));
  auto* start = new QPushButton(QStringLiteral("&Iniciar"), this);
  start->setDefault(true);
  Caption = new QLabel(this);
  List = new QListWidget(this);
  connect(start, &QPushButton::clicked, this, &TFindForm::Find);
  // activated fires only when the user picks an item; the setCurrentIndex call in FollowSelection
  // does not emit it, which is why that method calls KindChanged itself.
  connect(Kind, &QComboBox::activated, this, &TFindForm::KindChanged);
  // textEdited fires only for typing, so the setText calls in FollowSelection and SetIdText do not
  // clear the list through this connection.
  connect(Id, &QLineEdit::textEdited, List, &QListWidget::clear);
  connect(List, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { PickNeighbour(item->text()); });

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Buscar"), this), 0, 0);
  grid->addWidget(Kind, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("ID"), this), 1, 0);
  grid->addWidget(Id, 1, 1);
  grid->addWidget(start, 1, 2);
  grid->addWidget(Caption, 2, 0, 1, 3);
  grid->addWidget(List, 3, 0, 1, 3);
  KindChanged();
  resize(260, 300);
}

void TFindForm::KindChanged() {
  const char* const captions[] = {"Salida", "Líneas adyacentes", "Nudos adyacentes"};
  // The captions follow the combo's item order: a subcatchment lists its outlet, a node its
  // adjacent links, a link its adjacent nodes; the clamp turns an index of -1 (no item) into the
  // first caption.
  Caption->setText(QString::fromUtf8(captions[std::clamp(Kind->currentIndex(), 0, 2)]));
  List->clear();
}

void TFindForm::Find() {
  Map.SetTool(mtSelect);
  List->clear();
  int cat = 0, index = -1;
  if (!FindMapObject(Project, Kind->currentIndex(), Id->text().toStdString(), cat, index)) {
    ShowInfoMessage("No existe este objeto en el plano");
    return;
  }
  for (const std::string& id : MapObjectNeighbours(Project, cat, index)) List->addItem(QString::fromStdString(id));
  ShowObject(cat, index);
  // Focus and full selection let the next typed ID replace this one at once.
  Id->setFocus();
  Id->selectAll();
}

void TFindForm::PickNeighbour(const QString& id) {
  int cat = 0, index = -1;
  if (!FindNeighbour(Project, Kind->currentIndex(), id.toStdString(), cat, index)) return;
  Picking = true;
  ShowObject(cat, index);
  // Picking is cleared right after ShowObject emits, so it only covers slots that run inside the
  // emit, as direct connections do.
  Picking = false;
}

void TFindForm::ShowObject(int cat, int index) {
  TWorldPoint point;
  if (!MapObjectPoint(Project, cat, index, point))
    ShowInfoMessage(UnplacedObjectMessage(cat));
  else if (BringIntoView(Map.Map().View, point))
    Map.ViewChanged();
  // Emitted even when the object has no map position, so an unplaced object is still selected.
  emit SelectRequested(cat, index);
}

void TFindForm::FollowSelection(int cat, int index) {
  if (Picking || cat < 0 || index < 0) return;
  // A category that is not a subcatchment, node or link gives -1 and the call does nothing.
  const int kind = IsSubcatch(cat) ? fkSubcatch : IsNode(cat) ? fkNode : IsLink(cat) ? fkLink : -1;
  if (kind < 0) return;
  if (Kind->currentIndex() != kind) {
    Kind->setCurrentIndex(kind);
    KindChanged();
  }
  // setText does not emit textEdited, so when the kind is unchanged the neighbour list is left as
  // it was.
  Id->setText(QString::fromStdString(Project.IdAt(cat, index)));
}

void TFindForm::SetIdText(const QString& id) {
  Id->setText(id);
  List->clear();
}

}  // namespace nimb
