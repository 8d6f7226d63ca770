/*
 * Lists the report entries the shell offers, in order: registration sheet, mailing labels, folder
 * labels. Each has a caption whose & marks its access key, two hint texts, a pictogram picked by
 * index from makeImageList1, and the function that opens its window.
 */
#include "ReportEntries.h"

#include "reports/ReportWindows.h"
#include "shell/Pictograms.h"

namespace koru::app {

shell::ReportEntries reportEntries() {
    const std::vector<QIcon> images = shell::makeImageList1();
    return {
        {QStringLiteral("&Ficha Cadastral"), QStringLiteral("Imprimi Ficha Cadastral"),
         QStringLiteral("Imprime Ficha Cadastral"), images[18],
         reports::newRegistrationSheetWindow},
        {QStringLiteral("&Mala Direta"), QStringLiteral("Imprime Mala Direta"),
         QStringLiteral("Imprime etiquetas p/ Mala Direta"), images[19],
         reports::newMailingLabelWindow},
        // The folder labels have no hint: their button shows no tool tip.
        {QStringLiteral("Etiqueta Pendular"), QString(), QString(), images[10],
         reports::newFolderLabelWindow},
    };
}

}  // namespace koru::app
