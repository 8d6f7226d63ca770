// A printer's correction through a real print system: the calibration page printed from the
// preview onto a queue with a correction lands moved and scaled as the correction says, and
// onto a queue without one exactly where the PDF file puts it.
#include <QAction>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "../engine/PdfText.h"
#include "PrintServer.h"
#include "engine/PdfExport.h"
#include "engine/preview/Calibration.h"
#include "engine/preview/CalibrationPage.h"
#include "engine/preview/PreviewDialog.h"

using koru::engine::Document;
using koru::engine::Length;
using koru::engine::PreviewDialog;
using koru::engine::PrinterCalibration;

namespace {

// What the print system may move a word by on its own.
constexpr double toleranceMm = 0.1;

// Prints the document from its preview onto `queue`, as the clerk would, and reads back the
// words of what the queue produced.
std::vector<PdfWord> printOn(const Document& document, const QString& queue) {
    print_server::forgetPrinted(queue);
    PreviewDialog::setPrintDialogHook([queue](QPrinter& printer) {
        printer.setPrinterName(queue);
        return true;
    });
    PreviewDialog::setShowHook([](PreviewDialog& dialog) {
        for (QAction* action : dialog.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Imprimir...")) action->trigger();
    });
    PreviewDialog::preview(document, {}, nullptr);
    PreviewDialog::setPrintDialogHook({});
    PreviewDialog::setShowHook({});
    QString why;
    if (!print_server::waitUntilPrinted(queue, why)) {
        qWarning("%s", qPrintable(why));
        return {};
    }
    return readPdfWords(print_server::printedFile(queue));
}

bool near(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) <= toleranceMm && std::abs(a.y() - b.y()) <= toleranceMm;
}

}  // namespace

class PrintCalibrationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void correctionMovesThePrintedPage();

private:
    QTemporaryDir config_;
    QTemporaryDir out_;
};

void PrintCalibrationTest::initTestCase() {
    QString why;
    QVERIFY2(print_server::isRunning(why), qPrintable(why));
    QVERIFY(config_.isValid());
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
}

void PrintCalibrationTest::correctionMovesThePrintedPage() {
    const Document page = koru::engine::calibrationPage(QStringLiteral("Escritorio"));
    const QString file = out_.filePath(QStringLiteral("calibracao.pdf"));
    koru::engine::writePdf(page, file);
    const std::vector<PdfWord> expected = readPdfWords(file);
    QVERIFY(expected.size() > 50);

    const PrinterCalibration correction{Length::mm(2.5), Length::mm(-1.5), 100.0, 100.0};
    koru::engine::saveCalibration(print_server::officeQueue, correction);
    const std::vector<PdfWord> corrected = printOn(page, print_server::officeQueue);
    const std::vector<PdfWord> plain = printOn(page, print_server::labelQueue);
    QCOMPARE(corrected.size(), expected.size());
    QCOMPARE(plain.size(), expected.size());
    // Words are read back in the same order from the three files.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QPointF at = expected[i].rect.topLeft();
        QCOMPARE(plain[i].text, expected[i].text);
        QVERIFY2(near(plain[i].rect.topLeft(), at), qPrintable(expected[i].text));
        QCOMPARE(corrected[i].text, expected[i].text);
        QVERIFY2(near(corrected[i].rect.topLeft(), correction.map(at)),
                 qPrintable(QStringLiteral("%1 at %2, %3")
                                .arg(corrected[i].text)
                                .arg(corrected[i].rect.left())
                                .arg(corrected[i].rect.top())));
    }
}

QTEST_MAIN(PrintCalibrationTest)
#include "tst_print_calibration.moc"
