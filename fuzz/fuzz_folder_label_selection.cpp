// The folder labels' selection: the statement is the servant statement with one fragment of
// the selection's shapes, the name bounds stand whole inside string literals, and only whole
// numbers, bare or quoted, from the registration-number list reach it; otherwise the input
// is refused.
#include <algorithm>

#include "FuzzCheck.h"
#include "reports/common/ExportCommand.h"
#include "reports/folder_labels/FolderLabelSelection.h"

using namespace koru::fuzz;
using namespace koru::reports::folder_labels;

namespace {

// Builds criteria from the fuzz input and has the composer build a statement from them. A refusal
// is allowed only on the registration-number page and only with a message. Otherwise the fragment
// at the where marker must have the page's shape.
void check(const FuzzInput& input) {
    FolderLabelCriteria criteria;
    // The choice's lowest bit alone picks the page.
    criteria.page =
        input.choice() & 1 ? SelectionPage::ByName : SelectionPage::ByRegistrationNumber;
    criteria.unitId = input.number(0, -1);
    criteria.registrationNumbers = input.text(1);
    criteria.initialName = input.text(2);
    criteria.finalName = input.text(3);

    QString statement;
    try {
        statement = folderLabelStatement(criteria);
    } catch (const koru::reports::RefusedInput& refused) {
        // The name page takes any bounds, so a refusal there fails the check instead of ending it
        // quietly.
        require(criteria.page == SelectionPage::ByRegistrationNumber,
                "only a registration-number list is refused");
        require(!refused.message().isEmpty(), "a refusal says why");
        return;
    }
    const Fragment fragment =
        fragmentOf(statement, folderLabelStatementAsDesigned(), koru::reports::whereMarker);
    // The optional unit condition shared by both pages. A negative id shows as "- N" because the
    // tokenizer splits the minus from the digits, so "id =-5" reads as "= - 5".
    const QString unit = QStringLiteral("(AND unidadeorganizacional . id = (- )?N )?");
    if (criteria.page == SelectionPage::ByRegistrationNumber) {
        requireShape(
            fragment,
            unit + QStringLiteral("AND cast \\( MATRICULA as int \\) IN \\( [NS]( , [NS])* "
                                  "\\) order by MATRICULA"),
            statement);
        // Items may appear quoted as literals, so each literal must be a nonempty run of ASCII
        // digits. An empty '' or a '1 ' fits the shape but fails here.
        for (const QString& quoted : fragment.strings)
            require(
                !quoted.isEmpty() && std::all_of(quoted.begin(), quoted.end(),
                                                 [](QChar c) { return c >= u'0' && c <= u'9'; }),
                "a quoted item holds digits only", [&] { return shown(statement); });
        return;
    }
    requireShape(fragment,
                 unit + QStringLiteral("(and pessoa . NOME >= S )?(and pessoa . NOME <= S )?"
                                       "order by pessoa . NOME"),
                 statement);
    // The expected literals are the non-blank bounds in order, initial first, each as
    // trimmedBlanks gives it. A blank bound adds no condition and no literal.
    QStringList expected;
    for (const QString& bound : {criteria.initialName, criteria.finalName})
        if (!trimmedBlanks(bound).isEmpty()) expected << trimmedBlanks(bound);
    // The strings are literal values with doubled quotes read back as one, so a bound such as
    // d'Ouro must come back whole.
    require(fragment.strings == expected, "the bounds stand whole in literals",
            [&] { return shown(statement); });
    return;
}

}  // namespace

KORU_FUZZ_TARGET(check)
