// Paginates and writes to PDF a label-like report and a sheet-like report from generated
// rows, and prints pages per second and the peak memory of the process.
#include <sys/resource.h>

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "engine/PdfExport.h"
#include "engine/Report.h"

using namespace koru::engine;

namespace {

// ru_maxrss is the process's resident-set high-water mark, which Linux reports in kilobytes; it
// never falls, so the figure printed after the sheets still includes whatever the label run
// reached.
long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Builds count rows with upper-case keys whose values vary row by row: for i = 1234 the street
// number is 1234 % 997 = 237 and the postal code pads 1234 % 1000 = 234 to "12234-000", while i =
// 7 gives "12007-000"; the birth date moves one day per row and wraps every 15000 rows.
std::vector<QVariantMap> generatedRows(int count) {
    std::vector<QVariantMap> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        rows.push_back(
            {{"NOME", QStringLiteral("SERVIDOR DE NOME BASTANTE COMPRIDO NÚMERO %1").arg(i)},
             {"ENDERECO2", QStringLiteral("RUA DAS ACÁCIAS, %1").arg(i % 997)},
             {"BAIRRO", "JARDIM DAS FLORES"},
             {"CIDADE", "SÃO JOSÉ DOS CAMPOS"},
             {"ESTADO", "SP"},
             {"CEP", QStringLiteral("12%1-000").arg(i % 1000, 3, 10, QLatin1Char('0'))},
             {"MATRICULA", double(100000 + i)},
             {"NASCIMENTO", QDate(1960, 1, 1).addDays(i % 15000)}});
    }
    return rows;
}

// The 10 x 2 mailing label sheet: a name and a wrapped address on each label.
void buildLabels(Report& report, VectorPipeline& rows) {
    // The report keeps a pointer to rows, and the memo's lambda below holds a reference, so rows
    // must outlive the report; main declares rows first in each block, so it is destroyed last.
    report.setPipeline(&rows);
    report.pageSetup().setMargins(Length::mm(6.35), Length::mm(6.35), Length::mm(5), Length::mm(0));
    // The page header gets a height but no items, so it only leaves an empty strip above the
    // labels.
    report.pageHeader().setHeight(Length::mm(10));
    report.columns().count = 2;
    // The columns start 102.5 mm apart and are 96.65 mm wide, which leaves 5.85 mm between them.
    report.columns().positions = {Length::mm(5), Length::mm(107.5)};
    report.columns().width = Length::mm(96.65);
    report.detail().setHeight(Length::mm(25.4));
    report.detail().add(
        DataText("nome", nullptr, "NOME", Box::mm(2.91, 4.498, 93.398, 3.969), Font{"Arial", 9}));
    report.detail().add(
        DataMemo("endereco", Box::mm(2.646, 8.996, 93.398, 12.435), Font{"Arial", 10}, [&rows] {
            return QStringList{
                QStringLiteral("Endereco: %1 - Bairro: %2 - Cidade: %3/%4 - CEP: %5")
                    .arg(rows.value("endereco2").toString(), rows.value("bairro").toString(),
                         rows.value("cidade").toString(), rows.value("estado").toString(),
                         rows.value("cep").toString())};
        }));
}

