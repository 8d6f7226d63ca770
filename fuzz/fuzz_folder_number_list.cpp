// The folder labels' registration-number list check: it accepts exactly the lists of whole
// numbers, bare or in single quotes, separated by commas, with blanks and line breaks around
// them, each within the 32-bit range; what it accepts enters the statement as numbers,
// literals of digits and commas only.
#include "FuzzCheck.h"
#include "Oracles.h"
#include "SqlTokens.h"
#include "reports/folder_labels/FolderLabelSelection.h"

using namespace koru::fuzz;

namespace {

void check(const FuzzInput& input) {
    const QString list = input.text(0);
    static const QRegularExpression item(QRegularExpression::anchoredPattern(
        QStringLiteral("[ \\t\\r\\n]*('?)([0-9]+)('?)[ \\t\\r\\n]*")));
    bool expected = true;
    for (const QString& text : list.split(QLatin1Char(','))) {
        const QRegularExpressionMatch match = item.match(text);
        if (!match.hasMatch() || match.captured(1) != match.captured(3) ||
            !fitsInt32(match.captured(2)))
            expected = false;
    }
    const QString problem = koru::reports::folder_labels::registrationNumberListProblem(list);
    require(problem.isEmpty() == expected,
            expected ? "a list of numbers is accepted" : "anything else is refused",
            [&] { return shown(list); });
    require(fitToShow(problem), "the message quotes the list short, control characters shown",
            [&] { return shown(list); });
    if (!expected) return;
    for (const SqlToken& token : sqlTokens(list)) {
        const bool digits = token.kind == SqlToken::Kind::String && !token.text.isEmpty() &&
                            fitsInt32(token.text) && !token.text.contains(QLatin1Char('+'));
        require(token.kind == SqlToken::Kind::Number || digits || token.text == QStringLiteral(","),
                "an accepted list is numbers, literals of digits and commas",
                [&] { return shown(list); });
    }
}

}  // namespace

KORU_FUZZ_TARGET(check)
