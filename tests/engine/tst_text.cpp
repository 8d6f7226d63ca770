/*
 * Checks how the report engine places text and pictures on paper. Memos must wrap greedily at
 * blanks, and lines must be measured and shaped exactly as Qt's shaper does at 1200 dpi. Boxes
 * clip instead of growing, and values print as the data layer formats them. Labels must align and
 * turn inside their boxes, and images keep their aspect. Each test builds a Report whose detail
 * band holds the component, paginates it through printOnce or printRow, and inspects the TextRun
 * or image records of the first page; wrappedWhole is an independent reference wrapping that
 * wrapText's lines are compared against.
 */
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextLayout>
#include <QtTest>

#include "engine/Components.h"
#include "engine/Report.h"
#include "engine/TextLayout.h"

using namespace koru::engine;

// Font goes into data columns, so it needs a meta-type.
Q_DECLARE_METATYPE(Font)

namespace {

// Most placements may be off by a hundredth of a millimetre; the tests that demand the last bit
// compare with == instead.
constexpr double tolerance = 0.01;  // mm
bool near(double a, double b) { return std::abs(a - b) <= tolerance; }

// A one-band report whose band holds `component`, printed once.
template <class T>
Document printOnce(T component) {
    // No pipeline is set on this report; the band is 100 mm tall, so every box these tests place
    // fits in it.
    Report report;
    report.detail().setHeight(Length::mm(100));
    report.detail().add(std::move(component));
    return paginate(report);
}

// Greedy wrapping the plain way: every candidate line measured whole.
QStringList wrappedWhole(const QString& text, const Font& font, double width) {
    QStringList lines;
    QString normalised = text;
    // "\r\n" is replaced before a lone "\r", so a Windows line end becomes one break, not two
    // breaks with an empty line between them.
    normalised.replace("\r\n", "\n").replace('\r', '\n');
    for (const QString& paragraph : normalised.split('\n')) {
        QStringList blanks;
        QStringList words;
        // Splits the paragraph into pairs of the blanks before a word and the word: "  AV.
        // BRASIL" gives blanks {"  ", "  "} and words {"AV.", "BRASIL"}; trailing blanks form a
        // last pair whose word is empty.
        for (qsizetype i = 0; i < paragraph.size();) {
            const qsizetype wordStart = [&] {
                qsizetype j = i;
                while (j < paragraph.size() && paragraph[j] == ' ') ++j;
                return j;
            }();
            qsizetype wordEnd = wordStart;
            while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') ++wordEnd;
            blanks << paragraph.mid(i, wordStart - i);
            words << paragraph.mid(wordStart, wordEnd - wordStart);
            i = wordEnd;
        }
        // Only a paragraph with no characters at all has no words; it stands as an empty line, so
        // "\n\n" keeps a blank line between paragraphs.
        if (words.isEmpty()) {
            lines << QString();
            continue;
        }
        // The first line keeps its leading blanks; a line started by a break begins at its word,
        // and the blanks before that word are dropped.
        QString line = blanks[0] + words[0];
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString candidate = line + blanks[i] + words[i];
            // Each candidate is measured whole from the line's start, not by adding word widths;
            // 1e-6 mm lets a line exactly as wide as the box still fit.
            if (textWidth(font, candidate) <= width + 1e-6) {
                line = candidate;
            } else {
                lines << line;
                line = words[i];
            }
        }
        lines << line;
    }
    return lines;
}

Document printRow(const QVariantMap& row, DataText text) {
    // The pipeline is handed to the report by address, so rows has to stay alive until paginate
    // has read its one row.
    VectorPipeline rows({row});
    Report report;
    report.setPipeline(&rows);
    report.detail().setHeight(Length::mm(100));
    report.detail().add(std::move(text));
    return paginate(report);
}

}  // namespace

