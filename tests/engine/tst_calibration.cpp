// Per-printer calibration: the correction's transform, its keeping in the user's settings,
// the calibration page and where a corrected job lands, and the dialog.
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "PdfText.h"
#include "engine/preview/Calibration.h"
#include "engine/preview/CalibrationDialog.h"
#include "engine/preview/CalibrationPage.h"
#include "engine/preview/Printing.h"

using koru::engine::Length;
using koru::engine::PrinterCalibration;

// Lets the data-driven test put PrinterCalibration values in QTest columns and read them with
// QFETCH.
Q_DECLARE_METATYPE(PrinterCalibration)

namespace {

// Offsets are given in millimetres and scales in percent, so 100 leaves an axis unscaled, as the
// rows of transformMovesKnownPoints show.
PrinterCalibration correction(double dx, double dy, double sx, double sy) {
    return {Length::mm(dx), Length::mm(dy), sx, sy};
}

// The first word `text` of the PDF, at its top-left corner in millimetres.
QPointF wordAt(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& word : words)
        if (word.text == text) return word.rect.topLeft();
    // A missing word gives a point far off the page, which the callers' x > 0 check and 0.01 mm
    // comparisons reject.
    return {-1000.0, -1000.0};
}

// Prints the calibration page built for the printer name "Laser" to a PDF at `path`, with
// `calibration` applied through printDocument, and returns the words read back from that file.
std::vector<PdfWord> printedPage(const QString& path, const PrinterCalibration& calibration) {
    const koru::engine::Document page = koru::engine::calibrationPage(QStringLiteral("Laser"));
    QPrinter printer(QPrinter::HighResolution);
    koru::engine::configurePrinter(page.pageSetup(), printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    koru::engine::printDocument(page, printer, calibration);
    return readPdfWords(path);
}

}  // namespace

// The slots share one settings folder set up in initTestCase. Each slot saves under its own
// printer names, so their entries do not disturb one another.
class CalibrationTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void transformMovesKnownPoints_data();
    void transformMovesKnownPoints();
    void settingsRoundTripPerPrinter();
    void valuesOutsideTheLimitsAreNotApplied();
    void filesAreNeverCorrected();
    void correctedPageLandsWhereTheCorrectionSays();
    void printDialogLine();
    void dialogShowsAndKeepsThePrintersCorrection();

private:
    // Lives as long as the test object, so the settings written by every slot stay in this folder
    // until the run ends.
    QTemporaryDir config_;
};

void CalibrationTest::initTestCase() {
    // The user's settings of this test live in a folder of its own.
    QVERIFY(config_.isValid());
    // Points the per-user configuration folder at the temporary one before any slot creates
    // settings, so the slots write their settings there.
    qputenv("XDG_CONFIG_HOME", config_.path().toLocal8Bit());
}

void CalibrationTest::transformMovesKnownPoints_data() {
    QTest::addColumn<PrinterCalibration>("calibration");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<QPointF>("expected");
    // clang-format off
    QTest::newRow("none") << PrinterCalibration{} << QPointF(105, 148.5) << QPointF(105, 148.5);
    QTest::newRow("offsets") << correction(1.5, -0.8, 100, 100) << QPointF(20, 20) << QPointF(21.5, 19.2);
    QTest::newRow("scales from the paper's corner") << correction(0, 0, 101, 99) << QPointF(200, 100) << QPointF(202, 99);
    QTest::newRow("the corner stays with scales") << correction(0, 0, 95, 105) << QPointF(0, 0) << QPointF(0, 0);
    // Scaling comes before the offset: x is 190 × 0.95 − 10 = 170.5 and y is 277 × 1.05 + 10 =
    // 300.85.
    QTest::newRow("both, at the limits") << correction(-10, 10, 95, 105) << QPointF(190, 277) << QPointF(170.5, 300.85);
    // Same order with decimals: 190 × 0.985 − 2.3 = 184.85 and 277 × 1.0225 + 4.1 = 287.3325.
    QTest::newRow("both, typed decimals") << correction(-2.3, 4.1, 98.5, 102.25) << QPointF(190, 277) << QPointF(184.85, 287.3325);
    // clang-format on
}

void CalibrationTest::transformMovesKnownPoints() {
    QFETCH(PrinterCalibration, calibration);
    QFETCH(QPointF, point);
    QFETCH(QPointF, expected);
    const QPointF mapped = calibration.map(point);
    // The tolerance is 0.01 mm on each axis; on failure the mapped point is printed.
    QVERIFY2(
        std::abs(mapped.x() - expected.x()) < 0.01 && std::abs(mapped.y() - expected.y()) < 0.01,
        qPrintable(QStringLiteral("%1, %2").arg(mapped.x()).arg(mapped.y())));
}

