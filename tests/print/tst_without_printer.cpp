// The preview's print action on a system without printers: a running print server with no
// queue. The clerk is told what to do, and no print dialog opens on nothing.
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QtTest>

#include "engine/Report.h"
#include "engine/preview/PreviewDialog.h"

using koru::engine::PreviewDialog;

class WithoutPrinterTest : public QObject {
    Q_OBJECT
private slots:
    void printSaysThatNoPrinterIsInstalled();
};

void WithoutPrinterTest::printSaysThatNoPrinterIsInstalled() {
    koru::engine::VectorPipeline rows({{{"NOME", "ANA"}}});
    koru::engine::Report report("ppReport10x2");
    report.setPipeline(&rows);
    report.detail().setHeight(koru::engine::Length::mm(20));

    int dialogs = 0;
    QList<std::pair<QMessageBox::Icon, QString>> said;
    PreviewDialog::setPrintDialogHook([&](QPrinter&) {
        ++dialogs;
        return true;
    });
    PreviewDialog::setMessageHook([&](QMessageBox& box) -> QAbstractButton* {
        said.append({box.icon(), box.text()});
        return box.button(QMessageBox::Ok);
    });
    PreviewDialog::setShowHook([](PreviewDialog& dialog) {
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Imprimir...")) action->trigger();
    });
    PreviewDialog::previewReport(report, nullptr);
    QCOMPARE(dialogs, 0);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said[0].first, QMessageBox::Warning);
    QCOMPARE(said[0].second,
             QStringLiteral(
                 "Nenhuma impressora instalada. Peça ao suporte para instalar a impressora."));
}

// The print server without queues, in place of the one with the test queues: set before
// anything asks the print system for its printers.
int main(int argc, char** argv) {
    const QByteArray empty = qgetenv("KORU_PRINT_SERVER_WITHOUT_PRINTERS");
    if (empty.isEmpty()) {
        std::fprintf(stderr, "no private print server: run the tests through scripts/test\n");
        return 1;
    }
    qputenv("CUPS_SERVER", empty);
    QApplication application(argc, argv);
    WithoutPrinterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_without_printer.moc"
