// Printing through a real print system: each report is printed from its preview's print
// action into a queue of the private print server, with the print dialog answered here, and
// the file the queue produced is read back and set against the PDF the exporter writes for
// the same selection: pages, paper, the place of every word, the job's name and two-sided
// setting. Also a range of pages, the printer the dialog opens on, and a paper the queue
// does not offer.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "../engine/PdfText.h"
#include "PrintServer.h"
#include "TestDatabase.h"
#include "data/Connection.h"
#include "data/OfficeLocale.h"
#include "engine/Report.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/common/ExportCommand.h"

using koru::engine::Document;
using koru::engine::PreviewDialog;

namespace {

// What the print path may move a word by: none of it is scaled or shifted.
constexpr double positionToleranceMm = 0.1;
// A queue names its papers in whole points (A4 is 595 × 842 pt).
constexpr double paperToleranceMm = 0.5;

QAction* printAction(PreviewDialog& dialog) {
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == QStringLiteral("Imprimir...")) return action;
    return nullptr;
}

// Opens the document's preview and triggers its print action; `answer` stands in for the
// print dialog.
void printFromPreview(const Document& document, const PreviewDialog::PrintDialogHook& answer) {
    PreviewDialog::setPrintDialogHook(answer);
    bool printed = false;
    PreviewDialog::setShowHook([&](PreviewDialog& dialog) {
        QAction* print = printAction(dialog);
        QVERIFY(print);
        print->trigger();
        printed = true;
    });
    PreviewDialog::preview(document, {}, nullptr);
    QVERIFY(printed);
}

QString exportPdf(const QStringList& arguments, const QString& path) {
    QProcess process;
    process.start(QStringLiteral(KORU_EXPORTER), arguments + QStringList{"--pdf", path});
    process.waitForFinished(120000);
    return process.exitCode() == 0 ? QString() : QString::fromUtf8(process.readAllStandardError());
}

std::vector<PdfWord> wordsOnPage(const std::vector<PdfWord>& words, int page) {
    std::vector<PdfWord> on;
    for (const PdfWord& word : words)
        if (word.page == page) on.push_back(word);
    return on;
}

bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

QString describe(const PdfWord& word) {
    return QStringLiteral("\"%1\" at %2, %3")
        .arg(word.text)
        .arg(word.rect.left(), 0, 'f', 3)
        .arg(word.rect.top(), 0, 'f', 3);
}

// A landscape page goes onto the queue's paper as it is fed, upright, turned a quarter
// anticlockwise. Gives the printed words their places on the page as it is read.
std::vector<PdfWord> turnedBack(std::vector<PdfWord> words, double paperHeightMm) {
    for (PdfWord& word : words) {
        const QRectF r = word.rect;
        word.rect = QRectF(QPointF(paperHeightMm - r.bottom(), r.left()),
                           QPointF(paperHeightMm - r.top(), r.right()));
    }
    return words;
}

// The printed page shows every word of the exported page, in the same place, and nothing
// else. `within` limits both to the words wholly on a smaller paper.
void compareWords(std::vector<PdfWord> printed, std::vector<PdfWord> expected,
                  const QRectF& within = {}) {
    if (!within.isNull()) {
        const auto outside = [&](const PdfWord& word) { return !within.contains(word.rect); };
        std::erase_if(printed, outside);
        std::erase_if(expected, outside);
    }
    QVERIFY(!expected.empty());
    QCOMPARE(printed.size(), expected.size());
    // Matched by text and place: the order in which words are read back depends on the
    // turn of the page.
    std::vector<bool> used(printed.size(), false);
    for (const PdfWord& word : expected) {
        std::size_t found = printed.size();
        for (std::size_t i = 0; i < printed.size() && found == printed.size(); ++i)
            if (!used[i] && printed[i].text == word.text &&
                near(printed[i].rect.left(), word.rect.left(), positionToleranceMm) &&
                near(printed[i].rect.top(), word.rect.top(), positionToleranceMm))
                found = i;
        QVERIFY2(found < printed.size(), qPrintable(describe(word) + " is not printed there"));
        used[found] = true;
    }
}

}  // namespace

class PrintReportsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogOpensOnTheReportsPrinter_data();
    void dialogOpensOnTheReportsPrinter();
    void reportPrintsAsTheExporterWrites_data();
    void reportPrintsAsTheExporterWrites();
    void pagesTwoToThreeOnly();
    void paperTheQueueLacksIsSaidBeforePrinting_data();
    void paperTheQueueLacksIsSaidBeforePrinting();

private:
    // The report's pages for the exporter's command line (subcommand first), as the preview
    // shows them.
    Document render(const QStringList& arguments) {
        for (const auto& command : koru::reports::exportCommands()) {
            if (command->name() != arguments.front()) continue;
            QCommandLineParser parser;
            command->addOptions(parser);
            if (!parser.parse(QStringList{"koru-exportar"} + arguments.mid(1)))
                throw std::runtime_error(parser.errorText().toStdString());
            return command->render(parser, *connection_);
        }
        throw std::runtime_error("no such report: " + arguments.front().toStdString());
    }

    std::unique_ptr<koru::data::Connection> connection_;
    QStringList unexpectedMessages_;
    QTemporaryDir out_;
};

void PrintReportsTest::initTestCase() {
    // Dates as the program shows them, the same as the exporter's.
    koru::data::useOfficeLocale();
    QString why;
    QVERIFY2(print_server::isRunning(why), qPrintable(why));
    connection_ = std::make_unique<koru::data::Connection>(QStringLiteral("print"),
                                                           QStringLiteral("PostgreSQL35W-consulta"),
                                                           QStringLiteral("koruconsulta"));
    connection_->open();
}

// A message box that a test does not expect is answered by closing it, and fails the test.
void PrintReportsTest::init() {
    unexpectedMessages_.clear();
    PreviewDialog::setMessageHook([this](QMessageBox& box) -> QAbstractButton* {
        unexpectedMessages_ << box.text();
        return nullptr;
    });
}

void PrintReportsTest::cleanup() {
    PreviewDialog::setPrintDialogHook({});
    PreviewDialog::setShowHook({});
    PreviewDialog::setMessageHook({});
    QVERIFY2(unexpectedMessages_.isEmpty(), qPrintable(unexpectedMessages_.join('\n')));
}

void PrintReportsTest::dialogOpensOnTheReportsPrinter_data() {
    QTest::addColumn<QString>("reportsPrinter");
    QTest::addColumn<QString>("dialogsPrinter");
    QTest::newRow("the default printer") << "Default" << print_server::officeQueue;
    QTest::newRow("a printer of the system")
        << print_server::labelQueue << print_server::labelQueue;
    QTest::newRow("a printer the system has not") << "HP Sala 12" << print_server::officeQueue;
}

void PrintReportsTest::dialogOpensOnTheReportsPrinter() {
    QFETCH(QString, reportsPrinter);
    QFETCH(QString, dialogsPrinter);
    koru::engine::VectorPipeline rows({{{"NOME", "ANA"}}});
    koru::engine::Report report("ppReport10x2");
    report.setPipeline(&rows);
    report.pageSetup().setPrinterName(reportsPrinter);
    report.detail().setHeight(koru::engine::Length::mm(20));
    const Document document = koru::engine::paginate(report);
    QString opened;
    const int jobs = print_server::jobsTaken(print_server::officeQueue);
    printFromPreview(document, [&](QPrinter& printer) {
        opened = printer.printerName();
        return false;  // the clerk closes the dialog
    });
    QCOMPARE(opened, dialogsPrinter);
    QCOMPARE(print_server::jobsTaken(print_server::officeQueue), jobs);
}

