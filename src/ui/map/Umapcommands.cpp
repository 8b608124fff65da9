/*
 * Builds the map window's tool actions and toolbars and keeps them in step with the map. AddTool
 * creates each tool's action, stores it by code in Actions and sends its trigger to the map's
 * SetTool. Checkable tools share one action group. The map's ToolChanged and CommandsChanged
 * signals both run Update, which reads the map's state again to enable each action and to check
 * the current tool.
 */
#include "map/Umapcommands.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QToolBar>

#include "map/Fmap.h"
#include "map/Umaptool.h"
#include "model/Ucategories.h"

namespace nimb {

TMapCommands::TMapCommands(TMapForm& map, QWidget* parent) : QObject(parent), Map(map) {
  Tools = new QActionGroup(this);
  // ExclusiveOptional still allows only one checked tool, but it also lets the checked tool be
  // switched off, so no button need be down.
  Tools->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  MapBar = new QToolBar(QStringLiteral("Mapa"), parent);
  MapBar->setObjectName(QStringLiteral("MapToolbar"));
  ObjectBar = new QToolBar(QStringLiteral("Objetos"), parent);
  ObjectBar->setObjectName(QStringLiteral("ObjectToolbar"));

  struct TTool {
    int Code;
    const char* Text;
    const char* Hint;
    const char* Icon;
    bool Checkable;
  };
  // Zoom out and full extent are not checkable. They stay out of the group, and their buttons
  // never stay down, although triggering them still calls SetTool.
  const TTool mapTools[] = {
      {mtSelect, "&Seleccionar Objeto", "Seleccionar Objecto", "tool_select", true},
      {mtVertex, "Seleccionar &Vértice", "Seleccionar Vértice", "tool_vertex", true},
      {mtRegion, "Seleccionar &Región", "Seleccionar Región", "tool_region", true},
      {mtPan, "Desplazar", "Desplazar", "tool_pan", true},
      {mtZoomIn, "Zoom Acercar", "Acercar", "tool_zoomin", true},
      {mtZoomOut, "Zoom Alejar", "Alejar", "tool_zoomout", false},
      {mtFullExtent, "Extensión", "Extensión", "tool_extent", false},
      {mtMeasure, "Medir Distancia", "Medir Distancia", "tool_measure", true},
  };
  // Map tool codes and object category codes go into the same Actions map, so a code found in both
  // lists would leave Action(code) returning the later action, while both toolbars keep their own
  // buttons.
  for (const TTool& t : mapTools) MapBar->addAction(AddTool(t.Code, t.Text, t.Hint, t.Icon, t.Checkable));
  const TTool objectTools[] = {
      {ocRainGage, "Lluvia", "Lluvia", "obj_gage", true},
      {ocSubcatch, "Subcuenca", "Subcuenca", "obj_subcatch", true},
      {ocJunction, "Conexión", "Conexión", "obj_junction", true},
      {ocOutfall, "Vertido", "Vertido", "obj_outfall", true},
      {ocDivider, "Divisor", "Divisor", "obj_divider", true},
      {ocStorage, "Depósito", "Depósito", "obj_storage", true},
      {ocConduit, "Conducto", "Conducto", "obj_conduit", true},
      {ocPump, "Bomba", "Bomba", "obj_pump", true},
      {ocOrifice, "Orificio", "Orificio", "obj_orifice", true},
      {ocWeir, "Vertedero", "Vertedero", "obj_weir", true},
      {ocOutlet, "Descarga", "Descarga", "obj_outlet", true},
      {ocMapLabel, "Etiqueta de Texto", "Etiqueta de Texto", "obj_label", true},
  };
  for (const TTool& t : objectTools) ObjectBar->addAction(AddTool(t.Code, t.Text, t.Hint, t.Icon, t.Checkable));

  ActGroupEdit = new QAction(QStringLiteral("Editar &Grupo"), this);
  ActGroupDelete = new QAction(QStringLiteral("&Borrar Grupo"), this);
  ActDimensions = new QAction(QStringLiteral("&Dimensiones"), this);
  ActGroupEdit->setObjectName(QStringLiteral("MnuGroupEdit"));
  ActGroupDelete->setObjectName(QStringLiteral("MnuGroupDelete"));
  ActDimensions->setObjectName(QStringLiteral("MnuMapDimensions"));
  // Wraps a map command so that BeforeGroupDialog, when it is set, runs first. The dimensions
  // command below is connected directly and skips this hook.
  auto group = [this](void (TMapForm::*command)()) {
    return [this, command] {
      if (BeforeGroupDialog) BeforeGroupDialog();
      (Map.*command)();
    };
  };
  connect(ActGroupEdit, &QAction::triggered, this, group(&TMapForm::GroupEditCommand));
  connect(ActGroupDelete, &QAction::triggered, this, group(&TMapForm::GroupDeleteCommand));
  connect(ActDimensions, &QAction::triggered, &Map, &TMapForm::DimensionsCommand);

  connect(&Map, &TMapForm::ToolChanged, this, &TMapCommands::Update);
  connect(&Map, &TMapForm::CommandsChanged, this, &TMapCommands::Update);
  // This first Update sets the enabled and checked states before the map has sent any signal.
  Update();
}

QAction* TMapCommands::AddTool(int code, const char* text, const char* hint, const char* icon, bool checkable) {
  // The icon comes from the resource path built from the icon name, so "tool_pan" loads
  // ":/images/tool_pan.svg".
  auto* action = new QAction(QIcon(QStringLiteral(":/images/%1.svg").arg(QLatin1String(icon))),
                             QString::fromUtf8(text), this);
  action->setToolTip(QString::fromUtf8(hint));
  action->setObjectName(QStringLiteral("MapTool%1").arg(code));
  action->setCheckable(checkable);
  if (checkable) Tools->addAction(action);
  // The range test uses the numeric tool codes, so it covers every code from mtPan to mtFullExtent
  // as the enum orders them.
  connect(action, &QAction::triggered, this, [this, code] {
    // The pan and zoom items of the menus bring the map forward first.
    if (code >= mtPan && code <= mtFullExtent) Map.BringForward();
    Map.SetTool(code);
  });
  // A repeated code replaces the earlier pointer in the map; the earlier action stays alive as a
  // child of this object.
  Actions[code] = action;
  return action;
}

QAction* TMapCommands::Action(int code) const {
  const auto found = Actions.find(code);
  // A code that was never added gives nullptr, so callers must check the result.
  return found == Actions.end() ? nullptr : found->second;
}

void TMapCommands::Update() {
  for (const auto& [code, action] : Actions) {
    action->setEnabled(Map.ToolAvailable(code));
    // Only checkable actions are checked, and each one exactly when its code is the map's current
    // tool. Non-checkable actions only follow ToolAvailable.
    if (action->isCheckable()) action->setChecked(code == Map.Tool());
  }
  // Group edit and delete act on a selected region, so both stay disabled until the map has one.
  ActGroupEdit->setEnabled(Map.HasRegion());
  ActGroupDelete->setEnabled(Map.HasRegion());
}

}  // namespace nimb