class TestText : public QObject {
    Q_OBJECT
private slots:
    void memoWrapsAtBlanks_data();
    void memoWrapsAtBlanks();
    void wrappingMatchesWholeLineMeasurement_data();
    void wrappingMatchesWholeLineMeasurement();
    void linesMeasureAndShapeAsTheShaperDoes_data();
    void linesMeasureAndShapeAsTheShaperDoes();
    void memoKeepsEmptyLinesAndCutsBelowItsBox();
    void wordWiderThanTheMemoIsCutNotBroken();
    void singleLineDataTextIsCutAtItsBox();
    void cutMeansInkOutsideTheBox_data();
    void cutMeansInkOutsideTheBox();
    void wordWrappedDataTextDoesNotGrow();
    void dataTextPrintsValuesAsTheDataLayerShowsThem_data();
    void dataTextPrintsValuesAsTheDataLayerShowsThem();
    void alignment_data();
    void alignment();
    void captionChangedBetweenRowsIsMeasuredAgain();
    void turnedLabelIsCentredInItsCell_data();
    void turnedLabelIsCentredInItsCell();
    void imageKeepsItsAspectAnchoredTopLeft_data();
    void imageKeepsItsAspectAnchoredTopLeft();
};

void TestText::memoWrapsAtBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::newRow("address block, 10 x 2 memo")
        << "Endereco: RUA DAS FLORES, 200 - APTO 12 - Bairro: JARDIM AMÉRICA - Cidade: SÃO JOSÉ "
           "DOS CAMPOS/SP - CEP: 12345-678"
        << 93.398;
    QTest::newRow("narrow") << "uma duas três quatro cinco seis sete oito nove dez" << 20.0;
}

// Greedy wrapping: each line fits, words come whole and in order, and the first word of a
// line would not have fitted on the line before it.
void TestText::memoWrapsAtBlanks() {
    QFETCH(QString, text);
    QFETCH(double, width);
    const Font font{"Arial", 10};
    const Document document = printOnce(DataMemo("memo", Box::mm(2.646, 8.996, width, 60), font,
                                                 [&] { return QStringList{text}; }));
    const auto& runs = document.page(0).texts;
    QVERIFY(runs.size() > 1);
    QStringList lines;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const TextRun& run = runs[i];
        lines << run.text;
        // No run is wider than the memo, within the tolerance.
        QVERIFY2(run.rect.width() <= width + tolerance, qPrintable(run.text));
        QVERIFY(near(run.rect.left(), 2.646));
        // Line i sits i line spacings below the box's top: the third run (i = 2) starts at 8.996 +
        // 2 × lineSpacing.
        QVERIFY(
            near(run.rect.top(), 8.996 + static_cast<double>(i) * fontMeasures(font).lineSpacing));
        if (i > 0) {
            // Greedy check: the previous line, a blank and this line's first word (section takes
            // the text up to the first blank) together must overflow the width, or that word
            // belonged on the line above.
            const QString joined = runs[i - 1].text + ' ' + run.text.section(' ', 0, 0);
            QVERIFY2(textWidth(font, joined) > width, qPrintable(joined));
        }
    }
    // Joined with single blanks, the lines give back the text, so no word was lost, split or
    // reordered; this works because these texts have single blanks only.
    QCOMPARE(lines.join(' '), text);
}

void TestText::wrappingMatchesWholeLineMeasurement_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Font>("font");
    QTest::addColumn<double>("width");
    const QString address =
        "Endereco: RUA DAS ACÁCIAS, 917 - Bairro: JARDIM DAS FLORES - Cidade: SÃO JOSÉ DOS "
        "CAMPOS/SP - CEP: 12917-000";
    QString many;
    for (int i = 0; i < 80; ++i)
        many += QStringLiteral("%1palavra%2 ").arg(i % 3 ? "" : "W", QString::number(i * 37));
    QTest::newRow("mailing label address") << address << Font{"Arial", 10} << 93.398;
    QTest::newRow("address, narrow, bold") << address << Font{"Helvetica", 12, true} << 31.0;
    QTest::newRow("address, Tahoma") << address << Font{"Tahoma", 8} << 17.5;
    QTest::newRow("address, Arial Black") << address << Font{"Arial Black", 9} << 44.0;
    QTest::newRow("many words") << many << Font{"Arial", 7} << 52.3;
    // Runs of blanks, leading and trailing blanks, "\r\n", a lone "\r" and an empty line between
    // "\n\n", all in a narrow 24 mm box.
    QTest::newRow("blank runs, leading and trailing blanks, line breaks")
        << "   AV.  BRASIL,   1500   \r\nAPTO    42\rBLOCO  B   TORRE     NORTE  \n\nFIM   "
        << Font{"Arial", 10} << 24.0;
}

