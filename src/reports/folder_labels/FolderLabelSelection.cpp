/*
 * Builds the folder labels' servant statement from the window's criteria by replacing the marker
 * in the statement as designed with a selection text of unit, name-range or registration-number
 * conditions. A typed registration-number list enters the statement as typed, so it is checked
 * first. The check returns the message the user sees, and selectionText throws it as RefusedInput.
 */
#include "reports/folder_labels/FolderLabelSelection.h"

#include <QRegularExpression>
#include <QStringList>
#include <limits>

#include "messages/ShownValue.h"
#include "reports/common/ExportCommand.h"

namespace koru::reports::folder_labels {

namespace {

// clang-format off
const char* const folderLabelStatementText =
    "SELECT pessoa.id, upper(pessoa.NOME) NOME, \r\n"
    "MATRICULA AS NUMMATRIC\r\n"
    "FROM pessoa, servidor, setor, cargo_emprego, \r\n"
    "grupo_cargo_emprego, unidadeorganizacional\r\n"
    "where pessoa.id = servidor.funcionario_ptr_id\r\n"
    "and servidor.setor_exercicio_id = setor.id\r\n"
    "and servidor.cargo_emprego_id = cargo_emprego.id\r\n"
    "and cargo_emprego.grupo_cargo_emprego_id = grupo_cargo_emprego.id\r\n"
    "and setor.uo_id = unidadeorganizacional.id\r\n"
    "AND pessoa.EXCLUIDO = 'f'\r\n"
    "and setor.excluido = 'f'\r\n"
    "and cargo_emprego.excluido = 'f'\r\n"
    "and grupo_cargo_emprego.excluido = 'f'\r\n"
    "/* where */";
// clang-format on

// What may stand around the items of a registration-number list: blanks and line breaks.
bool isListBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') ||
           c == QLatin1Char('\n');
}

// Trims only the four list blanks, and only from both ends. An all-blank text gives an empty
// result once begin meets end.
QString withoutListBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isListBlank(text[begin])) ++begin;
    while (end > begin && isListBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

// The statement compares the numbers with MATRICULA cast to a 32-bit integer: a larger
// number can match nobody, and in quotes it would make the server reject the statement.
bool fitsTheIntegerColumn(const QString& digits) {
    // Leading zeros are dropped but one digit is always kept, so "00012" counts as 12 and "000" as
    // "0". More than ten significant digits are refused before toLongLong ever sees them.
    // 2147483647 passes; 2147483648 is refused.
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == QLatin1Char('0')) ++first;
    const QString significant = digits.mid(first);
    if (significant.size() > 10) return false;
    return significant.toLongLong() <= std::numeric_limits<qint32>::max();
}

const QString listRule = QStringLiteral(
    "Informe os números das matrículas entre aspas simples e separados por vírgula. "
    "Exemplo: '123456','999999'");

}  // namespace

QString folderLabelStatementAsDesigned() { return QString::fromUtf8(folderLabelStatementText); }

QString registrationNumberListProblem(const QString& list) {
    // A list of blanks only gets its own message rather than being reported as one empty item.
    if (withoutListBlanks(list).isEmpty())
        return QStringLiteral("Nenhuma matrícula informada. ") + listRule;
    static const QRegularExpression item(QStringLiteral("^(?:'([0-9]+)'|([0-9]+))$"));
    // Splits on every comma, so "'1',,'2'" gives three items and the empty second one is reported
    // as item 2 of 3. A trailing comma likewise leaves an empty last item.
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString text = withoutListBlanks(items[i]);
        if (text.isEmpty())
            return QStringLiteral(
                       "A lista de matrículas tem um item vazio (item %1 de %2): "
                       "há uma vírgula sem matrícula antes ou depois dela. ")
                       .arg(i + 1)
                       .arg(items.size()) +
                   listRule;
        const QRegularExpressionMatch match = item.match(text);
        if (!match.hasMatch())
            return QStringLiteral(
                       "A lista de matrículas não é válida: %1 não é um número de "
                       "matrícula. ")
                       .arg(messages::shownValue(text)) +
                   listRule;
        // Only one of the two groups takes part in a match: group 1 for a quoted number, group 2
        // for a bare one.
        const QString digits = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        if (!fitsTheIntegerColumn(digits))
            return QStringLiteral(
                       "A matrícula %1 é grande demais: nenhuma matrícula passa de "
                       "2147483647.")
                .arg(messages::shownValue(text));
    }
    return {};
}

QString selectionText(const FolderLabelCriteria& criteria) {
    QString text;
    const bool oneUnit = criteria.unitId != -1;
    if (criteria.page == SelectionPage::ByRegistrationNumber) {
        // Only a list of numbers may stand between the parentheses: the text enters the
        // statement as typed, so anything else would change the statement itself.
        const QString problem = registrationNumberListProblem(criteria.registrationNumbers);
        if (!problem.isEmpty()) throw RefusedInput(problem);
        // Unlike the name page, no fragmentBreak comes before the unit condition here. The rows
        // are ordered by registration number rather than by name.
        if (oneUnit) text += unitCondition(criteria.unitId);
        text += registrationNumbersCondition(criteria.registrationNumbers);
        text += QStringLiteral(" order by MATRICULA");
        return text;
    }
    if (oneUnit) text += fragmentBreak + unitCondition(criteria.unitId);
    text += nameRangeConditions(criteria.initialName, criteria.finalName);
    text += orderByNameFragment();
    return text;
}

QString folderLabelStatement(const FolderLabelCriteria& criteria) {
    // Each call starts again from the statement as designed, so the conditions of an earlier print
    // never pile up.
    return withSelection(folderLabelStatementAsDesigned(), selectionText(criteria));
}

}  // namespace koru::reports::folder_labels
