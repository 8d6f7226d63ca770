/*
 * Collects the generated rows of every table in CopyTable objects, one per table, each built with
 * its SQL table name and the columns its block lists, and prints them as one SQL script. Callers
 * fill the public members first and then call writeTo once. writeTo writes the session settings
 * and BEGIN, then each table's block in the order of its own list, then COMMIT and ANALYZE.
 */
#include "Tables.h"

namespace koru::gerador {

// Each column list fixes the columns that table's block names. pessoa_fisica, servidor and
// comum_dependente list no id column; each starts instead with a column ending in _ptr_id.
Tables::Tables()
    : unidadeorganizacional("unidadeorganizacional", {"id", "nome"}),
      setor("setor", {"id", "nome", "uo_id", "excluido"}),
      grupoCargoEmprego("grupo_cargo_emprego", {"id", "categoria", "excluido"}),
      cargoEmprego("cargo_emprego", {"id", "nome", "grupo_cargo_emprego_id", "excluido"}),
      situacao("situacao", {"id", "nome", "excluido"}),
      jornadaTrabalho("jornada_trabalho", {"id", "codigo", "nome", "excluido"}),
      nivelEscolaridade("nivel_escolaridade", {"id", "nome"}),
      titulacao("titulacao", {"id", "nome"}),
      comumMunicipio("comum_municipio", {"id", "nome", "uf"}),
      comumEstadocivil("comum_estadocivil", {"id", "nome"}),
      comumGrauparentesco("comum_grauparentesco", {"id", "nome", "excluido"}),
      pessoa("pessoa", {"id", "nome", "excluido", "email", "email_secundario"}),
      pessoaFisica("pessoa_fisica", {"pessoa_ptr_id",
                                     "nome_pai",
                                     "nome_mae",
                                     "nascimento_data",
                                     "nascimento_municipio_id",
                                     "cpf",
                                     "pagto_banco_id",
                                     "pagto_agencia",
                                     "pagto_ccor_tipo",
                                     "pagto_ccor",
                                     "pis_pasep",
                                     "rg",
                                     "rg_data",
                                     "rg_orgao",
                                     "rg_uf",
                                     "titulo_numero",
                                     "titulo_zona",
                                     "titulo_secao",
                                     "titulo_uf",
                                     "titulo_data_emissao",
                                     "estado_civil_id",
                                     "grupo_sanguineo",
                                     "fator_rh",
                                     "ctps_numero"}),
      comumPessoaendereco("comum_pessoaendereco", {"id", "pessoa_id", "logradouro", "numero",
                                                   "complemento", "bairro", "municipio_id", "cep"}),
      comumPessoatelefone("comum_pessoatelefone", {"id", "pessoa_id", "numero"}),
      servidor("servidor",
               {"funcionario_ptr_id", "matricula", "setor_exercicio_id", "cargo_emprego_id",
                "situacao_id", "nivel_escolaridade_id", "titulacao_id", "jornada_trabalho_id"}),
      servidorOcorrencia("servidor_ocorrencia",
                         {"id", "servidor_id", "ocorrencia_id", "subgrupo_id", "data"}),
      comumDependente("comum_dependente",
                      {"pessoafisica_ptr_id", "servidor_id", "grau_parentesco_id"}) {}

void Tables::writeTo(std::FILE* out) const {
    // client_encoding UTF8 makes the server read the script's bytes as UTF-8.
    // standard_conforming_strings on keeps backslashes in ordinary quoted literals literal. BEGIN
    // opens the single transaction, so a load stopped by an error commits none of the tables.
    std::fputs(
        "-- Fictional personnel data for the reports' demo, tests and benchmarks.\n"
        "SET client_encoding TO 'UTF8';\n"
        "SET standard_conforming_strings TO on;\n"
        "BEGIN;\n\n",
        out);
    // This list, not the member order, sets the output order. A new member must be added here too,
    // or its rows are never written. Tables come after the tables their column names refer to:
    // setor (uo_id) after unidadeorganizacional, and comum_dependente (servidor_id) after
    // servidor.
    for (const CopyTable* table :
         {&unidadeorganizacional, &setor, &grupoCargoEmprego, &cargoEmprego, &situacao,
          &jornadaTrabalho, &nivelEscolaridade, &titulacao, &comumMunicipio, &comumEstadocivil,
          &comumGrauparentesco, &pessoa, &pessoaFisica, &comumPessoaendereco, &comumPessoatelefone,
          &servidor, &servidorOcorrencia, &comumDependente})
        table->writeTo(out);
    // Fresh statistics, so that the first report after a load is planned as later ones are.
    std::fputs("COMMIT;\nANALYZE;\n", out);
}

}  // namespace koru::gerador