// The lines and the runs placed for them are the ones measuring every candidate line whole
// gives, to the last bit: a right-aligned memo shows any difference in a line's width.
void TestText::wrappingMatchesWholeLineMeasurement() {
    QFETCH(QString, text);
    QFETCH(Font, font);
    QFETCH(double, width);
    const QStringList expected = wrappedWhole(text, font, width);
    // The engine's wrapping must give the reference's lines exactly, blanks included.
    QCOMPARE(wrapText({text}, font, width), expected);

    const QRectF box(5, 7, width, 90);
    DataMemo memo("memo", Box::mm(box.left(), box.top(), box.width(), box.height()), font,
                  [&] { return QStringList{text}; });
    // Right alignment puts each run's left edge at the box's right minus the line's width, so any
    // difference in measured width moves that edge.
    memo.align(HAlign::Right);
    const Document document = printOnce(std::move(memo));
    const FontMeasures measures = fontMeasures(font);
    const auto& runs = document.page(0).texts;
    std::size_t next = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const double top = box.top() + static_cast<double>(i) * measures.lineSpacing;
        // From the second line on, a line whose full height would pass the box's bottom ends the
        // check; the first line is always checked.
        if (i > 0 && top + measures.height > box.bottom() + 1e-6) break;  // below the memo
        const QString& line = expected[i];
        // An empty line uses its line spacing but places no run, so next is not advanced.
        if (line.isEmpty()) continue;
        QVERIFY(next < runs.size());
        const TextRun& run = runs[next++];
        QCOMPARE(run.text, line);
        const double lineWidth = textWidth(font, line);
        // Exact equality, not near: the run's width must be the whole-line measurement to the last
        // bit.
        QVERIFY2(run.rect.left() == box.right() - lineWidth, qPrintable(line));
        QVERIFY2(run.rect.width() == lineWidth, qPrintable(line));
        QVERIFY(run.rect.top() == top);
        QVERIFY(run.rect.height() == measures.height);
    }
    // Every run was matched to an expected line; none were left over.
    QCOMPARE(runs.size(), next);
}

void TestText::linesMeasureAndShapeAsTheShaperDoes_data() {
    QTest::addColumn<Font>("font");
    QTest::addColumn<QString>("text");
    const QStringList texts = {"Endereco: RUA DAS ACÁCIAS, 917 - Bairro: JARDIM - CEP: 12917-000",
                               "JOÃO D'ÁVILA ÇÉÜ Œ ŞĞİ ñ ß «x» ¿? ½ ° § 1.234,56",
                               "ofício fiel fluxo efftfj afinal",  // ligatures in some fonts
                               "JOSE\u0301 e\u0303 com marcas",    // combining marks
                               "preço € 10 — ‘aspas’ “duplas” …",  // outside Latin-1
                               "tab\tinside and soft\u00adhyphen",
                               "  blanks  around  "};
    // Each font is paired with each text, and the rows are named by family, size, boldness and the
    // text's first 12 characters.
    for (const Font& font : {Font{"Arial", 10}, Font{"Arial", 7, true}, Font{"Helvetica", 12, true},
                             Font{"Tahoma", 8, true}, Font{"Tahoma", 8}, Font{"Arial Black", 9},
                             Font{"DejaVu Sans", 9}}) {
        for (const QString& text : texts)
            QTest::addRow("%s %g%s: %s", qPrintable(font.family), font.pointSize,
                          font.bold ? " bold" : "", qPrintable(text.left(12)))
                << font << text;
    }
}

