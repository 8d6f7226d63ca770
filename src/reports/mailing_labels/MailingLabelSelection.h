#pragma once

#include <QString>

#include "reports/common/SelectionText.h"

namespace koru::reports::mailing_labels {

// The tabs of the window's page control, in their order.
enum class SelectionTab { ByRegistrationNumber = 0, ByName = 1 };

// The three label sheets, in the order of the "Tipo da Etiqueta" radio group.
enum class LabelType { Sheet7x2 = 0, Sheet8x2 = 1, Sheet10x2 = 2 };

// The sheet printed for an item of the radio group: the first two items choose their
// sheet, any other value the 10 x 2 sheet.
LabelType labelTypeForItem(int item);

// The category combo's entries; the first (or any text that is not an entry) adds no
// category condition.
inline const QString allCategories = QStringLiteral("<< Todas as Categorias >>");
inline const QString teachingCategory = QStringLiteral("Docente");
inline const QString administrativeCategory = QStringLiteral("Técnico Administrativo");

// The marker in the servant-address statement, how the selection replaces it and how
// criteria texts are trimmed are the same in every report.
using reports::trimmedBlanks;
using reports::whereMarker;
using reports::withSelection;

// What the user chose in the window, as the controls hold it (nothing trimmed or mapped).
struct LabelCriteria {
    SelectionTab tab = SelectionTab::ByName;
    // Id of the current row of the unit lookup; -1 is "TODAS AS UNIDADES", no condition.
    qint64 unitId = -1;
    // "POR MATRÍCULA": the registration-number list exactly as typed.
    QString registrationNumbers;
    // "POR NOME": the category combo's text, the name bounds and the id of the current row
    // of the situation lookup (-1, "TODAS AS SITUAÇÕES", adds no condition).
    QString category = allCategories;
    QString initialName;
    QString finalName;
    qint64 situationId = -1;
};

// The servant-address statement as designed (the window's query), CR LF between its 21
// lines, the marker on its last line. One row per servant address.
QString mailingStatementAsDesigned();

// Why `list` is not a list of whole numbers separated by commas (blanks allowed around the
// numbers), as the message shown to the user; empty when the list is acceptable.
QString registrationNumberListProblem(const QString& list);

// The selection text of the criteria: fragments joined by lone carriage returns. Throws
// RefusedInput, with the message of registrationNumberListProblem, for a registration-number
// list that may not reach the statement.
QString selectionText(const LabelCriteria& criteria);

// The statement as designed with every marker replaced by the selection text.
QString mailingStatement(const LabelCriteria& criteria);

}  // namespace koru::reports::mailing_labels
