// koru-exportar: the reports without a window. Runs a report's selection over the query data
// source and writes what the preview would show to a PDF file, or writes the statement the
// selection composes.
#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

#include "NativeText.h"
#include "PdfTarget.h"
#include "PortugueseParserTexts.h"
#include "ProgressLine.h"
#include "SourceCheckCommand.h"
#include "app/Version.h"
#include "data/Connection.h"
#include "data/DataSources.h"
#include "data/OfficeLocale.h"
#include "engine/CutTexts.h"
#include "engine/PageStream.h"
#include "engine/PdfExport.h"
#include "engine/Report.h"
#include "messages/ExplainedError.h"
#include "messages/ShownValue.h"
#include "reports/common/ExportCommand.h"

namespace {

using koru::reports::ExportCommand;

constexpr int exitDatabase = 1;
constexpr int exitUsage = 2;
constexpr int exitInterrupted = 130;  // as a shell reports a program ended by Ctrl-C

const QString pdfOption = QStringLiteral("pdf");
const QString sqlOption = QStringLiteral("sql");
const QString helpOption = QStringLiteral("help");
const QString progressOption = QStringLiteral("progresso");
const QString checkOption = QStringLiteral("conferir");

// A command line that cannot be run; the message goes to standard error with exit code 2.
struct UsageError {
    QString message;
};

// Ctrl-C stopped the writing; the target was left as it was.
struct Interrupted {};

void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void addCommonOptions(QCommandLineParser& parser) {
    parser.addOption({pdfOption,
                      QStringLiteral("Grava o relatório, página por página, no arquivo PDF."),
                      QStringLiteral("ARQUIVO")});
    parser.addOption(
        {sqlOption, QStringLiteral("Escreve o comando SQL da seleção e termina, sem conectar.")});
    parser.addOption(
        {checkOption, QStringLiteral("Lista os campos com texto cortado, um por linha: página, "
                                     "posição, matrícula, nome e campo, separados por "
                                     "tabulação. Com --pdf, na saída de erros depois do "
                                     "arquivo; sem --pdf, só a lista, na saída padrão.")});
    parser.addOption(
        {progressOption, QStringLiteral("Mostra o andamento (páginas, linhas, tempo) na saída de "
                                        "erros mesmo quando ela não é um terminal.")});
    parser.addOption({{QStringLiteral("h"), helpOption}, QStringLiteral("Mostra esta ajuda.")});
}

// The "Opções:" block of a parser's help.
QString optionsBlock(const QCommandLineParser& parser) {
    const QString help = parser.helpText();
    const QString heading = QStringLiteral("Opções:\n");
    const qsizetype at = help.indexOf(heading);
    return at < 0 ? QString() : help.mid(at + heading.size());
}

QString generalHelp(const std::vector<std::unique_ptr<ExportCommand>>& commands) {
    QString help = QStringLiteral(
        "Uso: koru-exportar SUBCOMANDO [opções] (--pdf ARQUIVO [--conferir] | --conferir | "
        "--sql)\n"
        "     koru-exportar --version\n\n"
        "Gera os relatórios sem janela: executa a seleção do relatório na fonte de dados\n"
        "\"PostgreSQL35W-consulta\" e grava no arquivo PDF exatamente as páginas que a\n"
        "visualização mostraria, ou escreve o comando SQL da seleção.\n"
        "Saída: 0 sucesso; 1 falha do banco de dados ou da gravação; 2 uso incorreto ou\n"
        "dado recusado pelo relatório.\n\nSubcomandos:\n");
    const QString check = koru::exporter::sourceCheckName();
    qsizetype width = check.size();
    for (const auto& command : commands) width = std::max(width, command->name().size());
    for (const auto& command : commands)
        help += QStringLiteral("  %1  %2\n")
                    .arg(command->name().leftJustified(width), command->description());
    help += QStringLiteral("  %1  %2\n")
                .arg(check.leftJustified(width), koru::exporter::sourceCheckDescription());
    QCommandLineParser common;
    addCommonOptions(common);
    help += QStringLiteral("\nOpções comuns:\n") + optionsBlock(common);
    for (const auto& command : commands) {
        QCommandLineParser own;
        command->addOptions(own);
        const QString block = optionsBlock(own);
        if (!block.isEmpty())
            help += QStringLiteral("\nOpções de %1:\n%2").arg(command->name(), block);
    }
    return help;
}

// The parser's complaint; an unknown option is quoted as typed, but shortened and with its
// control characters shown.
QString parseError(const QCommandLineParser& parser) {
    const QStringList unknown = parser.unknownOptionNames();
    if (unknown.size() == 1)
        return QStringLiteral("Opção desconhecida: '%1'.")
            .arg(koru::messages::shownValue(unknown.front()));
    if (unknown.size() > 1)
        return QStringLiteral("Opções desconhecidas: %1.")
            .arg(koru::messages::shownValue(unknown.join(QStringLiteral(", ")),
                                            koru::messages::shownPathLength));
    return parser.errorText();
}

const ExportCommand* findCommand(const std::vector<std::unique_ptr<ExportCommand>>& commands,
                                 const QString& name) {
    for (const auto& command : commands)
        if (command->name() == name) return command.get();
    return nullptr;
}

void writeList(std::FILE* stream, const koru::engine::CutTexts& cuts) {
    QString list;
    for (const koru::engine::CutText& cut : cuts.entries())
        list += koru::engine::CutTexts::line(cut);
    write(stream, list);
}

// --conferir without --pdf: the report laid out page by page, nothing written but the list.
int writeCutList(const ExportCommand& command, const QCommandLineParser& parser,
                 const koru::exporter::InterruptRequest& interrupt) {
    const koru::data::DataSourceUse source = koru::data::queryDataSource();
    koru::data::Connection connection(QStringLiteral("koru-exportar"), source.name,
                                      source.userName);
    connection.open();
    koru::engine::CutTexts cuts;
    command.prepare(parser, connection, [&](koru::engine::Report& report) {
        report.cutCheck().enabled = true;
        koru::engine::PageStream pages(report);
        while (std::optional<koru::engine::Page> page = pages.next()) {
            if (interrupt.requested()) throw Interrupted{};
            cuts.add(*page);
        }
    });
    writeList(stdout, cuts);
    return 0;
}

int run(const QStringList& arguments) {
    const auto commands = koru::reports::exportCommands();
    if (arguments.size() < 2)
        throw UsageError{QStringLiteral("Informe o subcomando. Veja koru-exportar --help.")};
    const QString name = arguments.at(1);
    if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
        write(stdout, generalHelp(commands));
        return 0;
    }
    if (name == QLatin1String("--version")) {
        write(stdout, QStringLiteral("koru-exportar %1\n").arg(koru::app::programVersion));
        return 0;
    }
    if (name == koru::exporter::sourceCheckName())
        return koru::exporter::runSourceCheck(arguments.mid(2));
    const ExportCommand* command = findCommand(commands, name);
    if (!command)
        throw UsageError{QStringLiteral("Subcomando desconhecido: %1. Veja koru-exportar --help.")
                             .arg(koru::messages::shownValue(name))};

