#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <limits>

namespace koru::reports {

// "--inicio N": the label the first sheet starts on, the positions before it left empty.
inline const QString startLabelOption = QStringLiteral("inicio");
void addStartLabelOption(QCommandLineParser& parser, const QString& range);
// The value of --inicio (1 when absent), from 1 to `labelsPerSheet`. Throws RefusedInput
// with the range otherwise.
int startLabel(const QCommandLineParser& parser, int labelsPerSheet);

// The limits a whole-number option of the exporter is held to: the most digits it may have
// (0: any number) and the range of the value it fills.
struct WholeNumberLimits {
    int maxDigits = 0;
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
};

// The value of the whole-number option `option` (its name without the dashes): a whole number
// as wholeNumber reads it (the maximum digits counted without the sign), within `limits`.
// Throws RefusedInput
// "--<option>: '<text>' não é um número inteiro." otherwise.
qint64 wholeNumberOption(const QCommandLineParser& parser, const QString& option,
                         const WholeNumberLimits& limits = {});

// The warning for a --categoria text that the selection does not take as one of the list's
// `entries`: one line naming the entries and saying what the selection does with the text
// (`effect`). Empty for an entry.
QStringList categoryWarning(const QString& text, const QStringList& entries, const QString& effect);

}  // namespace koru::reports
