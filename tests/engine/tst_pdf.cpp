/*
 * Checks PDF export against the page model it is written from. Each test builds a Report (page
 * setup, header and detail bands, labels and data texts fed by a VectorPipeline), paginates it
 * into a Document, writes it with writePdf, then reads the file back with the PdfText.h helpers:
 * words with their rectangles, page sizes, font list, info fields, raw page content and a
 * cross-reference check. The later tests cover failures: missing folders and device errors turned
 * into Portuguese ExplainedError messages, whole replacement of an existing file, and streamed
 * export through PageStream with a progress callback that can stop it. Each test writes into its
 * own QTemporaryDir, so nothing is shared between tests but the tolerance.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "PdfText.h"
#include "engine/PageStream.h"
#include "engine/PdfExport.h"
#include "engine/Report.h"
#include "messages/ExplainedError.h"

using namespace koru::engine;

namespace {
// Bound for each edge of a word's rectangle against its run's rectangle, so both are read in
// millimetres.
constexpr double tolerance = 0.2;  // mm between the page model and the PDF read back
}

// QTest runs the private slots in the order declared; a slot ending in _data supplies the rows for
// the test of the same name.
class TestPdf : public QObject {
    Q_OBJECT
private slots:
    void textLandsWhereThePageModelSays();
    void pageSizeOrientationAndTitle_data();
    void pageSizeOrientationAndTitle();
    void onlyRunsCrossingTheirBoxAreClipped();
    void fontSubsetsCarryTheirTag();
    void failureLeavesNoFile();
    void systemFailuresInTheClerksWords_data();
    void systemFailuresInTheClerksWords();
    void existingFileReplacedWhole();
    void streamedPagesWrittenAsTheyCome();
};

// Single-word texts in the fonts the layouts use, left, centred and right aligned, over two
// pages; each word's box in the PDF must match its run in the page model.
void TestPdf::textLandsWhereThePageModelSays() {
    Report report;
    report.pageSetup().setOrientation(Orientation::Landscape);
    report.pageSetup().setMargins(Length::mm(5), Length::mm(5), Length::mm(6.35), Length::mm(6.35));
    report.pageHeader().setHeight(Length::mm(31.5));
    report.pageHeader().add(Label("titulo", "FICHA", Box::mm(66.4, 20.4, 170.0, 6.6),
                                  Font{"Arial", 16, true}, HAlign::Center));
    report.pageHeader().add(Label("diretoria", "DIRETORIA", Box::mm(66.4, 16.4, 170.0, 3.4),
                                  Font{"Tahoma", 8, true}, HAlign::Center));
    report.detail().setHeight(Length::mm(60));
    report.detail().add(DataText("nome", nullptr, "nome", Box::mm(3.7, 7.7, 112.2, 5.0),
                                 Font{"Helvetica", 12, true}));
    report.detail().add(DataText("matricula", nullptr, "matricula", Box::mm(117.5, 7.7, 19.6, 5.0),
                                 Font{"Arial", 9}, HAlign::Right));
    report.detail().add(
        Label("legenda", "MATRÍCULA", Box::mm(119.6, 4.2, 0, 0), Font{"Arial", 7, true})
            .autoSize());
    // MATRICULA values are doubles, so the right-aligned 19.6 mm box must show numbers of very
    // different widths, up to 1234567.
    VectorPipeline rows({{{"NOME", "ANTÔNIO"}, {"MATRICULA", 482.0}},
                         {{"NOME", "BEATRIZ"}, {"MATRICULA", 1234567.0}},
                         {{"NOME", "CÉLIA"}, {"MATRICULA", 99.0}},
                         {{"NOME", "DENISE"}, {"MATRICULA", 7.0}}});
    report.setPipeline(&rows);
    const Document document = paginate(report);
    // Four 60 mm detail bands do not fit on one landscape page, and the count checked below
    // depends on this split.
    QCOMPARE(document.pageCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath("ficha.pdf");
    writePdf(document, path);
    const std::vector<PdfWord> words = readPdfWords(path);

    int compared = 0;
    double largest = 0.0;
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const TextRun& run : document.page(page).texts) {
            // Pairs a run with its word on the same page by text and a loose 5 mm window on left
            // and top; the tight per-edge checks follow. Every text is a single word, since a
            // whole run must equal one word.
            const auto word = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
                return w.page == page && w.text == run.text &&
                       std::abs(w.rect.left() - run.rect.left()) < 5 &&
                       std::abs(w.rect.top() - run.rect.top()) < 5;
            });
            QVERIFY2(word != words.end(), qPrintable(run.text));
            const QString where = QStringLiteral("%1: pdf %2,%3-%4,%5 model %6,%7-%8,%9")
                                      .arg(run.text)
                                      .arg(word->rect.left())
                                      .arg(word->rect.top())
                                      .arg(word->rect.right())
                                      .arg(word->rect.bottom())
                                      .arg(run.rect.left())
                                      .arg(run.rect.top())
                                      .arg(run.rect.right())
                                      .arg(run.rect.bottom());
            QVERIFY2(std::abs(word->rect.left() - run.rect.left()) <= tolerance, qPrintable(where));
            QVERIFY2(std::abs(word->rect.right() - run.rect.right()) <= tolerance,
                     qPrintable(where));
            QVERIFY2(std::abs(word->rect.top() - run.rect.top()) <= tolerance, qPrintable(where));
            QVERIFY2(std::abs(word->rect.bottom() - run.rect.bottom()) <= tolerance,
                     qPrintable(where));
            // Kept only for the report printed at the end; failures come from the checks above.
            for (double d :
                 {word->rect.left() - run.rect.left(), word->rect.right() - run.rect.right(),
                  word->rect.top() - run.rect.top(), word->rect.bottom() - run.rect.bottom()})
                largest = std::max(largest, std::abs(d));
            ++compared;
        }
    }
    // Two header labels on each of the two pages give 2 * 2, and each of the four rows prints
    // nome, matricula and legenda, giving 4 * 3, so 16 runs in all.
    QCOMPARE(compared, 2 * 2 + 4 * 3);
    // Arial, Helvetica and Tahoma resolve to their metric-compatible fonts, embedded.
    const QString fonts = pdfFonts(path);
    // The trailing space in "LiberationSans " keeps it from matching inside "LiberationSans-Bold",
    // so the regular weight is checked on its own.
    for (const char* font : {"LiberationSans-Bold", "LiberationSans ", "NimbusSans-Bold", "Tahoma"})
        QVERIFY2(fonts.contains(QLatin1String(font)), qPrintable(fonts));
    // Informational only; it never fails the test.
    qInfo("largest distance between page model and PDF: %.3f mm", largest);
}

void TestPdf::pageSizeOrientationAndTitle_data() {
    QTest::addColumn<Paper>("paper");
    QTest::addColumn<Orientation>("orientation");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // Expected sheet sizes in mm after orientation; the landscape row swaps the A4 width and
    // height, and each is compared within 0.1 mm.
    QTest::newRow("A4 landscape") << Paper::a4() << Orientation::Landscape << 297.0 << 210.0;
    QTest::newRow("A4 portrait") << Paper::a4() << Orientation::Portrait << 210.0 << 297.0;
    QTest::newRow("Letter") << Paper::letter() << Orientation::Portrait << 215.9 << 279.401;
    QTest::newRow("custom 210 x 310") << Paper::custom(Length::mm(210), Length::mm(310))
                                      << Orientation::Portrait << 210.0 << 310.0;
}

void TestPdf::pageSizeOrientationAndTitle() {
    QFETCH(Paper, paper);
    QFETCH(Orientation, orientation);
    QFETCH(double, width);
    QFETCH(double, height);
    Report report;
    report.pageSetup().setPaper(paper);
    report.pageSetup().setOrientation(orientation);
    report.pageSetup().setDocumentName("ppReport9");
    report.detail().setHeight(Length::mm(10));
    // One small label in a 10 mm band keeps the document to a single page, which the size count
    // checks.
    report.detail().add(Label("x", "x", Box::mm(0, 0, 5, 5), Font{}));
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    writePdf(paginate(report), path);
    const auto sizes = readPdfPageSizes(path);
    QCOMPARE(sizes.size(), std::size_t(1));
    // The PDF writer states page sizes in whole points; none of the sheets moves by 0.1 mm.
    QVERIFY2(std::abs(sizes[0].widthMm - width) < 0.1,
             qPrintable(QString::number(sizes[0].widthMm)));
    QVERIFY2(std::abs(sizes[0].heightMm - height) < 0.1,
             qPrintable(QString::number(sizes[0].heightMm)));
    // The name given to setDocumentName must come out as the PDF's Title entry.
    QCOMPARE(pdfInfo(path, "Title"), QString("ppReport9"));
}

// Forty labels a page in two fonts, three of them too long for their box: the page sets each
// font once for all the runs inside their boxes, and clips only the three that cross theirs.
void TestPdf::onlyRunsCrossingTheirBoxAreClipped() {
    Report report;
    report.detail().setHeight(Length::mm(6));
    report.detail().add(DataText("nome", nullptr, "nome", Box::mm(5, 0, 60, 5), Font{"Arial", 9}));
    report.detail().add(
        DataText("cidade", nullptr, "cidade", Box::mm(70, 0, 40, 5), Font{"Arial", 10, true}));
    std::vector<QVariantMap> rows;
    // For i from 0 to 39, i % 15 == 7 holds for 7, 22 and 37, so exactly three rows get the long
    // city name that overflows its 40 mm box.
    for (int i = 0; i < 40; ++i)
        rows.push_back({{"nome", QStringLiteral("SERVIDORA NÚMERO %1").arg(i)},
                        {"cidade", i % 15 == 7 ? QStringLiteral("SÃO JOSÉ DO RIO PRETO DE MINAS")
                                               : QStringLiteral("TERESINA")}});
    VectorPipeline pipeline(rows);
    report.setPipeline(&pipeline);
    const Document document = paginate(report);
    // Forty 6 mm bands fit on one page, so all clipping is counted in a single content stream.
    QCOMPARE(document.pageCount(), 1);
    const auto& runs = document.page(0).texts;
    const auto crossing =
        std::count_if(runs.begin(), runs.end(), [](const TextRun& run) { return run.crossesClip; });
    QCOMPARE(crossing, 3);

    QTemporaryDir dir;
    const QString path = dir.filePath("labels.pdf");
    writePdf(document, path);
    const std::vector<QByteArray> pages = readPdfPageContents(path);
    QCOMPARE(pages.size(), std::size_t(1));
    // W and W* are both clip operators; together they must match the three crossing runs and no
    // others.
    QCOMPARE(countPdfOperators(pages[0], "W") + countPdfOperators(pages[0], "W*"), 3);
    // Three states for each clipped run (its clip, its text, leaving the clip), one for each
    // font's text, and the page's own few.
    const int saves = countPdfOperators(pages[0], "q");
    QCOMPARE(countPdfOperators(pages[0], "Q"), saves);
    // The bound 3 * 3 + 2 + 8 = 19 leaves room for three states per clipped run, one per font and
    // at most eight of the page's own.
    QVERIFY2(saves <= 3 * 3 + 2 + 8, qPrintable(QString::number(saves)));
    // Each font is set once for its unclipped runs (2), and once more inside each clipped run's
    // own state (3).
    QCOMPARE(countPdfOperators(pages[0], "Tf"), 2 + 3);
    // Every text is still there, where the page model puts it.
    const std::vector<PdfWord> words = readPdfWords(path);
    for (const TextRun& run : runs) {
        // Only the first space-separated word is looked for; its left and top coincide with the
        // run's start.
        const QString firstWord = run.text.section(' ', 0, 0);
        QVERIFY2(std::any_of(words.begin(), words.end(),
                             [&](const PdfWord& word) {
                                 return word.text == firstWord &&
                                        std::abs(word.rect.left() - run.rect.left()) <= tolerance &&
                                        std::abs(word.rect.top() - run.rect.top()) <= tolerance;
                             }),
                 qPrintable(run.text));
    }
}

// Every embedded font is named as a subset, "ABCDEF+Name" with six capitals derived from the
// glyphs it carries, so that the same document gets the same tags, another text other tags;
// the rewritten file's cross-reference table still points at every object.
void TestPdf::fontSubsetsCarryTheirTag() {
    // Throws std::runtime_error instead of using QVERIFY, whose plain return cannot leave a lambda
    // that returns a QStringList. Three empty rows repeat the three labels, so 3 * 3 words must be
    // read back.
    const auto fontsOf = [](const QStringList& texts) {
        Report report;
        report.detail().setHeight(Length::mm(30));
        report.detail().add(Label("a", texts[0], Box::mm(5, 0, 100, 6), Font{"Arial", 10}));
        report.detail().add(Label("b", texts[1], Box::mm(5, 8, 100, 6), Font{"Arial", 10, true}));
        report.detail().add(Label("c", texts[2], Box::mm(5, 16, 100, 6), Font{"Tahoma", 8, true}));
        // The labels read no field, so default-constructed maps are enough to repeat the band
        // three times.
        VectorPipeline rows(std::vector<QVariantMap>(3));
        report.setPipeline(&rows);
        QTemporaryDir dir;
        const QString path = dir.filePath("fonts.pdf");
        writePdf(paginate(report), path);
        const QString fault = pdfCrossReferenceFault(path);
        if (!fault.isEmpty()) throw std::runtime_error(fault.toStdString());
        if (readPdfWords(path).size() != 3 * 3) throw std::runtime_error("texts lost");
        // pdffonts: two header lines, then "name type encoding emb sub uni object ID".
        QStringList names;
        // mid(2) skips the two header lines; lines with fewer than seven columns, such as a
        // trailing empty one, are passed over.
        for (const QString& line : pdfFonts(path).split('\n').mid(2)) {
            const QStringList columns = line.simplified().split(' ');
            if (columns.size() < 7) continue;
            // The sub column is counted from the right (ID, object, uni, then sub) so that a type
            // column made of several words does not shift it.
            if (columns[columns.size() - 4] != "yes") throw std::runtime_error("not a subset");
            names << columns[0];
        }
        // Sorted so that the comparisons below do not depend on the order pdffonts lists the fonts
        // in.
        names.sort();
        return names;
    };
    const QStringList first = fontsOf({"MARIA", "JOSÉ", "ANA"});
    QCOMPARE(first.size(), 3);
    static const QRegularExpression tagged(
        "^[A-Z]{6}\\+(LiberationSans|LiberationSans-Bold|[A-Za-z]*TahomaBold)$");
    for (const QString& name : first) QVERIFY2(tagged.match(name).hasMatch(), qPrintable(name));
    // The same three texts written again must give the same tags.
    QCOMPARE(fontsOf({"MARIA", "JOSÉ", "ANA"}), first);
    // Only the regular Arial text changes, MARIA to PEDRO, so its glyph set and tag change.
    const QStringList other = fontsOf({"PEDRO", "JOSÉ", "ANA"});
    QVERIFY(other != first);
    // JOSÉ in Arial bold and ANA in Tahoma bold are unchanged, so both bold names, tags included,
    // must stay the same.
    QCOMPARE(other.filter("Bold"), first.filter("Bold"));
}

void TestPdf::failureLeavesNoFile() {
    QTemporaryDir dir;
    // A Document with one blank page needs no report or pipeline.
    Document document{PageSetup()};
    document.addPage();
    // Two missing folder levels under the temporary folder.
    const QString path = dir.filePath("missing/sub/report.pdf");
    try {
        writePdf(document, path);
        QFAIL("writing into a missing folder succeeded");
    } catch (const std::runtime_error& error) {
        // The message must name the full target path.
        QVERIFY2(QString::fromUtf8(error.what()).contains(path), error.what());
    }
    QVERIFY(!QFile::exists(path));
    // The temporary folder stays empty, so no partial or temporary file is left beside the target
    // either.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
}

void TestPdf::systemFailuresInTheClerksWords_data() {
    QTest::addColumn<QString>("target");  // in a temporary folder unless absolute
    QTest::addColumn<QString>("shown");   // the name as the message quotes it
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("detail");
    QTest::newRow("missing folder")
        << "falta/x.pdf"
        << "falta/x.pdf" << QStringLiteral("a pasta não existe") << "No such file or directory";
    QTest::newRow("a file as a folder")
        << "arquivo/x.pdf"
        << "arquivo/x.pdf" << QStringLiteral("uma parte do caminho não é uma pasta")
        << "Not a directory";
    QTest::newRow("a folder") << "pasta"
                              << "pasta" << QStringLiteral("é uma pasta, não um arquivo")
                              << "Filename refers to a directory";
    // The line feed reaches the message escaped as \n, with the same reason as a missing folder.
    QTest::newRow("a line feed in the name")
        << "fal\nta/x.pdf"
        << "fal\\nta/x.pdf" << QStringLiteral("a pasta não existe") << "No such file or directory";
    // Written through a device: the last bytes fail only when flushed.
    QTest::newRow("disk full") << "/dev/full"
                               << "/dev/full" << QStringLiteral("não há espaço livre no disco")
                               << "No space left on device";
}

// What the system answers reaches the clerk in Portuguese, its own text kept as the detail.
void TestPdf::systemFailuresInTheClerksWords() {
    QFETCH(QString, target);
    QFETCH(QString, shown);
    QFETCH(QString, reason);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    // Provides the folder named "pasta" and the plain file named "arquivo" that the rows aim at.
    QVERIFY(QDir(dir.path()).mkdir("pasta"));
    QFile file(dir.filePath("arquivo"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    Document document{PageSetup()};
    document.addPage();
    // Absolute targets go to the writePdf overload that takes an open device, with the path as the
    // name to report; relative ones go through the path overload.
    const bool absolute = target.startsWith('/');
    const QString path = absolute ? target : dir.filePath(target);
    try {
        if (absolute) {
            QFile device(path);
            QVERIFY(device.open(QIODevice::WriteOnly));
            writePdf(document, device, path);
        } else {
            writePdf(document, path);
        }
        QFAIL("the PDF was written");
    } catch (const koru::messages::ExplainedError& error) {
        // Joined with shown rather than through filePath, so the expected name carries the escaped
        // line feed.
        const QString name = absolute ? shown : dir.path() + '/' + shown;
        // The message is one fixed Portuguese sentence: the quoted name, a colon, the reason and a
        // full stop.
        QCOMPARE(error.message(),
                 QStringLiteral("Não foi possível gravar o PDF \"%1\": %2.").arg(name, reason));
        // The system's own English text is kept apart as the detail.
        QCOMPARE(error.detail(), detail);
    }
}

// A new export replaces an old file in one step and leaves no temporary file behind.
void TestPdf::existingFileReplacedWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("not a pdf");
    }
    Document document{PageSetup()};
    document.addPage();
    document.addPage();
    writePdf(document, path);
    // Two pages read back show that the new content fully replaced the old bytes.
    QCOMPARE(pdfInfo(path, "Pages"), QString("2"));
    // Only report.pdf remains, so no temporary file is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"report.pdf"});
}

// Pages written as the stream lays them out: the progress hears of each one, and a stop asked
// for mid-way leaves the existing file as it was and nothing beside it.
void TestPdf::streamedPagesWrittenAsTheyCome() {
    std::vector<QVariantMap> names;
    for (int i = 1; i <= 250; ++i)
        names.push_back({{"NOME", QStringLiteral("SERVIDOR %1").arg(i)}});
    VectorPipeline rows(names);
    Report report;
    report.pageSetup().setDocumentName("ppReport9");
    report.detail().setHeight(Length::mm(25.4));
    report.detail().add(DataText("nome", nullptr, "NOME", Box::mm(3, 4, 90, 4), Font{"Arial", 9}));
    // Two columns of 25.4 mm bands spread the 250 rows over several pages.
    report.columns().count = 2;
    report.setPipeline(&rows);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    PageStream stopped(report);
    std::vector<int> heard;
    QVERIFY_THROWS_EXCEPTION(WritingStopped,
                             writePdf(stopped, report.pageSetup(), path, [&](int pages) {
                                 heard.push_back(pages);
                                 return pages < 3;
                             }));
    QCOMPARE(heard, (std::vector<int>{1, 2, 3}));
    // After the stop the old content is still there byte for byte.
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{"report.pdf"});

    PageStream whole(report);
    // Without a callback the streamed export runs to the end and replaces the old file.
    writePdf(whole, report.pageSetup(), path);
    // Paginating the same report gives the page count that the streamed file must match.
    const Document document = paginate(report);
    QCOMPARE(pdfInfo(path, "Pages"), QString::number(document.pageCount()));
    QCOMPARE(pdfInfo(path, "Title"), QString("ppReport9"));
    const std::vector<PdfWord> words = readPdfWords(path);
    // Each of the 250 rows starts with the word SERVIDOR, so every row must have reached the file.
    QCOMPARE(std::count_if(words.begin(), words.end(),
                           [](const PdfWord& w) { return w.text == "SERVIDOR"; }),
             250L);
}

// QTEST_MAIN supplies main and runs the slots; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestPdf)
#include "tst_pdf.moc"
