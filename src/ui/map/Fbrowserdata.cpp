/*
 * Builds the category tree from the BrowserTree table, a list view over TObjectListModel and a
 * toolbar of object commands, and reports the user's choices as signals. ShowCategory and ShowItem
 * change the views with Updating set, so those changes are not reported back as choices. The
 * actions are enabled only by SetCommands, and keys pressed in the list trigger an action only
 * when it is enabled. Split and SetSplit read and set the tree's height.
 */
#include "map/Fbrowserdata.h"

#include <QAction>
#include <algorithm>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "map/Ubrowserlist.h"

namespace nimb {

TDataBrowserPage::TDataBrowserPage(const TProject& project, QWidget* parent) : QWidget(parent) {
  PageSplitter = new QSplitter(Qt::Vertical, this);
  PageSplitter->setObjectName(QStringLiteral("BrowserSplit"));
  // Neither pane can be dragged down to nothing.
  PageSplitter->setChildrenCollapsible(false);

  CategoryTree = new QTreeWidget(PageSplitter);
  CategoryTree->setObjectName(QStringLiteral("CategoryTree"));
  CategoryTree->setHeaderHidden(true);
  CategoryTree->setRootIsDecorated(true);
  BuildTree();

  auto* lower = new QWidget(PageSplitter);
  auto* lowerLayout = new QVBoxLayout(lower);
  lowerLayout->setContentsMargins(0, 2, 0, 0);
  lowerLayout->setSpacing(2);
  ListTitle = new QLabel(lower);
  ListTitle->setObjectName(QStringLiteral("ListTitle"));
  ListTitle->setFrameShape(QFrame::StyledPanel);
  ListTitle->setAlignment(Qt::AlignCenter);
  QFont bold = ListTitle->font();
  bold.setBold(true);
  ListTitle->setFont(bold);
  ListModel = new TObjectListModel(project, this);
  ObjectList = new QListView(lower);
  ObjectList->setObjectName(QStringLiteral("ObjectList"));
  // Equal rows let the view lay out a long list without measuring every row.
  ObjectList->setUniformItemSizes(true);
  ObjectList->setSelectionMode(QAbstractItemView::SingleSelection);
  ObjectList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows can be dragged out of the list; the list accepts no drops.
  ObjectList->setDragEnabled(true);
  ObjectList->setDragDropMode(QAbstractItemView::DragOnly);
  ObjectList->setModel(ListModel);
  // The filter sees key presses before the list does; see eventFilter.
  ObjectList->installEventFilter(this);
  Commands = new QToolBar(lower);
  Commands->setObjectName(QStringLiteral("ObjectToolbar"));
  Commands->setIconSize(QSize(18, 18));
  ActAdd = AddCommand("browser_add", "Añadir Objeto", "BrowserAdd");
  ActDelete = AddCommand("browser_delete", "Borrar Objeto", "BrowserDelete");
  ActEdit = AddCommand("browser_edit", "Editar Objeto", "BrowserEdit");
  ActUp = AddCommand("browser_up", "Subir", "BrowserUp");
  ActDown = AddCommand("browser_down", "Bajar", "BrowserDown");
  ActSort = AddCommand("browser_sort", "Ordenar Objetos", "BrowserSort");
  lowerLayout->addWidget(ListTitle);
  lowerLayout->addWidget(ObjectList, 1);
  lowerLayout->addWidget(Commands);

  // A taller panel lengthens the list; the tree keeps its height.
  PageSplitter->setStretchFactor(0, 0);
  PageSplitter->setStretchFactor(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(PageSplitter);

  connect(ActAdd, &QAction::triggered, this, &TDataBrowserPage::AddRequested);
  connect(ActDelete, &QAction::triggered, this, &TDataBrowserPage::DeleteRequested);
  connect(ActEdit, &QAction::triggered, this, &TDataBrowserPage::EditRequested);
  connect(ActUp, &QAction::triggered, this, [this] { emit MoveRequested(-1); });
  connect(ActDown, &QAction::triggered, this, [this] { emit MoveRequested(1); });
  connect(ActSort, &QAction::triggered, this, &TDataBrowserPage::SortRequested);
  // The item data holds the category, -1 for a group. A null item (the current item was cleared)
  // and changes made while Updating are not reported.
  connect(CategoryTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (Updating || !item) return;
    emit CategoryChosen(item->data(0, Qt::UserRole).toInt());
  });
  // The row is reported as the object index; the invalid index left by clearing the selection is
  // not reported.
  connect(ObjectList->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!Updating && current.isValid()) emit ItemChosen(current.row());
          });
  connect(ObjectList, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) emit EditRequested();
  });
  // Every command starts disabled until the browser sends its first set.
  SetCommands({});
}

