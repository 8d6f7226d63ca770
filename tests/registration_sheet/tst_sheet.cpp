// The registration sheet over the real database: which servants get a sheet, what each sheet
// prints, the per-servant telephone and dependants' lists, and the sheet's geometry on the page
// model and in a PDF file.
#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

#include "../engine/PdfText.h"
#include "SheetPages.h"
#include "TestDatabase.h"
#include "data/Connection.h"
#include "engine/PdfExport.h"
#include "reports/registration_sheet/RegistrationSheetReport.h"
#include "reports/registration_sheet/RegistrationSheetSelection.h"

using namespace koru::reports::registration_sheet;
using koru::engine::Document;
using koru::engine::LineStyle;
using koru::engine::Page;
using namespace sheet_pages;

// Lets whole SheetCriteria values travel through the QTest data table.
Q_DECLARE_METATYPE(SheetCriteria)

namespace {

// Expected dates use the system locale's short format. The tests then hold under whatever locale
// the machine runs, as long as the sheet formats dates the same way.
QString shortDate(int year, int month, int day) {
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat);
}

// Criteria for selection by name. The defaults are every unit (-1) and all categories.
SheetCriteria byName(const QString& name = {}, const QString& category = allCategories,
                     qint32 unit = -1) {
    SheetCriteria criteria;
    criteria.printType = PrintType::ByName;
    criteria.namePart = name;
    criteria.category = category;
    criteria.unitId = unit;
    return criteria;
}

// Leaves printType at its default. Rows below, such as the empty number finding nobody, hold only
// if that default selects by registration number.
SheetCriteria byNumber(const QString& number, qint32 unit = -1) {
    SheetCriteria criteria;
    criteria.registrationNumber = number;
    criteria.unitId = unit;
    return criteria;
}

// Boxes of the sheet, as the layout places them.
const QRectF nameBox = detailBox(3.7, 7.7, 112.2, 5.0);
// Band offsets shifted onto the paper: numberBox lands at left 6.35 + 117.5 = 123.85 mm and top
// 36.5 + 7.7 = 44.2 mm. textIn matches clips within 1e-6, so a box that is slightly off finds
// nothing.
const QRectF numberBox = detailBox(117.5, 7.7, 19.6, 5.0);
const QRectF workHoursBox = detailBox(92.6, 17.2, 10.3, 5.0);
const QRectF addressBox = detailBox(122.5, 35.7, 154.5, 4.7);
// The two telephone boxes sit on one row, their left edges 33.6 mm apart.
const QRectF phone1Box = detailBox(209.3, 45.0, 31.2, 5.0);
const QRectF phone2Box = detailBox(242.9, 45.0, 31.2, 5.0);

}  // namespace

class SheetTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void selectionFindsTheRightServants_data();
    void selectionFindsTheRightServants();
    void oneSheetPerServantAddress();
    void sheetPrintsTheServantsColumns();
    void telephonesAreTheFirstTwoOfTheServant();
    void dependantsInBirthOrderUnderTheHeading();
    void longListContinuesOnNextPageUnderNewHeader();
    void blankSheetAfterRealPrintShowsNoLists_data();
    void blankSheetAfterRealPrintShowsNoLists();
    void gridMatchesTheDesign();
    void pdfPutsTextWhereThePageModelSays();

private:
    // Each call reruns the servant statement on the shared report and paginates again, replacing
    // the previous call's selection.
    Document print(const SheetCriteria& criteria) {
        sheet_->openServants(servantStatement(criteria));
        return sheet_->paginate();
    }

    // Declared before sheet_, so it is destroyed after the report built on it.
    std::unique_ptr<koru::data::Connection> connection_;
    std::unique_ptr<RegistrationSheetReport> sheet_;
};

void SheetTest::initTestCase() {
    // The fixture is loaded before the connection and report are made, because every test reads
    // those rows.
    koru::testing::loadFixtureFile(QStringLiteral("registration_sheet/servants.sql"));
    connection_ = std::make_unique<koru::data::Connection>(
        QStringLiteral("registration-sheet-test"), QStringLiteral("PostgreSQL35W-consulta"),
        QStringLiteral("koruconsulta"));
    // One report serves the whole run; later tests reuse it after earlier prints.
    sheet_ = std::make_unique<RegistrationSheetReport>(*connection_);
}

