// What the preview shows against what prints: the first page of each report, laid out over
// rows held in memory, is painted run by run as the preview paints it, at the fitting zooms
// and beyond, on ordinary and doubled screens. Each run's glyphs must stand where the paper
// puts them (so a line is cut at the same character on both), and a run whose ink lies inside
// its box on paper must lose nothing to its box on screen.
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

#include "engine/Document.h"
#include "engine/Painting.h"
#include "engine/Pipeline.h"
#include "engine/Report.h"
#include "reports/folder_labels/FolderLabelLayout.h"
#include "reports/mailing_labels/AddressBlock.h"
#include "reports/mailing_labels/LabelSheetLayout.h"
#include "reports/registration_sheet/RegistrationSheetLayout.h"

using namespace koru::engine;
using koru::reports::mailing_labels::LabelType;

namespace {

// The paper's reference: the resolution text is measured and printed at.
constexpr double paperDpi = 1200.0;
constexpr double mmPerPaperPixel = 25.4 / paperDpi;
// Darker than this counts as ink (a quarter of a pixel's coverage).
constexpr int inkGray = 192;

const QImage& paperDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(paperDpi / 0.0254));
        image.setDotsPerMeterY(qRound(paperDpi / 0.0254));
        return image;
    }();
    return device;
}

// Where a run's ink lies on paper, in millimetres, from the font's glyph outlines at the
// paper's resolution.
QRectF paperInk(const TextRun& run) {
    const QFontMetricsF metrics(toQFont(run.font), &paperDevice());
    // Leading blanks have no ink but a glyph box of their own at the line's start.
    qsizetype blanks = 0;
    while (blanks < run.text.size() && run.text[blanks] == QLatin1Char(' ')) ++blanks;
    const QRectF glyphs = metrics.boundingRect(run.text.mid(blanks))
                              .translated(metrics.horizontalAdvance(run.text.left(blanks)), 0.0);
    const QRectF ink(glyphs.left() * mmPerPaperPixel, glyphs.top() * mmPerPaperPixel,
                     glyphs.width() * mmPerPaperPixel, glyphs.height() * mmPerPaperPixel);
    if (run.rotation == 0) return ink.translated(run.rect.left(), run.rect.top() + run.ascent);
    // Turned counter-clockwise about the run's centre: the line runs up from the bottom.
    const QPointF centre = run.rect.center();
    const double length = run.rect.height();
    const double across = run.rect.width();
    const double baseline = centre.x() - across / 2.0 + run.ascent;
    return QRectF(QPointF(baseline + ink.top(), centre.y() + length / 2.0 - ink.right()),
                  QPointF(baseline + ink.bottom(), centre.y() + length / 2.0 - ink.left()));
}

struct Screen {
    double pixelsPerMm;  // the zoom, in the view's logical pixels
    double ratio;        // device pixels per logical pixel
    double devicePixelsPerMm() const { return pixelsPerMm * ratio; }
};

