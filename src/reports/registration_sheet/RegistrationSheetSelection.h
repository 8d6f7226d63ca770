#pragma once

#include <QString>

#include "reports/common/SelectionText.h"

namespace koru::reports::registration_sheet {

// How the window chooses servants: the items of its "TIPO DE IMPRESSÃO" radio group.
enum class PrintType { ByRegistrationNumber = 0, ByName = 1 };

// What the user chose in the window, as the controls hold it (nothing trimmed or mapped yet).
struct SheetCriteria {
    PrintType printType = PrintType::ByRegistrationNumber;
    // Id of the chosen unit; -1 is "TODAS AS UNIDADES", no unit condition.
    qint32 unitId = -1;
    // The registration-number box, exactly as typed.
    QString registrationNumber;
    // The category box's text: an entry or anything typed.
    QString category = QStringLiteral("Ambas Categorias");
    // The name box: the name or a part of it.
    QString namePart;
};

// The category box's entries; the first means "no category condition".
inline const QString allCategories = QStringLiteral("Ambas Categorias");
inline const QString teachingCategory = QStringLiteral("docente");
inline const QString administrativeCategory = QStringLiteral("tecnico Administrativo");

// The marker in the servant statement, how the selection replaces it and how criteria texts
// are trimmed are the same in every report.
using reports::trimmedBlanks;
using reports::whereMarker;
using reports::withSelection;

// The servant statement as designed (QryServidores), CR LF between lines, the marker on its
// last line. Returns every servant with an address row; one row per address.
QString servantStatementAsDesigned();

// The database value compared with grupo_cargo_emprego.categoria for a category text that is
// not "Ambas Categorias": the entries map to their stored codes, anything typed stays as it is.
QString categoryValue(const QString& categoryText);

// The selection text for the criteria: fragments joined by lone carriage returns.
QString selectionText(const SheetCriteria& criteria);

// The statement as designed with every marker replaced by the selection text.
QString servantStatement(const SheetCriteria& criteria);

// The statement that returns no servant, for the blank sheet.
QString blankSheetStatement();

// Per-servant lists, parameter :id is the servant's pessoa.id.
QString dependantsStatement();
QString telephonesStatement();

}  // namespace koru::reports::registration_sheet
