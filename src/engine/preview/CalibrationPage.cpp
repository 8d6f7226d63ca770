/*
 * Builds a one-page calibration document: millimetre rulers along the top and left edges, five
 * crosses at the points calibrationCrosses() returns, each labelled with its position, then a
 * title, the printer's name and a short paragraph on how to measure. Every coordinate is in
 * millimetres from the paper's top-left corner. The helpers append lines straight to the page and
 * place single text lines through placeLine. The 210 × 297 mm constants are A4 portrait, the paper
 * calibrationPage sets, so the drawn positions agree with their labels.
 */
#include "engine/preview/CalibrationPage.h"

#include <QLocale>

#include "engine/Components.h"
#include "engine/TextLayout.h"

namespace koru::engine {

namespace {

// A4 portrait, in millimetres; the rulers' lengths, the crosses and the label side all derive from
// these two.
constexpr double paperWidth = 210.0;
constexpr double paperHeight = 297.0;
// Half the length of each arm, so a cross spans 12 mm each way.
constexpr double crossArm = 6.0;
// Where the rulers' zero lies: the paper's edge. Ticks start a little inside it, where
// every printer prints.
constexpr double rulerBase = 4.0;

// Sizes in points; only the title passes true for the third field.
const Font rulerFont{QStringLiteral("Arial"), 6.0, false};
const Font labelFont{QStringLiteral("Arial"), 7.0, false};
const Font titleFont{QStringLiteral("Arial"), 12.0, true};
const Font textFont{QStringLiteral("Arial"), 9.0, false};

// Weight in points; every mark on this page uses the thin default.
void line(Page& page, QPointF from, QPointF to, double weightPt = 0.25) {
    page.lines.push_back({from, to, weightPt, LineStyle::Single});
}

// One line, top-aligned in `box`; text that does not fit the box is left to placeLine.
void text(Page& page, const QString& words, const Font& font, QRectF box,
          HAlign align = HAlign::Left) {
    placeLine(page, words, TextStyle{font, align, VAlign::Top}, box);
}

// The multiple-of-10 test comes first because those are multiples of 5 too: 30 gives 6 mm, 35
// gives 4 mm, 37 gives 2 mm.
double tickLength(int mm) {
    if (mm % 10 == 0) return 6.0;
    if (mm % 5 == 0) return 4.0;
    return 2.0;
}

// Ticks every millimetre from the rulers' start; numbers every centimetre.
void rulers(Page& page) {
    // x runs from 4 to 206, so the ticks stop as far short of the right edge as they start inside
    // the left. Labels sit 6.5 mm below the baseline, just under the 6 mm centimetre ticks, in a
    // 10 mm box centred on the tick.
    for (int x = static_cast<int>(rulerBase); x <= static_cast<int>(paperWidth) - 4; ++x) {
        line(page, {double(x), rulerBase}, {double(x), rulerBase + tickLength(x)});
        if (x % 10 == 0)
            text(page, QString::number(x), rulerFont, QRectF(x - 5.0, rulerBase + 6.5, 10.0, 3.0),
                 HAlign::Center);
    }
    // The baseline is drawn across the same span as the ticks.
    line(page, {rulerBase, rulerBase}, {paperWidth - 4.0, rulerBase});
    // y runs from 4 to 293, 4 mm short of the bottom edge.
    for (int y = static_cast<int>(rulerBase); y <= static_cast<int>(paperHeight) - 4; ++y) {
        line(page, {rulerBase, double(y)}, {rulerBase + tickLength(y), double(y)});
        // y = 10 is not numbered. Its box (x 10.5 to 20.5, y 8.8 to 11.8) would overlap the top
        // ruler's "10" box (x 5 to 15, y 10.5 to 13.5).
        if (y % 10 == 0 && y > 10)
            text(page, QString::number(y), rulerFont, QRectF(rulerBase + 6.5, y - 1.2, 10.0, 3.0));
    }
    // The left ruler's baseline, over the same span as its ticks.
    line(page, {rulerBase, rulerBase}, {rulerBase, paperHeight - 4.0});
}

// Brazilian Portuguese formatting puts a comma before the single decimal: 105.0 becomes "105,0
// mm".
QString millimetres(double value) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 1) +
           QStringLiteral(" mm");
}