// Lines are measured and shaped without the shaper where the font maps their characters one
// to one onto glyphs: widths and glyph positions must be the shaper's own, to the last bit.
void TestText::linesMeasureAndShapeAsTheShaperDoes() {
    QFETCH(Font, font);
    QFETCH(QString, text);
    // A 1 × 1 image at 1200 dpi is the measuring device, so metrics are taken at paper resolution;
    // 25.4 / 1200 turns its pixels into millimetres.
    QImage reference(1, 1, QImage::Format_ARGB32);
    reference.setDotsPerMeterX(qRound(1200 / 0.0254));
    reference.setDotsPerMeterY(qRound(1200 / 0.0254));
    const double mmPerPixel = 25.4 / 1200;
    const QFontMetricsF metrics(toQFont(font), &reference);
    QCOMPARE(textWidth(font, text), metrics.horizontalAdvance(text) * mmPerPixel);

    const Document document = printOnce(Label("l", text, Box::mm(10, 10, 250, 10), font));
    QCOMPARE(document.page(0).texts.size(), std::size_t(1));
    const TextRun& run = document.page(0).texts[0];
    // A run without placed glyphs has nothing to compare against the shaper.
    if (run.glyphs.empty()) return;  // left to the shaper when painted
    // One line laid out with no width set, at the same 1200 dpi device, gives the shaper's own
    // glyphs for the whole text.
    QTextLayout layout(text, toQFont(font), &reference);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> shaped = layout.glyphRuns();
    QCOMPARE(shaped.size(), 1);
    const QList<quint32> indexes = shaped[0].glyphIndexes();
    // Glyph count, each glyph index and each x position (within 1e-5 mm) must match the shaper's
    // single glyph run.
    QCOMPARE(qsizetype(run.glyphs.size()), indexes.size());
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const PlacedGlyph& glyph = run.glyphs[static_cast<std::size_t>(i)];
        QCOMPARE(glyph.index, indexes[i]);
        QVERIFY(std::abs(glyph.x - shaped[0].positions()[i].x() * mmPerPixel) < 1e-5);
    }
}

void TestText::memoKeepsEmptyLinesAndCutsBelowItsBox() {
    const Font font{"Arial", 10};
    const FontMeasures measures = fontMeasures(font);
    // Room for three lines and most of a fourth.
    const double height = 3 * measures.lineSpacing + measures.height * 0.8;
    const Document document = printOnce(DataMemo("memo", Box::mm(0, 0, 80, height), font, [] {
        // Four lines result: "PRIMEIRA", an empty one, "TERCEIRA" and "QUARTA". The empty line
        // places no run but keeps its space, so "TERCEIRA" lands at two spacings and "QUARTA"
        // falls below the box.
        return QStringList{"PRIMEIRA", "", "TERCEIRA\nQUARTA"};
    }));
    const auto& runs = document.page(0).texts;
    QCOMPARE(runs.size(), std::size_t(2));
    QCOMPARE(runs[0].text, QString("PRIMEIRA"));
    QCOMPARE(runs[1].text, QString("TERCEIRA"));
    QVERIFY(near(runs[1].rect.top(), 2 * measures.lineSpacing));
}

void TestText::wordWiderThanTheMemoIsCutNotBroken() {
    const Font font{"Arial", 10};
    const QString word = "PARALELEPIPEDOCONSTITUCIONALMENTE";
    // Half the word's width, so the word can never fit on one line.
    const double width = textWidth(font, word) / 2;
    const Document document = printOnce(DataMemo("memo", Box::mm(10, 10, width, 30), font,
                                                 [&] { return QStringList{"A " + word + " B"}; }));
    const auto& runs = document.page(0).texts;
    // "A", the long word and "B" each take a line of their own.
    QCOMPARE(runs.size(), std::size_t(3));
    QCOMPARE(runs[0].text, QString("A"));
    QCOMPARE(runs[2].text, QString("B"));
    // The long word stands alone, its visible part only; the last character shown starts
    // inside the box and the clip stops the painting at the box edge.
    QVERIFY(word.startsWith(runs[1].text));
    QVERIFY(runs[1].text.size() < word.size());
    // The run passes the box's right edge, while all its characters but the last end inside it.
    QVERIFY(runs[1].rect.right() > 10 + width);
    QVERIFY(10 + textWidth(font, runs[1].text.chopped(1)) < 10 + width);
    QCOMPARE(runs[1].clip, QRectF(10, 10, width, 30));
}

void TestText::singleLineDataTextIsCutAtItsBox() {
    const QString name = "MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA E SILVA JUNQUEIRA FRANCO";
    const Document document = printRow(
        {{"NOME", name}},
        DataText("ppDBText6", nullptr, "nome", Box::mm(2.91, 4.498, 60, 3.969), Font{"Arial", 9}));
    const auto& runs = document.page(0).texts;
    QCOMPARE(runs.size(), std::size_t(1));
    QVERIFY(name.startsWith(runs[0].text));
    QVERIFY(runs[0].text.size() < name.size());
    QVERIFY(near(runs[0].rect.left(), 2.91));
    // 62.91 is the box's right edge (2.91 + 60): the text without its last character ends inside,
    // so that character starts inside the box.
    QVERIFY(runs[0].rect.left() + textWidth(Font{"Arial", 9}, runs[0].text.chopped(1)) < 62.91);
    QCOMPARE(runs[0].clip, QRectF(2.91, 4.498, 60, 3.969));
}

