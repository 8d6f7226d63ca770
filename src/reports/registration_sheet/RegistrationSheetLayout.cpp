/*
 * Lays out the registration sheet in millimetres: landscape A4 page setup, a header with the logo
 * and letterhead boxes, a detail band, and a footer with the print date. The detail band holds the
 * labelled data cells, their ruling, the dependants' heading and a subreport with one row per
 * dependant. BandWriter adds cells and lines to a band and shares one serial counter with every
 * other writer. Generated names such as ppLabel1 or ppLine40 therefore stay unique across the
 * report, provided every builder is given the same int. institutionLogo paints the header emblem
 * on its first call and keeps it.
 */
#include "reports/registration_sheet/RegistrationSheetLayout.h"

#include <QPainter>
#include <QPainterPath>

#include "engine/Report.h"

namespace koru::reports::registration_sheet {

namespace {

using engine::Band;
using engine::Box;
using engine::Font;
using engine::HAlign;
using engine::Length;
using engine::LineStyle;

const Font caption7{QStringLiteral("Arial"), 7.0, true};
const Font helvetica8{QStringLiteral("Helvetica"), 8.0, true};
const Font helvetica10{QStringLiteral("Helvetica"), 10.0, true};
const Font helvetica12{QStringLiteral("Helvetica"), 12.0, true};
const Font tahoma8{QStringLiteral("Tahoma"), 8.0, true};
const Font arial16{QStringLiteral("Arial"), 16.0, true};
const Font arial12{QStringLiteral("Arial"), 12.0, true};
const Font arial11{QStringLiteral("Arial"), 11.0, true};
const Font arial10{QStringLiteral("Arial"), 10.0, true};
const Font arial8{QStringLiteral("Arial"), 8.0, false};

constexpr HAlign left = HAlign::Left;
constexpr HAlign centred = HAlign::Center;

// The constant empty column of the servant query: boxes bound to it print nothing and are
// filled in by hand.
const QString blank = QStringLiteral("DESCONHECIDO");

constexpr double thin = 0.75;
constexpr double heavy = 1.5;

// Adds the sheet's components to one band, naming them in sequence as the designer does.
class BandWriter {
public:
    // Holds references, so the band and the counter must outlive the writer.
    BandWriter(Band& band, int& serial) : band_(band), serial_(serial) {}

    // A caption that takes the width of its text.
    void caption(const QString& text, double x, double y, const Font& font = caption7) {
        // Only x and y matter; autoSize sets the size from the text.
        band_.add(engine::Label(name("ppLabel"), text, Box::mm(x, y, 0.0, 0.0), font, left))
            .autoSize();
    }
    // A fixed-size label.
    void label(const QString& name, const QString& text, const Box& box, const Font& font,
               HAlign align) {
        // Uses the caller's name and does not advance the counter, so the report can find the box
        // by that name, as with firstTelephoneBox.
        band_.add(engine::Label(name, text, box, font, align));
    }
    // A data box: one line, cut at its edges.
    engine::DataText& data(const QString& field, const Box& box, const Font& font, HAlign align) {
        return data(name("ppDBText"), field, box, font, align);
    }
    engine::DataText& data(const QString& name, const QString& field, const Box& box,
                           const Font& font, HAlign align) {
        return band_.add(engine::DataText(name, nullptr, field, box, font, align));
    }
    // A caption with the data box below it: one cell of the sheet. A text too long for the
    // cell is listed under the cell's caption when the report checks its boxes.
    void cell(const QString& text, double x, double y, const QString& field, const Box& box,
              const Font& font, HAlign align) {
        caption(text, x, y);
        data(field, box, font, align).setCheckedAs(text);
    }
    void across(double y, double fromX, double toX, LineStyle style = LineStyle::Single,
                double weight = thin) {
        // Line::horizontal takes y first, then the start and end x.
        band_.add(engine::Line::horizontal(name("ppLine"), Length::mm(y), Length::mm(fromX),
                                           Length::mm(toX), style, weight));
    }
    void down(double x, double fromY, double toY, LineStyle style = LineStyle::Single) {
        band_.add(engine::Line::vertical(name("ppLine"), Length::mm(x), Length::mm(fromY),
                                         Length::mm(toY), style, thin));
    }
    // The separators of one row of cells, from its top rule to its bottom rule.
    void separators(double top, double bottom, std::initializer_list<double> xs) {
        // For example, separators(3.2, 13.0, {116.2, 137.8, 174.6, 215.6}) draws four vertical
        // lines from y 3.2 to 13.0, one at each x.
        for (double x : xs) down(x, top, bottom);
    }

private:
    // Pre-increment, so the first generated name ends in 1. Names given explicitly leave the
    // counter as it is.
    QString name(const char* prefix) { return QLatin1String(prefix) + QString::number(++serial_); }