// The label goes 1 mm below and beside the centre. A cross at x 190 is past 106.5, so its 40 mm
// box spans 149 to 189, right-aligned. The middle cross at 105 is not past it and labels to its
// right.
void cross(Page& page, QPointF centre) {
    line(page, {centre.x() - crossArm, centre.y()}, {centre.x() + crossArm, centre.y()});
    line(page, {centre.x(), centre.y() - crossArm}, {centre.x(), centre.y() + crossArm});
    const QString position =
        QStringLiteral("%1 × %2").arg(millimetres(centre.x()), millimetres(centre.y()));
    // Beside the cross, towards the middle of the paper, so that no label runs off it.
    if (centre.x() > paperWidth / 2.0 + 1.0)
        text(page, position, labelFont, QRectF(centre.x() - 41.0, centre.y() + 1.0, 40.0, 3.5),
             HAlign::Right);
    else
        text(page, position, labelFont, QRectF(centre.x() + 1.0, centre.y() + 1.0, 40.0, 3.5));
}

}  // namespace

// Each corner cross is 20 mm in from two edges, so neighbours lie 170 mm apart across and 257 mm
// apart down, the distances the help text quotes. The middle cross sits at 105 × 148.5.
std::vector<QPointF> calibrationCrosses() {
    return {{20.0, 20.0},
            {paperWidth - 20.0, 20.0},
            {paperWidth / 2.0, paperHeight / 2.0},
            {20.0, paperHeight - 20.0},
            {paperWidth - 20.0, paperHeight - 20.0}};
}

Document calibrationPage(const QString& printerName) {
    PageSetup setup;
    setup.setPaper(Paper::a4());
    setup.setOrientation(Orientation::Portrait);
    // All margins are zero: the rulers and crosses are placed by their distance from the paper's
    // own edges.
    setup.setMargins(Length::mm(0.0), Length::mm(0.0), Length::mm(0.0), Length::mm(0.0));
    setup.setDocumentName(QStringLiteral("Calibração"));
    // An empty name leaves the setup's printer as it is.
    if (!printerName.isEmpty()) setup.setPrinterName(printerName);
    Document document(setup);
    Page& page = document.addPage();
    rulers(page);
    for (const QPointF& centre : calibrationCrosses()) cross(page, centre);

    // A 150 mm text column from x 30 to 180, centred on the paper.
    const double left = 30.0;
    const double width = paperWidth - 2 * left;
    text(page, QStringLiteral("Página de calibração"), titleFont, QRectF(left, 60.0, width, 6.0),
         HAlign::Center);
    // An empty printer name still takes its 4.5 mm slot, so the help keeps its place.
    text(page, printerName, textFont, QRectF(left, 67.0, width, 4.5), HAlign::Center);
    const QStringList help = {
        QStringLiteral(
            "Cada cruz mostra a que distância das bordas esquerda e superior do papel ela"),
        QStringLiteral("deveria estar. Meça com uma régua a partir das bordas do papel:"),
        QStringLiteral("Deslocamento: a posição esperada menos a medida na cruz de 20 × 20 mm."),
        QStringLiteral("Escala: a distância esperada entre duas cruzes (170 mm na horizontal,"),
        QStringLiteral("257 mm na vertical) dividida pela medida, vezes 100."),
        QStringLiteral("Digite os quatro números em \"Calibrar impressora…\" e imprima de novo:"),
        QStringLiteral("com a correção em uso, as medidas devem coincidir com as indicadas."),
    };
    // The seven sentences start at y 80 and step 5 mm, so the last one's box ends at 114.5.
    double top = 80.0;
    for (const QString& sentence : help) {
        text(page, sentence, textFont, QRectF(left, top, width, 4.5));
        top += 5.0;
    }
    return document;
}

}  // namespace koru::engine
