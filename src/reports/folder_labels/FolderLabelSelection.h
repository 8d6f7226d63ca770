#pragma once

#include <QString>

#include "reports/common/SelectionText.h"

namespace koru::reports::folder_labels {

// The pages of the window's page control: the selection mode is the active page.
enum class SelectionPage { ByName, ByRegistrationNumber };

// What the user chose in the window, as the controls hold it (nothing trimmed or checked).
struct FolderLabelCriteria {
    SelectionPage page = SelectionPage::ByName;
    // Id of the current row of the unit lookup; -1 is "TODAS AS UNIDADES", no condition.
    qint64 unitId = -1;
    // "Por Nome": the bounds of the name range.
    QString initialName;
    QString finalName;
    // "Por Matrícula": the registration-number list exactly as typed, line breaks included.
    QString registrationNumbers;
};

// The marker in the servant statement, how the selection replaces it and how criteria texts
// are trimmed are the same in every report.
using reports::trimmedBlanks;
using reports::whereMarker;
using reports::withSelection;

// The servant statement as designed (the window's query): fourteen lines joined by CR LF,
// the marker on the last. One row per servant, addresses not joined.
QString folderLabelStatementAsDesigned();

// Why `list` may not stand between the parentheses of the registration-number condition,
// as the message shown to the user; empty when it is a list of whole numbers, each bare or
// in single quotes, separated by commas, with blanks and line breaks around the items.
QString registrationNumberListProblem(const QString& list);

// The selection text of the criteria. By name its fragments each begin with a lone carriage
// return; by registration number they follow one another with no line break. Throws
// RefusedInput, with the message of registrationNumberListProblem, for a list that may not
// reach the statement.
QString selectionText(const FolderLabelCriteria& criteria);

// The statement as designed with every marker replaced by the selection text.
QString folderLabelStatement(const FolderLabelCriteria& criteria);

}  // namespace koru::reports::folder_labels
