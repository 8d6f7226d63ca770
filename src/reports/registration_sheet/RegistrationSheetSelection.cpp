/*
 * Builds the SQL text for the registration sheet: the servant statement as designed, the two
 * per-servant statements bound through :id, and the selection that takes the place of the servant
 * statement's marker. selectionText turns the window's raw criteria into SQL fragments, trimming
 * and mapping them first. servantStatement splices that text in through withSelection, while
 * blankSheetStatement instead appends a condition no row can meet. Each text the user types
 * reaches the SQL only through data::quoted.
 */
#include "reports/registration_sheet/RegistrationSheetSelection.h"

#include "data/SqlText.h"

namespace koru::reports::registration_sheet {

namespace {

// clang-format off
// The servant statement. Its seventh line is an SQL line comment (an earlier source of the
// unit's name); the constant empty column DESCONHECIDO feeds the boxes filled in by hand.
const char* const servantStatementText =
    "SELECT pessoa.id, pessoa.NOME, MATRICULA AS NUMMATRIC, \r\n"
    "(select MIN(DATA) from servidor_ocorrencia where servidor_id = pessoa.id and ocorrencia_id IN (1,225,1220,1222) and subgrupo_id = 1 ) as DTADM_SERVPUBL_FED,\r\n"
    "(select min(DATA) from servidor_ocorrencia where servidor_id = pessoa.id and ocorrencia_id =225 and subgrupo_id = 3 ) as DTADM_ORGAO,\r\n"
    "(select NOME from nivel_escolaridade where id = servidor.nivel_escolaridade_id  ) as NIVEL_ESCOLARIDADE,\r\n"
    "(select NOME from titulacao where id = servidor.titulacao_id  ) as TITULACAO,\r\n"
    "cargo_emprego.NOME AS DESCRCARGO, setor.NOME as NOMESETOR, unidadeorganizacional.NOME as UNIDADE,\r\n"
    "--(select academico_instituicao.nome from academico_instituicao where setor.uo_id = academico_instituicao.uo_id and academico_instituicao.id <> 13) as UNIDADE\r\n"
    "pessoa_fisica.nome_pai,\tpessoa_fisica.nome_mae,\tpessoa_fisica.nascimento_data,\r\n"
    "(select comum_municipio.nome from comum_municipio where pessoa_fisica.nascimento_municipio_id  = comum_municipio.id) as CIDADENASC, \r\n"
    "(select comum_municipio.uf from comum_municipio where pessoa_fisica.nascimento_municipio_id  = comum_municipio.id) as ESTADONASC,\r\n"
    "comum_pessoaendereco.logradouro || ', '|| comum_pessoaendereco.numero || ', ' || comum_pessoaendereco.complemento as ENDERECO,\r\n"
    "comum_pessoaendereco.bairro,\r\n"
    "(select comum_municipio.nome from comum_municipio where comum_pessoaendereco.municipio_id  = comum_municipio.id) as CIDADE, \r\n"
    "(select comum_municipio.uf from comum_municipio where comum_pessoaendereco.municipio_id  = comum_municipio.id) as ESTADO,\r\n"
    "comum_pessoaendereco.CEP, pessoa_fisica.cpf, pessoa_fisica.pagto_banco_id, pessoa_fisica.pagto_agencia, pessoa_fisica.pagto_ccor_tipo,pessoa_fisica.pagto_ccor as conta,\r\n"
    "pessoa_fisica.pis_pasep, pessoa_fisica.rg, pessoa_fisica.rg_data, pessoa_fisica.rg_orgao || '/' || pessoa_fisica.rg_uf as ORGAOEMISSOR, \r\n"
    "pessoa_fisica.titulo_numero, pessoa_fisica.titulo_zona, pessoa_fisica.titulo_secao, pessoa_fisica.titulo_uf,\r\n"
    "pessoa_fisica.titulo_data_emissao, (select nome from comum_estadocivil where comum_estadocivil.id = pessoa_fisica.estado_civil_id) as ESTADOCIVIL,\r\n"
    "pessoa_fisica.grupo_sanguineo || pessoa_fisica.fator_rh AS TIPOSANGUINEO, (select nome from situacao where id = servidor.situacao_id) as SITUACAOSERVIDOR,\r\n"
    "pessoa_fisica.ctps_numero, servidor.funcionario_ptr_id,\r\n"
    "(select count(1) from comum_dependente where comum_dependente.servidor_id = servidor.funcionario_ptr_id) as QTD_DEPENDENTES,\r\n"
    "pessoa.email, pessoa.email_secundario,\r\n"
    " '' DESCONHECIDO,\r\n"
    "(select CASE WHEN CODIGO = '99' THEN 'de' else replace(NOME,'HORAS SEMANAIS','h') end as CARGA_HORARIA from JORNADA_TRABALHO where JORNADA_TRABALHO.id = SERVIDOR.jornada_trabalho_id and excluido = 'f') AS CARGA_HORARIA\r\n"
    "FROM pessoa, comum_pessoaendereco, pessoa_fisica, servidor, setor, cargo_emprego, \r\n"
    "grupo_cargo_emprego, \r\n"
    "unidadeorganizacional\r\n"
    "where pessoa.id = comum_pessoaendereco.pessoa_id\r\n"
    "and pessoa.id = pessoa_fisica.pessoa_ptr_id\r\n"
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

// The dependants of one servant, ordered by birth date; the parentage name is looked up only among
// rows with excluido = 'f', so an excluded parentage leaves GRAUPARENTESCO null.
const char* const dependantsStatementText =
    "select \tnome, cpf, pessoa_fisica.nascimento_data, \r\n"
    "(select comum_municipio.nome from comum_municipio where pessoa_fisica.nascimento_municipio_id  = comum_municipio.id) as CIDADENASC, \r\n"
    "(select comum_municipio.uf from comum_municipio where pessoa_fisica.nascimento_municipio_id  = comum_municipio.id) as ESTADONASC,\r\n"
    "(select nome from comum_grauparentesco where id = comum_dependente.grau_parentesco_id and excluido = 'f') as GRAUPARENTESCO\r\n"
    "from \tcomum_dependente, pessoa_fisica, pessoa\r\n"
    "where \tcomum_dependente.pessoafisica_ptr_id = pessoa_fisica.pessoa_ptr_id\r\n"
    "and\tpessoa.id = pessoa_fisica.pessoa_ptr_id\r\n"
    "and   \tcomum_dependente.servidor_id =  :id\r\n"
    "order by nascimento_data";

// No ORDER BY, so which numbers come first is up to the database; the sheet's refresh shows only
// the first two rows.
const char* const telephonesStatementText =
    "SELECT NUMERO FROM comum_pessoatelefone where pessoa_id = :id";
// clang-format on

}  // namespace

QString servantStatementAsDesigned() { return QString::fromUtf8(servantStatementText); }

QString dependantsStatement() { return QString::fromUtf8(dependantsStatementText); }

QString telephonesStatement() { return QString::fromUtf8(telephonesStatementText); }

// The comparison is exact: only the two entries as spelled are mapped, so "Docente" typed by hand
// is compared as typed. Example: "tecnico Administrativo" becomes "tecnico_administrativo".
QString categoryValue(const QString& categoryText) {
    if (categoryText == teachingCategory) return QStringLiteral("docente");
    if (categoryText == administrativeCategory) return QStringLiteral("tecnico_administrativo");
    return categoryText;
}

// By registration number the text is the unit condition, when one unit is chosen, followed by the
// MATRICULA test, with no ordering. By name it is the category, unit and name conditions in that
// order, each after fragmentBreak, and then the name ordering.
QString selectionText(const SheetCriteria& criteria) {
    QString text;
    const bool oneUnit = criteria.unitId != -1;
    if (criteria.printType == PrintType::ByRegistrationNumber) {
        if (oneUnit) text += unitCondition(criteria.unitId) + fragmentBreak;
        // Taken exactly as typed: a number with a blank around it matches nobody.
        text += QStringLiteral(" AND MATRICULA = ") + data::quoted(criteria.registrationNumber);
        return text;
    }
    // Trimmed before the comparison, so "Ambas Categorias " with a trailing blank still adds no
    // category condition; the trimmed text is what gets mapped and quoted.
    const QString category = trimmedBlanks(criteria.category);
    if (category != allCategories)
        text += fragmentBreak + QStringLiteral("and grupo_cargo_emprego.categoria = ") +
                data::quoted(categoryValue(category));
    if (oneUnit) text += fragmentBreak + unitCondition(criteria.unitId);
    const QString name = trimmedBlanks(criteria.namePart);
    // A name that trims to nothing adds no condition, so by name with every category and every
    // unit the selection is only the ordering and lists all servants.
    if (!name.isEmpty())
        text += fragmentBreak + QStringLiteral("and lower(pessoa.NOME) like ") +
                data::quoted(QLatin1Char('%') + data::lowerAsciiOnly(name) + QLatin1Char('%'));
    // Added last so it follows every condition; the registration-number branch has already
    // returned.
    text += orderByNameFragment();
    return text;
}

QString servantStatement(const SheetCriteria& criteria) {
    return withSelection(servantStatementAsDesigned(), selectionText(criteria));
}

// The marker is left in place and the fields stay the same, so the sheet gets its full column list
// with zero rows.
QString blankSheetStatement() {
    // The condition stands on the marker's line, after the marker.
    return servantStatementAsDesigned() + QStringLiteral(" and 0 = 1");
}

}  // namespace koru::reports::registration_sheet