    Band& band_;
    int& serial_;
};

// Shorthand that keeps the tables below to one line a component.
Box box(double x, double y, double width, double height) { return Box::mm(x, y, width, height); }

void buildHeader(Band& band, int& serial) {
    // The band is 31.5 mm high. The title box ends at 20.4 + 6.6 = 27.0 mm and the logo at 3.7 +
    // 23.0 = 26.7 mm, both inside it.
    band.setHeight(Length::mm(31.5));
    band.add(engine::Image(QStringLiteral("ppImageMaster"), box(4.2, 3.7, 37.0, 23.0),
                           institutionLogo()));
    BandWriter h(band, serial);
    // The four letterhead lines are stacked 3.7 mm apart and bound to the constant column, so they
    // print empty.
    h.data(QStringLiteral("ppDBTMinisterio"), blank, box(66.4, 1.3, 170.0, 3.4), tahoma8, centred);
    h.data(QStringLiteral("ppDBTSecretaria"), blank, box(66.4, 5.0, 170.0, 3.4), tahoma8, centred);
    h.data(QStringLiteral("ppDBTVaren"), blank, box(66.4, 8.7, 170.0, 3.4), tahoma8, centred);
    h.data(QStringLiteral("ppDBTEndereco"), blank, box(66.4, 12.4, 170.0, 3.4), tahoma8, centred);
    h.label(QStringLiteral("ppLabelDiretoria"),
            QStringLiteral("DIRETORIA DE DESENVOLVIMENTO DE RECURSOS HUMANOS"),
            box(66.4, 16.4, 170.0, 3.4), tahoma8, centred);
    h.label(QStringLiteral("ppLabelTitulo"), QStringLiteral("FICHA CADASTRAL"),
            box(66.4, 20.4, 170.0, 6.6), arial16, centred);
}

// The tables of the sheet, one line a component.
// clang-format off
void buildCells(BandWriter& d) {
    // Row 1
    d.cell("NOME SERVIDOR", 3.7, 4.2, "NOME", box(3.7, 7.7, 112.2, 5.0), helvetica12, left);
    d.cell("MATRÍCULA", 119.6, 4.2, "NUMMATRIC", box(117.5, 7.7, 19.6, 5.0), helvetica12, left);
    d.cell("DATA  ADMISSÃO NO ZOB", 138.4, 4.2, "dtadm_orgao", box(141.8, 7.7, 24.9, 5.0), helvetica12, left);
    d.cell("DATA ADMISSÃO SERV.PÚBLICO", 175.2, 4.2, "DTADM_SERVPUBL_FED", box(181.2, 7.7, 27.5, 5.0), helvetica12, left);
    // Bound to the constant column, so the possession date is left for handwriting.
    d.cell("DATA DA POSSE", 217.5, 4.2, blank, box(217.0, 7.7, 27.5, 5.0), helvetica12, left);
    // Row 2
    d.cell("CARGO", 3.7, 13.5, "DESCRCARGO", box(3.7, 17.2, 87.6, 3.8), helvetica8, left);
    d.cell("C.H.", 92.6, 13.5, "CARGA_HORARIA", box(92.6, 17.2, 10.3, 5.0), helvetica12, centred);
    d.cell("LOTACAO", 104.0, 13.5, "NOMESETOR", box(104.0, 17.2, 104.5, 3.8), helvetica8, left);
    d.cell("UNIDADE", 209.3, 13.5, "UNIDADE", box(209.6, 16.9, 36.0, 4.7), helvetica10, left);
    // Row 3
    d.cell("PAI", 3.7, 23.0, "nome_pai", box(3.7, 26.5, 121.7, 5.0), helvetica12, left);
    d.cell("MAE", 129.1, 23.0, "nome_mae", box(129.1, 26.5, 115.9, 5.0), helvetica12, left);
    // Row 4
    d.cell("DATA DE NASCIMENTO", 3.7, 32.3, "nascimento_data", box(3.7, 35.7, 29.4, 5.0), helvetica12, left);
    d.cell("NATURALIDADE", 34.9, 32.3, "cidadenasc", box(34.9, 35.7, 79.1, 4.7), helvetica10, left);
    d.cell("UF", 115.6, 32.3, "ESTADONASC", box(115.6, 35.7, 5.0, 4.7), helvetica10, left);
    d.cell("ENDEREÇO", 122.5, 32.3, "ENDERECO", box(122.5, 35.7, 154.5, 4.7), helvetica10, left);
    // Row 5
    d.cell("BAIRRO", 3.7, 41.5, "BAIRRO", box(3.7, 45.0, 72.8, 5.0), helvetica12, left);
    d.cell("CIDADE", 85.7, 41.5, "CIDADE", box(85.7, 45.0, 77.3, 5.0), helvetica12, left);
    d.cell("UF", 169.9, 41.5, "ESTADO", box(169.9, 45.0, 6.3, 5.0), helvetica12, left);
    d.cell("CEP", 178.9, 41.5, "CEP", box(178.9, 45.0, 27.8, 5.0), helvetica12, left);
    // The telephone boxes are plain labels with empty text, named by the shared constants.
    // RegistrationSheetReport finds them by those names and hands them to ServantLists.
    d.caption("FONE 1", 209.3, 41.5);
    d.label(firstTelephoneBox, QString(), box(209.3, 45.0, 31.2, 5.0), helvetica12, left);
    d.caption("FONE 2", 242.9, 41.5);
    d.label(secondTelephoneBox, QString(), box(242.9, 45.0, 31.2, 5.0), helvetica12, left);
    // Row 6
    d.cell("CPF", 4.2, 50.8, "CPF", box(4.2, 54.2, 36.5, 5.0), helvetica12, left);
    d.cell("TITULAÇÃO", 41.8, 50.8, "titulacao", box(41.8, 54.2, 79.9, 5.0), helvetica12, left);
    d.cell("ESCOLARIDADE", 123.3, 50.8, "nivel_escolaridade", box(123.3, 54.2, 79.9, 5.0), helvetica12, left);
    d.cell("BANCO", 204.5, 50.8, "pagto_banco_id", box(204.5, 54.2, 10.8, 5.0), helvetica12, centred);
    d.cell("AGENCIA", 220.9, 50.8, "pagto_agencia", box(220.9, 54.2, 17.5, 5.0), helvetica12, centred);
    d.cell("CONTA", 241.0, 50.8, "CONTA", box(241.0, 54.2, 36.0, 5.0), helvetica12, left);
    // Row 7
    d.cell("PIS/PASEP Nº", 4.2, 60.1, "pis_pasep", box(4.2, 63.5, 39.2, 5.0), helvetica12, left);
    d.cell("CERTIFICADO MILITAR", 160.9, 60.1, blank, box(160.9, 63.5, 51.1, 5.0), helvetica12, left);
    d.cell("CSM", 215.4, 60.1, blank, box(215.1, 63.5, 9.0, 5.0), helvetica12, centred);
    // An uncaptioned box between CSM and CATEGORIA, bound to the constant column and added without
    // a cut check.
    d.data(blank, box(226.2, 63.5, 9.0, 5.0), helvetica12, left);
    d.cell("CATEGORIA", 236.8, 60.1, blank, box(236.8, 63.5, 15.6, 5.0), helvetica12, left);
    // Row 8
    d.cell("CARTEIRA DE IDENTIDADE", 4.2, 69.3, "rg", box(4.2, 72.8, 37.8, 5.0), helvetica12, left);
    d.cell("DATA DA EXPEDIÇÃO", 51.9, 69.3, "rg_data", box(51.9, 72.8, 25.9, 5.0), helvetica12, centred);
    d.cell("ORGÃO EXPEDIDOR", 87.6, 69.3, "ORGAOEMISSOR", box(87.6, 72.8, 38.6, 5.0), helvetica12, left);
    d.cell("TÍTULO DE ELEITOR Nº", 140.0, 69.3, "titulo_numero", box(140.0, 72.8, 33.6, 5.0), helvetica12, left);
    d.cell("ZONA", 191.0, 69.3, "titulo_zona", box(190.5, 72.8, 9.3, 5.0), helvetica12, centred);
    d.cell("SEÇÃO", 214.6, 69.3, "titulo_secao", box(214.6, 72.8, 9.3, 5.0), helvetica12, centred);
    d.cell("UF:", 235.5, 69.3, "titulo_uf", box(235.5, 72.8, 6.6, 5.0), helvetica12, left);
    d.cell("DATA DE EMISSÃO", 250.8, 69.3, "titulo_data_emissao", box(250.8, 72.8, 25.9, 4.8), helvetica12, left);
    // Row 9
    d.cell("ESTADO CIVIL", 4.0, 78.6, "ESTADOCIVIL", box(4.0, 82.0, 29.6, 5.0), helvetica12, left);
    d.cell("NOME DO CONJUGE", 35.2, 78.6, blank, box(35.2, 82.0, 86.8, 5.0), helvetica12, left);
    d.cell("DATA DO CASAMENTO", 123.6, 78.6, blank, box(123.3, 82.0, 25.7, 5.0), helvetica12, centred);
    d.cell("UF", 154.0, 78.6, blank, box(152.4, 82.0, 6.6, 5.0), helvetica12, left);
    d.cell("TIPO SANGUÍNEO", 162.5, 78.6, "TIPOSANGUINEO", box(162.5, 82.0, 20.9, 5.0), helvetica12, left);
    d.cell("SITUAÇÃO", 184.9, 78.6, "SITUACAOSERVIDOR", box(184.9, 82.0, 91.5, 5.0), helvetica12, left);
    // Row 10
    d.cell("REGISTRO PROFISSIONAL", 4.0, 88.1, "ctps_numero", box(3.7, 91.3, 31.8, 5.0), helvetica12, left);
    d.cell("DATA", 37.3, 88.1, blank, box(37.3, 91.3, 31.2, 5.0), helvetica12, left);
    d.cell("LOCAL", 70.6, 88.1, blank, box(70.6, 91.3, 91.8, 5.0), helvetica12, left);
    d.cell("UF", 171.4, 87.8, blank, box(171.4, 91.3, 6.3, 5.0), helvetica12, left);
    d.cell("PLANO DE SAÚDE", 178.9, 88.1, blank, box(179.4, 91.3, 71.4, 5.0), helvetica12, left);
    // The box starts at 259.6, to the right of its caption at 252.4.
    d.cell("QTD.DEPENDENTES", 252.4, 88.1, "QTD_DEPENDENTES", box(259.6, 91.3, 9.3, 5.0), helvetica12, centred);
    // Row 11
    d.cell("EMAIL INSTITUCIONAL", 4.0, 97.1, "EMAIL", box(4.0, 100.3, 135.0, 5.0), helvetica12, left);
    d.cell("EMAIL ALTERNATIVO", 141.6, 97.1, "email_secundario", box(141.6, 100.3, 134.9, 5.0), helvetica12, left);
}

void buildDependantsHeading(BandWriter& d) {
    // The heading lies between the heavy rules at 106.1 and 116.9. Single-line captions sit at
    // 109.5, and the two split captions use 107.2 and 111.9.
    d.caption("NOME DO DEPENDENTE", 32.8, 109.5, arial12);
    d.caption("CPF", 127.0, 109.5, arial12);
    d.caption("DATA DE", 156.4, 107.2, arial12);
    d.caption(" NASCIMENTO", 150.8, 111.9, arial12);
    d.caption("PAREN-", 183.4, 107.2, arial10);
    d.caption("TESCO", 183.9, 111.9, arial10);
    d.caption("NATURALIDADE", 208.5, 109.5, arial12);
    d.caption("UF", 257.7, 109.5, arial12);
    d.caption("IRPF", 266.7, 109.5, arial12);
}

void buildRuling(BandWriter& d) {
    // Horizontal rules
    d.across(0.0, 245.8, 277.3);  // top of the empty corner box
    d.across(3.2, 2.6, 246.1, LineStyle::Double);
    d.across(13.0, 2.4, 245.8);
    d.across(22.5, 2.4, 245.8);
    d.across(31.8, 2.9, 277.8);
    d.across(41.0, 3.7, 277.5);
    d.across(50.3, 2.6, 277.5);
    d.across(59.5, 2.9, 277.0);
    d.across(68.8, 2.4, 277.3);
    d.across(78.1, 2.9, 277.0);
    d.across(87.3, 2.9, 277.0);
    d.across(96.6, 2.9, 277.0);
    d.across(105.8, 2.9, 277.0);
    // Two rules 0.3 mm apart: the single one closes row 11, and the heavy one opens the
    // dependants' heading.
    d.across(106.1, 2.4, 277.3, LineStyle::Heavy, heavy);
    d.across(116.9, 2.6, 277.0, LineStyle::Heavy, heavy);
    // Borders of fixed length, whatever the length of the dependants' list
    d.down(2.4, 3.6, 163.4, LineStyle::Double);
    d.down(277.5, 0.0, 163.2, LineStyle::Double);
    d.down(245.8, 0.0, 31.8);  // left side of the corner box
    // Separators of the cells, row by row
    d.separators(3.2, 13.0, {116.2, 137.8, 174.6, 215.6});
    d.separators(13.0, 22.5, {92.1, 103.5, 209.0});
    d.separators(22.5, 31.8, {127.8});
    d.separators(31.8, 41.0, {34.1, 114.8, 122.0});
    d.separators(41.0, 50.3, {84.4, 168.0, 178.3, 208.5, 242.1});
    d.separators(50.3, 59.5, {41.0, 122.0, 203.5, 218.3, 239.4});
    d.separators(59.5, 68.8, {160.1, 213.8, 235.7});
    d.separators(68.8, 78.1, {50.8, 86.5, 138.6, 188.6, 211.9, 234.4, 249.2});
    d.separators(78.1, 87.3, {34.1, 122.8, 149.8, 161.4, 184.2});
    d.separators(87.3, 96.6, {36.2, 69.3, 169.6, 178.3, 251.4});
    d.separators(96.6, 105.8, {140.2});
    // Uses the same x positions as buildDependantRow's separators, so the heading's columns line
    // up with every dependant row.
    d.separators(106.1, 116.9, {115.1, 148.4, 182.3, 197.4, 254.8, 265.9});
}

// One row per dependant. The "IRPF" column stays empty: the dependants' statement carries
// nothing about income tax, and the kinship is already printed under "PAREN-" "TESCO".
void buildDependantRow(Band& band, int& serial) {
    // Each dependant row is 7.9 mm high, closed by the rule at 7.4.
    band.setHeight(Length::mm(7.9));
    BandWriter r(band, serial);
    r.data("nome", box(5.0, 2.1, 108.7, 4.7), arial11, left);
    r.data("cpf", box(115.9, 1.9, 32.0, 4.7), arial11, left);
    r.data("nascimento_data", box(154.8, 2.1, 21.4, 4.7), arial11, left);
    r.data("GRAUPARENTESCO", box(184.0, 2.1, 11.6, 4.7), arial11, left);
    r.data("cidadenasc", box(200.6, 2.1, 46.0, 4.0), arial11, left);
    r.data("estadonasc", box(257.7, 2.1, 6.6, 4.0), arial11, left);
    r.across(7.4, 2.9, 277.3);
    r.separators(0.0, 7.9, {115.1, 148.4, 182.3, 197.4, 254.8, 265.9});
}

// clang-format on

void buildFooter(Band& band, int& serial) {
    band.setHeight(Length::mm(5.0));
    BandWriter f(band, serial);
    // The double rule at the footer's top, running to 278.1, is the widest line on the sheet.
    f.across(0.0, 2.4, 278.1, LineStyle::Double);
    band.add(engine::SystemVariable(QStringLiteral("ppSystemVariableData"),
                                    engine::SystemVariable::Kind::Date, box(3.2, 1.3, 14.3, 3.7),
                                    arial8, left));
}

}  // namespace

void buildRegistrationSheet(engine::Report& report, engine::Pipeline* dependants) {
    engine::PageSetup& page = report.pageSetup();
    page.setPaper(engine::Paper::a4());
    page.setOrientation(engine::Orientation::Landscape);
    page.setMargins(Length::mm(5.0), Length::mm(5.0), Length::mm(6.35), Length::mm(6.35));
    page.setDocumentName(QStringLiteral("Report"));
    report.setNoDataBehaviour(engine::NoDataBehaviour::BlankReport);
    report.previewOptions() = {.thumbnails = true,
                               .outline = false,
                               .search = false,
                               .title = QStringLiteral("Ficha Cadastral")};
    // The preview lists the sheets whose data cells print cut.
    report.cutCheck() = {true, QStringLiteral("NUMMATRIC"), QStringLiteral("NOME"),
                         QStringLiteral("ficha"), QStringLiteral("fichas")};

    // One counter for the whole report, passed to every builder, so the header's names come first
    // and the footer's last.
    int serial = 0;
    buildHeader(report.pageHeader(), serial);

    Band& detail = report.detail();
    // Cells, ruling and heading fill 0 to 116.9 mm. The subreport starts at 117.5 and is 36.5
    // high, ending at 154.0 inside the 160.1 mm band.
    detail.setHeight(Length::mm(160.1));
    detail.setDynamic(true);
    BandWriter d(detail, serial);
    buildCells(d);
    buildDependantsHeading(d);
    buildRuling(d);
    // The subreport is named dependantsSubReport and reads the dependants pipeline. Its own detail
    // band gets the row layout before the subreport is moved into the band, since the moved-from
    // local must not be used afterwards.
    engine::SubReport list(dependantsSubReport, dependants, box(0.0, 117.5, 284.3, 36.5));
    buildDependantRow(list.detail(), serial);
    detail.add(std::move(list));

    buildFooter(report.pageFooter(), serial);
}

const QImage& institutionLogo() {
    // An emblem of our own: a green shield with an open book under a golden sun.
    static const QImage logo = [] {
        // 740 by 422 pixels on white. As a function-local static it is painted only once, on the
        // first call, and that initialisation is thread-safe in C++11 and later.
        QImage image(740, 422, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor green(0x1b, 0x6b, 0x3a);
        const QColor gold(0xe8, 0xb0, 0x20);
        QPainterPath shield;
        shield.moveTo(250, 20);
        shield.lineTo(490, 20);
        shield.lineTo(490, 230);
        // The sides drop to y 230, then curve to the point at (370, 405). The shield is centred on
        // x 370, like the sun's centre and the 8-pixel gap between the book's pages at 366 to 374.
        shield.quadTo(490, 360, 370, 405);
        shield.quadTo(250, 360, 250, 230);
        shield.closeSubpath();
        p.fillPath(shield, green);
        p.setPen(Qt::NoPen);
        p.setBrush(gold);
        p.drawEllipse(QPointF(370, 120), 55, 55);
        p.setBrush(Qt::white);
        QPainterPath book;
        book.moveTo(285, 215);
        book.quadTo(330, 195, 366, 225);
        book.lineTo(366, 320);
        book.quadTo(330, 290, 285, 310);
        book.closeSubpath();
        book.moveTo(455, 215);
        book.quadTo(410, 195, 374, 225);
        book.lineTo(374, 320);
        book.quadTo(410, 290, 455, 310);
        book.closeSubpath();
        p.drawPath(book);
        // A 10-pixel pen on a rectangle inset by 5, so the frame's stroke reaches the image edges
        // but stays inside them.
        p.setPen(QPen(green, 10));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(5, 5, 730, 412));
        return image;
    }();
    // A reference to the static image, valid for the rest of the program.
    return logo;
}

}  // namespace koru::reports::registration_sheet