void CalibrationTest::settingsRoundTripPerPrinter() {
    const PrinterCalibration laser = correction(1.5, -0.8, 100.2, 99.85);
    const PrinterCalibration office = correction(-3.0, 0.0, 100.0, 101.5);
    koru::engine::saveCalibration(QStringLiteral("Laser"), laser);
    // The slash in this name must store and read back like any other character, and must not leak
    // into the plain name "HP" checked below.
    koru::engine::saveCalibration(QStringLiteral("HP/Sala 3"), office);
    QCOMPARE(koru::engine::savedCalibration(QStringLiteral("Laser")), laser);
    QCOMPARE(koru::engine::savedCalibration(QStringLiteral("HP/Sala 3")), office);
    // Another printer, or one whose name only resembles, has none.
    QVERIFY(koru::engine::savedCalibration(QStringLiteral("Jato")).isIdentity());
    QVERIFY(koru::engine::savedCalibration(QStringLiteral("HP")).isIdentity());
    // Kept in the program's own settings file.
    const QSettings file(QSettings::NativeFormat, QSettings::UserScope, "koru", "koru");
    QVERIFY2(file.fileName().startsWith(config_.path()), qPrintable(file.fileName()));
    QVERIFY(QFile::exists(file.fileName()));
    // "Sem correção" saved removes the entry.
    koru::engine::saveCalibration(QStringLiteral("Laser"), {});
    QVERIFY(koru::engine::savedCalibration(QStringLiteral("Laser")).isIdentity());
    QCOMPARE(koru::engine::savedCalibration(QStringLiteral("HP/Sala 3")), office);
}

void CalibrationTest::valuesOutsideTheLimitsAreNotApplied() {
    // A valid entry is saved first; then one of its values is overwritten by hand with a scale
    // outside the limits.
    koru::engine::saveCalibration(QStringLiteral("Torta"), correction(1.0, 1.0, 100, 100));
    {
        // The scope destroys the QSettings object, which flushes its write before savedCalibration
        // reads the file.
        QSettings file(QSettings::NativeFormat, QSettings::UserScope, "koru", "koru");
        file.setValue(QStringLiteral("calibracao/Torta/escalaX"), 120.0);
    }
    // A stored value out of range yields no correction at all, not a clamped one.
    QVERIFY(koru::engine::savedCalibration(QStringLiteral("Torta")).isIdentity());
    // Offsets are limited to ±10 mm and scales to 95–105 %, limits included: 10.1 mm and 94.99 %
    // fail, while the exact limits pass.
    QVERIFY(!correction(10.1, 0, 100, 100).isValid());
    QVERIFY(!correction(0, 0, 94.99, 100).isValid());
    QVERIFY(correction(-10, 10, 95, 105).isValid());
}

void CalibrationTest::filesAreNeverCorrected() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("x.pdf"));
    // A printer set to write a PDF file gets no correction.
    QVERIFY(koru::engine::calibrationFor(printer).isIdentity());
}