void SheetTest::selectionFindsTheRightServants_data() {
    QTest::addColumn<SheetCriteria>("criteria");
    QTest::addColumn<QStringList>("numbers");
    const QStringList none;
    // Names sort as the server's Portuguese collation sorts them: "ÁGUA" before "ANA".
    QTest::newRow("number 482") << byNumber("482") << QStringList{"482"};
    QTest::newRow("number 482 in unit 12") << byNumber("482", 12) << QStringList{"482"};
    QTest::newRow("number 482 in unit 10") << byNumber("482", 10) << none;
    // Numbers match exactly as typed. A trailing blank, an empty number or a quoted one finds
    // nobody.
    QTest::newRow("number with a trailing blank") << byNumber("482 ") << none;
    QTest::newRow("empty number") << byNumber("") << none;
    QTest::newRow("number with a quote") << byNumber("48'2") << none;
    // Deleted persons, deleted sectors and a servant without an address are left out even when the
    // number matches.
    QTest::newRow("number of a deleted person") << byNumber("5005") << none;
    QTest::newRow("number of a deleted sector") << byNumber("6006") << none;
    QTest::newRow("number without address") << byNumber("3003") << none;
    // 1001 appears twice because that servant has two address rows, and each row yields its own
    // sheet.
    QTest::newRow("by name, defaults")
        << byName() << QStringList{"2002", "482", "1001", "1001", "4004"};
    QTest::newRow("docente, unit 12, ' Luz '")
        << byName(" Luz ", "docente", 12) << QStringList{"482"};
    QTest::newRow("tecnico Administrativo")
        << byName({}, "tecnico Administrativo") << QStringList{"1001", "1001", "4004"};
    // The quote is doubled in the pattern, so d'Ouro matches the name BRUNO D'OURO with its quote.
    QTest::newRow("name with a quote") << byName("d'Ouro") << QStringList{"1001", "1001"};
    QTest::newRow("quote in the category") << byName({}, "d'x") << none;
    QTest::newRow("unit alone") << byName({}, allCategories, 20) << QStringList{"4004"};
    QTest::newRow("name part matches nobody") << byName("zzz") << none;
}

void SheetTest::selectionFindsTheRightServants() {
    QFETCH(SheetCriteria, criteria);
    QFETCH(QStringList, numbers);
    // Rows are read through servants() after openServants, by the NUMMATRIC alias, in the
    // statement's order.
    auto& servants = sheet_->servants();
    sheet_->openServants(servantStatement(criteria));
    QStringList found;
    for (int row = 0; row < servants.rowCount(); ++row)
        found << servants.value(row, QStringLiteral("NUMMATRIC")).toString();
    QCOMPARE(found, numbers);
}

void SheetTest::oneSheetPerServantAddress() {
    const Document document = print(byName());
    // ÁGUA, ANA, BRUNO twice (two addresses), EDUARDO over two pages.
    QCOMPARE(document.pageCount(), 6);
    // The sixth page is EDUARDO's continuation. It repeats no name box, so it expects an empty
    // one.
    const QStringList expected{
        "ÁGUA CLARA SOUSA", "ANA LUZ PEREIRA", "BRUNO D'OURO", "BRUNO D'OURO",
        "EDUARDO MUITOS DEPENDENTES", ""};
    for (int page = 0; page < document.pageCount(); ++page) {
        const QString name = textIn(document.page(page), nameBox);
        // The long name is cut at its box: a prefix of the name, within the box's width.
        QVERIFY2(name.startsWith(expected[page]) || (expected[page].isEmpty() && name.isEmpty()),
                 qPrintable(QStringLiteral("page %1: %2").arg(page).arg(name)));
    }
    // Page 4 is EDUARDO's first page, and its long name is the one cut at the box.
    const auto& cut = document.page(4).texts;
    const auto run = std::find_if(cut.begin(), cut.end(),
                                  [](const auto& r) { return sameRect(r.clip, nameBox); });
    QVERIFY(run != cut.end());
    // The printed part is shorter than 60 characters, so the name was cut rather than printed
    // whole.
    QVERIFY(run->text.size() < 60);
    QVERIFY(run->rect.left() >= nameBox.left() - 1e-6);
    QVERIFY(run->rect.right() < nameBox.right() + 3.0);  // at most the one character cut across
    QVERIFY(run->rect.height() < 6.0);                   // one line, not wrapped
}

