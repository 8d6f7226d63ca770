// The mailing labels' registration-number list check: it accepts exactly the lists of whole
// numbers separated by commas, blanks and tabs around them, and what it accepts enters the
// statement as numbers and commas only.
#include "FuzzCheck.h"
#include "Oracles.h"
#include "SqlTokens.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

using namespace koru::fuzz;

namespace {

void check(const FuzzInput& input) {
    const QString list = input.text(0);
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[ \\t]*[0-9]+[ \\t]*(,[ \\t]*[0-9]+[ \\t]*)*")));
    const bool expected = pattern.match(list).hasMatch();
    const QString problem = koru::reports::mailing_labels::registrationNumberListProblem(list);
    require(problem.isEmpty() == expected,
            expected ? "a list of numbers is accepted" : "anything else is refused",
            [&] { return shown(list); });
    require(fitToShow(problem), "the message quotes the list short, control characters shown",
            [&] { return shown(list); });
    if (!expected) return;
    for (const SqlToken& token : sqlTokens(list))
        require(token.kind == SqlToken::Kind::Number || token.text == QStringLiteral(","),
                "an accepted list is numbers and commas", [&] { return shown(list); });
}

}  // namespace

KORU_FUZZ_TARGET(check)
