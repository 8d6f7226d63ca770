#include "reports/common/ExportOptions.h"

#include <QRegularExpression>

#include "reports/common/ExportCommand.h"

namespace koru::reports {

qint64 wholeNumberOption(const QCommandLineParser& parser, const QString& option,
                         const WholeNumberLimits& limits) {
    const QString text = parser.value(option);
    static const QRegularExpression pattern(QStringLiteral("^-?[0-9]+$"));
    const bool negative = text.startsWith(QLatin1Char('-'));
    const qsizetype digits = text.size() - (negative ? 1 : 0);
    bool ok = false;
    qint64 value = 0;
    if (pattern.match(text).hasMatch() && (limits.maxDigits == 0 || digits <= limits.maxDigits))
        value = text.toLongLong(&ok);
    if (!ok || value < limits.min || value > limits.max)
        throw RefusedInput(QStringLiteral("--%1: '%2' não é um número inteiro.").arg(option, text));
    return value;
}

}  // namespace koru::reports
