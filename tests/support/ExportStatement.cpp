/*
 * Parses option words as the exporter does and asks the command for its statement.
 */
#include "ExportStatement.h"

#include <QCommandLineParser>

#include "reports/common/ExportCommand.h"

namespace koru::testing {

QString exportStatement(const reports::ExportCommand& command, const QStringList& options) {
    QCommandLineParser parser;
    command.addOptions(parser);
    // parse() takes the first word as the program's name, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("koru-exportar")} + options))
        throw reports::RefusedInput(parser.errorText());
    return command.statement(parser);
}

}  // namespace koru::testing
