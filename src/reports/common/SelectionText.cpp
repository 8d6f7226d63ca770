/*
 * Spells the SQL fragments shared by the reports' selections and splices a finished selection into
 * a statement at whereMarker. nameOrderedField reads a finished statement back, telling whether it
 * ends with orderByNameFragment.
 */
#include "reports/common/SelectionText.h"

#include "data/SqlText.h"

namespace koru::reports {

namespace {

// Control characters count too, so a NUL or an escape pasted at either end is trimmed along with
// the spaces.
bool isBlank(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; }

}  // namespace

QString withSelection(const QString& statement, const QString& selection) {
    QString composed = statement;
    // Every marker is replaced; a statement without one comes back unchanged.
    composed.replace(whereMarker, selection);
    return composed;
}

QString trimmedBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    // For example, "\t Ana\x01 " gives "Ana", and text made only of blanks gives an empty string.
    return text.mid(begin, end - begin);
}

QString unitCondition(qint64 unitId) {
    return QStringLiteral(" AND unidadeorganizacional.id = ") + QString::number(unitId);
}

QString nameRangeConditions(const QString& initialName, const QString& finalName) {
    QString text;
    const QString initial = trimmedBlanks(initialName);
    if (!initial.isEmpty())
        text += fragmentBreak + QStringLiteral("and pessoa.NOME >= ") + data::quoted(initial);
    const QString final = trimmedBlanks(finalName);
    if (!final.isEmpty())
        text += fragmentBreak + QStringLiteral("and pessoa.NOME <= ") + data::quoted(final);
    return text;
}

QString registrationNumbersCondition(const QString& list) {
    // The list is inserted verbatim, so it must already be a list of numbers.
    return QStringLiteral(" AND cast(MATRICULA as int) IN (") + list + QLatin1Char(')');
}

QString orderByNameFragment() { return fragmentBreak + QStringLiteral("order by pessoa.NOME"); }

QString nameOrderedField(const QString& statement) {
    // For "…\r\norder by pessoa.nome ;", the semicolon goes, the case-insensitive match holds, and
    // the preceding break passes the check, giving "NOME".
    QString text = statement.trimmed();
    while (text.endsWith(QLatin1Char(';'))) text = text.chopped(1).trimmed();
    const QString order = orderByNameFragment().trimmed();
    if (!text.endsWith(order, Qt::CaseInsensitive)) return {};
    // Whole words: "...order by pessoa.NOME" after a blank, not inside a longer name.
    const qsizetype before = text.size() - order.size() - 1;
    if (before >= 0 && !text.at(before).isSpace()) return {};
    return QStringLiteral("NOME");
}

}  // namespace koru::reports