void SheetTest::sheetPrintsTheServantsColumns() {
    // Explicit defaults, giving the same pages as byName(): page 0 ÁGUA, 1 ANA, 2 and 3 BRUNO.
    const Document document = print(byName({}, allCategories, -1));
    const Page& agua = document.page(0);
    const Page& ana = document.page(1);
    const Page& bruno1 = document.page(2);
    const Page& bruno2 = document.page(3);

    QCOMPARE(textIn(ana, numberBox), QStringLiteral("482"));
    QCOMPARE(textIn(ana, workHoursBox), QStringLiteral("de"));  // regime code '99'
    QCOMPARE(textIn(bruno1, workHoursBox), QStringLiteral("40 h"));
    QCOMPARE(textIn(agua, workHoursBox), QString());  // deleted regime

    // Earliest admission events of each kind.
    QCOMPARE(textIn(ana, detailBox(141.8, 7.7, 24.9, 5.0)), shortDate(2003, 8, 15));
    QCOMPARE(textIn(ana, detailBox(181.2, 7.7, 27.5, 5.0)), shortDate(1999, 2, 1));
    QCOMPARE(textIn(ana, detailBox(3.7, 35.7, 29.4, 5.0)), shortDate(1975, 4, 23));
    QCOMPARE(textIn(ana, detailBox(34.9, 35.7, 79.1, 4.7)), QStringLiteral("Parnaíba"));
    QCOMPARE(textIn(ana, detailBox(209.6, 16.9, 36.0, 4.7)), QStringLiteral("CAMPUS NORTE"));
    QCOMPARE(textIn(ana, detailBox(104.0, 17.2, 104.5, 3.8)),
             QStringLiteral("COORDENAÇÃO DE FÍSICA"));

    // Concatenations: whole when every part is there, empty when one part is null.
    QCOMPARE(textIn(ana, addressBox), QStringLiteral("RUA DAS FLORES, 100, APTO 201"));
    // BRUNO's two address rows come in no fixed order; one has no complement.
    QCOMPARE(QSet<QString>({textIn(bruno1, addressBox), textIn(bruno2, addressBox)}),
             QSet<QString>({QStringLiteral("AVENIDA FREI SERAFIM, 2280, SALA 3"), QString()}));
    // Null columns print nothing. BRUNO has no issuer and no blood type, so textIn gives empty for
    // those boxes.
    const QRectF issuer = detailBox(87.6, 72.8, 38.6, 5.0);
    const QRectF blood = detailBox(162.5, 82.0, 20.9, 5.0);
    QCOMPARE(textIn(ana, issuer), QStringLiteral("SSP/PI"));
    QCOMPARE(textIn(bruno1, issuer), QString());
    QCOMPARE(textIn(ana, blood), QStringLiteral("O+"));
    QCOMPARE(textIn(bruno1, blood), QString());

    // The bank is its identifier; the count of dependants includes one not listed.
    QCOMPARE(textIn(bruno1, detailBox(204.5, 54.2, 10.8, 5.0)), QStringLiteral("104"));
    // 5 counts ANA's dependants, one more than the four that dependantsInBirthOrderUnderTheHeading
    // finds listed.
    QCOMPARE(textIn(ana, detailBox(259.6, 91.3, 9.3, 5.0)), QStringLiteral("5"));
    QCOMPARE(textIn(ana, detailBox(3.7, 91.3, 31.8, 5.0)), QStringLiteral("0012345"));
    // A deleted situation still prints its name.
    QCOMPARE(textIn(bruno1, detailBox(184.9, 82.0, 91.5, 5.0)), QStringLiteral("CEDIDO"));
    QCOMPARE(textIn(ana, detailBox(4.0, 100.3, 135.0, 5.0)),
             QStringLiteral("ana.luz@instituto.edu.br"));

    // Cells filled in by hand print nothing, and so do the four lines above the title.
    for (const QRectF& handFilled :
         {detailBox(217.0, 7.7, 27.5, 5.0), detailBox(160.9, 63.5, 51.1, 5.0),
          detailBox(35.2, 82.0, 86.8, 5.0), detailBox(179.4, 91.3, 71.4, 5.0),
          detailBox(66.4, 1.3, 170.0, 3.4, headerTop)})
        QCOMPARE(textIn(ana, handFilled), QString());
    // The title is measured from headerTop in the header band, not from detailTop.
    QCOMPARE(textIn(ana, detailBox(66.4, 20.4, 170.0, 6.6, headerTop)),
             QStringLiteral("FICHA CADASTRAL"));
}

