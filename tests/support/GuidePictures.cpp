// The user guide's picture of the preview's "Conferência" (docs/imagens/conferencia.png):
// the real preview, painted offscreen, over a sheet of mailing labels with names and
// addresses too long for it, the first entry of the list chosen. No database: the rows are
// held in memory.
//   koru-imagens-guia FOLDER   writes FOLDER/conferencia.png
#include <QApplication>
#include <QListWidget>
#include <cstdio>

#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "engine/preview/CutTextPane.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/mailing_labels/AddressBlock.h"
#include "reports/mailing_labels/LabelSheetLayout.h"

namespace {

// Ten rows held in memory with the label columns. The third and sixth names and the fourth street
// are far longer than the other entries.
std::vector<QVariantMap> servants() {
    const QStringList names = {"ANA MARIA DE SOUSA",
                               "BENEDITO DOS SANTOS",
                               "MARIA DA CONCEIÇÃO DOS SANTOS NASCIMENTO DE ALBUQUERQUE CAVALCANTI",
                               "CARLOS ALBERTO FERREIRA",
                               "DÉBORA RIBEIRO LIMA",
                               "FRANCISCO DAS CHAGAS OLIVEIRA DE MELO E SOUSA DE CARVALHO PINHEIRO",
                               "GERALDO MAGELA",
                               "HELENA PRADO",
                               "IRACEMA DE JESUS",
                               "JOÃO BATISTA ARAÚJO"};
    std::vector<QVariantMap> rows;
    int n = 0;
    for (const QString& name : names) {
        ++n;
        // The other streets follow n: row 2 gives "RUA 14, 200".
        QString street = QStringLiteral("RUA %1, %2").arg(n * 7).arg(n * 100);
        if (n == 4)
            street = QStringLiteral(
                "AVENIDA GOVERNADOR JOSÉ DE MORAIS SARMENTO NETO, QUADRA 14 LOTE 22, "
                "CONDOMÍNIO RESIDENCIAL PARQUE DAS PALMEIRAS, BLOCO C, APARTAMENTO 1201");
        // The matriculation numbers run from 1554191 to 1554200.
        rows.push_back({{"NUMMATRIC", QString::number(1554190 + n)},
                        {"NOME", name},
                        {"ENDERECO2", street},
                        {"bairro", "CENTRO"},
                        {"CIDADE", "Teresina"},
                        {"ESTADO", "PI"},
                        {"CEP", "64000-000"}});
    }
    return rows;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Offscreen unless the caller chose a platform, so no display is needed. It has to be set
    // before QApplication is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // Exit codes: 2 for wrong usage, 1 when the picture cannot be saved, 0 on success.
    if (argc != 2) {
        std::fputs("uso: koru-imagens-guia PASTA\n", stderr);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    using namespace koru::reports::mailing_labels;
    // `rows` is declared before `report`, which keeps its address, so it is destroyed after the
    // report and the dialog.
    koru::engine::VectorPipeline rows(servants());
    koru::engine::Report report;
    report.setPipeline(&rows);
    buildLabelSheet(report, LabelType::Sheet8x2,
                    [&rows] { return QStringList{addressBlock(rows)}; });
    koru::engine::PreviewDialog dialog(report);
    // Finished before the dialog shows, so the picture shows every page.
    dialog.pageSource().finish();
    dialog.resize(1000, 760);
    dialog.show();
    dialog.setZoom(koru::engine::PreviewDialog::Zoom::PageWidth);
    dialog.cutTextPane()->list()->setCurrentRow(0);
    // Lets pending layout and paint events run, so the grab shows the resized, zoomed dialog with
    // its first entry chosen.
    QApplication::processEvents();
    if (!dialog.grab().save(folder + QStringLiteral("/conferencia.png"))) return 1;
    return 0;
}
