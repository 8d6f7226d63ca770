// The exporter's whole-number options: each takes a text exactly when it is a whole number
// under the one rule for typed numbers and within the option's own limits, and a unit id
// reaches the statement as that number and nothing else.
#include <QCommandLineParser>
#include <iterator>
#include <limits>

#include "FuzzCheck.h"
#include "Oracles.h"
#include "reports/common/ExportCommand.h"

using namespace koru::fuzz;

namespace {

// One exporter option that takes a whole number. It holds the command and option names as typed,
// the digit limit handed to expectedWholeNumber, the accepted range, and whether the value is a
// unit id that must then appear in the statement.
struct NumberOption {
    const char* command;
    const char* option;
    int maxDigits;
    qint64 min;
    qint64 max;
    bool isUnit;
};

constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();
constexpr qint64 int32Min = std::numeric_limits<qint32>::min();
constexpr qint64 int32Max = std::numeric_limits<qint32>::max();

// Only the folder unit limits digits (15). The ficha unit and both margins are bounded to 32 bits,
// the left margin to 135 below the maximum, while the mailing options take any 64-bit value.
const NumberOption options[] = {
    {"ficha", "unidade", 0, int32Min, int32Max, true},
    {"mala-direta", "unidade", 0, int64Min, int64Max, true},
    {"mala-direta", "situacao", 0, int64Min, int64Max, false},
    {"etiqueta-pendular", "unidade", 15, int64Min, int64Max, true},
    {"etiqueta-pendular", "margem-superior", 0, int32Min, int32Max, false},
    {"etiqueta-pendular", "margem-esquerda", 0, int32Min, int32Max - 135, false},
};

void check(const FuzzInput& input) {
    // Built once and kept across runs, since only the command objects are read here.
    static const auto commands = koru::reports::exportCommands();
    // Any choice value picks a row, modulo the six rows.
    const NumberOption& chosen = options[input.choice() % std::size(options)];
    const koru::reports::ExportCommand* command = nullptr;
    for (const auto& each : commands)
        if (each->name() == QLatin1String(chosen.command)) command = each.get();
    require(command != nullptr, "the command exists", chosen.command);
    const QString text = input.text(0);
    QCommandLineParser parser;
    command->addOptions(parser);
    // The --name=value form keeps an empty text, or one starting with -, as the option's value
    // rather than a new option.
    require(parser.parse({QStringLiteral("koru-exportar"),
                          QStringLiteral("--%1=%2").arg(chosen.option, text)}),
            "the option is parsed", [&] { return parser.errorText(); });
    // A text is expected to pass when it reads as a whole number within the row's digit limit and
    // lies in its range.
    const std::optional<qint64> value = expectedWholeNumber(text, chosen.maxDigits);
    const bool expected = value && *value >= chosen.min && *value <= chosen.max;
    const auto context = [&] {
        return QStringLiteral("%1 --%2 %3").arg(chosen.command, chosen.option, shown(text));
    };
    QString statement;
    try {
        // A refusal is allowed only for a text outside that rule, and its message must pass
        // fitToShow.
        statement = command->statement(parser);
    } catch (const koru::reports::RefusedInput& refused) {
        require(!expected, "a good number is taken", context);
        require(fitToShow(refused.message()),
                "the message quotes the text short, control characters shown", context);
        return;
    }
    require(expected, "anything else is refused", context);
    // Only unit options put their value in the statement, so the others end here.
    if (!chosen.isUnit) return;
    const QString condition = QStringLiteral(" AND unidadeorganizacional.id = ");
    // A unit of -1 leaves the condition out; any other value gives it exactly once.
    require(statement.count(condition) == (*value == -1 ? 0 : 1), "one unit condition", context);
    // The number must be followed by a carriage return or a blank, so a value of 7 cannot pass on
    // a statement holding 70.
    if (*value != -1)
        require(statement.contains(condition + QString::number(*value) + QLatin1Char('\r')) ||
                    statement.contains(condition + QString::number(*value) + QLatin1Char(' ')),
                "the unit condition holds the number", context);
}

}  // namespace

KORU_FUZZ_TARGET(check)
