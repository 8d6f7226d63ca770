#pragma once

class QWidget;

namespace koru::reports {

// The report windows, created by the main window's actions. Each returns a new window of
// its class; the main window puts it in its workspace, and it frees itself when closed.
QWidget* newRegistrationSheetWindow();  // TFormRelFichaCadastral
QWidget* newMailingLabelWindow();       // TFormEtqMalaDireta
QWidget* newFolderLabelWindow();        // TFrmRelEtqPendular

}  // namespace koru::reports
