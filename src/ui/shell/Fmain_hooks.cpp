// Commands whose windows are being built elsewhere: each has its menu
// item and its slot here, and stays disabled while it is listed in
// MarkPendingCommands. Wiring one means filling its slot and taking its
// action off that list.
#include <QAction>

#include "shell/Fmain.h"

namespace nimb {

void TMainForm::MarkPendingCommands() {
  for (QAction* a : {ActExportMap, ActPageSetup, ActPrintPreview, ActPrint, ActDetails, ActBackdropLoad,
                     ActBackdropUnload, ActBackdropAlign, ActBackdropResize, ActBackdropWatermark, ActQuery,
                     ActOverview, ActMapOptions}) {
    a->setProperty("pending", true);
    a->setEnabled(false);
  }
  // The map's copy dialog: "&Copiar" stays enabled for the other windows.
  MapCopyAvailable = false;
  // Finding a map object: "&Buscar Objeto" still finds text in a status report.
  FindObjectAvailable = false;
}

// "&Archivo" › "&Exportar" › "&Mapa": the map export dialog.
void TMainForm::ExportMapCommand() {}
// "Configurar página": the page setup dialog.
void TMainForm::PageSetupCommand() {}
// "&Vista preliminar": print preview of the active window.
void TMainForm::PrintPreviewCommand() {}
// "&Imprimir": print the active window.
void TMainForm::PrintCommand() {}
// "&Copiar" with the map active: the copy dialog for the map.
void TMainForm::CopyMapCommand() {}
// "&Proyecto" › "&Detalles": the project's text in the "Datos del proyecto" viewer.
void TMainForm::ProjectDetailsCommand() {}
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
