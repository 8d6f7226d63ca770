#pragma once

#include <QCommandLineParser>
#include <QString>
#include <limits>

namespace koru::reports {

// The limits a whole-number option of the exporter is held to: the most digits it may have
// (0: any number) and the range of the value it fills.
struct WholeNumberLimits {
    int maxDigits = 0;
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
};

// The value of the whole-number option `option` (its name without the dashes): an optional
// minus sign and decimal digits, nothing around them, within `limits`. Throws RefusedInput
// "--<option>: '<text>' não é um número inteiro." otherwise.
qint64 wholeNumberOption(const QCommandLineParser& parser, const QString& option,
                         const WholeNumberLimits& limits = {});

}  // namespace koru::reports
