// The registration sheet's selection: whatever is typed in its boxes, the statement is the
// servant statement with one fragment of the selection's shapes, and each typed text stands
// whole inside one string literal.
#include "FuzzCheck.h"
#include "data/SqlText.h"
#include "reports/registration_sheet/RegistrationSheetSelection.h"

using namespace koru::fuzz;
using namespace koru::reports::registration_sheet;

namespace {

// Nothing here is expected to be refused: servantStatement is called outside any try. Every typed
// text is instead checked to sit whole in its literal.
void check(const FuzzInput& input) {
    SheetCriteria criteria;
    criteria.printType = input.choice() & 1 ? PrintType::ByName : PrintType::ByRegistrationNumber;
    criteria.unitId = static_cast<qint32>(input.number(0, -1));
    criteria.registrationNumber = input.text(1);
    const QString entries[] = {allCategories, teachingCategory, administrativeCategory};
    criteria.category = input.choice() & 2 ? entries[(input.choice() >> 2) % 3] : input.text(2);
    criteria.namePart = input.text(3);

    const QString statement = servantStatement(criteria);
    const Fragment fragment =
        fragmentOf(statement, servantStatementAsDesigned(), koru::reports::whereMarker);
    const QString unit = QStringLiteral("(AND unidadeorganizacional . id = (- )?N )?");
    // The registration number is compared with = as one literal, untrimmed. Its literal must equal
    // the typed text exactly, whatever that holds.
    if (criteria.printType == PrintType::ByRegistrationNumber) {
        requireShape(fragment, unit + QStringLiteral("AND MATRICULA = S"), statement);
        require(fragment.strings == QStringList{criteria.registrationNumber},
                "the number stands whole in its literal", [&] { return shown(statement); });
        return;
    }
    requireShape(fragment,
                 QStringLiteral("(and grupo_cargo_emprego . categoria = S )?") + unit +
                     QStringLiteral("(and lower \\( pessoa . NOME \\) like S )?"
                                    "order by pessoa . NOME"),
                 statement);
    QStringList expected;
    // The category is trimmed first, so allCategories with blanks around it still adds no literal.
    // Any other text is expected as categoryValue maps it.
    const QString category = trimmedBlanks(criteria.category);
    if (category != allCategories) expected << categoryValue(category);
    const QString name = trimmedBlanks(criteria.namePart);
    // The name part becomes a like pattern: trimmed, passed through lowerAsciiOnly and wrapped in
    // %. For example, " ana " gives %ana%. A blank name adds no condition.
    if (!name.isEmpty()) expected << '%' + koru::data::lowerAsciiOnly(name) + '%';
    require(fragment.strings == expected, "the category and the name stand whole in literals",
            [&] { return shown(statement); });
    return;
}

}  // namespace

KORU_FUZZ_TARGET(check)
