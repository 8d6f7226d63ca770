/*
 * Turns the window's or exporter's choices into the label statement. `selectionText` builds the
 * condition fragments, by registration-number list or by category, unit, name range and situation.
 * `mailingStatement` puts them in place of the marker of the designed statement through
 * `withSelection`. A registration-number list is checked by `registrationNumberListProblem` before
 * it goes into the text, and any problem is thrown as `RefusedInput` with the user's message.
 */
#include "reports/mailing_labels/MailingLabelSelection.h"

#include "messages/ShownValue.h"
#include "reports/common/ExportCommand.h"

namespace koru::reports::mailing_labels {

namespace {

// clang-format off
// The servant-address statement. ENDERECO (street, number and complement in one column) is
// not printed; the labels compose their address from ENDERECO2 and the other columns.
const char* const mailingStatementText =
    "SELECT pessoa.id, pessoa.NOME, MATRICULA AS NUMMATRIC, \r\n"
    "\tcomum_pessoaendereco.logradouro || ', '|| comum_pessoaendereco.numero || ' ' || comum_pessoaendereco.complemento as ENDERECO,\r\n"
    "\tcomum_pessoaendereco.bairro,\r\n"
    "\t(select comum_municipio.nome from comum_municipio where comum_pessoaendereco.municipio_id  = comum_municipio.id) as CIDADE, \r\n"
    "\t(select comum_municipio.uf from comum_municipio where comum_pessoaendereco.municipio_id  = comum_municipio.id) as ESTADO,\r\n"
    "\tcomum_pessoaendereco.CEP,\r\n"
    "\tcomum_pessoaendereco.logradouro || ', '|| comum_pessoaendereco.numero as ENDERECO2,\r\n"
    "comum_pessoaendereco.complemento\r\n"
    "FROM pessoa, comum_pessoaendereco, servidor, setor, cargo_emprego, \r\n"
    "grupo_cargo_emprego, unidadeorganizacional\r\n"
    "where pessoa.id = comum_pessoaendereco.pessoa_id\r\n"
    "and pessoa.id = servidor.funcionario_ptr_id\r\n"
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

// The blanks allowed around the numbers of a registration-number list.
bool isListBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// Only ASCII digits count, and there must be at least one: "", "+12", "-3" and "1.0" are all
// refused.
bool isWholeNumber(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Trims spaces and tabs from both ends only; " 12\t" gives "12", while "1 2" keeps its inner
// blank.
QString withoutListBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isListBlank(text[begin])) ++begin;
    while (end > begin && isListBlank(text[end - 1])) --end;
    return text.mid(begin, end - begin);
}

const QString listRule = QStringLiteral("Coloque apenas números inteiros separados por vírgula.");

}  // namespace

LabelType labelTypeForItem(int item) {
    switch (item) {
        case 0:
            return LabelType::Sheet7x2;
        case 1:
            return LabelType::Sheet8x2;
        default:
            return LabelType::Sheet10x2;
    }
}

QString mailingStatementAsDesigned() { return QString::fromUtf8(mailingStatementText); }

// The whole list is tested first, so an empty or all-blank list gets the "Informe" message rather
// than an empty-item message.
QString registrationNumberListProblem(const QString& list) {
    if (withoutListBlanks(list).isEmpty())
        return QStringLiteral("Informe as matrículas dos servidores. ") + listRule;
    // `split` keeps empty parts, so "12,,34" gives three items and the second is reported as item
    // 2 of 3; a trailing comma in "12," gives item 2 of 2.
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString item = withoutListBlanks(items[i]);
        if (item.isEmpty())
            return QStringLiteral(
                       "A lista de matrículas tem uma posição vazia (item %1 de %2): "
                       "há vírgulas sem número entre elas ou nas pontas. ")
                       .arg(i + 1)
                       .arg(items.size()) +
                   listRule;
        // Each item is checked after trimming, so "12, 34 " passes while "12;34" is reported as
        // not a registration number.
        if (!isWholeNumber(item))
            return QStringLiteral("\"%1\" não é um número de matrícula. ")
                       .arg(messages::shownValue(item)) +
                   listRule;
    }
    return {};
}

QString selectionText(const LabelCriteria& criteria) {
    QString text;
    const bool oneUnit = criteria.unitId != -1;
    if (criteria.tab == SelectionTab::ByRegistrationNumber) {
        // Only a list of whole numbers may stand between the parentheses: anything else
        // would change the statement itself.
        const QString problem = registrationNumberListProblem(criteria.registrationNumbers);
        if (!problem.isEmpty()) throw RefusedInput(problem);
        // For the number tab the unit comes before the list, and no ordering fragment is added.
        // Category, name bounds and situation are ignored on that tab.
        if (oneUnit) text += unitCondition(criteria.unitId) + fragmentBreak;
        text += registrationNumbersCondition(criteria.registrationNumbers);
        return text;
    }
    // The comparisons are exact, so a typed "docente" or the all-categories entry adds no category
    // condition.
    if (criteria.category == teachingCategory)
        text += fragmentBreak + QStringLiteral("and grupo_cargo_emprego.categoria = 'docente'");
    else if (criteria.category == administrativeCategory)
        text += fragmentBreak +
                QStringLiteral("and grupo_cargo_emprego.categoria = 'tecnico_administrativo'");
    if (oneUnit) text += fragmentBreak + unitCondition(criteria.unitId);
    text += nameRangeConditions(criteria.initialName, criteria.finalName);
    // The id is written with `QString::number`, so only an integer reaches the statement.
    if (criteria.situationId != -1)
        text += fragmentBreak + QStringLiteral("and servidor.situacao_id =") +
                QString::number(criteria.situationId);
    // The ordering fragment always comes last on the name tab, after every condition.
    text += orderByNameFragment();
    return text;
}

QString mailingStatement(const LabelCriteria& criteria) {
    // Always starts from the designed statement, so no selection from an earlier call is carried
    // over.
    return withSelection(mailingStatementAsDesigned(), selectionText(criteria));
}

}  // namespace koru::reports::mailing_labels