// Text is painted at its true size where the correction puts its baseline: a word's left
// edge moves as a point does, and words of one size keep their distance scaled.
void CalibrationTest::correctedPageLandsWhereTheCorrectionSays() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The uncorrected page is the reference: each corrected word is expected at its uncorrected
    // position passed through the same map.
    const std::vector<PdfWord> plain = printedPage(dir.filePath("plain.pdf"), {});
    const PrinterCalibration moved = correction(2.5, -1.5, 100.0, 100.0);
    const std::vector<PdfWord> corrected = printedPage(dir.filePath("moved.pdf"), moved);
    // The title, and the label of the cross at the top right (its first word).
    for (const QString& word : {QStringLiteral("calibração"), QStringLiteral("190,0")}) {
        const QPointF before = wordAt(plain, word);
        const QPointF after = wordAt(corrected, word);
        // Guards against a word missing from the uncorrected page, which wordAt reports far off at
        // x = -1000.
        QVERIFY2(before.x() > 0.0, qPrintable(word));
        const QPointF expected = moved.map(before);
        QVERIFY2(
            std::abs(after.x() - expected.x()) < 0.01 && std::abs(after.y() - expected.y()) < 0.01,
            qPrintable(QStringLiteral("%1: %2, %3 for %4, %5")
                           .arg(word)
                           .arg(after.x())
                           .arg(after.y())
                           .arg(expected.x())
                           .arg(expected.y())));
    }
    // Scaled, a word starts where its point is mapped to, and the labels of the two crosses
    // on the right, 257 mm apart, come 98.5 % of that apart.
    const auto labelTops = [](const std::vector<PdfWord>& words) {
        std::vector<double> tops;
        for (const PdfWord& word : words)
            if (word.text == QStringLiteral("190,0")) tops.push_back(word.rect.top());
        return tops;
    };
    // With both offsets zero, only scaling moves the words: 101 % horizontally and 98.5 %
    // vertically.
    const PrinterCalibration scaled = correction(0.0, 0.0, 101.0, 98.5);
    const std::vector<PdfWord> shrunk = printedPage(dir.filePath("scaled.pdf"), scaled);
    const double left = wordAt(plain, QStringLiteral("calibração")).x();
    // With no offset, the title's left edge moves to 1.01 times its plain position.
    QVERIFY(std::abs(wordAt(shrunk, QStringLiteral("calibração")).x() - 1.01 * left) < 0.01);
    const std::vector<double> plainTops = labelTops(plain);
    const std::vector<double> shrunkTops = labelTops(shrunk);
    // Each page must hold exactly two such labels, taken in the order pdftotext lists them.
    QCOMPARE(plainTops.size(), std::size_t(2));
    QCOMPARE(shrunkTops.size(), std::size_t(2));
    QVERIFY(std::abs(plainTops[1] - plainTops[0] - 257.0) < 0.01);
    // 257 mm scaled by 0.985 gives 253.145 mm between the tops of the two labels.
    QVERIFY(std::abs((shrunkTops[1] - shrunkTops[0]) - 0.985 * 257.0) < 0.01);
}

void CalibrationTest::printDialogLine() {
    koru::engine::saveCalibration(QStringLiteral("Linha"), correction(1.5, -0.8, 100.2, 99.85));
    // Millimetres are shown with a sign and one decimal, percents with two, and both use a comma
    // as the decimal separator.
    QCOMPARE(koru::engine::calibrationLine(QStringLiteral("Linha")),
             QStringLiteral("Calibração em uso: +1,5 mm, -0,8 mm, 100,20 %, 99,85 %."));
    // A printer with nothing saved gets the no-correction line.
    QCOMPARE(koru::engine::calibrationLine(QStringLiteral("Outra")),
             QStringLiteral("Calibração: nenhuma correção para esta impressora."));
}

void CalibrationTest::dialogShowsAndKeepsThePrintersCorrection() {
    const PrinterCalibration saved = correction(0.7, 0.0, 99.5, 100.0);
    koru::engine::saveCalibration(QStringLiteral("Dialogo"), saved);
    koru::engine::CalibrationDialog dialog(QStringLiteral("Dialogo"));
    QCOMPARE(dialog.printerName(), QStringLiteral("Dialogo"));
    QCOMPARE(dialog.calibration(), saved);
    // Four boxes: two offsets, then two scales. Setting boxes 1 and 3 below changes the y offset
    // and the y scale, as the saved result shows.
    const auto boxes = dialog.findChildren<QDoubleSpinBox*>();
    QCOMPARE(boxes.size(), 4);
    // The offset boxes allow −10 to 10 mm with one decimal, matching the limits that isValid
    // enforces.
    QCOMPARE(boxes[0]->minimum(), -10.0);
    QCOMPARE(boxes[0]->maximum(), 10.0);
    QCOMPARE(boxes[0]->decimals(), 1);
    // The scale boxes allow 95 to 105 % with two decimals.
    QCOMPARE(boxes[2]->minimum(), 95.0);
    QCOMPARE(boxes[2]->maximum(), 105.0);
    QCOMPARE(boxes[2]->decimals(), 2);
    boxes[1]->setValue(-2.4);
    boxes[3]->setValue(100.35);
    // save() stores what the boxes show under the dialog's printer name; the untouched x offset
    // and x scale keep the values loaded from the settings.
    dialog.save();
    QCOMPARE(koru::engine::savedCalibration(QStringLiteral("Dialogo")),
             correction(0.7, -2.4, 99.5, 100.35));
    // Choosing another printer shows its own correction.
    dialog.setPrinterName(QStringLiteral("Nenhuma"));
    QVERIFY(dialog.calibration().isIdentity());
}

// Creates the application object that the widgets and the printer need, and runs the private slots
// in declaration order.
QTEST_MAIN(CalibrationTest)
#include "tst_calibration.moc"