void SheetTest::telephonesAreTheFirstTwoOfTheServant() {
    // Six pages as in oneSheetPerServantAddress. Both of BRUNO's pages show the same telephone,
    // and EDUARDO's continuation shows none.
    const Document document = print(byName());
    // ÁGUA has no number, ANA three, BRUNO one, EDUARDO none.
    const QList<QStringList> expected{{"", ""},
                                      {"(86) 3222-0001", "(86) 99999-0002"},
                                      {"(86) 3215-1001", ""},
                                      {"(86) 3215-1001", ""},
                                      {"", ""},
                                      {"", ""}};
    for (int page = 0; page < document.pageCount(); ++page) {
        QCOMPARE(textIn(document.page(page), phone1Box), expected[page][0]);
        QCOMPARE(textIn(document.page(page), phone2Box), expected[page][1]);
    }
    // ANA's third number appears nowhere on her page, not only outside the two boxes.
    QVERIFY(!shows(document.page(1), QStringLiteral("(86) 98888-0003")));
}

void SheetTest::dependantsInBirthOrderUnderTheHeading() {
    // Servant 482 (ANA) fits on one page with her four listed dependants.
    const Document document = print(byNumber("482"));
    QCOMPARE(document.pageCount(), 1);
    const Page& page = document.page(0);
    // The kinship row of a deleted kinship is empty; the dependant without a birth date
    // comes last; the one without a person row is counted but not listed.
    QCOMPARE(dependantNames(page), QStringList({"JOÃO CÔNJUGE", "BEATRIZ LUZ PEREIRA",
                                                "CARLOS LUZ PEREIRA", "DANIEL LUZ PEREIRA"}));
    // The first dependant row starts at 36.5 + 117.5 = 154 mm. Each following row is 7.9 mm lower,
    // so the fourth starts at 177.7 mm.
    const double firstRow = detailTop + dependantsTop;
    for (int row = 0; row < 4; ++row) {
        const QRectF name = detailBox(5.0, 2.1, 108.7, 4.7, firstRow + row * dependantRow);
        // Every row's name box, 2.1 mm into the row, holds a name, so no row is skipped.
        QVERIFY2(!textIn(page, name).isEmpty(), qPrintable(QString::number(row)));
    }
    // The kinship column has three entries for four rows, and the first row's box is empty: the
    // spouse's kinship is the deleted one.
    QCOMPARE(dependantColumn(page, 184.0, 11.6), QStringList({"FILHO", "FILHO", "FILHO"}));
    QCOMPARE(textIn(page, detailBox(184.0, 2.1, 11.6, 4.7, firstRow)), QString());
    // The document numbers run 504, 502, 501, 503: the rows are sorted by birth, not by this
    // column.
    QCOMPARE(dependantColumn(page, 115.9, 32.0),
             QStringList({"504.000.000-04", "502.000.000-02", "501.000.000-01", "503.000.000-03"}));
    // Three dates for four rows: the dependant without a birth date comes last and prints no date.
    QCOMPARE(dependantColumn(page, 154.8, 21.4),
             QStringList({shortDate(1974, 1, 1), shortDate(2005, 3, 10), shortDate(2010, 5, 1)}));
    QCOMPARE(dependantColumn(page, 200.6, 46.0),
             QStringList({"Teresina", "Parnaíba", "Teresina", "São Luís"}));
    QCOMPARE(dependantColumn(page, 257.7, 6.6), QStringList({"PI", "PI", "PI", "MA"}));
    // Nothing is printed under "IRPF".
    for (const auto& run : page.texts)
        if (run.rect.top() > firstRow)
            QVERIFY2(run.rect.left() < leftMargin + 265.9, qPrintable(run.text));
    // Each row carries its rule at 7.4 mm.
    int rules = 0;
    // A line counts when it spans 2.9 to 277.3 mm of the band and sits 7.4 mm below a row top. For
    // the second row that is 154 + 7.9 + 7.4 = 169.3 mm.
    for (const auto& line : page.lines)
        if (near(line.from.x(), leftMargin + 2.9) && near(line.to.x(), leftMargin + 277.3))
            for (int row = 0; row < 4; ++row)
                if (near(line.from.y(), firstRow + row * dependantRow + 7.4)) ++rules;
    QCOMPARE(rules, 4);
}