// The folder label's name box: Arial 8 in 40.217 x 9.003 mm holds two lines; the rest of a
// long name is not printed and the box does not grow.
void TestText::wordWrappedDataTextDoesNotGrow() {
    const QString name = "MARIA APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA E SILVA JUNQUEIRA";
    const Document document =
        printRow({{"NOME", name}}, DataText("ppDBText1", nullptr, "NOME",
                                            Box::mm(2.385, 3.404, 40.217, 9.003), Font{"Arial", 8})
                                       .wordWrap());
    const auto& runs = document.page(0).texts;
    QCOMPARE(runs.size(), std::size_t(2));
    // The two runs are the name's first words in order, and more words follow that are not
    // printed.
    QVERIFY(name.startsWith(runs[0].text + ' ' + runs[1].text + ' '));
    for (const TextRun& run : runs) QVERIFY(run.rect.bottom() <= 3.404 + 9.003 + tolerance);
}

void TestText::dataTextPrintsValuesAsTheDataLayerShowsThem_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("printed");
    // A null value places no run at all.
    QTest::newRow("null") << QVariant() << QString();
    QTest::newRow("date") << QVariant(QDate(1980, 12, 31))
                          << QLocale::system().toString(QDate(1980, 12, 31), QLocale::ShortFormat);
    // A double with no fraction prints without a decimal point: 482.0 gives "482".
    QTest::newRow("whole double") << QVariant(482.0) << "482";
    QTest::newRow("fraction") << QVariant(2.5) << "2.5";
    QTest::newRow("integer") << QVariant(12) << "12";
    QTest::newRow("text") << QVariant("40 h") << "40 h";
}

void TestText::dataTextPrintsValuesAsTheDataLayerShowsThem() {
    QFETCH(QVariant, value);
    QFETCH(QString, printed);
    const Document document =
        printRow({{"campo", value}},
                 DataText("t", nullptr, "CAMPO", Box::mm(0, 0, 50, 5), Font{"Arial", 9}));
    const auto& runs = document.page(0).texts;
    if (printed.isEmpty()) {
        QVERIFY(runs.empty());
    } else {
        QCOMPARE(runs.size(), std::size_t(1));
        QCOMPARE(runs[0].text, printed);
    }
}

void TestText::alignment_data() {
    QTest::addColumn<int>("hAlign");
    QTest::addColumn<int>("vAlign");
    QTest::addColumn<bool>("autoSize");
    QTest::newRow("left top") << int(HAlign::Left) << int(VAlign::Top) << false;
    QTest::newRow("centred") << int(HAlign::Center) << int(VAlign::Center) << false;
    QTest::newRow("right bottom") << int(HAlign::Right) << int(VAlign::Bottom) << false;
    QTest::newRow("auto size, right keeps its right edge")
        << int(HAlign::Right) << int(VAlign::Top) << true;
}

void TestText::alignment() {
    QFETCH(int, hAlign);
    QFETCH(int, vAlign);
    QFETCH(bool, autoSize);
    const Font font{"Arial", 16, true};
    // The box is far wider and taller than the 16 pt caption, so each alignment moves the run
    // visibly.
    const QRectF box(66.4, 20.4, 170.0, 6.6);
    Label label("t", "FICHA CADASTRAL", Box::mm(box.left(), box.top(), box.width(), box.height()),
                font);
    label.align(static_cast<HAlign>(hAlign), static_cast<VAlign>(vAlign)).autoSize(autoSize);
    const Document document = printOnce(label);
    const TextRun& run = document.page(0).texts.at(0);
    const double width = textWidth(font, "FICHA CADASTRAL");
    const double height = fontMeasures(font).height;
    QVERIFY(near(run.rect.width(), width));
    switch (static_cast<HAlign>(hAlign)) {
        case HAlign::Left:
            QVERIFY(near(run.rect.left(), box.left()));
            break;
        case HAlign::Center:
            QVERIFY(near(run.rect.center().x(), box.center().x()));
            break;
        case HAlign::Right:
            QVERIFY(near(run.rect.right(), box.right()));
            break;
    }
    // With auto size the run starts at the box's top whatever the vertical alignment asks.
    const bool top = autoSize || static_cast<VAlign>(vAlign) == VAlign::Top;
    if (top)
        QVERIFY(near(run.rect.top(), box.top()));
    else if (static_cast<VAlign>(vAlign) == VAlign::Center)
        QVERIFY(near(run.rect.center().y(), box.center().y()));
    else
        QVERIFY(near(run.rect.bottom(), box.bottom()));
    // Auto size shrinks the clip to the text's width and the font's height, while right alignment
    // keeps the right edge checked above.
    if (autoSize) QVERIFY(near(run.clip.width(), width) && near(run.clip.height(), height));
}

