/*
 * Turns one Servant into rows. The servant gets one person id, used for its pessoa, pessoa_fisica
 * and servidor rows and as the owner key of each address, telephone and event row. Each dependant
 * gets a fresh person id, its own pessoa and pessoa_fisica rows, and a link row back to the
 * servant. Columns are written by position through chained calls, so the order and count of calls
 * must match each table's column order.
 */
#include "PersonnelWriter.h"

namespace koru::gerador {

std::int64_t PersonnelWriter::write(const Servant& s) {
    // The servant takes its id before its dependants take theirs from the same counter. Servant
    // ids are therefore not consecutive: a servant at 100001 with two dependants leaves the next
    // servant at 100004.
    const std::int64_t id = nextPessoa_++;
    tables_.pessoa.number(id)
        .text(s.nome)
        .boolean(s.deleted)
        .text(s.email)
        .text(s.emailSecundario)
        .endRow();
    tables_.pessoaFisica.number(id)
        .text(s.nomePai)
        .text(s.nomeMae)
        .date(s.nascimento)
        .number(s.municipioNascimento)
        .text(s.cpf)
        .number(s.banco)
        .text(s.agencia)
        .text(s.contaTipo)
        .text(s.conta)
        .text(s.pisPasep)
        .text(s.rg)
        .date(s.rgData)
        .text(s.rgOrgao)
        .text(s.rgUf)
        .text(s.tituloNumero)
        .text(s.tituloZona)
        .text(s.tituloSecao)
        .text(s.tituloUf)
        .date(s.tituloData)
        .number(s.estadoCivil)
        .text(s.grupoSanguineo)
        .text(s.fatorRh)
        .text(s.ctps)
        .endRow();
    tables_.servidor.number(id)
        .text(s.matricula)
        .number(s.setor)
        .number(s.cargo)
        .number(s.situacao)
        .number(s.escolaridade)
        .number(s.titulacao)
        .number(s.jornada)
        .endRow();

    // Address, telephone and event rows each draw from their own counter, so their ids stay
    // consecutive across servants.
    for (const Address& a : s.addresses)
        tables_.comumPessoaendereco.number(nextEndereco_++)
            .number(id)
            .text(a.logradouro)
            .text(a.numero)
            .text(a.complemento)
            .text(a.bairro)
            .number(a.municipio)
            .text(a.cep)
            .endRow();
    for (const std::string& numero : s.telephones)
        tables_.comumPessoatelefone.number(nextTelefone_++).number(id).text(numero).endRow();
    for (const Event& e : s.events)
        tables_.servidorOcorrencia.number(nextOcorrencia_++)
            .number(id)
            .number(e.ocorrencia)
            .number(e.subgrupo)
            .date(e.data)
            .endRow();

    for (const Dependant& d : s.dependants) {
        const std::int64_t dependantId = nextPessoa_++;
        // A dependant is never marked deleted and has no e-mail, so both e-mail columns are null.
        tables_.pessoa.number(dependantId).text(d.nome).boolean(false).null().null().endRow();
        // The two leading nulls take the father's and mother's name columns. The order follows the
        // servant row: parents, birth date, municipality, CPF.
        tables_.pessoaFisica.number(dependantId)
            .null()
            .null()
            .date(d.nascimento)
            .number(d.municipio)
            .text(d.cpf);
        // After CPF the servant row has 18 more columns, from bank to CTPS. This count must change
        // with them, or the dependant row will be short.
        for (int i = 0; i < 18; ++i) tables_.pessoaFisica.null();  // documents and bank: unknown
        tables_.pessoaFisica.endRow();
        // Links the dependant's person id to the servant's id with the kinship code.
        tables_.comumDependente.number(dependantId).number(id).number(d.kinship).endRow();
    }
    // Returns the servant's own id, never a dependant's.
    return id;
}

}  // namespace koru::gerador