QAction* TDataBrowserPage::AddCommand(const char* icon, const char* text, const char* name) {
  // The icon comes from a resource path: "browser_add" becomes ":/images/browser_add.svg".
  QAction* action = Commands->addAction(QIcon(QStringLiteral(":/images/") + QString::fromLatin1(icon) +
                                              QStringLiteral(".svg")),
                                        QString::fromUtf8(text));
  action->setObjectName(QString::fromLatin1(name));
  action->setToolTip(QString::fromUtf8(text));
  return action;
}

void TDataBrowserPage::BuildTree() {
  // parents[L] holds the last item made at level L, so a node at level L+1 hangs under it. The
  // table must list each parent before its children, and levels run from 0 to 2.
  QTreeWidgetItem* parents[3] = {};
  for (int k = 0; k < BROWSER_NODES; ++k) {
    const TBrowserNode& node = BrowserTree()[k];
    const QString caption = QString::fromUtf8(node.Caption.data(), static_cast<int>(node.Caption.size()));
    QTreeWidgetItem* item = node.Level == 0 ? new QTreeWidgetItem(CategoryTree, {caption})
                                            : new QTreeWidgetItem(parents[node.Level - 1], {caption});
    item->setData(0, Qt::UserRole, node.Category);
    // Nodes with no category are groups and are shown in bold.
    if (node.Category < 0) {
      QFont font = item->font(0);
      font.setBold(true);
      item->setFont(0, font);
    }
    // Overwritten on each node, so the children that follow a later sibling attach to that
    // sibling.
    parents[node.Level] = item;
    NodeItems[k] = item;
  }
  // The tree starts collapsed; ShowCategory expands the ancestors of the node it chooses.
  CategoryTree->collapseAll();
}

void TDataBrowserPage::ShowCategory(int cat) {
  Updating = true;
  // BrowserNodeOf gives the category's tree node; a negative value means none, as for category -1.
  const int node = BrowserNodeOf(cat);
  if (node >= 0) {
    QTreeWidgetItem* item = NodeItems[node];
    // Every ancestor is expanded so that the chosen node is visible.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
    CategoryTree->setCurrentItem(item);
    ListTitle->setText(item->text(0));
  } else {
    // A chosen group stays chosen; a category node no longer is.
    QTreeWidgetItem* item = CategoryTree->currentItem();
    if (item && item->data(0, Qt::UserRole).toInt() >= 0) {
      CategoryTree->setCurrentItem(nullptr);
      CategoryTree->clearSelection();
      item = nullptr;
    }
    // The title keeps a chosen group's caption, or is emptied when nothing stays chosen.
    ListTitle->setText(item ? item->text(0) : QString());
  }
  // The model's category is set only when it differs, so showing the same category again does not
  // rebuild the list.
  if (ListModel->Category() != cat) ListModel->SetCategory(cat);
  Updating = false;
}

void TDataBrowserPage::ShowItem(int index) {
  Updating = true;
  // An index beyond the model's rows gives an invalid index and clears the selection, as -1 does.
  const QModelIndex row = index >= 0 ? ListModel->index(index) : QModelIndex();
  if (row.isValid()) {
    // The row becomes both current and the only one selected, then is scrolled into view.
    ObjectList->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    ObjectList->scrollTo(row);
  } else {
    ObjectList->selectionModel()->clear();
  }
  Updating = false;
}

void TDataBrowserPage::SetCommands(const TBrowserCommands& c) {
  ActAdd->setEnabled(c.Add);
  ActDelete->setEnabled(c.Delete);
  ActEdit->setEnabled(c.Edit);
  ActUp->setEnabled(c.Up);
  ActDown->setEnabled(c.Down);
  ActSort->setEnabled(c.Sort);
}

int TDataBrowserPage::Split() const {
  const QList<int> sizes = PageSplitter->sizes();
  // A splitter with no panes gives 0.
  return sizes.isEmpty() ? 0 : sizes.front();
}

void TDataBrowserPage::SetSplit(int height) {
  // The total is at least height + 100, so the list keeps 100 pixels or more: height 300 in a
  // splitter 250 high asks for sizes 300 and 100.
  const int total = std::max(PageSplitter->height(), height + 100);
  PageSplitter->setSizes({height, total - height});
}

bool TDataBrowserPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ObjectList && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    QAction* action = nullptr;
    // Insert adds, Delete deletes, and Return or Enter edits.
    switch (key->key()) {
      case Qt::Key_Insert: action = ActAdd; break;
      case Qt::Key_Delete: action = ActDelete; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: action = ActEdit; break;
      default: break;
    }
    if (action) {
      if (action->isEnabled()) action->trigger();
      // A mapped key is consumed even when its action is disabled, so the list never acts on it
      // itself.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace nimb