// A handler may change a caption from row to row: each row's caption is placed with its
// own width, also when a row shows a caption an earlier row had shown.
void TestText::captionChangedBetweenRowsIsMeasuredAgain() {
    const QStringList captions{"SIM", "NÃO INFORMADO PELO SERVIDOR", "SIM", "SIM", "NÃO"};
    std::vector<QVariantMap> rowValues;
    for (const QString& caption : captions) rowValues.push_back({{"LEGENDA", caption}});
    VectorPipeline rows(rowValues);
    Report report;
    report.setPipeline(&rows);
    report.detail().setHeight(Length::mm(20));
    const Font font{"Arial", 9, true};
    // Two labels in one band: an upright one with auto size and a turned one without.
    for (const bool turned : {false, true}) {
        Label& label = report.detail().add(
            Label("legenda", QString(), Box::mm(10, 2, 80, 12), font, HAlign::Right));
        label.autoSize(!turned).turned(turned);
    }
    // Before each row prints, both labels take that row's caption from the pipeline's current row.
    report.detail().beforePrint = [&] {
        for (const auto& component : report.detail().components())
            if (auto* label = dynamic_cast<Label*>(component.get()))
                label->setCaption(rows.value("LEGENDA").toString());
    };
    const Document document = paginate(report);
    std::vector<TextRun> runs;
    for (int page = 0; page < document.pageCount(); ++page)
        runs.insert(runs.end(), document.page(page).texts.begin(), document.page(page).texts.end());
    // Two runs per row, upright then turned, so run i belongs to caption i / 2.
    QCOMPARE(runs.size(), std::size_t(2 * captions.size()));
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const QString& caption = captions[static_cast<qsizetype>(i / 2)];
        const TextRun& run = runs[i];
        QCOMPARE(run.text, caption);
        const double width = textWidth(font, caption);
        if (run.rotation == 0) {
            // Exact equality catches a width kept from another row, such as the third row's "SIM"
            // printed after the long caption.
            QVERIFY2(run.rect.width() == width, qPrintable(caption));
            // 90 is the box's right edge (10 + 80), kept by right alignment under auto size.
            QVERIFY(near(run.rect.right(), 90));
        } else {
            QVERIFY2(run.rect.height() == width, qPrintable(caption));
        }
    }
}

void TestText::turnedLabelIsCentredInItsCell_data() {
    QTest::addColumn<QString>("character");
    QTest::addColumn<double>("left");
    QTest::newRow("ppLabel1, M") << "M" << 2.907;
    QTest::newRow("ppLabel14, I") << "I" << 36.272;
    QTest::newRow("ppLabel15, W") << "W" << 38.902;
}

void TestText::turnedLabelIsCentredInItsCell() {
    QFETCH(QString, character);
    QFETCH(double, left);
    const Font font{"Arial", 8, true};
    // The cell is 2.5 mm by 2.381 mm, and both labels' centres must meet its centre.
    const QRectF cell(left, 16.579, 2.5, 2.381);
    const Document document =
        printOnce(Label("cell", character,
                        Box::mm(cell.left(), cell.top(), cell.width(), cell.height()), font)
                      .align(HAlign::Center, VAlign::Center)
                      .turned());
    const TextRun& run = document.page(0).texts.at(0);
    QCOMPARE(run.rotation, 90);
    QCOMPARE(run.text, character);
    QVERIFY(near(run.rect.center().x(), cell.center().x()));
    QVERIFY(near(run.rect.center().y(), cell.center().y()));
    // Turned, the character's advance runs up the page and the font's height across it.
    QVERIFY(near(run.rect.height(), textWidth(font, character)));
    QVERIFY(near(run.rect.width(), fontMeasures(font).height));
    // The clip stays the cell itself, whatever size the turned run has.
    QCOMPARE(run.clip, cell);
}

