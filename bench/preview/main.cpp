// Click to first page painted: what the clerk waits for between "Imprimir" and a page on the
// screen. Runs a report's selection as its window does (the rows kept for the preview, which
// moves back and forth), opens the real preview offscreen, and times until the page view has
// painted page 1; with --ate-o-fim, lets pagination run to its end in the preview and times
// that too.
//
//   koru-bench-preview SUBCOMMAND [--ate-o-fim] [the exporter's selection options]
// prints "first-page SECONDS", with --ate-o-fim "pages N" and "all-pages SECONDS", and
// "peak-kb KB".
#include <sys/resource.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <cstdio>
#include <memory>

#include "data/Connection.h"
#include "engine/preview/PreviewDialog.h"
#include "reports/common/ExportCommand.h"
#include "reports/folder_labels/FolderLabelReport.h"
#include "reports/mailing_labels/MailingLabelReport.h"
#include "reports/registration_sheet/RegistrationSheetReport.h"

using namespace koru;

namespace {

long peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs the selection and times the preview over the report it opened.
int measure(engine::Report& report, const QElapsedTimer& clock, bool toTheEnd) {
    engine::PreviewDialog dialog(report);
    // Taken as the page is painted: the window shows it right after, in the same turn of the
    // event loop, while pagination goes on from the next.
    qint64 painted = -1;
    QObject::connect(&dialog, &engine::PreviewDialog::firstPagePainted,
                     [&] { painted = clock.nsecsElapsed(); });
    dialog.resize(1280, 900);
    dialog.show();
    while (painted < 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("first-page %.3f\n", static_cast<double>(painted) / 1e9);
    std::fflush(stdout);
    if (!toTheEnd) return 0;
    engine::PageSource& pages = dialog.pageSource();
    while (!pages.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    std::printf("pages %d\nall-pages %.3f\n", pages.pageCount(),
                static_cast<double>(clock.nsecsElapsed()) / 1e9);
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fputs("Uso: koru-bench-preview SUBCOMANDO [opções de seleção]\n", stderr);
        return 2;
    }
    const QString name = arguments.takeAt(1);
    const auto commands = reports::exportCommands();
    const reports::ExportCommand* command = nullptr;
    for (const auto& candidate : commands)
        if (candidate->name() == name) command = candidate.get();
    if (!command) {
        std::fprintf(stderr, "subcomando desconhecido: %s\n", qPrintable(name));
        return 2;
    }
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("pdf"), QString(), QStringLiteral("ARQUIVO")});
    parser.addOption({QStringLiteral("ate-o-fim"), QString()});
    command->addOptions(parser);
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 2;
    }
    try {
        const QString statement = command->statement(parser);
        data::Connection connection(QStringLiteral("koru-bench-preview"),
                                    QStringLiteral("PostgreSQL35W-consulta"),
                                    QStringLiteral("koruconsulta"));
        connection.open();
        // The click: from here on the clerk waits.
        QElapsedTimer clock;
        clock.start();
        const bool toTheEnd = parser.isSet(QStringLiteral("ate-o-fim"));
        int status = 0;
        if (name == QLatin1String("ficha")) {
            reports::registration_sheet::RegistrationSheetReport sheet(connection);
            sheet.openServants(statement);
            status = measure(sheet.report(), clock, toTheEnd);
        } else if (name == QLatin1String("mala-direta")) {
            reports::mailing_labels::MailingLabelReport labels(connection);
            labels.openQuery(statement);
            status = measure(labels.report(reports::mailing_labels::LabelType::Sheet10x2), clock,
                             toTheEnd);
        } else {
            reports::folder_labels::FolderLabelReport labels(connection);
            labels.openQuery(statement);
            status = measure(labels.report(), clock, toTheEnd);
        }
        std::printf("peak-kb %ld\n", peakMemoryKb());
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
