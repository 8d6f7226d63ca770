#pragma once

#include <QString>
#include <QStringList>

namespace koru::exporter {

// "verificar-fontes": the data-source check for IT, written to standard output.
QString sourceCheckName();
QString sourceCheckDescription();

// Runs the check with the arguments that follow the subcommand's name. Returns the exit
// code: 0 when everything the program needs holds, 1 when a check failed, 2 for arguments
// it does not take (the message on standard error).
int runSourceCheck(const QStringList& arguments);

}  // namespace koru::exporter
