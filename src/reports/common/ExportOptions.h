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

// "--matriculas-arquivo ARQUIVO": the registration-number list read from a file ("-": standard
// input), for lists longer than one argument of the command line may be (100,000 numbers
// are about 800 kB, one argument at most 128 kB). The file holds the list as the inline
// option `inlineOption` takes it; the line breaks that end the file are not part of it.
inline const QString numbersFileOption = QStringLiteral("matriculas-arquivo");
void addNumbersFileOption(QCommandLineParser& parser, const QString& inlineOption);
// Whether a list was given, inline or in a file. Throws RefusedInput when both were.
bool registrationNumbersGiven(const QCommandLineParser& parser, const QString& inlineOption);
// The list, inline or as the file holds it (UTF-8, without a leading byte-order mark or the
// line breaks at its end);
// standard input is read once and its text kept for the run. Throws RefusedInput when the
// file cannot be read or is larger than any list.
QString registrationNumbers(const QCommandLineParser& parser, const QString& inlineOption);

}  // namespace koru::reports
