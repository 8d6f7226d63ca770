#include "reports/common/ExportOptions.h"

#include "messages/ShownValue.h"
#include "reports/common/ExportCommand.h"
#include "reports/common/WholeNumber.h"

namespace koru::reports {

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
    if (entries.contains(text)) return {};
    QStringList quoted;
    for (const QString& entry : entries) quoted << QLatin1Char('"') + entry + QLatin1Char('"');
    return {QStringLiteral("Aviso: --categoria: '%1' não é uma das categorias da lista (%2); %3")
                .arg(messages::shownValue(text), quoted.join(QStringLiteral(", ")), effect)};
}

void addStartLabelOption(QCommandLineParser& parser, const QString& range) {
    parser.addOption({startLabelOption,
                      QStringLiteral("Começa na etiqueta N da primeira folha (%1), deixando as "
                                     "anteriores em branco.")
                          .arg(range),
                      QStringLiteral("N"), QStringLiteral("1")});
}

int startLabel(const QCommandLineParser& parser, int labelsPerSheet) {
    const QString text = parser.value(startLabelOption);
    const std::optional<qint64> value = wholeNumber(text, 3);
    if (!value || *value < 1 || *value > labelsPerSheet)
        throw RefusedInput(QStringLiteral("--inicio: '%1' fora do intervalo de 1 a %2.")
                               .arg(messages::shownValue(text))
                               .arg(labelsPerSheet));
    return static_cast<int>(*value);
}

}  // namespace koru::reports
