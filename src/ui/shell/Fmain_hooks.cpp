// Commands whose windows are being built elsewhere: each has its menu
// item and its slot here, and stays disabled while it is listed in
// MarkPendingCommands. Wiring one means filling its slot and taking its
// action off that list.
#include <QAction>

#include "shell/Fmain.h"

namespace nimb {

void TMainForm::MarkPendingCommands() {
  for (QAction* a : {ActBackdropLoad, ActBackdropUnload, ActBackdropAlign, ActBackdropResize, ActBackdropWatermark, ActQuery,
                     ActOverview, ActMapOptions}) {
    a->setProperty("pending", true);
    a->setEnabled(false);
  }
  // Finding a map object: "&Buscar Objeto" still finds text in a status report.
  FindObjectAvailable = false;
}

// "&Ver" › "&Fondo" › "&Cargar", "&Descargar", "&Alinear", "&Redimensionar", "&Marca de Agua".
void TMainForm::BackdropLoadCommand() {}
void TMainForm::BackdropUnloadCommand() {}
void TMainForm::BackdropAlignCommand() {}
void TMainForm::BackdropResizeCommand() {}
void TMainForm::BackdropWatermarkCommand() {}
// "&Ver" › "&Consulta": the map query window.
void TMainForm::QueryCommand() {}
// "&Ver" › "Vista &General": the overview map.
void TMainForm::OverviewCommand() {}
// "&Buscar Objeto" outside a status report: the find window.
void TMainForm::FindMapObjectCommand() {}
// "&Herramientas" › "Opciones del &Mapa": the map options dialog.
void TMainForm::MapOptionsCommand() {}

}  // namespace nimb
