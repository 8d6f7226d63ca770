/*
 * Lays out the folder-label sheet on a custom 210 × 310 mm page, with fixed columns filled across,
 * then down. Each label's detail band shows the name twice, with a strip of turned
 * single-character cells between the two. Before each row prints, the strip cells take the name's
 * first grapheme clusters, and the strip flags a cut when the name is longer than the strip.
 * applySheetMargins runs after buildFolderLabelSheet and replaces the fixed top margin and column
 * positions with the typed ones.
 */
#include "reports/folder_labels/FolderLabelLayout.h"

#include <QTextBoundaryFinder>
#include <array>

#include "engine/Report.h"
#include "reports/folder_labels/SheetMargins.h"

namespace koru::reports::folder_labels {

namespace {

using engine::Box;
using engine::DataText;
using engine::Font;
using engine::HAlign;
using engine::Label;
using engine::Length;
using engine::Region;
using engine::VAlign;

const Font nameFont{QStringLiteral("Arial"), 8.0, false};
const Font stripFont{QStringLiteral("Arial"), 8.0, true};

// Left edges of the strip's cells, ppLabel1 to ppLabel15.
constexpr std::array<double, stripLength> cellLefts = {2.907,  5.722,  8.272,  10.822, 13.372,
                                                       15.922, 18.472, 21.022, 23.572, 26.122,
                                                       28.672, 31.222, 33.772, 36.272, 38.902};
constexpr double cellTop = 16.579;
constexpr double lastCellTop = 16.669;
constexpr double cellWidth = 2.5;
constexpr double cellHeight = 2.381;

// The strip of a label: the cells take the characters of the row's name.
void ppDetailBand1BeforePrint(const engine::Report& report, const engine::Pipeline& pipeline) {
    // stripCaptions always returns stripLength entries, so captions[k - 1] is in range for every
    // cell.
    const QStringList captions =
        stripCaptions(engine::dataText(pipeline.value(QStringLiteral("NOME"))));
    for (int k = 1; k <= stripLength; ++k)
        report.component<Label>(stripCellName(k)).setCaption(captions[k - 1]);
}

}  // namespace

// The same names are used to build the cells and to find them before each print, so both sides
// must use this function.
QString stripCellName(int k) { return QStringLiteral("ppLabel%1").arg(k); }

void buildFolderLabelSheet(engine::Report& report, engine::Pipeline* pipeline) {
    engine::PageSetup& page = report.pageSetup();
    page.setPaper(engine::Paper::custom(Length::mm(210.0), Length::mm(310.0)));
    page.setOrientation(engine::Orientation::Portrait);
    page.setMargins(Length::mm(0.0), Length::mm(0.0), Length::mm(15.0), Length::mm(0.0));
    page.setPrinterName(QStringLiteral("Default"));
    page.setPaperSource(QStringLiteral("Default"));
    page.setDocumentName(QStringLiteral("Report"));
    page.setDuplex(engine::Duplex::Vertical);

    engine::Columns& columns = report.columns();
    columns.count = columnCount;
    columns.width = Length::mm(columnPitch);
    // These four fixed positions stand until applySheetMargins replaces them with the ones derived
    // from the left margin.
    columns.positions = {Length::mm(0.0), Length::mm(45.0), Length::mm(90.0), Length::mm(135.0)};
    columns.traversal = engine::ColumnTraversal::AcrossThenDown;

    report.setPipeline(pipeline);
    // With no rows, a blank page is produced instead of no page at all.
    report.setNoDataBehaviour(engine::NoDataBehaviour::BlankPage);
    report.previewOptions() = {.thumbnails = true,
                               .outline = true,
                               .search = true,
                               .title = QStringLiteral("Etiqueta Pendular")};

    // The header and footer bands take no space, so labels start at the top margin.
    for (engine::Band* empty : {&report.pageHeader(), &report.columnHeader(),
                                &report.columnFooter(), &report.pageFooter()})
        empty->setHeight(Length::mm(0.0));

    engine::Band& detail = report.detail();
    detail.setHeight(Length::mm(35.0));
    // A fixed height keeps every label 35 mm tall however the name wraps.
    detail.setDynamic(false);
    // clang-format off
    detail.add(DataText("ppDBText1", pipeline, "nome", Box::mm(2.385,  3.404, 40.217, 9.003), nameFont)).wordWrap().setCheckedAs("nome");
    Region& strip = detail.add(Region("ppRegion1", Box::mm(2.385, 15.795, 40.214, 4.763)));
    for (int k = 1; k <= stripLength; ++k)
        strip.add(Label(stripCellName(k), QString(),
                        Box::mm(cellLefts[k - 1], k == stripLength ? lastCellTop : cellTop, cellWidth, cellHeight),
                        stripFont)).align(HAlign::Center, VAlign::Center).turned();
    detail.add(DataText("ppDBText2", pipeline, "nome", Box::mm(2.385, 23.545, 40.217, 9.003), nameFont)).wordWrap();
    // clang-format on
    // The name below is the name above again: a cut there is listed once, as "nome". The
    // strip spells the name's first characters (a letter with its accents counts once).
    strip.setCheckedAs(QStringLiteral("faixa"));
    // With a null pipeline there is never a cut. A name of stripLength + 1 clusters is cut; a name
    // of exactly stripLength clusters fits.
    strip.cutWhen([pipeline] {
        return pipeline &&
               characterCount(engine::dataText(pipeline->value(QStringLiteral("NOME")))) >
                   stripLength;
    });
    report.cutCheck() = {true, QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"),
                         QStringLiteral("etiqueta"), QStringLiteral("etiquetas")};

    // The strip is refilled for each row before it prints, so no caption carries over from the row
    // before.
    detail.beforePrint = [&report, pipeline] {
        if (pipeline) ppDetailBand1BeforePrint(report, *pipeline);
    };
}

int characterCount(const QString& text) {
    // Each grapheme cluster counts once, so "É" written as E plus a combining accent counts 1.
    // toNextBoundary returns -1 at the end of the text, which stops the loop.
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (characters.toNextBoundary() > 0) ++count;
    return count;
}

QStringList stripCaptions(const QString& name) {
    QStringList captions;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype start = 0;
    // "Ana" gives "A", "n", "a", then empty strings up to stripLength; a longer name is cut after
    // stripLength clusters.
    while (captions.size() < stripLength) {
        const qsizetype end = characters.toNextBoundary();
        if (end < 0) break;
        captions << name.mid(start, end - start);
        start = end;
    }
    while (captions.size() < stripLength) captions << QString();
    return captions;
}

void applySheetMargins(engine::Report& report, const SheetMargins& margins) {
    // Only the top margin changes here; the other page margins keep what buildFolderLabelSheet
    // set.
    report.pageSetup().setTopMargin(Length::mm(margins.top));
    std::vector<Length> positions;
    // columnPositions turns the left margin into one position per column, in whole millimetres.
    for (qint32 position : columnPositions(margins.left)) positions.push_back(Length::mm(position));
    report.columns().positions = std::move(positions);
}

}  // namespace koru::reports::folder_labels