void PrintReportsTest::reportPrintsAsTheExporterWrites_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("queue");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QSizeF>("paper");  // as it is fed
    QTest::addColumn<bool>("turned");   // a landscape page turned onto it
    QTest::addColumn<QStringList>("jobSettings");
    // clang-format off
    QTest::newRow("registration sheets, A4 across")
        << "registration_sheet/servants.sql" << QStringList{"ficha", "--unidade", "10"}
        << print_server::officeQueue << 3 << QSizeF(210, 297) << true
        << QStringList{"JOB NAME = \"Report\"", "PAPER=A4", "DUPLEX=OFF"};
    QTest::newRow("mailing labels 7 x 2 on Letter")
        << "mailing_labels/servants.sql" << QStringList{"mala-direta", "--etiqueta", "7x2"}
        << print_server::officeQueue << 2 << QSizeF(215.9, 279.4) << false
        << QStringList{"JOB NAME = \"ppReport9\"", "PAPER=LETTER"};
    QTest::newRow("mailing labels 8 x 2 on A4")
        << "mailing_labels/servants.sql" << QStringList{"mala-direta", "--etiqueta", "8x2"}
        << print_server::officeQueue << 2 << QSizeF(210, 297) << false
        << QStringList{"JOB NAME = \"ppReport9\"", "PAPER=A4"};
    QTest::newRow("mailing labels 10 x 2 on A4")
        << "mailing_labels/servants.sql" << QStringList{"mala-direta", "--etiqueta", "10x2"}
        << print_server::officeQueue << 2 << QSizeF(210, 297) << false
        << QStringList{"JOB NAME = \"ppReport9\"", "PAPER=A4"};
    QTest::newRow("folder labels, two-sided, on the label queue")
        << "folder_labels/forty.sql" << QStringList{"etiqueta-pendular"}
        << print_server::labelQueue << 2 << QSizeF(210, 310) << false
        << QStringList{"JOB NAME = \"Report\"", "DUPLEX=ON", "BINDING=LONGEDGE"};
    // clang-format on
}

void PrintReportsTest::reportPrintsAsTheExporterWrites() {
    QFETCH(QString, fixture);
    QFETCH(QStringList, selection);
    QFETCH(QString, queue);
    QFETCH(int, pages);
    QFETCH(QSizeF, paper);
    QFETCH(bool, turned);
    QFETCH(QStringList, jobSettings);
    koru::testing::loadFixtureFile(fixture);
    const Document document = render(selection);
    QCOMPARE(document.pageCount(), pages);
    const QString exported = out_.filePath(QTest::currentDataTag() + QStringLiteral(".pdf"));
    const QString failure = exportPdf(selection, exported);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    print_server::forgetPrinted(queue);
    printFromPreview(document, [&](QPrinter& printer) {
        printer.setPrinterName(queue);
        return true;
    });
    QString why;
    QVERIFY2(print_server::waitUntilPrinted(queue, why), qPrintable(why));
    const QString printed = print_server::printedFile(queue);

    QCOMPARE(pdfInfo(printed, "Pages"), QString::number(pages));
    const auto sizes = readPdfPageSizes(printed);
    QCOMPARE(int(sizes.size()), pages);
    for (const PdfPageSize& size : sizes)
        QVERIFY2(near(size.widthMm, paper.width(), paperToleranceMm) &&
                     near(size.heightMm, paper.height(), paperToleranceMm),
                 qPrintable(QStringLiteral("%1 × %2 mm").arg(size.widthMm).arg(size.heightMm)));
    const auto printedWords = readPdfWords(printed);
    const auto exportedWords = readPdfWords(exported);
    for (int page = 0; page < pages; ++page) {
        const auto words = wordsOnPage(printedWords, page);
        compareWords(turned ? turnedBack(words, sizes[0].heightMm) : words,
                     wordsOnPage(exportedWords, page));
    }
    const QByteArray header = print_server::jobHeader(queue);
    for (const QString& setting : jobSettings)
        QVERIFY2(header.contains(setting.toUtf8()), header.constData());
}

