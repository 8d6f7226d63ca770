/*
 * Runs the verificar-fontes subcommand. A lone --help or -h prints its usage to standard output,
 * and any other argument is refused with exit code 2. With no arguments it runs the program's
 * data-source checks, prints their report to standard output and turns the results into the exit
 * code.
 */
#include "SourceCheckCommand.h"

#include <algorithm>
#include <cstdio>

#include "data/SourceCheck.h"
#include "messages/ShownValue.h"

namespace koru::exporter {

namespace {

// Flushed at once, so each text reaches the stream before the command goes on.
void write(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

QString sourceCheckName() { return QStringLiteral("verificar-fontes"); }

QString sourceCheckDescription() {
    return QStringLiteral(
        "Confere as duas fontes de dados como o programa as usa e diz, uma "
        "linha por ponto, o que está em ordem e o que falta.");
}

int runSourceCheck(const QStringList& arguments) {
    // Help is recognised only as the sole argument; --help alongside anything else falls to the
    // unexpected-argument error.
    if (arguments == QStringList{QStringLiteral("--help")} ||
        arguments == QStringList{QStringLiteral("-h")}) {
        write(stdout, QStringLiteral("Uso: koru-exportar %1\n\n%2\n"
                                     "Saída: 0 tudo em ordem; 1 alguma verificação falhou.\n")
                          .arg(sourceCheckName(), sourceCheckDescription()));
        return 0;
    }
    if (!arguments.isEmpty()) {
        write(stderr, QStringLiteral("Argumento inesperado: %1. Veja koru-exportar %2 --help.\n")
                          .arg(messages::shownValue(arguments.join(' ')), sourceCheckName()));
        return 2;
    }
    const auto checks = data::checkProgramDataSources();
    write(stdout, data::checkReport(checks));
    // Exit code 1 if any check fails; an empty list of checks counts as passed and gives 0.
    const bool passed = std::all_of(checks.begin(), checks.end(),
                                    [](const data::DataSourceCheck& c) { return c.passed(); });
    return passed ? 0 : 1;
}

}  // namespace koru::exporter
