#pragma once

#include <QChar>
#include <QString>

namespace koru::reports {

// What the three reports' selections share: the marker their statements carry, how the
// selection text replaces it, and the fragments that read the same in every report. Each
// report still composes its own selection text; these pieces only spell the fragments.

// The line break that begins a fragment of a selection text: a lone carriage return (the
// statements themselves break their lines with CR LF).
inline constexpr QChar fragmentBreak{u'\r'};

// The marker in a report's statement where the selection goes.
inline const QString whereMarker = QStringLiteral("/* where */");

// `statement` with every marker replaced by `selection`.
QString withSelection(const QString& statement, const QString& selection);

// Trims white space and control characters off both ends.
QString trimmedBlanks(const QString& text);

// " AND unidadeorganizacional.id = <id>", with no line break on either side.
QString unitCondition(qint64 unitId);

// The name-range fragments, each beginning with a fragment break: "and pessoa.NOME >= " and
// "and pessoa.NOME <= " followed by the trimmed bound as an SQL literal. A bound that is
// blank once trimmed adds nothing.
QString nameRangeConditions(const QString& initialName, const QString& finalName);

// " AND cast(MATRICULA as int) IN (<list>)", the list exactly as given: the caller has
// checked that it is a list of numbers.
QString registrationNumbersCondition(const QString& list);

// The last fragment of a selection by name: a fragment break, then "order by pessoa.NOME".
QString orderByNameFragment();

// "NOME" when the statement ends by ordering its rows by name alone (orderByNameFragment(),
// trailing blanks and semicolons aside), and nothing otherwise: what a report's query is told
// it is ordered by (data::Dataset::setOrderedBy).
QString nameOrderedField(const QString& statement);

}  // namespace koru::reports
