/*
 * Lays out the three mailing label sheets from one table of designs, each giving the paper,
 * margins, band heights, two column positions and the boxes of the name and the address.
 * buildLabelSheet applies the chosen design to a report. That covers the page setup, the bands and
 * two columns filled down then across. It also adds a name field, an address memo filled through
 * the given callback, the check for cut text and the preview options. Component names and label
 * counts come from the same kind of switch on LabelType.
 */
#include "reports/mailing_labels/LabelSheetLayout.h"

#include "engine/Report.h"

namespace koru::reports::mailing_labels {

namespace {

using engine::Box;
using engine::Font;
using engine::Length;
using engine::Paper;

// One label sheet as its report is designed; lengths in millimetres.
struct SheetDesign {
    LabelSheetNames names;
    Paper paper;
    double top, bottom, left, right;  // margins
    double headerHeight;              // the empty strip above the labels
    // Only two positions, matching the two columns buildLabelSheet always sets.
    double column1, column2;          // from the paper's left edge
    double columnWidth;
    double labelHeight;  // the detail band: the label pitch down a column
    Box nameText;        // inside the label
    Box addressMemo;
};

const Paper carta{QStringLiteral("Carta"), Length::mm(215.9), Length::mm(279.401)};
const Paper a4{QStringLiteral("A4"), Length::mm(210.0), Length::mm(297.0)};

// clang-format off
const SheetDesign sheet7x2{
    {QStringLiteral("ppReport7x2"), QStringLiteral("ppDBText82"), QStringLiteral("ppDBMemoEndereco3")},
    carta, 6.35, 6.35, 12.35, 6.35,  17.0,     6.35, 109.0,  101.6,  33.9,
    Box::mm(4.763, 4.498, 93.134, 3.969),  Box::mm(4.498, 9.79, 94.721, 19.844)};
const SheetDesign sheet8x2{
    {QStringLiteral("ppReport8x2"), QStringLiteral("ppReport9DBText1"), QStringLiteral("ppDBMemoEndereco2")},
    a4,    6.35, 6.35, 12.35, 6.35,  10.054,   7.0,  108.0,  95.65,  33.9,
    Box::mm(2.909, 4.498, 88.636, 3.969),  Box::mm(2.38, 10.319, 90.223, 19.579)};
const SheetDesign sheet10x2{
    {QStringLiteral("ppReport10x2"), QStringLiteral("ppDBText6"), QStringLiteral("ppDBMemoEndereco1")},
    a4,    6.35, 6.35, 5.0,  0.0,    10.0,     5.0,  107.5,  96.65,  25.4,
    Box::mm(2.91, 4.498, 93.398, 3.969),   Box::mm(2.646, 8.996, 93.398, 12.435)};
// clang-format on

const Font nameFont{QStringLiteral("Arial"), 9.0, false};
const Font addressFont{QStringLiteral("Arial"), 10.0, false};

// Sheet10x2 breaks out to the fallback, so a value outside the enumerators also gets the 10 x 2
// design.
const SheetDesign& design(LabelType type) {
    switch (type) {
        case LabelType::Sheet7x2:
            return sheet7x2;
        case LabelType::Sheet8x2:
            return sheet8x2;
        case LabelType::Sheet10x2:
            break;
    }
    return sheet10x2;
}

}  // namespace

LabelSheetNames labelSheetNames(LabelType type) { return design(type).names; }

// The rows times the two columns of each design: 7 x 2, 8 x 2 and 10 x 2. The fallback is 20, as
// in design().
int labelsPerSheet(LabelType type) {
    switch (type) {
        case LabelType::Sheet7x2:
            return 14;
        case LabelType::Sheet8x2:
            return 16;
        case LabelType::Sheet10x2:
            break;
    }
    return 20;
}

void buildLabelSheet(engine::Report& report, LabelType type, engine::DataMemo::GetMemo getAddress) {
    const SheetDesign& sheet = design(type);
    engine::PageSetup& page = report.pageSetup();
    page.setPaper(sheet.paper);
    page.setOrientation(engine::Orientation::Portrait);
    page.setMargins(Length::mm(sheet.top), Length::mm(sheet.bottom), Length::mm(sheet.left),
                    Length::mm(sheet.right));
    page.setDocumentName(labelPrintJobName);
    page.setPrinterName(QStringLiteral("Default"));
    page.setPaperSource(QStringLiteral("Bandeja 1"));

    // The page header is the empty strip that places the first row of labels below the top margin.
    report.pageHeader().setHeight(Length::mm(sheet.headerHeight));
    // With zero-height column header and footer, each column holds nothing but labels.
    report.columnHeader().setHeight(Length::mm(0.0));
    report.columnFooter().setHeight(Length::mm(0.0));
    report.detail().setHeight(Length::mm(sheet.labelHeight));

    engine::Columns& columns = report.columns();
    columns.count = 2;
    columns.positions = {Length::mm(sheet.column1), Length::mm(sheet.column2)};
    columns.width = Length::mm(sheet.columnWidth);
    // Down then across: a 7 x 2 sheet fills the seven labels of the left column before starting
    // the right one.
    columns.traversal = engine::ColumnTraversal::DownThenAcross;

    engine::Band& label = report.detail();
    // Each field takes its component name from the design and its box and font from the tables
    // above. setCheckedAs names it for the check of cut text.
    label
        .add(engine::DataText(sheet.names.nameText, nullptr, QStringLiteral("NOME"), sheet.nameText,
                              nameFont))
        .setCheckedAs(QStringLiteral("nome"));
    label
        .add(engine::DataMemo(sheet.names.addressMemo, sheet.addressMemo, addressFont,
                              std::move(getAddress)))
        .setCheckedAs(QStringLiteral("endereço"));
    // The preview lists the labels whose name or address prints cut.
    report.cutCheck() = {true, QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"),
                         QStringLiteral("etiqueta"), QStringLiteral("etiquetas")};

    // With no rows, the preview still shows one blank page.
    report.setNoDataBehaviour(engine::NoDataBehaviour::BlankPage);
    report.previewOptions() = engine::PreviewOptions{.thumbnails = true,
                                                     .outline = false,
                                                     .search = false,
                                                     .title = QStringLiteral("Mala Direta")};
}

}  // namespace koru::reports::mailing_labels