void SheetTest::longListContinuesOnNextPageUnderNewHeader() {
    // Servant 4004 (EDUARDO) has twelve listed dependants, which take two pages.
    const Document document = print(byNumber("4004"));
    QCOMPARE(document.pageCount(), 2);
    // Five rows fit between the heading and the footer; the rest go on under a new header.
    QCOMPARE(dependantNames(document.page(0)),
             QStringList({"DEPENDENTE 01", "DEPENDENTE 02", "DEPENDENTE 03", "DEPENDENTE 04",
                          "DEPENDENTE 05"}));
    const Page& next = document.page(1);
    QCOMPARE(dependantNames(next),
             QStringList({"DEPENDENTE 06", "DEPENDENTE 07", "DEPENDENTE 08", "DEPENDENTE 09",
                          "DEPENDENTE 10", "DEPENDENTE 11", "DEPENDENTE 12"}));
    // On the continuation page the list starts right at the top of the detail band, 36.5 + 2.1 mm,
    // with no servant boxes above it.
    QCOMPARE(textIn(next, detailBox(5.0, 2.1, 108.7, 4.7, detailTop)),
             QStringLiteral("DEPENDENTE 06"));
    // The page header repeats, but the detail band's captions do not.
    QVERIFY(shows(next, QStringLiteral("FICHA CADASTRAL")));
    QVERIFY(!shows(next, QStringLiteral("NOME SERVIDOR")));
    // No text runs past 205 mm, the bottom of the footer band's 5 mm.
    for (const auto& run : next.texts)
        QVERIFY2(run.rect.bottom() <= footerTop + 5.0, qPrintable(run.text));
}

void SheetTest::blankSheetAfterRealPrintShowsNoLists_data() {
    // Both routes to an empty sheet are covered: the blank button, and a number selection that
    // matches nobody.
    QTest::addColumn<bool>("blankButton");
    QTest::newRow("blank sheet") << true;
    QTest::newRow("selection that finds nobody") << false;
}

void SheetTest::blankSheetAfterRealPrintShowsNoLists() {
    QFETCH(bool, blankButton);
    // A real print comes first, so any telephone or dependant left over from it would show on the
    // empty sheet.
    const Document real = print(byNumber("482"));
    QCOMPARE(textIn(real.page(0), phone1Box), QStringLiteral("(86) 3222-0001"));
    QCOMPARE(dependantNames(real.page(0)).size(), 4);

    if (blankButton)
        sheet_->openBlank();
    else
        sheet_->openServants(servantStatement(byNumber("no such number")));
    // The report's per-servant state must be cleared along with its servant rows.
    QCOMPARE(sheet_->servants().rowCount(), 0);
    QCOMPARE(sheet_->firstTelephone(), QString());
    QCOMPARE(sheet_->secondTelephone(), QString());
    QVERIFY(!sheet_->dependants().isOpen());
    const Document blank = sheet_->paginate();
    QCOMPARE(blank.pageCount(), 1);
    const Page& page = blank.page(0);
    // The grid, every caption and the heading print; no data box, telephone or dependant.
    QCOMPARE(page.lines.size(), real.page(0).lines.size() - 4 * 7);
    QVERIFY(shows(page, QStringLiteral("NOME SERVIDOR")));
    QVERIFY(shows(page, QStringLiteral("NOME DO DEPENDENTE")));
    QVERIFY(shows(page, QStringLiteral("FICHA CADASTRAL")));
    // The header picture is the only image.
    QCOMPARE(page.images.size(), std::size_t(1));
    // Data and telephone boxes are Helvetica, dependants' rows Arial 11: none prints.
    for (const auto& run : page.texts) {
        QVERIFY2(run.font.family != QStringLiteral("Helvetica"), qPrintable(run.text));
        QVERIFY2(run.font.pointSize != 11.0, qPrintable(run.text));
    }
    QVERIFY(dependantNames(page).isEmpty());
}

