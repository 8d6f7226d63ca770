// Stand-ins for report windows whose library is not part of this build: an empty window
// with the report window's caption, so that the main window's actions work throughout.
#include <QWidget>

#include "reports/ReportWindows.h"

namespace koru::reports {

namespace {

[[maybe_unused]] QWidget* pendingWindow(const char* className, const QString& caption) {
    auto* window = new QWidget;
    window->setObjectName(QString::fromLatin1(className));
    window->setWindowTitle(caption);
    window->resize(400, 300);
    return window;
}

}  // namespace

#ifndef KORU_HAVE_REGISTRATION_SHEET
QWidget* newRegistrationSheetWindow() {
    return pendingWindow("TFormRelFichaCadastral", QStringLiteral("Ficha Cadastral"));
}
#endif
#ifndef KORU_HAVE_MAILING_LABELS
QWidget* newMailingLabelWindow() {
    return pendingWindow("TFormEtqMalaDireta", QStringLiteral("Mala Direta"));
}
#endif
#ifndef KORU_HAVE_FOLDER_LABELS
QWidget* newFolderLabelWindow() {
    return pendingWindow("TFrmRelEtqPendular", QStringLiteral("Etiqueta Pendular"));
}
#endif

}  // namespace koru::reports
