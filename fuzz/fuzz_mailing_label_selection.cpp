// The mailing labels' selection: the statement is the address statement with one fragment
// of the selection's shapes, the name bounds stand whole inside string literals, and only
// whole numbers from the registration-number list reach it; otherwise the input is refused.
#include "FuzzCheck.h"
#include "reports/common/ExportCommand.h"
#include "reports/mailing_labels/MailingLabelSelection.h"

using namespace koru::fuzz;
using namespace koru::reports::mailing_labels;

namespace {

// Works like the folder check, with a category, a situation and a stricter number list in
// addition.
void check(const FuzzInput& input) {
    LabelCriteria criteria;
    criteria.tab = input.choice() & 1 ? SelectionTab::ByName : SelectionTab::ByRegistrationNumber;
    criteria.unitId = input.number(0, -1);
    criteria.registrationNumbers = input.text(1);
    const QString entries[] = {allCategories, teachingCategory, administrativeCategory};
    // If the choice's second bit is set, the category is a known entry picked by the higher bits
    // modulo 3. For example, choice 6 gives (6 >> 2) % 3 = 1, the teaching entry. Otherwise it is
    // free text, so unknown categories are tried too.
    criteria.category = input.choice() & 2 ? entries[(input.choice() >> 2) % 3] : input.text(2);
    criteria.initialName = input.text(3);
    criteria.finalName = input.text(4);
    criteria.situationId = input.number(5, -1);

    QString statement;
    try {
        statement = mailingStatement(criteria);
    } catch (const koru::reports::RefusedInput& refused) {
        require(criteria.tab == SelectionTab::ByRegistrationNumber,
                "only a registration-number list is refused");
        require(!refused.message().isEmpty(), "a refusal says why");
        return;
    }
    const Fragment fragment =
        fragmentOf(statement, mailingStatementAsDesigned(), koru::reports::whereMarker);
    const QString unit = QStringLiteral("(AND unidadeorganizacional . id = (- )?N )?");
    // Only bare numbers may stand in this list, so the shape has N alone.
    if (criteria.tab == SelectionTab::ByRegistrationNumber) {
        requireShape(fragment,
                     unit + QStringLiteral("AND cast \\( MATRICULA as int \\) IN \\( N( , N)* \\)"),
                     statement);
        // Unlike the folder labels' list, no item may be quoted, so the fragment holds no literal
        // at all.
        require(fragment.strings.isEmpty(), "no literal in a list of numbers");
        return;
    }
    // The category condition comes before the unit condition and the situation condition comes
    // last, before the order; each is optional.
    requireShape(
        fragment,
        QStringLiteral("(and grupo_cargo_emprego . categoria = S )?") + unit +
            QStringLiteral("(and pessoa . NOME >= S )?(and pessoa . NOME <= S )?"
                           "(and servidor . situacao_id = (- )?N )?order by pessoa . NOME"),
        statement);
    // Only the two known categories add their stored code as a literal. allCategories and any free
    // text add none, so a free-text category must not reach the statement at all.
    QStringList expected;
    if (criteria.category == teachingCategory) expected << QStringLiteral("docente");
    if (criteria.category == administrativeCategory)
        expected << QStringLiteral("tecnico_administrativo");
    // The non-blank bounds follow the category, initial first, each as trimmedBlanks gives it.
    for (const QString& bound : {criteria.initialName, criteria.finalName})
        if (!trimmedBlanks(bound).isEmpty()) expected << trimmedBlanks(bound);
    require(fragment.strings == expected, "the category and the bounds stand whole in literals",
            [&] { return shown(statement); });
    return;
}

}  // namespace

KORU_FUZZ_TARGET(check)