void SheetTest::gridMatchesTheDesign() {
    // Uses a blank sheet, so no data text mixes with the captions and the lines.
    sheet_->openBlank();
    const Page page = sheet_->paginate().page(0);
    // Matches a line by both ends within 1e-6 mm, its style and its weight. The first pair must be
    // the line's from point, so a reversed line does not match.
    const auto hasLine = [&](double x1, double y1, double x2, double y2, LineStyle style,
                             double weight) {
        for (const auto& line : page.lines)
            if (near(line.from.x(), x1) && near(line.from.y(), y1) && near(line.to.x(), x2) &&
                near(line.to.y(), y2) && line.style == style && near(line.weightPt, weight))
                return true;
        return false;
    };
    const double l = leftMargin;
    const double t = detailTop;
    // Double borders weigh 0.75 pt and the two heavy rules 1.5 pt. Coordinates are band offsets
    // added to the margin and to detailTop.
    QVERIFY(hasLine(l + 2.6, t + 3.2, l + 246.1, t + 3.2, LineStyle::Double, 0.75));
    QVERIFY(hasLine(l + 245.8, t + 0.0, l + 277.3, t + 0.0, LineStyle::Single, 0.75));
    QVERIFY(hasLine(l + 2.4, t + 106.1, l + 277.3, t + 106.1, LineStyle::Heavy, 1.5));
    QVERIFY(hasLine(l + 2.6, t + 116.9, l + 277.0, t + 116.9, LineStyle::Heavy, 1.5));
    QVERIFY(hasLine(l + 2.4, t + 3.6, l + 2.4, t + 163.4, LineStyle::Double, 0.75));
    QVERIFY(hasLine(l + 277.5, t + 0.0, l + 277.5, t + 163.2, LineStyle::Double, 0.75));
    QVERIFY(hasLine(l + 245.8, t + 0.0, l + 245.8, t + 31.8, LineStyle::Single, 0.75));
    QVERIFY(hasLine(l + 116.2, t + 3.2, l + 116.2, t + 13.0, LineStyle::Single, 0.75));
    QVERIFY(hasLine(l + 249.2, t + 68.8, l + 249.2, t + 78.1, LineStyle::Single, 0.75));
    QVERIFY(hasLine(l + 265.9, t + 106.1, l + 265.9, t + 116.9, LineStyle::Single, 0.75));
    // The footer's rule lies in the footer band, at 200 mm.
    QVERIFY(hasLine(l + 2.4, footerTop, l + 278.1, footerTop, LineStyle::Double, 0.75));
    // 15 rules, 3 borders, 48 separators and the footer's rule.
    QCOMPARE(page.lines.size(), std::size_t(15 + 3 + 48 + 1));

    // Captions at their places, Arial 7 bold; the heading in Arial 12 and 10 bold.
    const auto captionAt = [&](const QString& text, double x, double y, double size) {
        // A caption can occur more than once, so every run with that text is tried against the
        // place and the font.
        const auto runs = page.textRuns(text);
        for (const auto* run : runs)
            if (near(run->rect.left(), l + x) && near(run->rect.top(), t + y) &&
                run->font.family == QStringLiteral("Arial") && run->font.bold &&
                near(run->font.pointSize, size))
                return true;
        return false;
    };
    QVERIFY(captionAt("NOME SERVIDOR", 3.7, 4.2, 7));
    QVERIFY(captionAt("DATA  ADMISSÃO NO ZOB", 138.4, 4.2, 7));
    QVERIFY(captionAt("UF", 171.4, 87.8, 7));
    QVERIFY(captionAt("EMAIL ALTERNATIVO", 141.6, 97.1, 7));
    // The leading blank in " NASCIMENTO" belongs to the caption text and must match exactly.
    QVERIFY(captionAt(" NASCIMENTO", 150.8, 111.9, 12));
    QVERIFY(captionAt("PAREN-", 183.4, 107.2, 10));
    QVERIFY(captionAt("IRPF", 266.7, 109.5, 12));
    // Header: picture fitted into its box at the top left; the two fixed labels centred.
    QVERIFY(near(page.images[0].rect.left(), l + 4.2));
    QVERIFY(near(page.images[0].rect.top(), headerTop + 3.7));
    QVERIFY(page.images[0].rect.width() <= 37.0 + 1e-6);
    QVERIFY(page.images[0].rect.height() <= 23.0 + 1e-6);
    const auto* title = page.textRuns(QStringLiteral("FICHA CADASTRAL")).front();
    // The title is centred in its 170 mm box: 6.35 + 66.4 + 85 = 157.75 mm.
    QVERIFY(near(title->rect.center().x(), l + 66.4 + 85.0, 1e-6));
    QCOMPARE(title->font, (koru::engine::Font{QStringLiteral("Arial"), 16.0, true}));
    const auto* office =
        page.textRuns(QStringLiteral("DIRETORIA DE DESENVOLVIMENTO DE RECURSOS HUMANOS")).front();
    QCOMPARE(office->font, (koru::engine::Font{QStringLiteral("Tahoma"), 8.0, true}));
    // Footer: today's date at its place, in the system's short format (cut at the box when
    // the format is longer than the box).
    const QString today = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The date box is 14.3 mm wide. At least five characters must print, and they must begin
    // today's date.
    const QString printed = textIn(page, detailBox(3.2, 1.3, 14.3, 3.7, footerTop));
    QVERIFY2(printed.size() >= 5 && today.startsWith(printed), qPrintable(printed));
}