// A piece of the page painted as the preview paints it: the page at the zoom from the view's
// origin, with only `run` on it, seen through `area` (in the view's logical pixels).
QImage paintRun(const TextRun& run, const Screen& screen, const QRect& area) {
    QImage image(area.size() * screen.ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(screen.ratio);
    image.fill(Qt::white);
    Page page;
    page.texts.push_back(run);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    scaleToMillimetres(painter, screen.pixelsPerMm * 25.4, screen.pixelsPerMm * 25.4);
    paintPage(page, painter);
    return image;
}

// The ink's extent in the image's device pixels (null when there is none).
QRect inkExtent(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(line[x]) >= inkGray) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The most ink the clip took away from one line of pixels across the run (a column for a
// line of text, a row for a turned one), in whole pixels' worth. A glyph cut at the box's end
// loses whole strokes; ink that only touches the box's top or bottom edge (baselines land on
// whole pixels on screen) loses a fraction of a pixel per line.
double lostInk(const QImage& clipped, const QImage& whole, bool across) {
    std::vector<double> lost(static_cast<std::size_t>(across ? whole.width() : whole.height()));
    for (int y = 0; y < whole.height(); ++y) {
        const auto* c = reinterpret_cast<const QRgb*>(clipped.constScanLine(y));
        const auto* w = reinterpret_cast<const QRgb*>(whole.constScanLine(y));
        for (int x = 0; x < whole.width(); ++x)
            lost[static_cast<std::size_t>(across ? x : y)] +=
                std::max(0, qGray(c[x]) - qGray(w[x])) / 255.0;
    }
    return *std::max_element(lost.begin(), lost.end());
}

// Rows of the three reports, with the long texts that fill their boxes.
QVariantMap addressRow(const QString& name, const QString& street, const QString& district,
                       const QString& city, const QString& cep) {
    return {{"NOME", name},       {"ENDERECO2", street}, {"complemento", QStringLiteral("APTO 12")},
            {"bairro", district}, {"CIDADE", city},      {"ESTADO", QStringLiteral("CE")},
            {"CEP", cep}};
}

std::vector<QVariantMap> addressRows() {
    return {addressRow("MARIA DAS GRAÇAS NASCIMENTO BEZERRA",
                       "RUA DESEMBARGADOR LEITE ALBUQUERQUE, 1234", "BOM JARDIM", "FORTALEZA",
                       "60000-300"),
            addressRow("JOSÉ WILSON DE CASTRO ARAÚJO", "AVENIDA BEZERRA DE MENEZES, 2005",
                       "BOA VISTA DO CASTELO", "MARACANAÚ", "61900-410"),
            addressRow("ANTÔNIA MIRANDA", "TRAVESSA SÃO JOSÉ, 7", "CENTRO", "SOBRAL", "62010-030"),
            addressRow("FRANCISCO ÍTALO QUEIROZ MONTEIRO FILHO", "RUA PADRE CÍCERO, 450",
                       "PARQUE ARAXÁ", "JUAZEIRO DO NORTE", "63010-970")};
}

QVariantMap servantRow() {
    const QDate birth(1971, 3, 28);
    return {{"NOME", "FRANCISCA DAS CHAGAS NASCIMENTO VASCONCELOS"},
            {"NUMMATRIC", 1234567.0},
            {"dtadm_orgao", QDate(1995, 8, 1)},
            {"DTADM_SERVPUBL_FED", QDate(1994, 2, 14)},
            {"DESCRCARGO", "PROFESSOR DO ENSINO BASICO, TECNICO E TECNOLOGICO"},
            {"CARGA_HORARIA", 40.0},
            {"NOMESETOR", "COORDENADORIA DE GESTÃO DE PESSOAS E DESENVOLVIMENTO INSTITUCIONAL"},
            {"UNIDADE", "CAMPUS MARACANAÚ"},
            {"nome_pai", "RAIMUNDO NONATO VASCONCELOS"},
            {"nome_mae", "MARIA DE LOURDES NASCIMENTO VASCONCELOS"},
            {"nascimento_data", birth},
            {"cidadenasc", "LIMOEIRO DO NORTE"},
            {"ESTADONASC", "CE"},
            {"ENDERECO", "RUA DESEMBARGADOR LEITE ALBUQUERQUE, 1234 - APTO 302 - ALDEOTA"},
            {"BAIRRO", "BOM JARDIM"},
            {"CIDADE", "FORTALEZA"},
            {"ESTADO", "CE"},
            {"CEP", "60000-300"},
            {"CPF", "123.456.789-09"},
            {"titulacao", "ESPECIALIZAÇÃO"},
            {"nivel_escolaridade", "SUPERIOR COMPLETO"},
            {"pagto_banco_id", 1.0},
            {"pagto_agencia", "3462-7"},
            {"CONTA", "45987-X"},
            {"pis_pasep", "120.54698.21-7"},
            {"rg", "2003010123456"},
            {"rg_data", QDate(2003, 5, 20)},
            {"ORGAOEMISSOR", "SSP/CE"},
            {"titulo_numero", "0123 4567 0701"},
            {"titulo_zona", "112"},
            {"titulo_secao", "0456"},
            {"titulo_uf", "CE"},
            {"titulo_data_emissao", QDate(1989, 9, 12)},
            {"ESTADOCIVIL", "CASADA"},
            {"TIPOSANGUINEO", "O+"},
            {"SITUACAOSERVIDOR", "ATIVO PERMANENTE"},
            {"ctps_numero", "CREA 060123456-7"},
            {"EMAIL", "francisca.vasconcelos@instituicao.edu.br"},
            {"email_secundario", "chaguinha.vasconcelos1971@provedor.com.br"}};
}

std::vector<QVariantMap> dependantRows() {
    return {{{"nome", "PEDRO HENRIQUE NASCIMENTO VASCONCELOS"},
             {"cpf", "987.654.321-00"},
             {"nascimento_data", QDate(2001, 11, 3)},
             {"GRAUPARENTESCO", "FILHO"},
             {"cidadenasc", "FORTALEZA"},
             {"estadonasc", "CE"}},
            {{"nome", "ANA BEATRIZ NASCIMENTO VASCONCELOS"},
             {"cpf", "876.543.210-99"},
             {"nascimento_data", QDate(2004, 6, 30)},
             {"GRAUPARENTESCO", "FILHA"},
             {"cidadenasc", "MARACANAÚ"},
             {"estadonasc", "CE"}}};
}

Page firstPageOfLabels(LabelType type) {
    VectorPipeline rows(addressRows());
    Report report;
    report.setPipeline(&rows);
    koru::reports::mailing_labels::buildLabelSheet(report, type, [&rows] {
        return QStringList{koru::reports::mailing_labels::addressBlock(rows)};
    });
    return paginate(report).page(0);
}

Page firstPageOfSheet() {
    VectorPipeline servants({servantRow()});
    VectorPipeline dependants(dependantRows());
    Report report;
    report.setPipeline(&servants);
    koru::reports::registration_sheet::buildRegistrationSheet(report, &dependants);
    return paginate(report).page(0);
}

Page firstPageOfFolders() {
    std::vector<QVariantMap> names;
    for (const QVariantMap& row : addressRows()) names.push_back({{"nome", row.value("NOME")}});
    names.push_back({{"nome", "EDUARDO MUITOS DEPENDENTES DE OLIVEIRA CASTELO BRANCO NASCIMENTO"}});
    VectorPipeline rows(names);
    Report report;
    koru::reports::folder_labels::buildFolderLabelSheet(report, &rows);
    return paginate(report).page(0);
}

}  // namespace

Q_DECLARE_METATYPE(Page)

class ScreenTextTest : public QObject {
    Q_OBJECT
private slots:
    void screenShowsWhatPrints_data();
    void screenShowsWhatPrints();
};

void ScreenTextTest::screenShowsWhatPrints_data() {
    QTest::addColumn<Page>("page");
    QTest::newRow("mailing labels 7 x 2") << firstPageOfLabels(LabelType::Sheet7x2);
    QTest::newRow("mailing labels 8 x 2") << firstPageOfLabels(LabelType::Sheet8x2);
    QTest::newRow("mailing labels 10 x 2") << firstPageOfLabels(LabelType::Sheet10x2);
    QTest::newRow("registration sheet") << firstPageOfSheet();
    QTest::newRow("folder labels") << firstPageOfFolders();
}

// Zooms from a whole page on a small window up to 150 %, on ordinary and doubled screens.
void ScreenTextTest::screenShowsWhatPrints() {
    QFETCH(Page, page);
    QVERIFY(page.texts.size() >= 10);
    const std::vector<Screen> screens = {{1.9, 1}, {2.35, 1}, {2.9, 1}, {3.78, 1}, {5.67, 1},
                                         {1.9, 2}, {2.35, 2}, {2.9, 2}, {3.78, 2}};
    int wholeRuns = 0;
    QStringList cuts;    // runs whole on paper and cut on screen
    QStringList faults;  // runs whose glyphs stand elsewhere on screen than on paper
    for (const TextRun& run : page.texts) {
        const QRectF ink = paperInk(run);
        if (ink.isEmpty()) continue;
        for (const Screen& screen : screens) {
            const double scale = screen.devicePixelsPerMm();
            const QRect area =
                QRectF(QPointF(ink.united(run.clip).topLeft() * screen.pixelsPerMm),
                       QPointF(ink.united(run.clip).bottomRight() * screen.pixelsPerMm))
                    .toAlignedRect()
                    .adjusted(-4, -4, 4, 4);
            TextRun unclipped = run;
            unclipped.clip = QRectF(-1e3, -1e3, 3e3, 3e3);
            const QImage whole = paintRun(unclipped, screen, area);
            const QImage clipped = paintRun(run, screen, area);
            const QRect screenInk = inkExtent(whole);
            const QString where = QStringLiteral("\"%1\" at %2 px/mm x %3")
                                      .arg(run.text)
                                      .arg(screen.pixelsPerMm)
                                      .arg(screen.ratio);
            if (screenInk.isNull()) {
                faults << where + QStringLiteral(": nothing painted");
                continue;
            }
            // The ink's ends along the line, on paper and on screen, in device pixels.
            const QRectF expected((ink.left() * screen.pixelsPerMm - area.left()) * screen.ratio,
                                  (ink.top() * screen.pixelsPerMm - area.top()) * screen.ratio,
                                  ink.width() * scale, ink.height() * scale);
            const bool across = run.rotation == 0;
            const double paperStart = across ? expected.left() : expected.top();
            const double paperEnd = across ? expected.right() : expected.bottom();
            const double screenStart = across ? screenInk.left() : screenInk.top();
            const double screenEnd = across ? screenInk.right() + 1 : screenInk.bottom() + 1;
            constexpr double tolerance = 1.5;  // device pixels: a pixel of antialiasing each way
            if (std::abs(screenStart - paperStart) > tolerance ||
                std::abs(screenEnd - paperEnd) > tolerance)
                faults << where + QStringLiteral(": paper ink %1 to %2, screen %3 to %4")
                                      .arg(paperStart, 0, 'f', 1)
                                      .arg(paperEnd, 0, 'f', 1)
                                      .arg(screenStart)
                                      .arg(screenEnd);
            // Whole on paper: whole on screen.
            if (run.clip.contains(ink)) {
                ++wholeRuns;
                const double lost = lostInk(clipped, whole, across);
                if (lost > 1.0)
                    cuts << where + QStringLiteral(": whole on paper, cut on screen (%1 px)")
                                        .arg(lost, 0, 'f', 1);
            }
        }
    }
    QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("%1 runs cut:\n").arg(cuts.size()) +
                                        cuts.mid(0, 25).join(QLatin1Char('\n'))));
    QVERIFY2(faults.isEmpty(),
             qPrintable(QStringLiteral("%1 runs misplaced:\n").arg(faults.size()) +
                        faults.mid(0, 25).join(QLatin1Char('\n'))));
    QVERIFY(wholeRuns > 0);
}

QTEST_MAIN(ScreenTextTest)
#include "tst_screen_text.moc"