// A ruled A4 landscape sheet per row: about 150 items (captions, data boxes, rules).
void buildSheets(Report& report, VectorPipeline& rows) {
    report.setPipeline(&rows);
    report.pageSetup().setOrientation(Orientation::Landscape);
    report.pageSetup().setMargins(Length::mm(5), Length::mm(5), Length::mm(6.35), Length::mm(6.35));
    report.pageHeader().setHeight(Length::mm(31.5));
    report.pageHeader().add(
        Label("titulo", "FICHA CADASTRAL", Box::mm(66.4, 20.4, 170, 6.6), Font{"Arial", 16, true})
            .align(HAlign::Center));
    report.pageFooter().setHeight(Length::mm(5));
    report.pageFooter().add(SystemVariable("data", SystemVariable::Kind::Date,
                                           Box::mm(3.2, 1.3, 14.3, 3.7), Font{"Arial", 8}));
    Band& detail = report.detail();
    detail.setHeight(Length::mm(160.1));
    const char* fields[] = {"NOME", "MATRICULA", "NASCIMENTO", "CIDADE", "BAIRRO", "CEP"};
    // Eleven ruled rows 9.3 mm apart: row 0 starts at 3.2 mm and row 10 at 96.2 mm, ending at
    // 105.5 mm, inside the 160.1 mm band; each row adds one horizontal rule, six captions, six
    // data boxes and five vertical rules, 18 items.
    for (int row = 0; row < 11; ++row) {
        const double top = 3.2 + row * 9.3;
        detail.add(
            Line::horizontal(QString(), Length::mm(top), Length::mm(2.4), Length::mm(277.3)));
        for (int cell = 0; cell < 6; ++cell) {
            // Cells are 45 mm apart: cell 0 at 3.7 mm and cell 5 at 228.7 mm, whose 42 mm data box
            // ends at 270.7 mm, before the rule ends at 277.3 mm.
            const double left = 3.7 + cell * 45;
            detail.add(Label(QString(), QStringLiteral("LEGENDA %1.%2").arg(row).arg(cell),
                             Box::mm(left, top + 1, 0, 0), Font{"Arial", 7, true})
                           .autoSize());
            detail.add(DataText(QString(), nullptr, fields[cell], Box::mm(left, top + 4.5, 42, 5),
                                Font{"Helvetica", 12, true}));
            // Cell 0 gets no vertical rule, so rules fall only between cells, 1.5 mm left of each:
            // cell 1's is at 47.2 mm.
            if (cell > 0)
                detail.add(Line::vertical(QString(), Length::mm(left - 1.5), Length::mm(top),
                                          Length::mm(top + 9.3)));
        }
    }
}

struct Result {
    int pages = 0;
    double paginateSeconds = 0;
    double pdfSeconds = 0;
    qint64 pdfBytes = 0;
};

// One timer measures pagination and then, after a restart, the PDF writing, so the two figures
// never overlap; the PDF size is read back from the written file.
Result measure(Report& report, const QString& path) {
    Result result;
    QElapsedTimer timer;
    timer.start();
    const Document document = paginate(report);
    result.paginateSeconds = timer.nsecsElapsed() / 1e9;
    result.pages = document.pageCount();
    timer.restart();
    writePdf(document, path);
    result.pdfSeconds = timer.nsecsElapsed() / 1e9;
    result.pdfBytes = QFileInfo(path).size();
    return result;
}

void print(const char* name, const Result& result) {
    std::printf(
        "%-8s %6d páginas | paginação %7.2f s (%8.1f páginas/s) | PDF %7.2f s (%7.1f páginas/s, "
        "%6.1f MB) | pico de memória %7.1f MB\n",
        name, result.pages, result.paginateSeconds, result.pages / result.paginateSeconds,
        result.pdfSeconds, result.pages / result.pdfSeconds, result.pdfBytes / 1e6,
        peakMemoryKb() / 1024.0);
    // Flushing shows each line as soon as its run ends, even when stdout is a pipe and so fully
    // buffered.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Defaults to the offscreen platform so the benchmark runs without a display; a platform
    // already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Mede a paginação e a gravação em PDF do motor de relatórios.");
    parser.addHelpOption();
    // Defaults are 20000 labels and 2000 sheets; a value toInt cannot parse becomes 0 rows.
    parser.addOption({"etiquetas", "Número de etiquetas (2 colunas).", "N", "20000"});
    parser.addOption({"fichas", "Número de fichas (uma página cada).", "N", "2000"});
    parser.process(application);

    QTemporaryDir dir;
    std::printf("memória no início: %.1f MB\n", peakMemoryKb() / 1024.0);
    {
        // Each run sits in its own block, so its rows and report are freed before the next starts,
        // though the peak printed afterwards still covers both.
        VectorPipeline rows(generatedRows(parser.value("etiquetas").toInt()));
        Report labels;
        buildLabels(labels, rows);
        print("etiquetas", measure(labels, dir.filePath("etiquetas.pdf")));
    }
    {
        VectorPipeline rows(generatedRows(parser.value("fichas").toInt()));
        Report sheets;
        buildSheets(sheets, rows);
        print("fichas", measure(sheets, dir.filePath("fichas.pdf")));
    }
    return 0;
}