    QCommandLineParser parser;
    parser.setApplicationDescription(command->description());
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    addCommonOptions(parser);
    command->addOptions(parser);
    QStringList rest = arguments;
    rest.removeAt(1);
    if (!parser.parse(rest)) throw UsageError{parseError(parser)};
    if (parser.isSet(helpOption)) {
        const QString help = parser.helpText();
        write(stdout, QStringLiteral("Uso: koru-exportar %1 [opções] (--pdf ARQUIVO [--conferir] | "
                                     "--conferir | --sql)")
                              .arg(name) +
                          help.mid(help.indexOf(QLatin1Char('\n'))));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        throw UsageError{
            QStringLiteral("Argumento inesperado: %1.")
                .arg(koru::messages::shownValue(parser.positionalArguments().join(' ')))};
    const bool check = parser.isSet(checkOption);
    if (check && parser.isSet(sqlOption))
        throw UsageError{QStringLiteral(
            "--conferir não se combina com --sql: a conferência precisa dos dados.")};
    // --conferir alone writes only the list.
    const bool listOnly = check && !parser.isSet(pdfOption) && !parser.isSet(sqlOption);
    if (parser.isSet(pdfOption) == parser.isSet(sqlOption) && !listOnly)
        throw UsageError{QStringLiteral("Informe --pdf ARQUIVO ou --sql (um dos dois).")};

    const QString path = parser.value(pdfOption);
    if (parser.isSet(pdfOption) && path.isEmpty())
        throw UsageError{QStringLiteral("Informe o nome do arquivo PDF.")};
    // The check of the options comes before the connection, so that a refused input
    // never waits on the database.
    const QString statement = command->statement(parser);
    for (const QString& warning : command->warnings(parser))
        write(stderr, warning + QLatin1Char('\n'));
    if (parser.isSet(sqlOption)) {
        write(stdout, statement + QLatin1Char('\n'));
        return 0;
    }
    // Ctrl-C from here on stops at the next page and leaves the target as it was.
    const koru::exporter::InterruptRequest interrupt;
    if (listOnly) return writeCutList(*command, parser, interrupt);
    // So is the target: one that cannot be written is reported before minutes of work.
    koru::exporter::PdfTarget target(koru::exporter::toNative(path));
    const koru::data::DataSourceUse source = koru::data::queryDataSource();
    koru::data::Connection connection(QStringLiteral("koru-exportar"), source.name,
                                      source.userName);
    connection.open();
    koru::exporter::ProgressLine progress(
        parser.isSet(progressOption) || koru::exporter::ProgressLine::standardErrorIsTerminal(),
        stderr);
    koru::engine::CutTexts cuts;
    try {
        command->prepare(parser, connection, [&](koru::engine::Report& report) {
            // The check costs nothing unless it is asked for.
            report.cutCheck().enabled = check;
            koru::engine::PageStream pages(report);
            pages.setPageObserver([&cuts](const koru::engine::Page& page) { cuts.add(page); });
            int written = 0;
            koru::engine::writePdf(pages, report.pageSetup(), target.device(), target.shownName(),
                                   [&](int count) {
                                       written = count;
                                       progress.update(written, pages.rowsRead());
                                       return !interrupt.requested();
                                   });
            target.commit();
            progress.finish(written, pages.rowsRead(), target.shownName());
        });
    } catch (const koru::engine::WritingStopped&) {
        throw Interrupted{};
    }
    writeList(stderr, cuts);
    return 0;
}

// The clerk's message, and below it the driver's or the system's own text for the IT staff.
QString explained(const koru::messages::ExplainedError& error) {
    QString text = error.message() + QLatin1Char('\n');
    if (!error.detail().isEmpty())
        text += QStringLiteral("Detalhe: ") + error.detail().simplified() + QLatin1Char('\n');
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    // The command line is the exporter's own: Qt sees only the program's name, so none of
    // its options (-platform, -reverse, ...) is taken out of it or acted on, and the words
    // keep their bytes (a file name that is not UTF-8 included).
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << koru::exporter::fromNative(QByteArray(argv[i]));
    // Headless whatever the environment says: the offscreen platform gives the fonts and
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    QGuiApplication::setApplicationName(QStringLiteral("koru-exportar"));
    koru::data::useOfficeLocale();
    koru::exporter::PortugueseParserTexts texts;
    QCoreApplication::installTranslator(&texts);
    try {
        return run(arguments);
    } catch (const UsageError& error) {
        write(stderr, error.message + QLatin1Char('\n'));
        return exitUsage;
    } catch (const Interrupted&) {
        write(stderr, QStringLiteral("Interrompido: nenhum arquivo foi gravado.\n"));
        return exitInterrupted;
    } catch (const koru::reports::RefusedInput& error) {
        write(stderr, error.message() + QLatin1Char('\n'));
        return exitUsage;
    } catch (const koru::engine::LayoutError& error) {
        write(stderr, error.message() + QLatin1Char('\n'));
        return exitUsage;
    } catch (const koru::messages::ExplainedError& error) {
        // The database, the target or the disk: the message and the system's own text.
        write(stderr, explained(error));
        return exitDatabase;
    } catch (const std::exception& error) {
        write(stderr, QString::fromUtf8(error.what()) + QLatin1Char('\n'));
        return exitDatabase;
    }
}