void PrintReportsTest::pagesTwoToThreeOnly() {
    koru::testing::loadFixtureFile(QStringLiteral("registration_sheet/servants.sql"));
    const QStringList selection{"ficha", "--unidade", "10"};
    const Document document = render(selection);
    QCOMPARE(document.pageCount(), 3);
    const QString exported = out_.filePath(QStringLiteral("range.pdf"));
    const QString failure = exportPdf(selection, exported);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));

    const QString queue = print_server::officeQueue;
    print_server::forgetPrinted(queue);
    printFromPreview(document, [](QPrinter& printer) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    });
    QString why;
    QVERIFY2(print_server::waitUntilPrinted(queue, why), qPrintable(why));
    const QString printed = print_server::printedFile(queue);
    QCOMPARE(pdfInfo(printed, "Pages"), QString("2"));
    const double paperHeight = readPdfPageSizes(printed).front().heightMm;
    const auto printedWords = readPdfWords(printed);
    const auto exportedWords = readPdfWords(exported);
    compareWords(turnedBack(wordsOnPage(printedWords, 0), paperHeight),
                 wordsOnPage(exportedWords, 1));
    compareWords(turnedBack(wordsOnPage(printedWords, 1), paperHeight),
                 wordsOnPage(exportedWords, 2));
}

void PrintReportsTest::paperTheQueueLacksIsSaidBeforePrinting_data() {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("the clerk stops") << false;
    QTest::newRow("the clerk goes on on the queue's paper") << true;
}

// The folder sheet is 210 × 310 mm; the office queue has no such paper. The clerk is told
// before anything prints and chooses; going on prints at true size on the queue's Letter.
void PrintReportsTest::paperTheQueueLacksIsSaidBeforePrinting() {
    QFETCH(bool, goOn);
    koru::testing::loadFixtureFile(QStringLiteral("folder_labels/forty.sql"));
    const QStringList selection{"etiqueta-pendular"};
    const Document document = render(selection);
    const QString queue = print_server::officeQueue;
    print_server::forgetPrinted(queue);
    const int jobs = print_server::jobsTaken(queue);

    QStringList said;
    int jobsWhenAsked = -1;
    PreviewDialog::setMessageHook([&](QMessageBox& box) -> QAbstractButton* {
        said << box.text() << box.informativeText();
        jobsWhenAsked = print_server::jobsTaken(queue);
        const QString choice = goOn ? QStringLiteral("Imprimir no papel da impressora")
                                    : QStringLiteral("Não imprimir");
        for (QAbstractButton* button : box.buttons())
            if (button->text() == choice) return button;
        return nullptr;
    });
    printFromPreview(document, [&](QPrinter& printer) {
        printer.setPrinterName(queue);
        return true;
    });
    QCOMPARE(said.size(), 2);
    QCOMPARE(said[0], QStringLiteral("A impressora \"Escritorio\" não oferece o papel deste "
                                     "relatório, 210 × 310 mm."));
    QCOMPARE(said[1], QStringLiteral("Imprimir no papel da impressora, Letter (215,9 × 279,4 mm), "
                                     "em tamanho real? O que não couber no papel não sairá."));
    QCOMPARE(jobsWhenAsked, jobs);
    if (!goOn) {
        QTest::qWait(300);
        QCOMPARE(print_server::jobsTaken(queue), jobs);
        return;
    }
    QString why;
    QVERIFY2(print_server::waitUntilPrinted(queue, why), qPrintable(why));
    const QString printed = print_server::printedFile(queue);
    const QString exported = out_.filePath(QStringLiteral("folder.pdf"));
    const QString failure = exportPdf(selection, exported);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const auto sizes = readPdfPageSizes(printed);
    QCOMPARE(int(sizes.size()), document.pageCount());
    QVERIFY(near(sizes[0].widthMm, 215.9, paperToleranceMm));
    QVERIFY(near(sizes[0].heightMm, 279.4, paperToleranceMm));
    // The labels that fit the Letter sheet are where they are on the folder sheet.
    compareWords(wordsOnPage(readPdfWords(printed), 0), wordsOnPage(readPdfWords(exported), 0),
                 QRectF(0, 0, 215.9, 279.4));
}

QTEST_MAIN(PrintReportsTest)
#include "tst_print_reports.moc"