void TestText::imageKeepsItsAspectAnchoredTopLeft_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRectF>("expected");
    // A wide picture is limited by the box's 37 mm width: its height is 37 × 1029 / 1804 ≈ 21.1
    // mm, under the box's 23 mm.
    QTest::newRow("wide logo") << QSize(1804, 1029) << QRectF(4.2, 3.7, 37.0, 37.0 * 1029 / 1804);
    // A tall picture is limited by the 23 mm height, giving 11.5 mm of width; it stays at the
    // box's top-left, not centred.
    QTest::newRow("tall picture") << QSize(100, 200) << QRectF(4.2, 3.7, 11.5, 23.0);
}

void TestText::imageKeepsItsAspectAnchoredTopLeft() {
    QFETCH(QSize, picture);
    QFETCH(QRectF, expected);
    QImage image(picture, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const Document document =
        printOnce(Image("ppImageMaster", Box::mm(4.2, 3.7, 37.0, 23.0), image));
    const QRectF rect = document.page(0).images.at(0).rect;
    QVERIFY(near(rect.left(), expected.left()) && near(rect.top(), expected.top()));
    QVERIFY(near(rect.width(), expected.width()) && near(rect.height(), expected.height()));
}

// What the check of cut texts lists: a line whose ink passes its box's sides. The
// registration sheet's "UF" and "SEÇÃO" values measure wider than their boxes by less than
// their glyphs' side bearings and print whole; they are not listed.
void TestText::cutMeansInkOutsideTheBox_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Font>("font");
    QTest::addColumn<double>("boxWidth");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("advancePasses");
    QTest::addColumn<bool>("cut");
    const Font helvetica10{"Helvetica", 10.0, true};
    const Font helvetica12{"Helvetica", 12.0, true};
    QTest::newRow("UF, advance past the box, ink inside")
        << "RN" << helvetica10 << 5.0 << int(HAlign::Left) << true << false;
    QTest::newRow("SEÇÃO, centred, advance past both sides")
        << "0048" << helvetica12 << 9.3 << int(HAlign::Center) << true << false;
    // At 4.5 mm the ink itself passes the box's side.
    QTest::newRow("UF in a narrower box")
        << "RN" << helvetica10 << 4.5 << int(HAlign::Left) << true << true;
    // The advance fits, so the ink cannot pass the box.
    QTest::newRow("fits by its advance")
        << "RN" << helvetica10 << 5.5 << int(HAlign::Left) << false << false;
    QTest::newRow("UNIDADE, a long name")
        << "CAMPUS SERRA DO NORTE" << helvetica10 << 36.0 << int(HAlign::Left) << true << true;
    // Right-aligned, the overlong text starts left of the box, so the cut is on the left side.
    QTest::newRow("right-aligned, cut on the left")
        << "CAMPUS SERRA DO NORTE" << helvetica10 << 36.0 << int(HAlign::Right) << true << true;
}

void TestText::cutMeansInkOutsideTheBox() {
    QFETCH(QString, text);
    QFETCH(Font, font);
    QFETCH(double, boxWidth);
    QFETCH(int, align);
    QFETCH(bool, advancePasses);
    QFETCH(bool, cut);
    const double width = textWidth(font, text);
    // Confirms each row's box lies on the intended side of the text's advance width.
    QCOMPARE(width > boxWidth, advancePasses);
    const QRectF box(20.0, 30.0, boxWidth, 5.0);
    // The cut decision depends on the ink's extent, not on the advance: the first two rows pass
    // the box by advance and still are not cut.
    QCOMPARE(printsCutSideways(text, width, TextStyle{font, HAlign(align), VAlign::Top}, box), cut);
    // What prints agrees: the run placed in the box crosses it exactly when the line is cut.
    Page page;
    placeLine(page, text, width, TextStyle{font, HAlign(align), VAlign::Top}, box);
    QCOMPARE(page.texts.size(), std::size_t(1));
    // The run placed for the line flags crossesClip exactly when printsCutSideways calls it cut.
    QCOMPARE(page.texts.front().crossesClip, cut);
}

QTEST_MAIN(TestText)
#include "tst_text.moc"
