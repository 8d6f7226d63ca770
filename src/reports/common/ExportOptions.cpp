/*
 * Reads the command-line options that the exporter's commands share: whole numbers, the label a
 * sheet starts on, and the registration-number list given inline or in a file. Numeric options go
 * through wholeNumber, and a refused value throws RefusedInput naming the option. A list file goes
 * through readListFile and listText, which read at most 16 MB, drop a leading byte-order mark and
 * strip the line breaks at the end. Call registrationNumbersGiven before registrationNumbers: only
 * the first refuses both forms, while the second simply prefers the file when both are set.
 */
#include "reports/common/ExportOptions.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "messages/ShownValue.h"
#include "messages/SystemReason.h"
#include "reports/common/ExportCommand.h"
#include "reports/common/WholeNumber.h"

namespace koru::reports {

namespace {

// Far above 100,000 numbers in quotes (about 1.2 MB): a larger file is not a list.
constexpr qint64 largestListFile = 16 * 1024 * 1024;

// Always throws; the path is shortened by shownValue so that a long one cannot flood the message.
[[noreturn]] void unreadable(const QString& name, const QString& reason) {
    throw RefusedInput(
        QStringLiteral("--%1: não foi possível ler a lista de matrículas \"%2\": %3.")
            .arg(numbersFileOption, messages::shownValue(name, messages::shownPathLength), reason));
}

QString listText(QFile& file, const QString& name) {
    // A pipe gives what it holds at each read: read on to its end.
    QByteArray bytes;
    // Each read asks only for what would reach one byte past the limit, so memory stays bounded. A
    // file of exactly 16 MB reads fully, gets an empty read and is accepted; one byte more stops
    // the loop and is refused below.
    while (bytes.size() <= largestListFile) {
        const QByteArray more = file.read(largestListFile + 1 - bytes.size());
        // The error is checked before the empty test, so a failed read is reported instead of
        // being taken as the end of the list.
        if (file.error() != QFileDevice::NoError)
            unreadable(name, messages::systemReason(file.errorString()));
        if (more.isEmpty()) break;
        bytes += more;
    }
    if (bytes.size() > largestListFile)
        unreadable(name,
                   QStringLiteral("o arquivo tem mais de 16 MB, não é uma lista de matrículas"));
    QString text = QString::fromUtf8(bytes);
    // Only a single mark at the very start is dropped; any later one stays in the text.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    // A text file ends with a line break; the list is what comes before.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r'))) text.chop(1);
    return text;
}

QString readListFile(const QString& path) {
    if (path == QLatin1String("-")) {
        // Standard input can be read only once: the statement is composed more than once.
        static const QString standardInput = [] {
            QFile input;
            if (!input.open(stdin, QIODevice::ReadOnly))
                unreadable(QStringLiteral("-"), messages::systemReason(input.errorString()));
            // Read errors name the source "entrada padrão", while a failed open names it "-".
            return listText(input, QStringLiteral("entrada padrão"));
        }();
        return standardInput;
    }
    // Missing files and folders are told apart before opening, because the system's open error
    // would be less specific.
    const QFileInfo info(path);
    if (!info.exists()) unreadable(path, QStringLiteral("o arquivo não existe"));
    if (info.isDir()) unreadable(path, QStringLiteral("é uma pasta, não um arquivo"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // The permission message is given only when the open failed and the file also reports
        // itself unreadable; every other failure gives the system's reason.
        if (file.error() == QFileDevice::OpenError && !info.isReadable())
            unreadable(path, QStringLiteral("não há permissão para lê-lo"));
        unreadable(path, messages::systemReason(file.errorString()));
    }
    return listText(file, path);
}

}  // namespace

// A value outside the limits gets the same "não é um número inteiro" message as text that is not a
// number. With maxDigits 15, "0012" gives 12, while sixteen digits are refused even when their
// value is small.
qint64 wholeNumberOption(const QCommandLineParser& parser, const QString& option,
                         const WholeNumberLimits& limits) {
    const QString text = parser.value(option);
    const std::optional<qint64> value = wholeNumber(text, limits.maxDigits);
    if (!value || *value < limits.min || *value > limits.max)
        throw RefusedInput(QStringLiteral("--%1: '%2' não é um número inteiro.")
                               .arg(option, messages::shownValue(text)));
    return *value;
}

QStringList categoryWarning(const QString& text, const QStringList& entries,
                            const QString& effect) {
    // The match is exact and case-sensitive. For text "x" and entries A and B, the single line
    // lists "A", "B" followed by the effect.
    if (entries.contains(text)) return {};
    QStringList quoted;
    for (const QString& entry : entries) quoted << QLatin1Char('"') + entry + QLatin1Char('"');
    return {QStringLiteral("Aviso: --categoria: '%1' não é uma das categorias da lista (%2); %3")
                .arg(messages::shownValue(text), quoted.join(QStringLiteral(", ")), effect)};
}

void addStartLabelOption(QCommandLineParser& parser, const QString& range) {
    // The default "1" makes startLabel return 1 when the option is absent.
    parser.addOption({startLabelOption,
                      QStringLiteral("Começa na etiqueta N da primeira folha (%1), deixando as "
                                     "anteriores em branco.")
                          .arg(range),
                      QStringLiteral("N"), QStringLiteral("1")});
}

int startLabel(const QCommandLineParser& parser, int labelsPerSheet) {
    const QString text = parser.value(startLabelOption);
    // At most three digits: "0007" is refused even though its value is 7. With labelsPerSheet 20,
    // "21" is refused and "20" is accepted.
    const std::optional<qint64> value = wholeNumber(text, 3);
    if (!value || *value < 1 || *value > labelsPerSheet)
        throw RefusedInput(QStringLiteral("--inicio: '%1' fora do intervalo de 1 a %2.")
                               .arg(messages::shownValue(text))
                               .arg(labelsPerSheet));
    return static_cast<int>(*value);
}

void addNumbersFileOption(QCommandLineParser& parser, const QString& inlineOption) {
    // There is no default value, so isSet tells whether a file was actually given.
    parser.addOption(
        {numbersFileOption,
         QStringLiteral("Imprime por matrícula, com a lista lida do arquivo (- para a entrada "
                        "padrão), escrita como em --%1; as quebras de linha no fim do arquivo "
                        "não contam. Para listas longas demais para a linha de comando.")
             .arg(inlineOption),
         QStringLiteral("ARQUIVO")});
}

bool registrationNumbersGiven(const QCommandLineParser& parser, const QString& inlineOption) {
    if (parser.isSet(inlineOption) && parser.isSet(numbersFileOption))
        throw RefusedInput(
            QStringLiteral("Use --%1 ou --%2, não ambas.").arg(inlineOption, numbersFileOption));
    return parser.isSet(inlineOption) || parser.isSet(numbersFileOption);
}

QString registrationNumbers(const QCommandLineParser& parser, const QString& inlineOption) {
    // When both options are set, the file wins; only registrationNumbersGiven refuses that
    // combination.
    if (parser.isSet(numbersFileOption)) return readListFile(parser.value(numbersFileOption));
    return parser.value(inlineOption);
}

}  // namespace koru::reports