void SheetTest::pdfPutsTextWhereThePageModelSays() {
    const Document document = print(byNumber("482"));
    // The directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ficha.pdf"));
    koru::engine::writePdf(document, path);
    const auto sizes = readPdfPageSizes(path);
    QCOMPARE(sizes.size(), std::size_t(1));
    // 297 by 210 mm is A4 landscape, allowing 0.1 mm either way.
    QVERIFY2(near(sizes[0].widthMm, 297.0, 0.1) && near(sizes[0].heightMm, 210.0, 0.1),
             qPrintable(QStringLiteral("%1 x %2").arg(sizes[0].widthMm).arg(sizes[0].heightMm)));
    const auto words = readPdfWords(path);
    // Left edges exact to 0.1 mm; tops within the font's internal leading.
    const auto wordAt = [&](const QString& text, const QRectF& box) {
        for (const auto& word : words)
            if (word.text == text && near(word.rect.left(), box.left(), 0.1) &&
                near(word.rect.top(), box.top(), 1.5))
                return true;
        return false;
    };
    QVERIFY(wordAt("ANA", nameBox));
    QVERIFY(wordAt("482", numberBox));
    QVERIFY(wordAt("(86)", phone1Box));
    QVERIFY(wordAt("(86)", phone2Box));
    QVERIFY(wordAt("JOÃO", detailBox(5.0, 2.1, 108.7, 4.7, detailTop + dependantsTop)));
    // The caption NOME SERVIDOR is found by its first word at its place in the detail band.
    QVERIFY(wordAt("NOME", detailBox(3.7, 4.2, 20.0, 3.0)));
    const auto* title = document.page(0).textRuns(QStringLiteral("FICHA CADASTRAL")).front();
    // Takes the title's place from the page model itself, so model and PDF are compared directly.
    QVERIFY(wordAt("FICHA", title->rect));
    // Helvetica, Arial and Tahoma bold resolve to their metric twins, embedded.
    const QString fonts = pdfFonts(path);
    for (const char* font : {"NimbusSans-Bold", "LiberationSans-Bold", "TahomaBold"})
        QVERIFY2(fonts.contains(QLatin1String(font)), qPrintable(fonts));
}

// QTEST_MAIN builds the application object, which the APPLESS tests in the other files do without.
QTEST_MAIN(SheetTest)
#include "tst_sheet.moc"
