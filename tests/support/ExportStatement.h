#pragma once

#include <QString>
#include <QStringList>

namespace koru::reports {
class ExportCommand;
}

namespace koru::testing {

// The statement an exporter command composes from `options` (the words after the command's
// name), parsed as the exporter parses them. Throws reports::RefusedInput with the parser's
// message for options it does not know, and whatever the command throws.
QString exportStatement(const reports::ExportCommand& command, const QStringList& options);

}  // namespace koru::testing
